#include "engine/raster/span_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

// A row painted run by run and its twin painted by the same runs in a batch.
struct Twins {
    span_row_t one{}, batch{};
    explicit Twins(int32_t tagged) { one.tagged = batch.tagged = tagged; }
    ~Twins() {
        span_row_free(&one);
        span_row_free(&batch);
    }
    void prepare(const std::vector<span_op_t>& ops) {
        for (const span_op_t& op : ops) {
            EXPECT_EQ(0, span_row_paint_tagged(&one, op.mode, op.a, op.b, op.ta, op.tb));
            EXPECT_EQ(0, span_row_paint_tagged(&batch, op.mode, op.a, op.b, op.ta, op.tb));
        }
    }
    void paint(const std::vector<span_op_t>& ops) {
        for (const span_op_t& op : ops)
            EXPECT_EQ(0, span_row_paint_tagged(&one, op.mode, op.a, op.b, op.ta, op.tb));
        ASSERT_EQ(span_row_paint_batch(&batch, ops.data(), static_cast<int32_t>(ops.size())), 0);
    }
    static std::vector<int32_t> edges(const span_row_t& r) { return {r.edge, r.edge + r.count}; }
    static std::vector<int32_t> tags(const span_row_t& r) {
        return r.tag ? std::vector<int32_t>(r.tag, r.tag + r.count)
                     : std::vector<int32_t>(static_cast<size_t>(r.count), 0);
    }
};

span_op_t add(int32_t a, int32_t b, int32_t ta = 0, int32_t tb = 0) {
    return {1, a, b, ta, tb};
}

span_op_t clear(int32_t a, int32_t b, int32_t ta = 0, int32_t tb = 0) {
    return {0, a, b, ta, tb};
}

struct BatchCase {
    const char* name;
    std::vector<span_op_t> before; // painted one by one into both rows first
    std::vector<span_op_t> batch;
};

class SpanBatch : public ::testing::TestWithParam<BatchCase> {};

// The rows are not canonical (touching runs join or stay apart by the order they came, a run
// may end on the column the next starts on): a batch must give the very edges and tags that
// painting its runs one by one gives.
TEST_P(SpanBatch, GivesTheRowOfPaintingOneByOne) {
    const BatchCase& c = GetParam();
    for (int32_t tagged : {0, 1}) {
        Twins rows(tagged);
        rows.prepare(c.before);
        rows.paint(c.batch);
        EXPECT_EQ(Twins::edges(rows.batch), Twins::edges(rows.one)) << c.name;
        EXPECT_EQ(Twins::tags(rows.batch), Twins::tags(rows.one)) << c.name;
        EXPECT_EQ(rows.batch.tag != nullptr, rows.one.tag != nullptr) << c.name;
    }
}

