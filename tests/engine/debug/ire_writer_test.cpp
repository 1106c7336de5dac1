/*
 * Drives the debug drawing writer and compares the text lines it leaves in the file, exactly and
 * in order. On the fixture a file is already open at path_ when a test begins, and commands()
 * gives the drawn lines without the header and date line. The writer keeps its current file, pen,
 * tag, group and scale between calls, so the order of calls decides what is written. A test that
 * needs a known state sets it, or closes and reopens the file.
 */
#include "engine/debug/ire_draw.h"
#include "engine/debug/ire_writer.h"
#include "engine/element/apt_record.h"
#include "tests/engine/debug/ire_fixture.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using lines_t = std::vector<std::string>;

// Nothing has been drawn yet, so the file holds just these two lines. The date is checked for its
// shape, since its value changes from run to run.
TEST_F(IreDrawingTest, FileBeginsWithTheHeaderAndTheDateLine) {
    const lines_t lines = all_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ire-draw v-1.00.00");
    EXPECT_TRUE(
        std::regex_match(lines[1], std::regex(";\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d")))
        << lines[1];
}

// The second call returns ST_OK although it creates nothing, so the status does not tell which
// file takes the lines. To change files, close the current one first.
TEST_F(IreDrawingTest, SecondOpenKeepsTheFirstFileCurrent) {
    const std::string other = dir_.file("other.ire");
    EXPECT_EQ(ire_open(other.c_str()), ST_OK);
    EXPECT_FALSE(std::filesystem::exists(other));
    ire_point({1, 2});
    EXPECT_EQ(commands(), (lines_t{"p 1.0,2.0"}));
}

TEST_F(IreDrawingTest, PenSelectionIsWrittenOnlyWhenItChanges) {
    ire_pen(3);
    ire_pen(3);
    ire_pen_style(3, 7); // the same pen: the style is not compared
    ire_pen(4);
    ire_pen_style(3, 6); // style 6 is written as 25
    ire_pen(-2);         // negative pens are ignored
    EXPECT_EQ(ire_pen_current(), 3);
    // Push selects 8 and remembers 3. Pop then writes a plain "n 3", without the "25 -1" of the
    // styled call.
    ire_pen_push(8);
    ire_pen_pop();
    // Reset writes no line but forgets the pen in force, so the following ire_pen(3) is written
    // although 3 was the last pen.
    ire_pen_reset();
    ire_pen(3);
    EXPECT_EQ(commands(), (lines_t{"n 3", "n 4", "n 3 25 -1", "n 8", "n 3", "n 3"}));
}

// A pen remembered across the close would leave the new file without its "n 5" line.
TEST_F(IreDrawingTest, OpeningForgetsThePenInForce) {
    ire_pen(5);
    EXPECT_EQ(0, ire_close());
    ASSERT_EQ(ire_open(path_.c_str()), ST_OK);
    ire_pen(5);
    EXPECT_EQ(commands(), (lines_t{"n 5"}));
}

TEST_F(IreDrawingTest, TagsGroupsAndNotes) {
    // The group in force outlives the file: start from a known one in a fresh file.
    ire_group(77);
    EXPECT_EQ(0, ire_close());
    ASSERT_EQ(ire_open(path_.c_str()), ST_OK);
    char name[] = "ap 10";
    apt_t apt{};
    apt.type = APT_RECTANGLE;
    apt.size[0] = 1.5;
    apt.size[1] = 0.25;
    apt.name = name;
    ire_set_scale(10.0); // aperture sizes are not scaled
    ire_tag(12);
    ire_tag_apt(13, &apt);
    EXPECT_EQ(ire_tag_current(), 13);
    ire_group(4);
    // The repeated group writes nothing, so three calls give only "k 4" and "k 5".
    ire_group(4);
    ire_group(5);
    // Text with a space and empty text are put in quotes; a single word goes bare.
    ire_put_g("two words");
    ire_put_g("single");
    ire_put_g("");
    ire_put_i();
    EXPECT_EQ(commands(), (lines_t{"t 12", "t 13 3 1.5 0.25 \"ap 10\"", "k 4", "k 5",
                                   "g \"two words\"", "g single", "g \"\"", "i"}));
}

