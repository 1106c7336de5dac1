/*
 * Runs aperture library text through the loader and checks the aperture nodes and custom shapes
 * that end up in the list. Whole files go in through gap_load and single rows through aplib_row,
 * and both fill the one list_ that the helpers read, so a load has to come before any expectation.
 * Plain types are judged by type and sizes, custom ones by their shape name and the area of their
 * path. The second fixture swaps exact values for rules that must hold for any input: a known
 * status, finite numbers, and shape pointers that belong to the list.
 */
#include "engine/layers/lib_apt_file.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop_geom.h"
#include "engine/layers/gap_file.h"
#include "tests/engine/layers/gap_test_support.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

constexpr double kPi = 3.14159265358979323846;

class LibAptFileTest : public AptListTest {
protected:
    // Releases the list first, so a second load in one test starts empty and list_.count covers
    // the latest file only. The ASSERT leaves this helper but not the calling test, which goes on
    // after a failed load.
    void load(const char* name) {
        release();
        ASSERT_EQ(gap_load(data_file(name).c_str(), &list_), 0) << name;
    }
    // A type with a single dimension leaves s1 out, and its second size is then checked to be 0.
    void expect_plain(int32_t dcode, int32_t type, double s0, double s1 = 0.0) {
        const apt_node_t* n = node(dcode);
        if (!n)
            return;
        EXPECT_EQ(n->apt.type, type) << "D" << dcode;
        EXPECT_NEAR(n->apt.size[0], s0, 1e-12) << "D" << dcode;
        EXPECT_NEAR(n->apt.size[1], s1, 1e-12) << "D" << dcode;
    }
    void expect_custom(int32_t dcode, const char* shape_name) {
        const apt_node_t* n = node(dcode);
        if (!n)
            return;
        EXPECT_EQ(n->apt.type, APT_CUSTOM) << "D" << dcode;
        EXPECT_STREQ(n->apt.shape_name, shape_name);
        EXPECT_NE(n->apt.shape, nullptr);
    }
    double path_area(const char* shape_name) {
        double area = 0;
        EXPECT_EQ(0, loop_area(path_of(shape(shape_name)), 1e-7, &area));
        return area;
    }
};

TEST_F(LibAptFileTest, VersionTwoRowsInTheirIntegerUnit) {
    load("library_v2.gap");
    // Rows outside the apertures block and the library block add nothing.
    apt_node_t* outside = nullptr;
    // A missing D code is no error for apt_list_find: it returns 0 and leaves a null node, so both
    // are checked.
    for (int32_t d : {50, 51, 52, 30}) {
        EXPECT_EQ(0, apt_list_find(&list_, d, &outside));
        EXPECT_EQ(outside, nullptr) << "D" << d;
    }
    expect_plain(10, APT_ROUND, 0.2);
    expect_plain(11, APT_SQUARE, 1.0);
    expect_custom(12, "square12");
    expect_plain(13, APT_RECTANGLE, 2.0, 1.0);
    expect_custom(14, "rect14");
    expect_custom(15, "rect_r15");
    expect_custom(16, "rect_c16");
    expect_plain(17, APT_OBLONG, 2.0, 1.0);
    expect_plain(19, APT_OCTAGON, 2.0);
    expect_custom(20, "octagon20");
    expect_custom(21, "octagon21");
    expect_plain(22, APT_TARGET, 1.0);
    expect_plain(24, APT_THERMAL, 2.0, 1.2);
    expect_plain(25, APT_DONUT, 2.0, 1.0);
    expect_custom(26, "donut_s26");
    // A turned oblong or target, an unknown style or shape: nothing.
    for (int32_t d : {18, 23, 27, 28, 29}) {
        apt_node_t* none = nullptr;
        EXPECT_EQ(0, apt_list_find(&list_, d, &none));
        EXPECT_EQ(none, nullptr) << "D" << d;
    }
    // Codes 10 to 17, 19 to 22 and 24 to 26 make 8 + 4 + 3 = 15 nodes. The total also catches a
    // node added under a code that no line above asks for.
    EXPECT_EQ(list_.count, 15);
}

// The area stands in for a corner by corner check. Straight outlines must match within 1e-12; the
// one with arcs is allowed 1e-5.
TEST_F(LibAptFileTest, VersionTwoShapesHaveTheirGeometry) {
    load("library_v2.gap");
    EXPECT_NEAR(path_area("square12"), 1.0, 1e-12);
    EXPECT_NEAR(path_area("rect14"), 2.0, 1e-12);
    // Rounded: radius 0.2 on all four corners; chamfered: two corners of 0.2.
    EXPECT_NEAR(path_area("rect_r15"), 2.0 - 4 * 0.04 * (1 - kPi / 4), 1e-5);
    // Each chamfer cuts off a triangle of 0.2 * 0.2 / 2 = 0.02, so two of them leave 1.96.
    EXPECT_NEAR(path_area("rect_c16"), 2.0 - 2 * 0.04 / 2, 1e-12);
    // Irregular octagon 2 x 1.2 with cuts of 0.2.
    EXPECT_NEAR(path_area("octagon21"), 2.4 - 4 * 0.02, 1e-12);
    // Regular octagon of width 2 turned by 22.5 degrees.
    EXPECT_NEAR(path_area("octagon20"), 8 * std::tan(kPi / 8), 1e-12);
    // This shape is made of four items instead of one path, so the items are counted and no area
    // is taken.
    EXPECT_EQ(shape("donut_s26")->count, 4);
}

