/*
 * The tests here hold rows of signed edges to independent references: edge lists written out by
 * hand, a linear search, a bitmap of columns and an untagged twin painted with the same runs. In a
 * row, a positive edge opens a run at its column and a negative one closes it at its magnitude,
 * both columns included, so {5, -9} covers 5 to 9. A zero-initialised row is a valid empty one,
 * edits report success as 0, and a row must be freed once its edges have been read. Rows are built
 * up by painting or by raw insertion, queried or compared, then released; the plane tests at the
 * end do the same through whole planes.
 */
#include "engine/raster/span_row.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Owns a row for the length of a scope; the destructor frees it even when a failed ASSERT returns
// early.
struct Row {
    span_row_t r{};
    explicit Row(std::vector<int32_t> edges) {
        // The edges go in through raw insertion, not painting, so a list such as {2, 4, -6, -8}
        // keeps its nested runs, which painting would merge.
        for (int32_t v : edges)
            EXPECT_EQ(0, span_row_insert(&r, v));
    }
    ~Row() { span_row_free(&r); }
    std::vector<int32_t> edges() const { return {r.edge, r.edge + r.count}; }
};

// ClearBetween leaves the two end columns set where the run goes on past them, ClearCols takes
// them too. Clearing 5 to 10 between the ends of {3, -12} gives {3, -5, 10, -12}, while clearing
// columns 4 to 6 of {1, -10} gives {1, -3, 7, -10}.
enum class Op { Add, ClearBetween, ClearCols };

// The columns a and b are plain positive numbers, both included; before and after are signed edges
// in row order.
struct PaintCase {
    std::vector<int32_t> before;
    Op op;
    int32_t a, b;
    std::vector<int32_t> after;
};

class SpanPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(SpanPaint, EdgesAfterTheOperation) {
    const PaintCase& c = GetParam();
    Row row(c.before);
    switch (c.op) {
    case Op::Add:
        EXPECT_EQ(0, span_add_run(&row.r, c.a, c.b));
        break;
    case Op::ClearBetween:
        EXPECT_EQ(0, span_clear_between(&row.r, c.a, c.b));
        break;
    case Op::ClearCols:
        EXPECT_EQ(0, span_clear_cols(&row.r, c.a, c.b));
        break;
    }
    // The edges are compared, not the columns covered: {1, -12} and {1, -3, 4, -9, 10, -12} cover
    // the same columns and still count as different rows.
    EXPECT_EQ(row.edges(), c.after);
}

// Adding 4..9 joins both neighbours when the gap is empty, but with 5..6 inside it that run is
// swallowed and the touching neighbours stay apart. Adding 5..8 to {3, -5, 9, -12} joins on the
// right and leaves column 5 in two runs. Reversed ends (9, 5) mean the same run. ClearBetween with
// equal ends removes that one column, and with a run stopping inside or at the end of the range it
// leaves no stub at the far end: {3, -10} cleared 5..10 gives {3, -5}. Single columns are legal
// runs, as {1, -1, 9, -9} shows.
INSTANTIATE_TEST_SUITE_P(
    Table, SpanPaint,
    ::testing::Values(PaintCase{{}, Op::Add, 5, 9, {5, -9}},
                      PaintCase{{5, -9}, Op::Add, 10, 12, {5, -12}}, // joins on the left
                      PaintCase{{5, -9}, Op::Add, 1, 4, {1, -9}},    // joins on the right
                      PaintCase{{1, -3, 10, -12}, Op::Add, 4, 9, {1, -12}},
                      PaintCase{{1, -3, 5, -6, 10, -12}, Op::Add, 4, 9, {1, -3, 4, -9, 10, -12}},
                      PaintCase{{5, -9}, Op::Add, 6, 7, {5, -9}},
                      PaintCase{{5, -9}, Op::Add, 9, 5, {5, -9}},
                      PaintCase{{3, -5, 9, -12}, Op::Add, 5, 8, {3, -5, 5, -12}},
                      PaintCase{{3, -12}, Op::ClearBetween, 5, 10, {3, -5, 10, -12}},
                      PaintCase{{3, -10}, Op::ClearBetween, 5, 10, {3, -5}},
                      PaintCase{{5, -8}, Op::ClearBetween, 5, 10, {}},
                      PaintCase{{3, -12}, Op::ClearBetween, 5, 5, {3, -4, 6, -12}},
                      PaintCase{{1, -10}, Op::ClearCols, 4, 6, {1, -3, 7, -10}},
                      PaintCase{{4, -6}, Op::ClearCols, 4, 6, {}},
                      PaintCase{{20, -30}, Op::ClearCols, 4, 6, {20, -30}},
                      PaintCase{{1, -2, 4, -5, 8, -9}, Op::ClearCols, 2, 8, {1, -1, 9, -9}}));

