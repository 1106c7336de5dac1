/*
 * Checks the stored form of a narrow gap record and of the result file that holds a list of them.
 * Records are written to memory streams, read back and compared, and a few byte positions are
 * checked directly so that the layout cannot shift unnoticed. Damaged and shortened input must be
 * refused with the reader's target left as it was.
 */
#include "Utils/narrow_infomation.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

using cutils::TNarrowInfomation;
using cutils::TutilsVertex;

// Fills the fields with differing values so that a swap of two of them would show. The vertex tag
// of 9 is there to prove that tags are not stored.
TNarrowInfomation sample(double width) {
    TNarrowInfomation r;
    r.gap_width = width;
    r.reserved_value = 7.5;
    r.area_min_x = -1.0;
    r.area_min_y = -2.0;
    r.area_max_x = 3.0;
    r.area_max_y = 4.0;
    r.board_handle = 11;
    r.layer_handle = 12;
    r.side_a_handle = 100;
    r.side_a_index = -1;
    r.side_b_handle = 200;
    r.side_b_index = 3;
    r.gap_segment[0] = TutilsVertex(1.0, 2.0);
    r.gap_segment[1] = TutilsVertex(5.0, 5.0, 0.5, 1.5, 2.0, true);
    r.gap_segment[1].tag = 9;
    r.second_pair[1] = TutilsVertex(-3.0, 8.0);
    r.flag = true;
    return r;
}

// The order of the arguments matters: a is the vertex written and b the one read. The tag of b
// must be -1 even where a carried another one.
void expect_same_vertex(const TutilsVertex& a, const TutilsVertex& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.start_angle, b.start_angle);
    EXPECT_EQ(a.end_angle, b.end_angle);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.arc, b.arc);
    EXPECT_EQ(b.tag, -1);
    EXPECT_EQ(a.min_x, b.min_x);
    EXPECT_EQ(a.max_y, b.max_y);
}

TEST(NarrowInfomation, RecordRoundTripsThroughItsStoredForm) {
    const TNarrowInfomation written = sample(0.15);
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    cutils::WriteNarrowInfomation(stream, written);
    ASSERT_EQ(stream.str().size(), cutils::kNarrowRecordBytes);
    TNarrowInfomation read;
    ASSERT_TRUE(cutils::ReadNarrowInfomation(stream, read));
    EXPECT_EQ(read.gap_width, 0.15);
    EXPECT_EQ(read.reserved_value, 7.5);
    EXPECT_EQ(read.area_min_y, -2.0);
    EXPECT_EQ(read.area_max_x, 3.0);
    EXPECT_EQ(read.board_handle, 11);
    EXPECT_EQ(read.side_a_index, -1);
    EXPECT_EQ(read.side_b_handle, 200);
    EXPECT_EQ(read.side_b_index, 3);
    expect_same_vertex(written.gap_segment[0], read.gap_segment[0]);
    expect_same_vertex(written.gap_segment[1], read.gap_segment[1]);
    expect_same_vertex(written.second_pair[1], read.second_pair[1]);
    EXPECT_TRUE(read.flag);
    // Field positions: the gap width at 8, side B's end of the gap segment at 170.
    const std::string bytes = stream.str();
    double width = 0.0, x = 0.0;
    std::memcpy(&width, bytes.data() + 8, 8);
    // A vertex starts with a four-byte mark, so its x lies at 170 + 4.
    std::memcpy(&x, bytes.data() + 170 + 4, 8);
    EXPECT_EQ(width, 0.15);
    EXPECT_EQ(x, 5.0);
}

TEST(NarrowInfomation, BadMarksAndShortRecordsLeaveTheTargetUnchanged) {
    std::ostringstream out(std::ios::binary);
    cutils::WriteNarrowInfomation(out, sample(0.2));
    const std::string good = out.str();
    // The vertex marks are 45 bytes apart. The last vertex ends at 215 + 45 = 260, and one more
    // byte completes the record of 261.
    const std::size_t marks[] = {0, 4, 80, 125, 170, 215}; // record, values, four vertices
    for (std::size_t at : marks) {
        std::string bad = good;
        bad[at] = 1;
        std::istringstream in(bad, std::ios::binary);
        TNarrowInfomation target = sample(9.0);
        EXPECT_FALSE(cutils::ReadNarrowInfomation(in, target)) << at;
        EXPECT_EQ(target.gap_width, 9.0) << at;
    }
    // Steps of 13 end at 13 * 20 = 260, so the last cut lacks just the final byte. A cut of 0
    // covers the empty stream.
    for (std::size_t cut = 0; cut < good.size(); cut += 13) {
        std::istringstream in(good.substr(0, cut), std::ios::binary);
        TNarrowInfomation target = sample(9.0);
        EXPECT_FALSE(cutils::ReadNarrowInfomation(in, target)) << cut;
        EXPECT_EQ(target.side_b_handle, 200);
        EXPECT_EQ(target.gap_width, 9.0);
    }
}

TEST(NarrowInfomation, ResultFileRoundTripsAndRefusesDamagedCounts) {
    testing_support::TempDir dir;
    const std::string path = dir.file("gaps.nrw");
    cutils::TNarrowResultFile file;
    file.board_handle = 3;
    file.layer_handle = 4;
    cutils::SaveNarrowResultFile(path, file);
    // Without records the file is its header alone: the two handles and the count, 12 bytes.
    EXPECT_EQ(testing_support::file_contents(path).size(), 12u);
    cutils::TNarrowResultFile read;
    // The record placed here beforehand must be gone after loading, since a successful load
    // replaces the list instead of adding to it.
    read.records.push_back(sample(1.0));
    ASSERT_TRUE(cutils::LoadNarrowResultFile(path, read));
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.layer_handle, 4);

    file.records = {sample(0.1), sample(0.2), sample(0.3)};
    cutils::SaveNarrowResultFile(path, file);
    const std::string bytes = testing_support::file_contents(path);
    EXPECT_EQ(bytes.size(), 12u + 3 * 261u);
    ASSERT_TRUE(cutils::LoadNarrowResultFile(path, read));
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[2].gap_width, 0.3);

    std::string damaged = bytes;
    // The count now asks for 100 * 261 = 26100 bytes where only 3 * 261 = 783 follow the header.
    // The load has to fail and keep the three records read before.
    damaged[8] = 100; // a count the bytes do not hold
    testing_support::write_file(path, damaged);
    EXPECT_FALSE(cutils::LoadNarrowResultFile(path, read));
    EXPECT_EQ(read.records.size(), 3u);
    EXPECT_FALSE(cutils::LoadNarrowResultFile(dir.file("missing.nrw"), read));
}

} // namespace