TEST_F(IreDrawingTest, MarkPointRestoresTheTagInForce) {
    ire_tag(-1);
    // One marked point makes three lines: the mark's own tag, the point, and the former tag again,
    // even when that is -1.
    ire_mark_point({1, 1});
    EXPECT_EQ(ire_tag_current(), -1);
    EXPECT_EQ(commands(), (lines_t{"t -1", "t 9990112", "p 1.0,1.0", "t -1"}));
}

TEST_F(IreDrawingTest, ScaleAndNumberForms) {
    ire_set_scale(2.0);
    ire_point({1.25, 0});
    ire_circle({2, {0, 0}, 0.5}); // radii are scaled too
    // From here on numbers carry up to twelve decimals: 1/3 times the scale 2 gives
    // 0.666666666667, while zero stays 0.0.
    ire_num_long();
    ire_point({1.0 / 3.0, 0});
    EXPECT_EQ(commands(), (lines_t{"p 2.5,0.0", "c 0.0,0.0 1.0 2", "p 0.666666666667,0.0"}));
}

TEST_F(IreDrawingTest, PolygonClosesOnlyWhenItsEndsDiffer) {
    struct polygon_case {
        const char* what;
        std::vector<pt_t> points;
        lines_t expected;
    };
    const polygon_case cases[] = {
        {"open triangle",
         {{0, 0}, {1, 0}, {1, 1}},
         {"u 0.0,0.0", "d 1.0,0.0", "d 1.0,1.0", "d 0.0,0.0"}},
        {"closed within 1e-6",
         {{0, 0}, {1, 0}, {4e-7, 0}},
         {"u 0.0,0.0", "d 1.0,0.0", "d 0.0,0.0"}},
        {"one point", {{2, 2}}, {"u 2.0,2.0"}},
    };
    for (const polygon_case& c : cases) {
        // In the first round the fixture's file is still open and this call changes nothing. Later
        // rounds start the file anew, so each case sees only its own lines.
        ASSERT_EQ(ire_open(path_.c_str()), ST_OK) << c.what;
        ire_polygon(static_cast<int32_t>(c.points.size()), c.points.data());
        EXPECT_EQ(commands(), c.expected) << c.what;
    }
    // With a count of zero or less the null pointer must not be read.
    ASSERT_EQ(ire_open(path_.c_str()), ST_OK);
    ire_polyline(0, nullptr);
    ire_polygon(-1, nullptr);
    EXPECT_TRUE(commands().empty());
}

TEST_F(IreDrawingTest, CrossesOfBothKinds) {
    ire_cross_x({0, 0}, 2);
    // The second argument is the kind and the third the full width: 2 around x = 10 reaches from 9
    // to 11.
    ire_cross({10, 0}, 2, 2);
    ire_cross({0, 0}, 3, 2); // no such kind
    EXPECT_EQ(commands(), (lines_t{"u -1.0,1.0", "d 1.0,-1.0", "u 1.0,1.0", "d -1.0,-1.0",
                                   "u 9.0,0.0", "d 11.0,0.0", "u 10.0,1.0", "d 10.0,-1.0"}));
}

TEST_F(IreDrawingTest, ExplicitFileTwinsWriteBesideTheCurrentFile) {
    const std::string other = dir_.file("twin.ire");
    FILE* twin = nullptr;
    ASSERT_EQ(ire_open_file(other.c_str(), &twin), ST_OK);
    ASSERT_NE(twin, nullptr);
    ire_line_to(twin, {{0, 0}, {1, 1}});
    const elem_t point{ELEM_POINT, new pt_t{3, 4}};
    EXPECT_EQ(ire_elem_to(twin, &point), ST_OK);
    delete static_cast<pt_t*>(point.data);
    // Closing flushes the buffered lines, so this has to come before the file is read.
    std::fclose(twin);
    EXPECT_TRUE(commands().empty());
    const std::string written = testing_support::file_contents(other);
    // The leading newline makes the match begin at a line start, with at least one line before it.
    EXPECT_NE(written.find("\nl 0.0,0.0 1.0,1.0\np 3.0,4.0\n"), std::string::npos) << written;
}

