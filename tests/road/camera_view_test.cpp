// The frame of the camera that follows the simulated head: the board's holes where a camera
// over the board point sees them, at the frame's scale, with the camera's axis through the pixel
// the viewer counts offsets from; the blank and the table around it; the file written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "camera_view.h"
#include "support/temp_dir.h"

namespace {

using testing_support::BoardPoint;

constexpr road::CameraFrame kFrame{640, 480, 50};

// The darkness of the picture against the blank's grey (the brightest pixel), its centre and
// its area in pixels, over a square window of the picture.
struct Darkness {
    double column = 0, row = 0, area = 0;
};

Darkness DarknessOf(const std::vector<unsigned char>& grey, int left, int top, int side) {
    const double blank = *std::max_element(grey.begin(), grey.end());
    const double floor = *std::min_element(grey.begin(), grey.end());
    Darkness d;
    double sum = 0;
    for (int row = top; row < top + side; ++row)
        for (int column = left; column < left + side; ++column) {
            const double weight = (blank - grey[row * kFrame.width + column]) / (blank - floor);
            sum += weight;
            d.column += weight * column;
            d.row += weight * row;
        }
    d.column /= sum;
    d.row /= sum;
    d.area = sum;
    return d;
}

struct SeenAt {
    BoardPoint camera_from_hole; // mm: where the camera looks, from the hole's centre
    const char* what;
};

constexpr SeenAt kSeenAt[] = {
    {{0, 0}, "the camera over the hole"},
    {{0.5, -0.3}, "the camera right of and below the hole"},
    {{-2, 1.25}, "the camera left of and above the hole"},
    {{0.013, 0.007}, "the camera a part of a pixel beside"},
};

TEST(CameraView, EachHoleIsWhereTheCameraSeesItAtTheFramesScale) {
    const testing_support::TwoLayerBoard board;
    const road::CameraView view(board, kFrame);
    for (const testing_support::BoardPad& pad : {board.pads.front(), board.pads.at(6)})
        for (const SeenAt& seen : kSeenAt) {
            SCOPED_TRACE(seen.what);
            const std::vector<unsigned char> grey =
                view.Draw({pad.at.x + seen.camera_from_hole.x, pad.at.y + seen.camera_from_hole.y});
            // The hole lies against the camera's offset: left of the middle when the camera
            // looks right of it, below (further down the picture) when it looks above.
            const double column = kFrame.width / 2 - seen.camera_from_hole.x * kFrame.pixels_per_mm;
            const double row = kFrame.height / 2 + seen.camera_from_hole.y * kFrame.pixels_per_mm;
            const int side = static_cast<int>(pad.drill * kFrame.pixels_per_mm) + 8;
            const Darkness dark = DarknessOf(grey, static_cast<int>(column) - side / 2,
                                             static_cast<int>(row) - side / 2, side);
            EXPECT_NEAR(dark.column, column, 0.02);
            EXPECT_NEAR(dark.row, row, 0.02);
            const double radius = pad.drill / 2 * kFrame.pixels_per_mm;
            EXPECT_NEAR(dark.area, M_PI * radius * radius, 0.01 * M_PI * radius * radius);
        }
}

TEST(CameraView, TheBlankIsBrightTheTableDarkAndTheEdgeBetween) {
    const testing_support::TwoLayerBoard board;
    const road::CameraView view(board, kFrame);
    // The camera over the board's lower left corner: the blank above and right of the middle.
    const std::vector<unsigned char> grey = view.Draw({0, 0});
    const auto at = [&](int column, int row) { return grey[row * kFrame.width + column]; };
    const int middle_column = kFrame.width / 2, middle_row = kFrame.height / 2;
    const unsigned char blank = at(middle_column + 100, middle_row - 100);
    const unsigned char table = at(middle_column - 100, middle_row + 100);
    EXPECT_GT(blank, table + 100);
    EXPECT_EQ(at(middle_column - 100, middle_row - 100), table);
    EXPECT_EQ(at(middle_column + 100, middle_row + 100), table);
    // The middle pixel lies half on the blank along each axis: a quarter of it.
    EXPECT_NEAR(at(middle_column, middle_row), table + (blank - table) / 4.0, 1);
    EXPECT_NEAR(at(middle_column + 100, middle_row), table + (blank - table) / 2.0, 1);
}

TEST(CameraView, TheFrameIsWrittenWholeUnderItsName) {
    const testing_support::TempDir folder;
    const road::CameraView view(testing_support::TwoLayerBoard{}, kFrame);
    const std::string frame = folder.file("frame.pgm");
    for (const BoardPoint centre : {BoardPoint{8, 8}, BoardPoint{20, 6}}) {
        ASSERT_TRUE(view.Write(frame, centre));
        std::ifstream in(frame, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string header = "P5\n640 480\n255\n";
        ASSERT_EQ(text.substr(0, header.size()), header);
        const std::vector<unsigned char> grey = view.Draw(centre);
        EXPECT_EQ(text.substr(header.size()), std::string(grey.begin(), grey.end()));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
    EXPECT_FALSE(view.Write(folder.file("no such folder/frame.pgm"), {8, 8}));
}

} // namespace
