#include "viewer/ellipses/find_ellipses.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kPictures = std::string(QX_TEST_DATA_DIR) + "/pictures";

struct TrueHole {
    double x, y, maxDiameter, minDiameter, angle;
};

// holes.txt of the picture set: the true holes of every picture, pictures without holes too.
std::map<std::string, std::vector<TrueHole>> true_holes() {
    std::map<std::string, std::vector<TrueHole>> holes = {{"no_holes.jpg", {}}};
    std::ifstream in(kPictures + "/holes.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string file;
        TrueHole h{};
        fields >> file >> h.x >> h.y >> h.maxDiameter >> h.minDiameter >> h.angle;
        holes[file].push_back(h);
    }
    return holes;
}

std::vector<ellipse_t> search(const std::string& file, int capacity = 100) {
    std::vector<ellipse_t> records(100);
    int count = -1;
    EXPECT_EQ(FindEllipses((kPictures + "/" + file).c_str(), 70, 1.2, 6.0, 1000.0, capacity,
                           records.data(), &count),
              0);
    records.resize(static_cast<size_t>(std::max(0, count)));
    return records;
}

double angle_difference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

class PictureTest : public ::testing::TestWithParam<std::string> {};

// Every true hole is found once, to half a pixel and 2 % of its diameters, and nothing else.
TEST_P(PictureTest, FindsEveryHoleAccuratelyAndNothingElse) {
    const std::vector<TrueHole> truth = true_holes()[GetParam()];
    const std::vector<ellipse_t> found = search(GetParam());
    ASSERT_EQ(found.size(), truth.size());
    for (const TrueHole& hole : truth) {
        const ellipse_t* nearest = nullptr;
        for (const ellipse_t& e : found)
            if (!nearest || std::hypot(e.x - hole.x, e.y - hole.y) <
                                std::hypot(nearest->x - hole.x, nearest->y - hole.y))
                nearest = &e;
        SCOPED_TRACE("hole at " + std::to_string(hole.x) + ", " + std::to_string(hole.y));
        ASSERT_NE(nearest, nullptr);
        EXPECT_LT(std::hypot(nearest->x - hole.x, nearest->y - hole.y), 0.5);
        EXPECT_NEAR(nearest->maxDiameter, hole.maxDiameter, 0.02 * hole.maxDiameter);
        EXPECT_NEAR(nearest->minDiameter, hole.minDiameter, 0.02 * hole.minDiameter);
        if (hole.maxDiameter > 1.05 * hole.minDiameter) {
            EXPECT_LT(angle_difference(nearest->angle, hole.angle), 10.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SyntheticPictures, PictureTest,
                         ::testing::Values("holes_050.jpg", "holes_020.jpg", "holes_010.jpg",
                                           "holes_035.jpg", "no_holes.jpg"),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

TEST(FindEllipses, CornersSurroundTheEllipseInOrder) {
    for (const ellipse_t& e : search("holes_020.jpg")) {
        // The corners are the centre plus and minus both half axes: opposite corners meet in
        // the centre, and the sides are the two diameters.
        EXPECT_NEAR((e.corners[0] + e.corners[4]) / 2, e.x, 1e-9);
        EXPECT_NEAR((e.corners[3] + e.corners[7]) / 2, e.y, 1e-9);
        EXPECT_NEAR(std::hypot(e.corners[2] - e.corners[0], e.corners[3] - e.corners[1]),
                    e.minDiameter, 1e-9);
        EXPECT_NEAR(std::hypot(e.corners[4] - e.corners[2], e.corners[5] - e.corners[3]),
                    e.maxDiameter, 1e-9);
    }
}

TEST(FindEllipses, KeepsToTheCapacityAndLeavesTheOtherRecordsAlone) {
    std::vector<ellipse_t> records(4);
    records[2].x = 12345;
    int count = -1;
    ASSERT_EQ(FindEllipses((kPictures + "/holes_050.jpg").c_str(), 70, 1.2, 6.0, 1000.0, 2,
                           records.data(), &count),
              0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(records[2].x, 12345);
}

TEST(FindEllipses, DiameterBoundsInPixelsLeaveOutSmallerAndLargerHoles) {
    // holes_050.jpg holds holes of 6 to 60 pixels: of them only 10, 16 and 20 pixels lie in
    // 8 .. 25.
    std::vector<ellipse_t> records(100);
    int count = -1;
    ASSERT_EQ(FindEllipses((kPictures + "/holes_050.jpg").c_str(), 70, 1.2, 8.0, 25.0, 100,
                           records.data(), &count),
              0);
    EXPECT_EQ(count, 3);
}

TEST(FindEllipses, AMissingOrUnreadablePictureFindsNothing) {
    std::vector<ellipse_t> records(1);
    int count = -1;
    EXPECT_EQ(
        FindEllipses("/nonexistent/picture.jpg", 70, 1.2, 6.0, 1000.0, 1, records.data(), &count),
        -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FindEllipses((kPictures + "/holes.txt").c_str(), 70, 1.2, 6.0, 1000.0, 1,
                           records.data(), &count),
              -1);
    EXPECT_EQ(count, 0);
}

// A picture smaller than the search's shrunken copies once ended the viewer with an OpenCV
// exception (the 16 x 4 picture of a camera set to its smallest mode).
TEST(FindEllipses, ATinyPictureFindsNothingAndThrowsNothing) {
    EXPECT_TRUE(search("picture_16x4.jpg").empty());
}

// Every size from a single pixel up to pictures that hold a hole, dark and bright alike: a dark
// spot in the middle is found once the picture has room for it around its copper ring.
TEST(FindEllipses, PicturesOfEverySmallSizeAreSearched) {
    const EllipseSearch search;
    for (int rows = 1; rows <= 48; rows += rows < 8 ? 1 : 5)
        for (int cols = 1; cols <= 48; cols += cols < 8 ? 1 : 5) {
            SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
            for (const int level : {0, 200}) {
                const cv::Mat flat(rows, cols, CV_8UC1, cv::Scalar(level));
                EXPECT_TRUE(find_ellipses(flat, search, 10).empty());
            }
            cv::Mat spot(rows, cols, CV_8UC1, cv::Scalar(220));
            cv::circle(spot, cv::Point(cols / 2, rows / 2), 5, cv::Scalar(20), cv::FILLED);
            const std::vector<ellipse_t> found = find_ellipses(spot, search, 10);
            EXPECT_LE(found.size(), 1u);
            if (rows >= 38 && cols >= 38) {
                ASSERT_EQ(found.size(), 1u);
                EXPECT_NEAR(found[0].x, cols / 2, 0.5);
                EXPECT_NEAR(found[0].y, rows / 2, 0.5);
            }
        }
    EXPECT_TRUE(find_ellipses(cv::Mat(), search, 10).empty());
}

} // namespace