// Runs without the fixture, so a file left open by an earlier test is closed first.
TEST(IreWriterClosed, EveryCallWritesNothingWithoutAFile) {
    if (ire_is_open()) {
        EXPECT_EQ(0, ire_close());
    }
    testing::internal::CaptureStdout();
    ire_out_stdout(); // standard output still needs an open file
    ire_put_line("x");
    ire_pen(3);
    ire_point({1, 1});
    // One point is promised but the pointer is null: without a file the points are not read.
    ire_polygon(1, nullptr);
    ire_mark_point({1, 1});
    EXPECT_EQ(ire_box({0, 0, 1, 1}), ST_OK);
    ire_loops(nullptr);
    // The switch outlives the test, so it is set back for the tests that follow.
    ire_out_file();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    pt_t p{1, 1};
    const elem_t e{ELEM_POINT, &p};
    EXPECT_EQ(ire_elem(&e), ST_BAD_ARG);
    EXPECT_EQ(ire_close(), ST_BAD_ARG);
}

TEST_F(IreDrawingTest, StandardOutputTakesTheLinesWhileSwitchedOn) {
    testing::internal::CaptureStdout();
    ire_out_stdout();
    ire_point({1, 2});
    ire_out_file();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "p 1.0,2.0\n");
    EXPECT_TRUE(commands().empty());
}

TEST_F(IreDrawingTest, FileThatCannotBeCreatedIsReportedAndNothingBreaks) {
    EXPECT_EQ(0, ire_close());
    const std::string missing = dir_.file("no/such/folder/x.ire");
    // The returned status and the recorded error differ here: ST_READ_OPEN comes back, while
    // err_last() gives ST_WRITE_OPEN.
    EXPECT_EQ(ire_open(missing.c_str()), ST_READ_OPEN);
    EXPECT_EQ(err_last(), ST_WRITE_OPEN);
    EXPECT_EQ(ire_is_open(), 0);
    ire_line({{0, 0}, {1, 1}});
    ire_tag(3);
    EXPECT_EQ(ire_open(nullptr), ST_BAD_ARG);
    // A value other than null shows that the failing call itself sets the pointer to null.
    FILE* twin = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(ire_open_file(missing.c_str(), &twin), ST_READ_OPEN);
    EXPECT_EQ(twin, nullptr);
}

TEST_F(IreDrawingTest, WindowsNamesGoToTheTempFolder) {
    EXPECT_EQ(0, ire_close());
    // Only the last part of such a name is kept; the folder is replaced by the temp folder below.
    ASSERT_EQ(ire_open("c:\\tmp\\gmrg_debug_3.ire"), ST_OK);
    ire_point({0, 0});
    EXPECT_EQ(0, ire_close());
    const std::filesystem::path temp =
        std::filesystem::path(dir_.path()) / "Veltris Software" / "QX Path" / "Temp";
    EXPECT_TRUE(std::filesystem::exists(temp / "gmrg_debug_3.ire"));
    EXPECT_EQ(std::filesystem::status(temp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // The query maps names the same way and takes the drive letter in either case.
    EXPECT_EQ(ire_is_file("C:\\tmp\\gmrg_debug_3.ire"), 1);
}

TEST_F(IreDrawingTest, TempFolderThatCannotBeMadeIsReported) {
    EXPECT_EQ(0, ire_close());
    const std::string blocker = dir_.file("plain-file");
    // The temporary stream closes at the end of the statement, so a plain file now stands where a
    // folder is needed.
    std::ofstream(blocker) << "x";
    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", blocker);
    EXPECT_EQ(ire_open("c:\\tmp\\a.ire"), ST_READ_OPEN);
    EXPECT_EQ(err_last(), ST_WRITE_OPEN);
    EXPECT_EQ(ire_is_open(), 0);
}

} // namespace