TEST(SpanRow, CoverageStateAndNearestEdge) {
    Row row({3, -10});
    struct {
        // For span_cover, 1 means that all of a..b is set, 0 that none is, and 2 that it is mixed:
        // 2..10 is mixed because column 2 lies before the run.
        int32_t a, b, want;
    } cover[] = {{5, 10, 1}, {2, 10, 2}, {11, 12, 0}, {3, 3, 1}, {1, 2, 0}, {10, 12, 2}};
    for (const auto& c : cover) {
        // No case wants -1, so a call that left the state unwritten would fail.
        int32_t s = -1;
        span_cover(&row.r, c.a, c.b, &s);
        EXPECT_EQ(s, c.want) << c.a << ".." << c.b;
    }
    // The states of a single column are numbered differently from span_cover: 1 is set and 2 is
    // clear. Both end columns, 3 and 10, count as set.
    int32_t s = 0;
    span_state_at(&row.r, 3, &s);
    EXPECT_EQ(s, 1);
    span_state_at(&row.r, 10, &s);
    EXPECT_EQ(s, 1);
    span_state_at(&row.r, 2, &s);
    EXPECT_EQ(s, 2);
    span_state_at(&row.r, 11, &s);
    EXPECT_EQ(s, 2);
    // The answer is an index into the edges, not a column. Column 8 is 5 away from edge 3 and 2
    // away from edge 10, so index 1; a column past the end gets the last edge.
    int32_t i = 0;
    span_nearest_edge(&row.r, 8, &i);
    EXPECT_EQ(i, 1);
    span_nearest_edge(&row.r, 40, &i);
    EXPECT_EQ(i, 1);
    // The bounds come back as positive columns, and a column outside the run is reported by -1 in
    // the first.
    int32_t a = 0, b = 0;
    span_run_bounds_at(&row.r, 7, &a, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 10);
    span_run_bounds_at(&row.r, 12, &a, &b);
    EXPECT_EQ(a, -1);
}

// Normalising keeps the columns where the running count of opens less closes is above zero. For
// {2, 4, -6, -8} the count goes 1, 2, 1, 0, giving one run. For {2, -3, -5, 6, -7} it goes 1, 0,
// -1, 0, -1: the surplus close at 5 cancels the open at 6, and just 2..3 is left.
TEST(SpanRow, NormaliseKeepsThePositivelyCountedUnion) {
    Row one({2, 4, -6, -8});
    span_row_normalise(&one.r);
    EXPECT_EQ(one.edges(), (std::vector<int32_t>{2, -8}));
    span_row_t raw{};
    for (int32_t v : {2, -3, -5, 6, -7})
        EXPECT_EQ(0, span_row_insert(&raw, v));
    span_row_normalise(&raw);
    EXPECT_EQ(std::vector<int32_t>(raw.edge, raw.edge + raw.count), (std::vector<int32_t>{2, -3}));
    span_row_free(&raw);
}

// On equal magnitudes the opens go before the closes, so the running count goes 1, 2, 1, 0 and
// does not fall to zero between intervals that share a column.
TEST(SpanRow, InsertPlacesEqualMagnitudesSoTouchingIntervalsOverlap) {
    Row row({5, -5});
    EXPECT_EQ(0, span_row_insert(&row.r, 5));
    EXPECT_EQ(0, span_row_insert(&row.r, -5));
    EXPECT_EQ(row.edges(), (std::vector<int32_t>{5, 5, -5, -5}));
}

// The runs are 3..5, 7..9 and so on up to 31..33, so columns 0 to 39 fall before the row, on
// edges, inside runs, in gaps and past the end.
TEST(SpanRow, BisectionAndLinearSearchAgree) {
    std::vector<int32_t> edges;
    for (int32_t i = 0; i < 8; ++i) {
        edges.push_back(3 + 4 * i);
        edges.push_back(-(5 + 4 * i));
    }
    // The searches below are given the length as a literal 16, which must match the edges built
    // here.
    ASSERT_EQ(edges.size(), 16u);
    for (int32_t c = 0; c < 40; ++c)
        for (int32_t mode : {0, 1})
            EXPECT_EQ(span_locate_bisect(edges.data(), 16, c, mode),
                      span_locate_linear(edges.data(), 16, c, mode));
}

