// The colour table section and the layer number record: reading and writing, the file form,
// and what damaged sections and files do.

#include "engine/layers/colour_table.h"

#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entry = std::tuple<int32_t, int32_t, int32_t, int32_t>;

std::vector<Entry> entries(const colours_t& table) {
    std::vector<Entry> out;
    for (const colour_entry_t* e = table.head; e; e = e->next)
        out.emplace_back(e->id, e->red, e->green, e->blue);
    return out;
}

class ColourTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        colours_clear(&table_);
        colours_clear(&read_);
    }
    void add(int32_t id, int32_t r, int32_t g, int32_t b) {
        colour_entry_t* e = nullptr;
        ASSERT_EQ(colours_entry(&table_, id, &e), ST_OK);
        e->red = r, e->green = g, e->blue = b;
    }
    // Reads the colour file whose lines are given.
    int32_t read_lines(const std::vector<std::string>& lines) {
        const std::string path = dir_.file("c.txt");
        std::ofstream out(path);
        for (const std::string& line : lines)
            out << line << "\n";
        out.close();
        return colours_read_file(path.c_str(), &read_);
    }

    testing_support::TempDir dir_;
    colours_t table_{};
    colours_t read_{};
};

TEST_F(ColourTableTest, EntriesAreFoundByIdOrAppended) {
    add(3, 1, 2, 3);
    add(1, 4, 5, 6);
    add(3, 7, 8, 9);
    EXPECT_EQ(table_.count, 2);
    EXPECT_EQ(entries(table_), (std::vector<Entry>{{3, 7, 8, 9}, {1, 4, 5, 6}}));
    colour_entry_t* e = nullptr;
    EXPECT_EQ(colours_entry(nullptr, 1, &e), ST_BAD_ARG);
    EXPECT_EQ(colours_entry(&table_, 1, nullptr), ST_BAD_ARG);
}

TEST_F(ColourTableTest, FileRoundTripKeepsTableOrder) {
    add(3, 255, 0, 0);
    add(1, 0, 128, 255);
    const std::string path = dir_.file("colours.txt");
    ASSERT_EQ(colours_write_file(path.c_str(), &table_), ST_OK);
    EXPECT_EQ(testing_support::file_contents(path),
              "0\t:file-colors\t(\n100\t:3\n110\t:255 0 0\n100\t:1\n110\t:0 128 255\n"
              "1\t:file-colors\t)\n");
    add(9, 9, 9, 9); // the read replaces whatever the table held
    read_ = table_;
    table_ = colours_t{};
    ASSERT_EQ(colours_read_file(path.c_str(), &read_), ST_OK);
    EXPECT_EQ(entries(read_), (std::vector<Entry>{{3, 255, 0, 0}, {1, 0, 128, 255}}));
}

TEST_F(ColourTableTest, ColoursBeforeAnyIdAreIgnoredAndRepeatedIdsUpdateOneEntry) {
    ASSERT_EQ(read_lines({"0\t:file-colors\t(", "110\t:1 2 3", "100\t:5", "110\t:10 20 30",
                          "999\t:unknown key", "100\t:5", "110\t:40 50 60", "1\t:file-colors\t)"}),
              ST_OK);
    EXPECT_EQ(entries(read_), (std::vector<Entry>{{5, 40, 50, 60}}));
}

TEST_F(ColourTableTest, SectionInsideAProjectLeavesTheEnclosingSection) {
    const std::string path = dir_.file("p.txt");
    {
        std::ofstream out(path);
        out << "6\t:kq2-tables\t(\n8\t:kq2-table-colors\t(\n100\t:2\n110\t:1 1 1\n"
               "9\t:kq2-table-colors\t)\n7\t:kq2-tables\t)\n";
    }
    setf_t* file = nullptr;
    ASSERT_EQ(setf_open(path.c_str(), "r", &file), ST_OK);
    ASSERT_EQ(setf_find(file, 8, "kq2-table-colors"), ST_OK);
    EXPECT_EQ(colours_read_section(file, &read_, 8, "kq2-table-colors"), ST_OK);
    setf_line_t line;
    EXPECT_EQ(setf_read_any(file, &line), ST_OK);
    EXPECT_EQ(line.key, 7) << "the enclosing section's closing line is left for its reader";
    EXPECT_EQ(setf_close(file), ST_OK);
    EXPECT_EQ(entries(read_), (std::vector<Entry>{{2, 1, 1, 1}}));
}

