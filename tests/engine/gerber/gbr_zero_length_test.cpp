// Zero-length draws and arcs, loaded with the host's default format: a draw whose start and end
// coincide images its aperture at that point (a dot of a round tool, the rectangle of a
// rectangular one), as CAD programs write tiny tracks; a multi-quadrant arc back to its start is
// a full circle, a single-quadrant one has no length and images its aperture like a draw.

#include "engine/plexam.h"
#include "tests/engine/gerber/host_load.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class GerberZeroLength : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, plexam_init()); }
    void TearDown() override { plexam_terminate(); }

    host_load_t load(const std::string& body, int32_t read_mode = -1) {
        const std::string path = dir.file("zero" + std::to_string(++files) + ".gbr");
        std::ofstream(path, std::ios::binary)
            << "%FSLAX24Y24*%%MOMM*%%ADD10C,0.5*%%ADD11R,1X0.4*%" << body << "M02*";
        plexam_format_t format;
        plexam_format_init(&format);
        if (read_mode >= 0)
            format.read_mode = read_mode;
        return host_load(4, path, format);
    }

    testing_support::TempDir dir;
    int files = 0;
};

struct extent_t {
    double xmin, ymin, xmax, ymax;
};

void expect_extent(const host_load_t& out, const extent_t& e, const std::string& what) {
    EXPECT_NEAR(out.info.xmin, e.xmin, 1e-6) << what;
    EXPECT_NEAR(out.info.ymin, e.ymin, 1e-6) << what;
    EXPECT_NEAR(out.info.xmax, e.xmax, 1e-6) << what;
    EXPECT_NEAR(out.info.ymax, e.ymax, 1e-6) << what;
}

TEST_F(GerberZeroLength, AFileOfZeroLengthDrawsOnlyImagesEachAperture) {
    const struct {
        const char* body;
        int32_t flashes;
        extent_t extent;
    } cases[] = {
        {"D10*X10000Y10000D02*X10000Y10000D01*", 1, {0.75, 0.75, 1.25, 1.25}},
        {"D11*X20000Y10000D02*X20000Y10000D01*", 1, {1.5, 0.8, 2.5, 1.2}},
        {"D10*X10000Y10000D02*X10000Y10000D01*D11*X20000Y10000D02*X20000Y10000D01*",
         2,
         {0.75, 0.75, 2.5, 1.25}},
    };
    for (const auto& c : cases) {
        const host_load_t out = load(c.body);
        EXPECT_EQ(out.status, 0) << c.body;
        EXPECT_EQ(out.results, 0) << c.body;
        EXPECT_EQ(out.info.points, c.flashes) << c.body;
        EXPECT_EQ(out.info.lines, 0) << c.body;
        expect_extent(out, c.extent, c.body);
    }
}

TEST_F(GerberZeroLength, AZeroLengthDrawAmongTracksIsKept) {
    const host_load_t out = load("D10*X0Y0D02*X50000Y0D01*X60000Y10000D02*X60000Y10000D01*");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.info.lines, 1);
    EXPECT_EQ(out.info.points, 1);
    expect_extent(out, {-0.25, -0.25, 6.25, 1.25}, "track and dot");
}

TEST_F(GerberZeroLength, AMultiQuadrantArcBackToItsStartIsAFullCircle) {
    const host_load_t out = load("D10*G75*X0Y0D02*G02X0Y0I50000J0D01*");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.info.points, 0);
    EXPECT_EQ(out.info.lines + out.info.arcs, 1);
    expect_extent(out, {-0.25, -5.25, 10.25, 5.25}, "full circle about (5, 0)");
}

TEST_F(GerberZeroLength, ASingleQuadrantArcBackToItsStartImagesItsAperture) {
    const host_load_t out = load("D11*G74*X30000Y0D02*G02X30000Y0I50000J0D01*");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.info.points, 1);
    EXPECT_EQ(out.info.arcs, 0);
    expect_extent(out, {2.5, -0.2, 3.5, 0.2}, "rectangle at (3, 0)");
}

// A zero-length draw of an aperture the file never defined images nothing, so text that only
// reads like one (a report naming "board.GD1": G, then D1) is still no Gerber data.
TEST_F(GerberZeroLength, AZeroLengthDrawOfAnUndefinedApertureImagesNothing) {
    for (const char* body : {"D12*X10000Y0D02*X10000Y0D01*", "D12*File : board.GD1*"}) {
        const host_load_t out = load(body);
        EXPECT_NE(out.status, 0) << body;
        EXPECT_EQ(out.info.points, 0) << body;
    }
}

// A host that asks for zero-length draws to be left out (read mode 1) still gets that.
TEST_F(GerberZeroLength, AHostMayStillAskToLeaveThemOut) {
    const host_load_t out = load("D10*X0Y0D02*X50000Y0D01*X60000Y10000D02*X60000Y10000D01*", 1);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.info.points, 0);
    EXPECT_NEAR(out.info.xmax, 5.25, 1e-6);
}

} // namespace