TEST_F(LibAptFileTest, ThermalSpokeAngleIsTheSumOfBothAngles) {
    load("library_v2.gap");
    const apt_node_t* n = node(24);
    ASSERT_NE(n, nullptr);
    // The node holds radians: the two angles of the row add up to 45 degrees.
    EXPECT_NEAR(n->apt.angle, kPi / 4, 1e-12);
}

TEST_F(LibAptFileTest, VersionThreeInMillimetresAndInMils) {
    load("library_v3_mm.gap"); // Windows line ends
    expect_plain(10, APT_RECTANGLE, 1.5, 0.5);
    expect_plain(11, APT_ROUND, 0.25);
    // Four triangles of 0.5 * 0.5 / 2 = 0.125 come off the 2 x 1 rectangle, leaving 1.5.
    EXPECT_NEAR(path_area("rect_c12"), 2.0 - 4 * 0.125, 1e-12); // the hexagon of the chamfers
    EXPECT_NEAR(path_area("octagon13"), 2.0 - 4 * 0.25 * 0.25 / 2, 1e-12);
    box_t box{};
    EXPECT_EQ(0, loop_box(path_of(shape("octagon13")), &box)); // turned a quarter: 1 wide, 2 high
    EXPECT_NEAR(box.xmax - box.xmin, 1.0, 1e-12);
    EXPECT_NEAR(box.ymax - box.ymin, 2.0, 1e-12);
    EXPECT_EQ(list_.count, 4);

    // "Units:" lines count only before the blocks.
    load("library_v3_mils.gap");
    // Sizes reach the node in millimetres: 60 mils * 0.0254 = 1.524, 20 mils = 0.508 and 10 mils =
    // 0.254.
    expect_plain(10, APT_RECTANGLE, 1.524, 0.508);
    expect_plain(11, APT_ROUND, 0.254);
}

TEST_F(LibAptFileTest, TagsAreFoundAsWholeWords) {
    const char* row = "15 Rectangle Rnd ur:1 ul:0 ll:1 lr:0 sa:35 a:10 w:2 h:1 r:0.25";
    // "ur:1" stands before "r:0.25" in the row, so a plain search for "r:" would give 1. In the
    // same way "sa:35" comes before "a:10".
    EXPECT_DOUBLE_EQ(aplib_length(row, "r", APLIB_UNIT_MM), 0.25);
    EXPECT_DOUBLE_EQ(aplib_real(row, "a"), 10.0);
    EXPECT_DOUBLE_EQ(aplib_real(row, "sa"), 35.0);
    EXPECT_EQ(aplib_int(row, "ll"), 1);
    EXPECT_EQ(aplib_int(row, "lr"), 0);
    // An absent tag reads as 0, which a caller cannot tell from a tag written with 0.
    EXPECT_EQ(aplib_int(row, "zz"), 0);
    EXPECT_DOUBLE_EQ(aplib_real(row, " a"), 10.0);
    // Units of lengths; values that are no numbers read as 0.
    EXPECT_DOUBLE_EQ(aplib_length("d:100000", "d", APLIB_UNIT_2NM), 0.2);
    EXPECT_DOUBLE_EQ(aplib_length("d:60", "d", APLIB_UNIT_MILS), 60 * 0.0254);
    // 7 is none of the known units, and the length becomes 0 instead of passing through unscaled.
    EXPECT_DOUBLE_EQ(aplib_length("d:1.5", "d", 7), 0.0);
    EXPECT_DOUBLE_EQ(aplib_length("d:x", "d", APLIB_UNIT_MM), 0.0);
    // The number is beyond the 32-bit range and must give 0, not a wrapped length.
    EXPECT_DOUBLE_EQ(aplib_length("d:99999999999", "d", APLIB_UNIT_2NM), 0.0);
    EXPECT_DOUBLE_EQ(aplib_real("a:nan", "a"), 0.0);
    EXPECT_EQ(aplib_units("Units: Mills"), APLIB_UNIT_MILS);
    EXPECT_EQ(aplib_units("Units: Millimeters"), APLIB_UNIT_MM);
}

