// The camera viewer's ellipse search over pictures of any size and content. The input is a
// picture file when OpenCV decodes it (JPEG, PNG ... as a snapshot reaches the search), else a
// raw grey picture: the first byte plus one is the width (1 to 256 pixels), the bytes after it
// the rows, as many whole rows as there are. No exception may leave the search,
// and what it finds lies within the bounds it was given.

#include "fuzz/fuzz_support.h"
#include "viewer/ellipses/find_ellipses.h"

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The viewer's search, with room for more holes than a small picture holds.
constexpr int kCapacity = 100;
// A decoded picture of more pixels is refused by OpenCV before it is made: a few bytes of a
// header can declare a picture of gigabytes.
constexpr const char* kMostDecodedPixels = "4194304";

cv::Mat decoded(const std::uint8_t* data, std::size_t size) {
    const cv::Mat bytes(1, static_cast<int>(size), CV_8UC1, const_cast<std::uint8_t*>(data));
    try {
        return cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
    } catch (const cv::Exception&) {
        return cv::Mat(); // the decoder's own refusal: no picture, as FindEllipses reads none
    }
}

cv::Mat raw(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return cv::Mat();
    const int width = data[0] + 1;
    const int rows = static_cast<int>((size - 1) / static_cast<std::size_t>(width));
    if (rows == 0)
        return cv::Mat();
    cv::Mat picture(rows, width, CV_8UC1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            picture.at<uchar>(y, x) = data[1 + static_cast<std::size_t>(y) * width + x];
    return picture;
}

bool within(const ellipse_t& e, const cv::Mat& picture, const EllipseSearch& search) {
    const double values[] = {e.x, e.y, e.angle, e.minDiameter, e.maxDiameter};
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return e.x >= 0 && e.y >= 0 && e.x <= picture.cols - 1 && e.y <= picture.rows - 1 &&
           e.angle >= 0 && e.angle < 180 && e.minDiameter >= search.minDiameter &&
           e.maxDiameter <= search.maxDiameter &&
           e.maxDiameter <= search.maxAxisRatio * e.minDiameter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool limited = ::setenv("OPENCV_IO_MAX_IMAGE_PIXELS", kMostDecodedPixels, 0) == 0;
    (void)limited;
    cv::Mat picture = decoded(data, size);
    if (picture.empty())
        picture = raw(data, size);
    if (picture.empty())
        return 0;
    const EllipseSearch search;
    const std::vector<ellipse_t> found = find_ellipses(picture, search, kCapacity);
    fuzz::check(found.size() <= static_cast<std::size_t>(kCapacity),
                "no more ellipses than the capacity");
    for (const ellipse_t& e : found)
        fuzz::check(within(e, picture, search), "a found ellipse lies within the search's bounds");
    return 0;
}
