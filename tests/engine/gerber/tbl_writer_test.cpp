// The table-driven block writer: blocks as given, a line feed after each for text tables, the
// target replaced only by a whole close, and writes without an output refused.

#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber/tbl_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps line feeds as stored, so results compare byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TblWriter, BlocksEndWithALineFeedOnlyInTextTables) {
    testing_support::TempDir dir;
    gbr_table_t table;
    EXPECT_EQ(0, gbr_table_init(&table));
    const struct {
        int32_t file_format;
        // Both cases write the same two blocks: format 1 gains a line feed after each, format 2
        // keeps just the bytes passed in.
        const char* written;
    } cases[] = {{1, "G01X100Y200D01*\nM02*\n"}, {2, "G01X100Y200D01*M02*"}};
    for (const auto& c : cases) {
        table.file_format = c.file_format;
        const std::string path = dir.file("out" + std::to_string(c.file_format) + ".gbr");
        ASSERT_EQ(tbl_open_output(path.c_str(), &table), ST_OK);
        ASSERT_EQ(tbl_write("G01X100Y200D01*"), ST_OK);
        ASSERT_EQ(tbl_write("M02*"), ST_OK);
        ASSERT_EQ(tbl_close_output(), ST_OK);
        EXPECT_EQ(contents(path), c.written);
    }
}

TEST(TblWriter, TheOldFileStaysUntilTheOutputIsClosedWhole) {
    testing_support::TempDir dir;
    gbr_table_t table;
    EXPECT_EQ(0, gbr_table_init(&table));
    const std::string path = dir.file("kept.gbr");
    std::ofstream(path, std::ios::binary) << "old";
    ASSERT_EQ(tbl_open_output(path.c_str(), &table), ST_OK);
    ASSERT_EQ(tbl_write("D10*"), ST_OK);
    // Read between write and close: an output that truncated its target on opening would fail
    // here.
    EXPECT_EQ(contents(path), "old");
    ASSERT_EQ(tbl_close_output(), ST_OK);
    // The line feed shows that a table fresh from gbr_table_init writes as text.
    EXPECT_EQ(contents(path), "D10*\n");

    // A target that cannot be made: the close fails and nothing is written anywhere.
    const std::string missing = dir.file("no-folder/out.gbr");
    // Opening succeeds although the folder does not exist; the error surfaces only at the close,
    // so its status must be checked.
    ASSERT_EQ(tbl_open_output(missing.c_str(), &table), ST_OK);
    ASSERT_EQ(tbl_write("D10*"), ST_OK);
    EXPECT_EQ(tbl_close_output(), ST_FILE_OP);
    EXPECT_FALSE(std::ifstream(missing).good());
}

TEST(TblWriter, NothingIsWrittenWithoutAnOutput) {
    // The calls take no handle, so the open output is state shared between tests. In one process
    // this also relies on the failed close above leaving no output open.
    EXPECT_EQ(tbl_write("D10*"), ST_FILE_OP);
    EXPECT_EQ(tbl_close_output(), ST_FILE_OP);
    gbr_table_t table;
    EXPECT_EQ(0, gbr_table_init(&table));
    EXPECT_EQ(tbl_open_output(nullptr, &table), ST_BAD_ARG);
    EXPECT_EQ(tbl_open_output("x.gbr", nullptr), ST_BAD_ARG);
}

} // namespace