TEST_F(LibAptFileTest, TurnedSquareRowAgainstPlainSquareRow) {
    // Only the angle differs between these two rows. At 45 degrees the square becomes a custom
    // shape named after its D code; at 0 it stays a plain aperture.
    ASSERT_EQ(aplib_row(&list_, "10 Square a:45 s:1", APLIB_UNIT_MM), 0);
    ASSERT_EQ(aplib_row(&list_, "11 Square a:0 s:1", APLIB_UNIT_MM), 0);
    expect_custom(10, "square10");
    expect_plain(11, APT_SQUARE, 1.0);
    // Rows too short to name a shape, or without a D code, add nothing.
    for (const char* bad : {"", "12", "X Round d:1", "13 Round"})
        EXPECT_EQ(aplib_row(&list_, bad, APLIB_UNIT_MM), 0) << bad;
    EXPECT_EQ(list_.count, 3); // "13 Round" is a round without a diameter
    EXPECT_EQ(aplib_row(nullptr, "10 Round d:1", 1), ST_BAD_ARG);
    EXPECT_EQ(aplib_read(nullptr, &list_, 2), ST_BAD_ARG);
}

// Damaged library files: cut anywhere, bytes overwritten, rows with values far out of range (an
// angle of 1e308 degrees, sizes whose sum overflows). Each load ends; a file whose header is lost
// is refused with nothing read; every aperture made has finite values, and a custom one refers
// to a shape of the list with finite coordinates.
class LibAptDamagedFileTest : public LibAptFileTest {
protected:
    void load_text(const std::string& text) {
        release();
        const std::string path = dir_.file("damaged.gap");
        // Binary mode keeps damaged bytes and line ends as they are. The unnamed stream is
        // destroyed at the end of this statement, which closes the file before gap_load opens it.
        std::ofstream(path, std::ios::binary) << text;
        const int32_t st = gap_load(path.c_str(), &list_);
        ASSERT_TRUE(st == 0 || (st == ST_BAD_STATE && list_.count == 0)) << st;
        for (const apt_node_t* n = list_.head; n; n = n->next) {
            EXPECT_TRUE(std::isfinite(n->apt.size[0]) && std::isfinite(n->apt.size[1]) &&
                        std::isfinite(n->apt.angle));
            if (n->apt.type != APT_CUSTOM)
                continue;
            shape_t* s = nullptr;
            // The name must lead to the very shape the node points to, so a pointer to anything
            // outside the list's own shapes is caught.
            ASSERT_EQ(shapes_find(&list_.shapes, n->apt.shape_name, &s), 0);
            ASSERT_EQ(s, n->apt.shape) << n->apt.shape_name;
            box_t box{};
            EXPECT_EQ(0, shape_box(s, &box));
            EXPECT_TRUE(std::isfinite(box.xmin) && std::isfinite(box.xmax) &&
                        std::isfinite(box.ymin) && std::isfinite(box.ymax))
                << n->apt.shape_name;
        }
    }
    // One directory serves the whole test; each load overwrites the same file in it.
    TempDir dir_;
};

TEST_F(LibAptDamagedFileTest, CutsAndOverwrittenBytesNeverCrash) {
    // The fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(20261217);
    for (const char* name : {"library_v2.gap", "library_v3_mm.gap", "library_v3_mils.gap"}) {
        const std::string good = file_contents(data_file(name));
        // An empty file would make the modulo below divide by zero.
        ASSERT_FALSE(good.empty()) << name;
        for (size_t cut = 0; cut <= good.size(); cut += 5)
            load_text(good.substr(0, cut));
        for (int round = 0; round < 200; ++round) {
            // Each round starts from the good text, so damage does not pile up. Positions may
            // repeat, so at most eight bytes change.
            std::string damaged = good;
            for (int k = 0; k < 8; ++k)
                damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            load_text(damaged);
        }
    }
}

TEST_F(LibAptDamagedFileTest, ValuesOutOfRange) {
    // The values sit at the edges of their types: 1.7e308 + 1.7e308 exceeds the largest double,
    // 1e999 is already too large to represent, and 2147483648 is one more than an int32_t holds.
    const char* rows[] = {
        "10 Square a:45 s:1e308",
        "11 Donut Sq os:1.7e308 is:1.7e308 a:30",
        "12 Rectangle Rnd w:1e308 h:1e308 r:1e307 ur:1 ul:1 ll:1 lr:1 a:10",
        "13 Rectangle Cham w:1e308 h:1e308 c:1e307 ur:1 ul:1 ll:1 lr:1 a:1e308",
        "14 Octagon Reg w:1.7e308 a:45",
        "15 Octagon Irr w:-5 h:-5 c:-1 a:45",
        "16 Thermal Simple  a:1e308 sa:1e308 od:1 id:0.5",
        "17 Rectangle Sq w:1e308 h:-1e308 a:-1e308",
        "2147483648 Round d:1",
        "-5 Round d:1",
        "18 Rectangle Cham w: h: c: ur: a:",
        "19 Round d:1e999",
    };
    // Each row gets a file of its own with a valid header and block, so it does reach the row
    // parser and no other row can hide its effect.
    for (const char* row : rows)
        load_text(std::string("! GAPFile Version 3.0\n*APERTURES2\n") + row + "\n*END_APERTURES\n");
}

} // namespace
