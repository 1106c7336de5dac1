// Looks at Gerber files beside the reading: the kind of a file with its code, end of block and
// coordinate mode, the format of its FS and MO parameters, and the reader's simple apertures.

#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_probe.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class RsProbe : public ::testing::Test {
protected:
    std::string file(const std::string& text) {
        const std::string path = dir.file("f" + std::to_string(++count) + ".gbr");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testing_support::TempDir dir;
    int count = 0;
};

TEST_F(RsProbe, KindsOfFiles) {
    EXPECT_EQ(rs_probe_kind(file("%FSLAX24Y24*%\nX100Y100D02*\nX200Y200D01*\n").c_str()), 1);
    EXPECT_EQ(rs_probe_kind(file("G90*\nX100Y100D02*\nX200Y200D01*\nM02*\n").c_str()), 0);
    EXPECT_EQ(rs_probe_kind(file("just some words of text\nand more\n").c_str()), -1);
    EXPECT_EQ(rs_probe_kind(dir.file("missing.gbr").c_str()), -1);
    rs_probe_t probe;
    EXPECT_EQ(0, rs_probe_file(file("G91$X100Y100D02$X200Y200D01$X1Y1D01$M02$").c_str(), &probe));
    EXPECT_EQ(probe.kind, RS_KIND_274D);
    EXPECT_EQ(probe.incremental, 1);
    EXPECT_STREQ(probe.eob, "$");
    EXPECT_EQ(probe.code, 1);
}

TEST_F(RsProbe, FormatOfTheParameters) {
    gbr_format_t f;
    EXPECT_EQ(rs_scan_fs_mo(file("G04 100%*\n%FSLAX36Y36*%\n%MOIN*%\nD10*\n").c_str(), &f), 0);
    EXPECT_EQ(f.zero_omit, GBR_ZERO_LEADING);
    EXPECT_EQ(f.incremental, 0);
    EXPECT_EQ(f.integers, 3);
    EXPECT_EQ(f.decimals, 6);
    EXPECT_EQ(f.inch, GBR_UNIT_INCH);
}

TEST(RsAptList, CirclesAndRectanglesFromParameters) {
    rs_apt_list_t list{};
    EXPECT_EQ(0, rs_apt_read_params(nullptr, &list, "MOIN*ADD10R,0.5X0.5*"));
    EXPECT_EQ(0, rs_apt_read_params(nullptr, &list, "MOMM*ADD11R,1X2*ADD12O,1X2*ADD13C,0.8*"));
    const rs_apt_node_t* square = rs_apt_find(&list, 10);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->type, RS_APT_SQUARE);
    EXPECT_NEAR(square->size[0], 12.7, 1e-9);
    ASSERT_NE(rs_apt_find(&list, 11), nullptr);
    EXPECT_EQ(rs_apt_find(&list, 11)->type, RS_APT_RECT);
    EXPECT_EQ(rs_apt_find(&list, 12), nullptr);
    EXPECT_NEAR(rs_apt_find(&list, 13)->size[0], 0.8, 1e-12);
    rs_apt_list_free(&list);
}

} // namespace

#include "engine/gerber/rs_markers.h"

namespace {

void keep_part(void* user, const rs_outline_part_t* part) {
    static_cast<std::vector<rs_outline_part_t>*>(user)->push_back(*part);
}

TEST(RsMarkers, StarOctagonAndRings) {
    std::vector<rs_outline_part_t> parts;
    EXPECT_EQ(0, marker_outline(RS_MARKER_OCTAGON, 0, 0, 20000, keep_part, &parts));
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts[0].start.x, 9239);
    EXPECT_EQ(parts[0].start.y, 3827);
    EXPECT_EQ(parts[7].end.x, 9239); // closed
    parts.clear();
    EXPECT_EQ(0, marker_outline(RS_MARKER_STAR, 100, 100, 800, keep_part, &parts));
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts[0].start.y, -300);
    parts.clear();
    EXPECT_EQ(0, marker_ring(RS_RING_THERMAL_AXES, 0, 0, 1000, 1000, keep_part, &parts));
    ASSERT_EQ(parts.size(), 1u); // equal sizes: a full circle
    EXPECT_EQ(parts[0].kind, 5);
    parts.clear();
    EXPECT_EQ(0, marker_ring(RS_RING_THERMAL_DIAGONAL, 0, 0, 2000, 1000, keep_part, &parts));
    EXPECT_EQ(parts.size(), 16u);
}

} // namespace