// A search started anywhere, even outside the row, finds what the plain search finds: rows with
// shared magnitudes (touching runs, crossing rows) and a row long enough for several doublings.
TEST(SpanRow, GallopingSearchFromAnyStartAgreesWithLinearSearch) {
    // 140 edges: 2..4, 5..6, 8..9, 11..13 and so on, where each third run ends one column before
    // the next begins.
    std::vector<int32_t> long_row;
    for (int32_t i = 0; i < 70; ++i) {
        long_row.push_back(2 + 3 * i);
        long_row.push_back(-(3 + 3 * i + (i % 3 == 0 ? 1 : 0)));
    }
    const std::vector<std::vector<int32_t>> rows = {
        {},      {7, -7}, {5, 5, -5, -5}, {1, -2, 4, 4, -4, -9, 9, -12}, {3, 3, 3, -3, -8, -8},
        long_row};
    for (const std::vector<int32_t>& edges : rows) {
        auto n = static_cast<int32_t>(edges.size());
        // An empty row has no last edge to read, so it gets a fixed range; other rows are searched
        // to two columns past their end.
        int32_t last = n == 0 ? 3 : std::abs(edges.back()) + 2;
        for (int32_t c = 0; c <= last; ++c)
            for (int32_t mode : {0, 1})
                for (int32_t from = -2; from <= n + 2; ++from)
                    ASSERT_EQ(span_locate_from(edges.data(), n, c, mode, from),
                              span_locate_linear(edges.data(), n, c, mode))
                        << "row of " << n << " edges, column " << c << " mode " << mode << " from "
                        << from;
    }
}

// Runs added in a shuffled order give the same row wherever the previous search left the hint.
TEST(SpanRow, RunsAddedInAnyOrderGiveTheSameRow) {
    // Run 3 is 31..37 and run 4 is 41..44. The clear columns between runs matter, since touching
    // runs join or stay apart by the order they came and the result would then depend on the
    // shuffle.
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t i = 0; i < 300; ++i)
        runs.emplace_back(10 * i + 1, 10 * i + 4 + (i % 4)); // some touch their neighbour
    // The reference row is painted from left to right, before the runs are shuffled.
    std::vector<int32_t> expected;
    {
        span_row_t row{};
        for (auto [a, b] : runs)
            EXPECT_EQ(0, span_add_run(&row, a, b));
        expected.assign(row.edge, row.edge + row.count);
        span_row_free(&row);
    }
    std::mt19937 rng(5);
    for (int32_t round = 0; round < 20; ++round) {
        std::shuffle(runs.begin(), runs.end(), rng);
        span_row_t row{};
        for (auto [a, b] : runs)
            EXPECT_EQ(0, span_add_run(&row, a, b));
        EXPECT_EQ(std::vector<int32_t>(row.edge, row.edge + row.count), expected)
            << "round " << round;
        span_row_free(&row);
    }
}

// Random runs painted and cleared against a plain bitmap of the same columns.
TEST(SpanRow, RandomRunsMatchABitmap) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> col(1, 80);
    std::uniform_int_distribution<int32_t> op(0, 2);
    for (int32_t round = 0; round < 200; ++round) {
        span_row_t row{};
        // Runs reach column 80 at most; the spare columns up to 89 stay 0 and show up a run that
        // spills past its end.
        std::vector<int> bits(90, 0);
        for (int32_t k = 0; k < 12; ++k) {
            int32_t a = col(rng), b = col(rng);
            if (a > b)
                std::swap(a, b);
            int32_t which = op(rng);
            if (which == 0) {
                EXPECT_EQ(0, span_add_run(&row, a, b));
                for (int32_t c = a; c <= b; ++c)
                    bits[c] = 1;
            } else {
                // span_clear_cols is the clear that matches the bitmap, as it removes both end
                // columns too. Two of the three operation values lead here, so clears outnumber
                // adds on average.
                EXPECT_EQ(0, span_clear_cols(&row, a, b));
                for (int32_t c = a; c <= b; ++c)
                    bits[c] = 0;
            }
        }
        for (int32_t c = 1; c < 90; ++c) {
            int32_t s = 0;
            span_state_at(&row, c, &s);
            ASSERT_EQ(s == 1, bits[c] == 1) << "round " << round << " column " << c;
        }
        int64_t cells = 0;
        for (int b : bits)
            cells += b;
        // The bitmap counts a column once, so the cell count must as well, even if two runs of the
        // row share it.
        EXPECT_EQ(span_row_cells(&row), cells);
        span_row_free(&row);
    }
}

