// The table-driven interpreter: blocks split into words by a Gerber table, executed on integer
// coordinates and reported in tenths; comments, repeated words, include files and the hook.

#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber/gbr_table_numbers.h"
#include "engine/gerber/tbl_reader.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<tbl_report_t> g_reports;

void collect(const tbl_report_t* report) {
    g_reports.push_back(*report);
}

class TblReader : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, gbr_table_init(&table));
        table.right_size = 3;
        table.left_size = 3;
        g_reports.clear();
        tbl_set_block_hook(nullptr);
    }
    std::vector<tbl_report_t> read(const std::string& text, const std::string& name = "t.gbr") {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(rs_table_read(path.c_str(), &table, collect, nullptr), -1);
        return g_reports;
    }
    gbr_table_t table{};
    testing_support::TempDir dir;
};

TEST_F(TblReader, ConversionToTenths) {
    EXPECT_EQ(0, gbr_table_reader_load(&table));
    EXPECT_EQ(tbl_convert(1000), 100);
    EXPECT_EQ(tbl_convert(-15), -2);
    table.units = 1;
    EXPECT_EQ(0, gbr_table_reader_load(&table));
    EXPECT_EQ(tbl_convert(1000), 2540);
}

TEST_F(TblReader, DrawsFlashesAndApertures) {
    const auto reports = read("G04 a comment*D10*X1Y1D02*X2Y1D01*X2Y1X3D01*D03*X3Y3D03*M02*");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].kind, TBL_APERTURE);
    EXPECT_EQ(reports[1].kind, TBL_LINE);
    EXPECT_EQ(reports[1].aperture, 10);
    EXPECT_EQ(reports[1].end.x - reports[1].start.x, reports[1].start.x); // X2 is twice X1
    EXPECT_EQ(reports[2].kind, TBL_POINT); // D03 at the current point
    EXPECT_EQ(reports[3].kind, TBL_POINT);
}

TEST_F(TblReader, CircularDrawsAndWholeCircles) {
    const auto reports = read("X0Y0D02*G02X2Y0I1J0D01*G03X0Y0I1J0D01*M02*");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, TBL_ARC);
    EXPECT_EQ(reports[0].dir, -1);
    EXPECT_EQ(reports[0].centre.x * 2, reports[0].end.x);
    EXPECT_EQ(reports[1].kind, TBL_ARC);
    EXPECT_EQ(reports[1].dir, 1);
}

// An arc whose centre offset runs past the coordinate range: the centre stops at the range's
// end like every coordinate, on the side of the start, instead of wrapping round to the far side.
TEST_F(TblReader, ArcCentreBeyondTheRangeStopsAtItsEnd) {
    const auto reports = read("X2000000000Y0D02*G03X1999999999Y1I2000000000J1000D01*M02*");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, TBL_ARC);
    EXPECT_EQ(reports[0].centre.x, reports[0].start.x);
    EXPECT_GT(reports[0].centre.x, 0);
    EXPECT_GT(reports[0].radius, 0);
}

TEST_F(TblReader, HookAndIncludes) {
    const std::string inner = dir.file("inner.gbr");
    std::ofstream(inner, std::ios::binary) << "X5Y5D03*";
    auto reports = read("%IFinner.gbr*%X1Y1D03*M02*");
    EXPECT_EQ(reports.size(), 2u);
    g_reports.clear();
    tbl_set_block_hook([](const char* text) { return text[0] == 'X' && text[1] == '1' ? 5 : 0; });
    reports = read("X1Y1D03*X2Y2D03*");
    EXPECT_EQ(reports.size(), 1u);
    g_reports.clear();
    tbl_set_block_hook([](const char*) { return -1; });
    reports = read("X1Y1D03*X2Y2D03*");
    EXPECT_TRUE(reports.empty());
    tbl_set_block_hook(nullptr);
}

TEST_F(TblReader, LongerEntriesStoreTheirPairsAndReadAlike) {
    const std::string path = dir.file("pairs.gbr");
    std::ofstream(path, std::ios::binary) << "X1Y1D02*X2Y1D01*M02*";
    const int32_t first[2] = {7, -8};
    const int32_t second[2] = {90, 100};
    ASSERT_EQ(rs_table_read3(path.c_str(), &table, first, second, collect, nullptr), -1);
    const auto* r = gbr_table_reader();
    EXPECT_EQ(r->pairs[0][0], 7);
    EXPECT_EQ(r->pairs[0][1], -8);
    EXPECT_EQ(r->pairs[1][0], 90);
    EXPECT_EQ(r->pairs[1][1], 100);
    const auto three = g_reports;
    g_reports.clear();
    ASSERT_EQ(rs_table_read2(path.c_str(), &table, second, collect, nullptr), -1);
    EXPECT_EQ(r->pairs[0][0], 90);
    EXPECT_EQ(r->pairs[1][0], 0) << "a load clears the pair not handed in";
    ASSERT_EQ(g_reports.size(), three.size());
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(g_reports[0].end.x, three[0].end.x);
    g_reports.clear();
    ASSERT_EQ(rs_table_read(path.c_str(), &table, collect, nullptr), -1);
    EXPECT_EQ(r->pairs[0][0], 0);
    // A missing file or pair is refused before anything is read or stored.
    EXPECT_EQ(rs_table_read2(dir.file("none.gbr").c_str(), &table, first, collect, nullptr),
              ST_READ_OPEN);
    EXPECT_EQ(rs_table_read2(path.c_str(), &table, nullptr, collect, nullptr), ST_BAD_ARG);
    EXPECT_EQ(r->pairs[0][0], 0);
}

TEST_F(TblReader, SelfIncludesStop) {
    const auto reports = read("X1Y1D03*%IFself.gbr*%", "self.gbr");
    EXPECT_EQ(reports.size(), 11u); // the file and ten nested reads of itself
}

} // namespace
