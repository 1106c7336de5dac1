// The corner repair of recorded strokes: the record itself, the notch fill, the trim of the
// extra right-end and top cells, and the corner buffer.
#include "engine/raster/corner_repair.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Runs = std::vector<int32_t>;

// A grid of one cell per unit over 0 .. 12 x 0 .. 10 (column = x + 1) with a paint context.
struct Board {
    rast_t grid{};
    rpaint_t ctx{};
    Board() {
        EXPECT_EQ(0, rast_init(&grid));
        box_t box{0, 0, 12, 10};
        EXPECT_EQ(0, rast_setup(&grid, 1, 1, 1, &box));
        EXPECT_EQ(0, rpaint_init(&ctx));
        rctx_attach(&ctx, &grid);
    }
    ~Board() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    // The stroke painted with a round pen and recorded.
    void stroke(iseg_t seg, int32_t width) {
        EXPECT_EQ(0, rast_add_spans(&grid, stroke_round(&ctx, seg, width)));
        stroke_rec_add(&ctx, 1, width, 0, seg);
    }
    void cell(int32_t x0, int32_t x1, int32_t y) { EXPECT_EQ(0, rast_add_run(&grid, y, x0, x1)); }
    // The set x of row y as runs (grid x).
    Runs row(int32_t y) const {
        Runs out;
        const span_row_t& r = grid.current->row[y];
        for (int32_t i = 0; i + 1 < r.count; i += 2) {
            const int32_t a = r.edge[i] - 1, b = -r.edge[i + 1] - 1;
            if (!out.empty() && a <= out.back() + 1)
                out.back() = std::max(out.back(), b);
            else
                out.insert(out.end(), {a, b});
        }
        return out;
    }
    std::vector<Runs> rows() const {
        std::vector<Runs> all;
        for (int32_t y = 0; y < 10; ++y)
            all.push_back(row(y));
        return all;
    }
    const std::vector<int32_t>& record() { return rpaint_strokes(&ctx)->rec.record; }
};

TEST(StrokeRecord, OffByDefaultThenRunsAndPenHeaders) {
    Board b;
    b.stroke({{2, 2}, {6, 2}}, 3);
    b.cell(8, 8, 2);
    EXPECT_TRUE(b.record().empty()) << "recording is off";
    const std::vector<Runs> painted = b.rows();
    EXPECT_EQ(0, stroke_rec_fill_notches(&b.ctx, &b.grid));
    EXPECT_EQ(0, stroke_rec_trim(&b.ctx, &b.grid));
    EXPECT_EQ(b.rows(), painted) << "both replays are off too";

    rpaint_rec_on(&b.ctx);
    stroke_rec_add(&b.ctx, 1, 3, 0, {{0, 0}, {5, 0}});
    stroke_rec_add(&b.ctx, 1, 3, 0, {{5, 0}, {5, 5}}); // shares the end: one run of three points
    stroke_rec_add(&b.ctx, 3, 3, 2, {{5, 5}, {9, 9}}); // another pen: a header and a run
    stroke_rec_add(&b.ctx, 0, 3, 2, {{1, 1}, {2, 2}}); // no pen kind: not recorded
    EXPECT_EQ(b.record(), (std::vector<int32_t>{-1, 3, 0, 3, 0, 0, 5, 0, 5, 5, -3, 3, 2, 2, 5, 5, 9, 9}));
    rpaint_rec_reset(&b.ctx);
    EXPECT_TRUE(b.record().empty());
    EXPECT_EQ(rpaint_strokes(&b.ctx)->rec.off, 0) << "the switches stay";
}

TEST(StrokeRecord, NotchFillClosesOneCellGapsOnly) {
    Board b;
    rpaint_rec_on(&b.ctx);
    b.stroke({{5, 2}, {5, 4}}, 1); // rows 2 .. 4 at x 5
    b.cell(7, 9, 3);               // one cell apart on row 3
    b.cell(8, 9, 2);               // two cells apart on row 2
    b.cell(4, 6, 6);               // two rows above the stroke's last row
    EXPECT_EQ(0, stroke_rec_fill_notches(&b.ctx, &b.grid));
    EXPECT_EQ(b.row(3), (Runs{5, 9}));
    EXPECT_EQ(b.row(2), (Runs{5, 5, 8, 9}));
    EXPECT_EQ(b.row(4), (Runs{5, 5}));
    EXPECT_EQ(b.row(5), (Runs{5, 5})) << "the notch above, within the stroke's columns";
}

TEST(StrokeRecord, TrimRemovesTheRightEndsAndTheTopRow) {
    Board b;
    rpaint_rec_on(&b.ctx);
    rpaint_rec2_on(&b.ctx);
    b.stroke({{2, 5}, {8, 5}}, 3); // rows 4 .. 6, x 1 .. 9
    ASSERT_EQ(b.row(6), (Runs{1, 9}));
    EXPECT_EQ(0, stroke_rec_trim(&b.ctx, &b.grid));
    EXPECT_EQ(b.row(4), (Runs{1, 8}));
    EXPECT_EQ(b.row(5), (Runs{1, 8}));
    EXPECT_EQ(b.row(6), Runs{}) << "the row below covers the top row";
}

TEST(CornerBuffer, MarksClearOnlyRowsWithEdges) {
    Board b;
    b.cell(0, 9, 3);
    corner_buf_size(&b.ctx, &b.grid);
    corner_buf_mark(&b.ctx, 3, 4, 6); // columns 4 .. 6: x 3 .. 5
    corner_buf_mark(&b.ctx, 7, 2, 2); // a row without edges
    corner_buf_mark(&b.ctx, 40, 2, 2); // beyond the buffer
    EXPECT_EQ(0, corner_buf_apply(&b.ctx, &b.grid));
    EXPECT_EQ(b.row(3), (Runs{0, 2, 6, 9}));
    EXPECT_EQ(b.row(7), Runs{});
}

} // namespace