// A row that carries tags keeps one per edge through every edit: runs painted, cleared and
// combined in random order, each edge tagged with its own column when it is made, end with the
// edges of an untagged twin and every tag still naming its edge's column.
TEST(SpanRow, CarriedTagsStayWithTheirEdges) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int32_t> col(1, 400);
    std::uniform_int_distribution<int32_t> op(0, 4);
    auto random_run = [&] {
        int32_t a = col(rng), b = col(rng);
        // Equal ends are avoided because clearing between them puts the new edges beside the
        // column: 5, 5 on {3, -12} makes edges at 4 and 6, and a tag of 5 would name neither.
        if (a == b)
            ++b;
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    for (int32_t round = 0; round < 100; ++round) {
        span_row_t tagged{}, plain{};
        // The flag is set while the row is still empty, so that each edge gets its tag as it is
        // made.
        tagged.tagged = 1;
        for (int32_t k = 0; k < 60; ++k) {
            auto [a, b] = random_run();
            switch (op(rng)) {
            case 0:
            case 1:
                EXPECT_EQ(0, span_add_run_tagged(&tagged, a, b, a, b));
                EXPECT_EQ(0, span_add_run(&plain, a, b));
                break;
            case 2:
                EXPECT_EQ(0, span_clear_between_tagged(&tagged, a, b, a, b));
                EXPECT_EQ(0, span_clear_between(&plain, a, b));
                break;
            default: { // a row of a few runs combined into it, dark or clear
                // The source carries tags made by the same rule, so edges that come from it into
                // the tagged row can be checked like the rest. The same source is combined into
                // the untagged twin, whose edges must come out equal.
                span_row_t src{};
                src.tagged = 1;
                for (int32_t n = 0; n < 3; ++n) {
                    auto [c, d] = random_run();
                    EXPECT_EQ(0, span_add_run_tagged(&src, c, d, c, d));
                }
                uint32_t polarity = k % 2 ? SPAN_CLEAR : SPAN_DARK;
                span_row_combine_plain(&tagged, &src, polarity);
                span_row_combine_plain(&plain, &src, polarity);
                span_row_free(&src);
            }
            }
        }
        ASSERT_EQ(std::vector<int32_t>(tagged.edge, tagged.edge + tagged.count),
                  std::vector<int32_t>(plain.edge, plain.edge + plain.count))
            << "round " << round;
        // A row with no edges may have no tag array.
        ASSERT_TRUE(tagged.count == 0 || tagged.tag != nullptr);
        // Since each edge was tagged with its own column, the expected tag can be read off the
        // edge and no record of the edits is needed.
        for (int32_t k = 0; k < tagged.count; ++k)
            ASSERT_EQ(tagged.tag[k], std::abs(tagged.edge[k]))
                << "round " << round << " edge " << k;
        span_row_free(&tagged);
        span_row_free(&plain);
    }
}