TEST_F(ColourTableTest, DamagedAndMissingFilesGiveEmptyTables) {
    add(1, 1, 1, 1);
    read_ = table_;
    table_ = colours_t{};
    // A truncated section: what was read stays, the end of the file is reported.
    EXPECT_EQ(read_lines({"0\t:file-colors\t(", "100\t:7", "110\t:1"}), ST_OK);
    EXPECT_EQ(entries(read_), (std::vector<Entry>{{7, 1, 0, 0}}));
    // Another kind of file.
    EXPECT_EQ(read_lines({"0\t:IDR_FILE\t(", "100\t:x", "1\t:IDR_FILE\t)"}), ST_OK);
    EXPECT_EQ(read_.count, 0);
    EXPECT_EQ(read_lines({"garbage without colons", "", "\x01\x02"}), ST_OK);
    EXPECT_EQ(read_.count, 0);

    add(2, 2, 2, 2);
    read_ = table_;
    table_ = colours_t{};
    EXPECT_EQ(colours_read_file(dir_.file("missing.txt").c_str(), &read_), ST_READ_OPEN);
    EXPECT_EQ(read_.count, 0);
    EXPECT_EQ(colours_read_file(nullptr, &read_), ST_BAD_ARG);
}

TEST_F(ColourTableTest, FailedSaveKeepsTheOldFile) {
    add(1, 1, 2, 3);
    EXPECT_EQ(colours_write_file(dir_.file("no/such/folder.txt").c_str(), &table_), ST_BAD_ARG);
    EXPECT_EQ(colours_write_file(nullptr, &table_), ST_OK);
    EXPECT_EQ(colours_write_file(dir_.file("x.txt").c_str(), nullptr), ST_OK);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("x.txt")));

    // A folder standing where the file should go cannot be replaced; nothing is left beside it.
    const std::string blocked = dir_.file("blocked.txt");
    std::filesystem::create_directory(blocked);
    EXPECT_NE(colours_write_file(blocked.c_str(), &table_), ST_OK);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

TEST(LayerNumbers, TextFormRoundTrips) {
    lnums_t nums;
    lnums_init(&nums);
    std::string text;
    lnums_to_text(&nums, &text);
    EXPECT_EQ(text, "0,3,3,-1,-1,-1,-1,0,0");

    nums.num[0] = 42; // never written
    nums.num[8] = 7;
    lnums_to_text(&nums, &text);
    EXPECT_EQ(text, "0,3,3,-1,-1,-1,-1,0,7");

    struct Case {
        const char* text;
        lnums_t expected;
    };
    for (const Case& c :
         {Case{"0,3,3,-1,-1,-1,-1,0,0", {{0, 3, 3, -1, -1, -1, -1, 0, 0}}},
          Case{"0,4", {{0, 4, 0, 0, 0, 0, 0, 0, 0}}},
          Case{"9,1,2,3,4,5,6,7,8,99", {{0, 1, 2, 3, 4, 5, 6, 7, 8}}},
          Case{"", {{0, 0, 0, 0, 0, 0, 0, 0, 0}}}, Case{"0,x,,5", {{0, 0, 0, 5, 0, 0, 0, 0, 0}}}}) {
        lnums_t read;
        lnums_init(&read);
        lnums_from_text(c.text, &read);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(read.num[i], c.expected.num[i]) << c.text << " item " << i;
    }

    lnums_from_text(nullptr, &nums);
    EXPECT_EQ(nums.num[0], 42) << "a null text changes nothing";
    text = "kept";
    lnums_to_text(nullptr, &text);
    EXPECT_EQ(text, "kept");
}

} // namespace
