// The height map file: a map written and read back is the same map to the last bit (unmeasured
// points, short last cells and all) and writes the same text again; a file that is no height
// map is refused naming its line and what is wrong there, with the map left as it was; a
// missing file and a failed replacement are reported naming the file, the old file whole.
#include "mware/height_map_file.h"
#include "platform/system_info.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

#include "height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using mware::height_map;
using mware::height_map_fault;
using mware::height_map_file_flaw;
using testing_support::file_contents;
using testing_support::TempDir;
using testing_support::write_file;
using testing_support::write_step_name;
using testing_support::WriteFaultAt;

// Values six decimals would not keep, negative ones, a short last column and row, two holes.
height_map sample_map() {
    height_map map;
    EXPECT_FALSE(mware::make_height_map({-12.5, 3.25, 47.3, 21.9}, 10, map));
    test_surfaces::measure(map, [](double x, double y) { return x / 3000 - y / 7000 - 0.1; });
    map.clear_z(1, 0);
    map.clear_z(4, 2);
    return map;
}

void expect_same_map(const height_map& a, const height_map& b) {
    EXPECT_EQ(std::memcmp(&a.area(), &b.area(), sizeof a.area()), 0);
    EXPECT_EQ(a.spacing(), b.spacing());
    ASSERT_EQ(a.columns(), b.columns());
    ASSERT_EQ(a.rows(), b.rows());
    for (int r = 0; r < a.rows(); ++r)
        for (int c = 0; c < a.columns(); ++c) {
            EXPECT_EQ(a.measured(c, r), b.measured(c, r));
            if (a.measured(c, r)) {
                EXPECT_EQ(a.z(c, r), b.z(c, r)) << c << ", " << r;
            }
        }
}

TEST(HeightMapFile, ReadsBackTheSameMap) {
    TempDir dir;
    const std::string path = dir.file("board.hmap");
    const height_map map = sample_map();
    ASSERT_FALSE(mware::write_height_map(path, map));
    height_map back;
    ASSERT_FALSE(mware::read_height_map(path, back));
    expect_same_map(map, back);
    EXPECT_EQ(mware::height_map_text(back), file_contents(path));
    EXPECT_EQ(file_contents(path).rfind(mware::kHeightMapHeader, 0), 0u);
}

TEST(HeightMapFile, ReadsTabsCrLfAndTrailingBlankLines) {
    const std::string text = "# qxpath height map 1\r\norigin 0 0\r\nsize 10 0\r\n"
                             "spacing\t10\r\ncounts 2 1\r\n 0.5\t-0.25 \r\n\r\n  \n";
    height_map map;
    ASSERT_FALSE(mware::parse_height_map(text, map));
    EXPECT_EQ(map.columns(), 2);
    EXPECT_DOUBLE_EQ(map.z(1, 0), -0.25);
}