// Rows wide enough that the batch is sorted into clusters: the background of runs every ten
// columns.
std::vector<span_op_t> background() {
    std::vector<span_op_t> ops;
    for (int32_t i = 0; i < 12; ++i)
        ops.push_back(add(10 * i + 1, 10 * i + 4, 1000 + i, 2000 + i));
    return ops;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpanBatch,
    ::testing::Values(
        BatchCase{"disjoint runs in any order",
                  {},
                  {add(40, 45, 1, 2), add(5, 8, 3, 4), add(20, 22, 5, 6), add(60, 61, 7, 8)}},
        BatchCase{"touching runs join by their order",
                  {},
                  {add(4, 9, 1, 2), add(1, 3, 3, 4), add(10, 12, 5, 6), add(5, 6, 7, 8)}},
        BatchCase{"touching runs stay apart by their order",
                  {},
                  {add(1, 3, 1, 2), add(5, 6, 3, 4), add(10, 12, 5, 6), add(4, 9, 7, 8)}},
        BatchCase{"a run ending where the next starts",
                  {add(3, 5), add(9, 12)},
                  {add(5, 8, 1, 2), add(20, 30, 3, 4), add(40, 41, 5, 6), add(50, 52, 7, 8)}},
        BatchCase{"overlapping runs merge",
                  background(),
                  {add(3, 15, 1, 2), add(12, 33, 3, 4), add(50, 52, 5, 6), add(29, 41, 7, 8)}},
        BatchCase{"nested runs",
                  background(),
                  {add(2, 3, 1, 2), add(60, 100, 3, 4), add(70, 72, 5, 6), add(61, 99, 7, 8),
                   add(1, 4, 9, 10)}},
        BatchCase{"a run covering the row painted last",
                  background(),
                  {add(5, 6, 1, 2), add(33, 36, 3, 4), add(77, 79, 5, 6), add(1, 120, 7, 8)}},
        BatchCase{"clears split, cut and remove runs",
                  background(),
                  {clear(2, 3, 1, 2), clear(21, 24, 3, 4), clear(30, 45, 5, 6), clear(61, 61, 7, 8),
                   clear(100, 115, 9, 10)}},
        BatchCase{"adds and clears on the same columns",
                  background(),
                  {add(5, 30, 1, 2), clear(8, 12, 3, 4), add(10, 11, 5, 6), clear(1, 40, 7, 8),
                   add(40, 41, 9, 10), clear(41, 41, 11, 12)}},
        BatchCase{"runs given backwards",
                  background(),
                  {add(9, 5, 1, 2), clear(33, 31, 3, 4), add(58, 52, 5, 6), add(90, 88, 7, 8)}},
        BatchCase{"a clear of one column next to a run edge",
                  background(),
                  {clear(4, 4, 1, 2), clear(11, 11, 3, 4), clear(26, 26, 5, 6), add(45, 47, 7, 8)}},
        BatchCase{"a clear widened to column 0 is painted one by one",
                  {add(1, 20), add(30, 40)},
                  {clear(0, 2, 1, 2), add(25, 27, 3, 4), clear(1, 1, 5, 6), add(0, 3, 7, 8)}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

// Random batches of adds and clears over a few columns, so that runs touch, nest and overlap,
// on rows built beforehand: the batch gives the edges and tags of painting one by one.
TEST(SpanBatch, RandomBatchesGiveTheRowsOfPaintingOneByOne) {
    std::mt19937 rng(31);
    for (int32_t round = 0; round < 3000; ++round) {
        int32_t width = 5 + static_cast<int32_t>(rng() % 120);
        int32_t tag = 1;
        auto random_op = [&](bool clears) {
            span_op_t op{};
            op.mode = clears && rng() % 3 == 0 ? 0 : 1;
            op.a = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(width));
            op.b = op.a + static_cast<int32_t>(rng() % (rng() % 5 == 0 ? 40 : 6));
            if (rng() % 4 == 0)
                std::swap(op.a, op.b);
            op.ta = tag++;
            op.tb = tag++;
            return op;
        };
        Twins rows(static_cast<int32_t>(round % 2));
        std::vector<span_op_t> before, batch;
        for (uint32_t k = rng() % 30; k > 0; --k)
            before.push_back(random_op(true));
        for (uint32_t k = 1 + rng() % 40; k > 0; --k)
            batch.push_back(random_op(round % 3 != 0));
        rows.prepare(before);
        rows.paint(batch);
        ASSERT_EQ(Twins::edges(rows.batch), Twins::edges(rows.one)) << "round " << round;
        ASSERT_EQ(Twins::tags(rows.batch), Twins::tags(rows.one)) << "round " << round;
    }
}

// A deferring plane gives every row what painting at once gives, however many runs it keeps
// and whenever it paints them (rows past the long-row size, runs spread over several rows).
TEST(SpanBatch, DeferredPlaneSettlesToThePaintedPlane) {
    std::mt19937 rng(47);
    span_plane_t now{}, later{};
    const int32_t rows = 6;
    ASSERT_EQ(span_plane_resize(&now, rows), 0);
    ASSERT_EQ(span_plane_resize(&later, rows), 0);
    span_plane_carry_tags(&now);
    span_plane_carry_tags(&later);
    ASSERT_EQ(span_plane_defer(&later), 0);
    int32_t tag = 1;
    for (int32_t k = 0; k < 20000; ++k) {
        int32_t r = static_cast<int32_t>(rng() % rows);
        int32_t a = 1 + static_cast<int32_t>(rng() % 3000);
        span_op_t op{rng() % 5 == 0 ? 0 : 1, a, a + static_cast<int32_t>(rng() % 12), tag, tag + 1};
        tag += 2;
        ASSERT_EQ(span_plane_paint(&now, r, op), 0);
        ASSERT_EQ(span_plane_paint(&later, r, op), 0);
    }
    ASSERT_EQ(span_plane_settle(&later), 0);
    EXPECT_EQ(later.defer, nullptr);
    for (int32_t r = 0; r < rows; ++r) {
        EXPECT_EQ(Twins::edges(later.row[r]), Twins::edges(now.row[r])) << "row " << r;
        EXPECT_EQ(Twins::tags(later.row[r]), Twins::tags(now.row[r])) << "row " << r;
        EXPECT_GT(later.row[r].count, 64) << "row " << r; // long rows: the runs were kept
    }
    span_plane_free(&now);
    span_plane_free(&later);
}

} // namespace
