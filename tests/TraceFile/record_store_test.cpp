// The record store: capacities, appending with void marks, group links and text continuation
// records, reading texts back, and the limits that refuse records.
#include "TraceFile/record_store.h"

#include <gtest/gtest.h>

namespace {

using namespace tracefile;

TTraceRecord line(double x1, double y1, double x2, double y2) {
    TTraceRecord r;
    r.set<std::uint16_t>(5, kKindLine);
    r.set<double>(20, x1);
    r.set<double>(28, y1);
    r.set<double>(36, x2);
    r.set<double>(44, y2);
    return r;
}

TTraceRecord arc(double radius, double a, double b) {
    TTraceRecord r;
    r.set<std::uint16_t>(5, kKindArc);
    r.set<double>(36, radius);
    r.set<double>(44, a);
    r.set<double>(52, b);
    return r;
}

TTraceRecord text_record(std::size_t length) {
    TTraceRecord r;
    r.set<std::uint16_t>(5, kKindText);
    r.set<std::int16_t>(52, static_cast<std::int16_t>(length));
    return r;
}

TTraceRecord group(std::uint16_t role) {
    TTraceRecord r;
    r.set<std::uint16_t>(5, kKindGroup | kInGroupMark);
    r.set<std::uint16_t>(1, role);
    return r;
}

TEST(RecordStore, CapacitiesFollowTheRequest) {
    struct Row {
        std::int64_t requested;
        std::int32_t main, reserve;
    };
    for (const Row& row : {Row{0, 256, 1000}, Row{60000, 60000, 1000},
                           Row{999500, 999500, 500}, Row{1200000, 999744, 256}}) {
        TRecordStore store;
        ASSERT_TRUE(store.Create(row.requested));
        EXPECT_EQ(store.Area0().capacity, row.main) << row.requested;
        EXPECT_EQ(store.Area0().reserve_capacity, row.reserve) << row.requested;
        EXPECT_NE(store.At(0, row.main + row.reserve), nullptr);
        EXPECT_EQ(store.At(0, row.main + row.reserve + 1), nullptr);
        EXPECT_EQ(store.At(4, 1), nullptr);
        EXPECT_EQ(store.At(0, 0), nullptr);
    }
}

TEST(RecordStore, AFullMainPartTakesNothingMore) {
    TRecordStore store;
    ASSERT_TRUE(store.Create(100)); // 256 records
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(store.Append(line(0, 0, i, 0)), i);
    EXPECT_EQ(store.Append(line(0, 0, 1, 1)), 0);
    EXPECT_EQ(store.Area0().used, 256);
    TTraceRecord unknown;
    unknown.set<std::uint16_t>(5, 0x40);
    TRecordStore other;
    ASSERT_TRUE(other.Create(1));
    EXPECT_EQ(other.Append(unknown), -1);
    EXPECT_EQ(TRecordStore().Append(line(0, 0, 1, 1)), -3);
}

TEST(RecordStore, ShortLinesAndFlatArcsAreMarkedVoid) {
    struct Row {
        const char* what;
        TTraceRecord record;
        bool is_void;
    };
    const Row rows[] = {
        {"line 5e-7 long", line(1, 1, 1, 1.0000005), true},
        {"line 1e-5 long", line(1, 1, 1, 1.00001), false},
        {"arc of radius 1e-7", arc(1e-7, 0, 90), true},
        {"arc of no sweep", arc(1, 30, 30.0000001), true},
        {"arc", arc(1, 0, 90), false},
    };
    TRecordStore store;
    ASSERT_TRUE(store.Create(10));
    for (const Row& row : rows) {
        const std::int32_t n = store.Append(row.record);
        ASSERT_GT(n, 0) << row.what;
        EXPECT_EQ(store.At(0, n)->is_void(), row.is_void) << row.what;
        EXPECT_EQ(store.At(0, n)->get<std::int16_t>(9), -1);
    }
}

TEST(RecordStore, TextsTakeContinuationRecordsAndReadBackWhole) {
    for (const std::size_t length : {0, 6, 7, 46, 47, 50}) {
        TRecordStore store;
        ASSERT_TRUE(store.Create(10));
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        const std::int32_t n = store.Append(text_record(length), text);
        ASSERT_EQ(n, 1);
        const std::int32_t records = length <= 6 ? 1 : length <= 46 ? 2 : 3;
        EXPECT_EQ(TextRecordCount(length), records) << length;
        EXPECT_EQ(store.Area0().used, records) << length;
        for (std::int32_t k = 2; k <= records; ++k)
            EXPECT_TRUE(store.At(0, k)->is_continuation());
        EXPECT_EQ(store.At(0, records)->text_next(), -1);
        TTraceRecord out;
        std::string back;
        EXPECT_EQ(store.ReadRecord(0, n, out, &back), 0);
        EXPECT_EQ(back, text);
        if (records > 1) {
            EXPECT_EQ(store.ReadRecord(0, 2, out, &back), 2);
        }
    }
    // The last of three records holds 4 characters and zeros after them.
    TRecordStore store;
    ASSERT_TRUE(store.Create(10));
    store.Append(text_record(50), std::string(50, 'x'));
    const TTraceRecord* third = store.At(0, 3);
    EXPECT_EQ(third->bytes[23], 'x');
    for (std::size_t i = 24; i < 60; ++i)
        EXPECT_EQ(third->bytes[i], 0) << i;
    TTraceRecord scratch;
    EXPECT_EQ(store.ReadRecord(9, 1, scratch, nullptr), 9);
}

TEST(RecordStore, GroupsLinkTheirRecordsAndOthersStayUnlinked) {
    TRecordStore store;
    ASSERT_TRUE(store.Create(10));
    ASSERT_EQ(store.Append(line(0, 0, 1, 0)), 1);
    ASSERT_EQ(store.Append(line(1, 0, 1, 1)), 2);
    EXPECT_EQ(store.At(0, 1)->next(), -1);
    EXPECT_EQ(store.At(0, 1)->parent(), -1);
    const std::int32_t head = store.Append(group(kRoleGroupHead));
    ASSERT_EQ(store.PushGroup(0, head), 0);
    const std::int32_t body = store.Append(group(kRoleGroupBody));
    ASSERT_EQ(store.PushGroup(0, body), 0);
    const std::int32_t a = store.Append(line(0, 0, 1, 0));
    const std::int32_t b = store.Append(line(1, 0, 1, 1));
    EXPECT_EQ(store.PopGroup(0), 0);
    EXPECT_EQ(store.PopGroup(0), 0);
    EXPECT_EQ(store.PopGroup(0), 2);
    EXPECT_EQ(store.At(0, head)->first_child(), body);
    EXPECT_EQ(store.At(0, body)->first_child(), a);
    EXPECT_EQ(store.At(0, body)->depth(), 1);
    EXPECT_EQ(store.At(0, body)->parent(), head);
    EXPECT_EQ(store.At(0, body)->parent_role(), kRoleGroupHead);
    EXPECT_EQ(store.At(0, a)->next(), b);
    EXPECT_EQ(store.At(0, a)->depth(), 2);
    EXPECT_EQ(store.At(0, a)->parent_role(), kRoleGroupBody);
    EXPECT_EQ(store.At(0, b)->next(), -1);
    EXPECT_EQ(store.LastInChain(0, a), b);
    EXPECT_EQ(store.PushGroup(0, a), 3) << "a line is no group record";
    EXPECT_EQ(store.PushGroup(0, 5000), 9);
}

TEST(RecordStore, AnEleventhLevelIsRefused) {
    TRecordStore store;
    ASSERT_TRUE(store.Create(10));
    for (int level = 0; level < TRecordStore::kMaxLevels; ++level)
        ASSERT_EQ(store.PushGroup(0, store.Append(group(kRoleGroupHead))), 0) << level;
    const std::int32_t last = store.Append(group(kRoleGroupHead));
    EXPECT_EQ(store.PushGroup(0, last), 2);
    // The stack is unchanged: the next record still hangs under the tenth level.
    const std::int32_t child = store.Append(line(0, 0, 1, 1));
    EXPECT_EQ(store.At(0, child)->parent(), last - 1);
}

} // namespace