TEST(HeightMapFile, RefusesWhatIsNoHeightMapNamingTheLine) {
    const std::string head = "# qxpath height map 1\norigin 0 0\nsize 20 10\nspacing 10\n";
    const std::string grid = head + "counts 3 2\n";
    const struct {
        const char* what;
        std::string text;
        long line;
        height_map_file_flaw flaw;
    } cases[] = {
        {"empty", "", 1, height_map_file_flaw::header},
        {"another version", "# qxpath height map 2\n", 1, height_map_file_flaw::header},
        {"another file", "G21\nG90\n", 1, height_map_file_flaw::header},
        {"a field missing", "# qxpath height map 1\norigin 0 0\nspacing 10\n", 3,
         height_map_file_flaw::missing_field},
        {"cut after the header", "# qxpath height map 1\n", 2, height_map_file_flaw::missing_field},
        {"a value too few", "# qxpath height map 1\norigin 0\n", 2,
         height_map_file_flaw::bad_number},
        {"a word for a number", "# qxpath height map 1\norigin 0 zero\n", 2,
         height_map_file_flaw::bad_number},
        {"a comma decimal", "# qxpath height map 1\norigin 0,5 0\n", 2,
         height_map_file_flaw::bad_number},
        {"nan in the grid", "# qxpath height map 1\norigin nan 0\n", 2,
         height_map_file_flaw::bad_number},
        {"a fractional count", head + "counts 3.5 2\n", 5, height_map_file_flaw::bad_number},
        {"counts that disagree", head + "counts 3 3\n", 5, height_map_file_flaw::bad_grid},
        {"a zero spacing", "# qxpath height map 1\norigin 0 0\nsize 20 10\nspacing 0\ncounts 1 1\n",
         5, height_map_file_flaw::bad_grid},
        {"a negative size",
         "# qxpath height map 1\norigin 0 0\nsize -20 10\nspacing 10\n"
         "counts 3 2\n",
         5, height_map_file_flaw::bad_grid},
        {"a short row", grid + "0 0 0\n0 0\n", 7, height_map_file_flaw::row_length},
        {"a long row", grid + "0 0 0 0\n", 6, height_map_file_flaw::row_length},
        {"an infinite height", grid + "0 inf 0\n0 0 0\n", 6, height_map_file_flaw::bad_number},
        {"a bad height", grid + "0 0 0\n0 0x1 0\n", 7, height_map_file_flaw::bad_number},
        {"a row missing", grid + "0 0 0\n", 7, height_map_file_flaw::rows_missing},
        {"text after the rows", grid + "0 0 0\n0 0 0\n\n1 2 3\n", 9,
         height_map_file_flaw::extra_text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        height_map map = sample_map();
        const mware::height_map_problem p = mware::parse_height_map(c.text, map);
        EXPECT_EQ(p.fault, height_map_fault::bad_file);
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.flaw, c.flaw);
        expect_same_map(map, sample_map());
    }
}

TEST(HeightMapFile, TheMessageNamesTheFileAndTheLine) {
    TempDir dir;
    const std::string path = dir.file("bad.hmap");
    ASSERT_TRUE(write_file(path, "# qxpath height map 1\norigin 0\n"));
    height_map map;
    const mware::height_map_problem p = mware::read_height_map(path, map);
    EXPECT_EQ(mware::describe(p, platform::LANG_ENGLISH),
              path + ", line 2: a value is not a number.");
    EXPECT_EQ(mware::describe(p, platform::LANG_JAPANESE),
              path + " の 2 行目: 数値でない値があります。");
    const mware::height_map_problem missing =
        mware::parse_height_map("# qxpath height map 1\n", map);
    EXPECT_EQ(mware::describe(missing, platform::LANG_ENGLISH),
              ", line 2: the line should begin with \"origin\".");
}

TEST(HeightMapFile, AMissingFileOrAFolderIsReportedNamingIt) {
    TempDir dir;
    for (const std::string& path : {dir.file("none.hmap"), dir.path()}) {
        height_map map = sample_map();
        const mware::height_map_problem p = mware::read_height_map(path, map);
        EXPECT_EQ(p.fault, height_map_fault::file_unreadable);
        const std::string text = mware::describe(p, platform::LANG_ENGLISH);
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_EQ(text.find("Success"), std::string::npos) << text;
        expect_same_map(map, sample_map());
    }
}

TEST(HeightMapFile, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("board.hmap");
    ASSERT_FALSE(mware::write_height_map(path, sample_map()));
    const std::string before = file_contents(path);
    height_map other;
    ASSERT_FALSE(mware::make_height_map({0, 0, 10, 10}, 5, other));
    for (platform::write_step step : {platform::write_step::create, platform::write_step::write,
                                      platform::write_step::sync, platform::write_step::rename}) {
        SCOPED_TRACE(write_step_name(step));
        WriteFaultAt fault(step);
        const mware::height_map_problem p = mware::write_height_map(path, other);
        EXPECT_EQ(p.fault, height_map_fault::file_unwritable);
        EXPECT_EQ(p.file, path);
        EXPECT_EQ(p.detail, std::strerror(EIO));
        EXPECT_EQ(file_contents(path), before);
    }
}

} // namespace