// An edge or a run put in at every place of rows of every short length (the tails moved by one
// and by two values, odd and even) leaves the other edges and their tags where they belong.
TEST(SpanRow, InsertsAtEveryPlaceOfShortRowsKeepTheOtherEdgesAndTags) {
    auto edges = [](const span_row_t& r) { return std::vector<int32_t>(r.edge, r.edge + r.count); };
    auto tags_are_columns = [](const span_row_t& r) {
        for (int32_t k = 0; k < r.count; ++k)
            if (r.tag[k] != std::abs(r.edge[k]))
                return false;
        return true;
    };
    // With runs = 2 and at = 1 the row holds 16..18 and 26..28, and 21..23 goes between them,
    // moving two edges along. With at = runs it goes at the end and moves none.
    for (int32_t runs = 0; runs <= 7; ++runs) {
        for (int32_t at = 0; at <= runs; ++at) {
            // Runs 10k+16 .. 10k+18, tagged with their columns; the new run 10at+11 .. 10at+13
            // goes in before run `at`, touching none.
            span_row_t row{};
            row.tagged = 1;
            std::vector<int32_t> want;
            // The loop takes one step more than there are runs so that the new run can also come
            // last in the wanted list. The row itself does not get that run until the list is
            // complete.
            for (int32_t k = 0; k <= runs; ++k) {
                if (k == at) {
                    want.push_back(10 * at + 11);
                    want.push_back(-(10 * at + 13));
                }
                if (k < runs) {
                    EXPECT_EQ(0, span_add_run_tagged(&row, 10 * k + 16, 10 * k + 18, 10 * k + 16,
                                                     10 * k + 18));
                    want.push_back(10 * k + 16);
                    want.push_back(-(10 * k + 18));
                }
            }
            const int32_t a = 10 * at + 11, b = 10 * at + 13;
            EXPECT_EQ(0, span_add_run_tagged(&row, a, b, a, b));
            ASSERT_EQ(edges(row), want) << runs << " runs, at " << at;
            EXPECT_TRUE(tags_are_columns(row)) << runs << " runs, at " << at;
            // One more crossing before every edge and after the last: the tail moved by one.
            for (int32_t k = 0; k <= row.count; ++k) {
                // The row is rebuilt for each place, since the insertion changes it.
                span_row_t one{};
                one.tagged = 1;
                for (int32_t e = 0; e < row.count; ++e)
                    EXPECT_EQ(0, span_row_insert_tagged(&one, row.edge[e], row.tag[e]));
                // One column before edge k is never the column of another edge, as neighbouring
                // edges are two or three columns apart, so the rule for equal magnitudes plays no
                // part. For 11, -13 the crossings are at 10 and 12. The largest edge is 83, so
                // 1000 falls past the end. The added crossing has no closing partner, which raw
                // insertion allows.
                const int32_t c = k < row.count ? std::abs(row.edge[k]) - 1 : 1000;
                EXPECT_EQ(0, span_row_insert_tagged(&one, c, c));
                std::vector<int32_t> more(want);
                more.insert(more.begin() + k, c);
                ASSERT_EQ(edges(one), more) << runs << " runs, crossing before edge " << k;
                EXPECT_TRUE(tags_are_columns(one)) << runs << " runs, crossing before edge " << k;
                span_row_free(&one);
            }
            span_row_free(&row);
        }
    }
}

TEST(SpanPlane, CombineAddsDarkAndRemovesClearUnderTheEdgeRule) {
    span_plane_t dark{}, clear{};
    EXPECT_EQ(0, span_plane_resize(&dark, 1));
    EXPECT_EQ(0, span_plane_resize(&clear, 1));
    // The run to remove is painted as an ordinary set run; the plane's polarity is what makes
    // combining take it away.
    clear.polarity = SPAN_CLEAR;
    EXPECT_EQ(0, span_add_run(&dark.row[0], 1, 20));
    EXPECT_EQ(0, span_add_run(&clear.row[0], 5, 10));
    span_plane_combine(0, &dark, &clear); // edge columns of the clear run stay set
    EXPECT_EQ(std::vector<int32_t>(dark.row[0].edge, dark.row[0].edge + dark.row[0].count),
              (std::vector<int32_t>{1, -5, 10, -20}));
    // Combining changed the dark row in place, so it is emptied and painted again before the
    // second rule is tried.
    span_row_reset(&dark.row[0]);
    EXPECT_EQ(0, span_add_run(&dark.row[0], 1, 20));
    span_plane_combine(1, &dark, &clear); // the whole clear run goes
    EXPECT_EQ(std::vector<int32_t>(dark.row[0].edge, dark.row[0].edge + dark.row[0].count),
              (std::vector<int32_t>{1, -4, 11, -20}));
    // The new tag array starts at zero; index 3 is the last of the four edges.
    EXPECT_EQ(span_plane_tags_new(&dark), 0);
    ASSERT_NE(dark.row[0].tag, nullptr);
    EXPECT_EQ(dark.row[0].tag[3], 0);
    span_plane_free(&dark);
    span_plane_free(&clear);
}

// A plane's rows are one block of the engine's heap: a row count whose block would pass the
// heap's 32-bit size is refused with the out-of-memory status, the plane left as it was.
TEST(SpanPlane, RowsPastTheHeapsBlockSizeAreRefused) {
    span_plane_t plane;
    span_plane_init(&plane);
    ASSERT_EQ(0, span_plane_resize(&plane, 1000));
    // The error status outlasts the call that set it, so it is cleared first to make sure that
    // what is read below comes from the refused resize.
    err_clear();
    EXPECT_EQ(ST_NO_MEMORY, span_plane_resize(&plane, 444444434));
    EXPECT_EQ(ST_NO_MEMORY, err_last());
    EXPECT_EQ(plane.rows, 1000);
    EXPECT_EQ(plane.capacity, 1000);
    // Cleared again so that the expected failure does not linger for whatever reads the status
    // next.
    err_clear();
    span_plane_free(&plane);
}

} // namespace
