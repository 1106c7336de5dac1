// The clean-up fills of a painted raster: fine-grid gaps, pinholes and the gaps that the work
// plane (the same figures painted exactly) shows to be no gaps, row by row and through the
// paint context's switches.
#include "engine/raster/gap_fill.h"
#include "engine/raster/paint_fills.h"
#include "engine/raster/elem_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Edges = std::vector<int32_t>;

void set_row(span_row_t* row, const Edges& edges) {
    span_row_reset(row);
    for (size_t i = 0; i + 1 < edges.size(); i += 2)
        EXPECT_EQ(0, span_add_run(row, edges[i], -edges[i + 1]));
}

Edges edges_of(const span_row_t* row) {
    return {row->edge, row->edge + row->count};
}

// The set columns as runs, touching and overlapping runs joined (rows are not canonical).
Edges runs_of(const span_row_t* row) {
    Edges out;
    for (int32_t i = 0; i + 1 < row->count; i += 2) {
        int32_t a = row->edge[i], b = -row->edge[i + 1];
        if (!out.empty() && a <= -out.back() + 1) {
            out.back() = -std::max(b, -out.back());
            continue;
        }
        out.push_back(a);
        out.push_back(-b);
    }
    return out;
}

// A grid of 10 cells per millimetre over the box with a paint context attached; the work
// plane on when asked.
struct Painted {
    rast_t grid{};
    rpaint_t ctx{};
    Painted(box_t box, bool work_on = false) {
        EXPECT_EQ(0, rast_init(&grid));
        if (work_on)
            grid.work_off = 0;
        EXPECT_EQ(0, rast_setup(&grid, 10, 10, 1, &box));
        EXPECT_EQ(0, rpaint_init(&ctx));
        rctx_attach(&ctx, &grid);
    }
    ~Painted() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    Edges row(int32_t y) const { return runs_of(&grid.current->row[y]); }
};

// A flash of a rectangular aperture.
struct RectFlash {
    apt_t apt{};
    pt_t at;
    elem_t elem{ELEM_POINT, &at};
    RectFlash(double w, double h, pt_t p) : at(p) {
        apt.type = 3;
        apt.size[0] = w;
        apt.size[1] = h;
    }
};

struct Plane {
    span_plane_t p{};
    explicit Plane(const std::vector<Edges>& rows) {
        span_plane_init(&p);
        EXPECT_EQ(0, span_plane_resize(&p, static_cast<int32_t>(rows.size())));
        for (size_t i = 0; i < rows.size(); ++i)
            set_row(&p.row[i], rows[i]);
    }
    ~Plane() { span_plane_free(&p); }
    Edges row(int32_t i) const { return runs_of(&p.row[i]); }
};

TEST(PinholeFill, GapsCoveredAboveAndBelowAreFilled) {
    Plane plane({{1, -20},
                 {1, -4, 8, -12, 15, -17}, // the gaps 5..7 and 13..14 lie between full rows
                 {1, -20},
                 {1, -2, 9, -9}});         // the last row is never filled
    EXPECT_EQ(0, span_plane_pinhole_fill(&plane.p));
    EXPECT_EQ(plane.row(1), (Edges{1, -17})) << "the space after the last run stays open";
    EXPECT_EQ(plane.row(3), (Edges{1, -2, 9, -9}));
}

TEST(PinholeFill, PartlyCoveredGapAndRowOfOneRunStay) {
    Plane plane({{1, -5, 7, -20}, {1, -3, 8, -20}, {1, -20}, {3, -9}, {1, -20}});
    EXPECT_EQ(0, span_plane_pinhole_fill(&plane.p));
    EXPECT_EQ(plane.row(1), (Edges{1, -3, 8, -20})) << "row below has a hole at 6";
    EXPECT_EQ(plane.row(3), (Edges{3, -9})) << "one run: no gap before it counts";
}

TEST(PinholeFill, SwitchedByThePaintContext) {
    Painted p({0, 0, 2, 0.3});
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(0, rast_add_run(&p.grid, y, 0, 19));
    EXPECT_EQ(0, rast_clear_run(&p.grid, 1, 5, 7));
    const Edges holed = p.row(1);
    ASSERT_NE(holed, (Edges{1, -20}));
    EXPECT_EQ(0, rpaint_pinhole_fill(&p.ctx, &p.grid));
    EXPECT_EQ(p.row(1), holed) << "switch off by default";
    rpaint_set_pinhole(&p.ctx, 1);
    EXPECT_EQ(0, rpaint_pinhole_fill(&p.ctx, &p.grid));
    EXPECT_EQ(p.row(1), (Edges{1, -20}));
}

TEST(JoinShared, TouchingRunsJoinAndTagsFollow) {
    span_row_t row{};
    row.tagged = 1;
    EXPECT_EQ(0, span_add_run_tagged(&row, 3, 5, 11, 12));
    EXPECT_EQ(0, span_add_run_tagged(&row, 9, 12, 15, 16));
    EXPECT_EQ(0, span_add_run_tagged(&row, 5, 8, 13, 14)); // ends where the first ends
    ASSERT_EQ(edges_of(&row), (Edges{3, -5, 5, -12}));
    const int32_t last_tag = row.tag[3];
    span_join_shared(&row);
    EXPECT_EQ(edges_of(&row), (Edges{3, -12}));
    EXPECT_EQ(row.tag[0], 11);
    EXPECT_EQ(row.tag[1], last_tag);
    span_row_free(&row);
}

TEST(NarrowGaps, GapsTheWorkPlaneCoversOnThreeRowsAreFilled) {
    Plane p({{1, -30}, {1, -10, 14, -20, 23, -24, 30, -30}, {1, -30}});
    Plane w({{1, -30}, {1, -25}, {1, -30}});
    EXPECT_EQ(0, rast_fill_narrow_gaps(&p.p, &w.p));
    // 11..13 (3 cells) and 21..22 are covered by every work row; 25..29 is wider than four and
    // lies partly beyond the work run.
    EXPECT_EQ(p.row(1), (Edges{1, -24, 30, -30}));
}

TEST(NarrowGaps, WorkRowWithAGapOrAnotherRowCountLeavesTheGap) {
    Plane p({{1, -30}, {1, -10, 13, -30}, {1, -30}});
    Plane holed({{1, -30}, {1, -30}, {1, -11, 13, -30}});
    EXPECT_EQ(0, rast_fill_narrow_gaps(&p.p, &holed.p));
    EXPECT_EQ(p.row(1), (Edges{1, -10, 13, -30}));
    Plane shorter({{1, -30}, {1, -30}});
    EXPECT_EQ(0, rast_fill_narrow_gaps(&p.p, &shorter.p));
    EXPECT_EQ(p.row(1), (Edges{1, -10, 13, -30}));
}

TEST(EnclosedGaps, HolesInsideAWorkRunCoveredByBothNeighbours) {
    Plane p({{1, -40}, {1, -5, 12, -20, 26, -40}, {1, -40}, {1, -8}});
    Plane w({{1, -40}, {3, -30}, {1, -40}, {1, -40}});
    EXPECT_EQ(0, rast_fill_enclosed(&p.p, &w.p));
    // 6..11 and 21..25 lie inside the work run 3..30 with full rows around them.
    EXPECT_EQ(p.row(1), (Edges{1, -40}));
}

TEST(EnclosedGaps, ClippedGapNeedsWidthAndCoverage) {
    // the gap 9..20 reaches past the work run's end 12: clipped to 9..12, 4 cells, filled
    // where both neighbours cover it; a clipped gap of three cells is not a candidate.
    Plane p({{1, -40}, {1, -8, 21, -40}, {1, -40}});
    Plane w({{1, -40}, {1, -12}, {1, -40}});
    EXPECT_EQ(0, rast_fill_enclosed(&p.p, &w.p));
    EXPECT_EQ(p.row(1), (Edges{1, -12, 21, -40}));
    Plane q({{1, -40}, {1, -8, 21, -40}, {1, -40}});
    Plane narrow({{1, -40}, {1, -11}, {1, -40}});
    EXPECT_EQ(0, rast_fill_enclosed(&q.p, &narrow.p));
    EXPECT_EQ(q.row(1), (Edges{1, -8, 21, -40}));
    // a neighbour with a hole at the gap's unclipped side: nothing filled; at its clipped
    // side: the gap shrunk from there until the neighbour covers it
    Plane r({{1, -40}, {1, -8, 21, -40}, {1, -8, 10, -40}});
    EXPECT_EQ(0, rast_fill_enclosed(&r.p, &w.p));
    EXPECT_EQ(r.row(1), (Edges{1, -8, 21, -40}));
    Plane t({{1, -40}, {1, -8, 21, -40}, {1, -11, 13, -40}});
    EXPECT_EQ(0, rast_fill_enclosed(&t.p, &w.p));
    EXPECT_EQ(t.row(1), (Edges{1, -11, 21, -40}));
}

TEST(FineGapFill, GapsOfFourCellsTheFineRowCovers) {
    rast_t grid{}, fine{};
    ASSERT_EQ(0, rast_init(&grid));
    ASSERT_EQ(0, rast_init(&fine));
    box_t box{0, 0, 4, 0.1};
    ASSERT_EQ(0, rast_setup(&grid, 10, 10, 1, &box));
    ASSERT_EQ(0, rast_setup(&fine, 1000, 10, 1, &box));
    span_row_t* row = &grid.current->row[0];
    set_row(row, {1, -5, 10, -15, 21, -30}); // gaps 6..9 (4 cells) and 16..20 (5 cells)
    set_row(&fine.current->row[0], {1, -4000});
    EXPECT_EQ(0, rast_fine_gap_fill_row(&grid, row, &fine, &fine.current->row[0]));
    EXPECT_EQ(runs_of(row), (Edges{1, -15, 21, -30}));
    set_row(row, {1, -5, 10, -15});
    set_row(&fine.current->row[0], {1, -700, 760, -4000}); // a fine hole inside 6..9
    EXPECT_EQ(0, rast_fine_gap_fill_row(&grid, row, &fine, &fine.current->row[0]));
    EXPECT_EQ(runs_of(row), (Edges{1, -5, 10, -15}));
    rast_term(&grid);
    rast_term(&fine);
}

// Two pads that touch, painted into the fine companion exactly: the gap of three cells that
// the coarse runs leave between them is filled; only where the fine outlines meet.
TEST(FineCompanion, ExactOutlinesFillTheCoarseGap) {
    Painted p({0, 0, 3, 1});
    EXPECT_EQ(0, rpaint_fine_gap_fill(&p.ctx)) << "no companion: nothing";
    ASSERT_EQ(0, rctx_second_new(&p.ctx));
    ASSERT_NE(p.ctx.fine, nullptr);
    EXPECT_EQ(p.ctx.fine->grid->gy1 - p.ctx.fine->grid->gy0, p.grid.gy1 - p.grid.gy0);
    EXPECT_NE(0, rctx_second_new(&p.ctx)) << "one companion only";

    RectFlash left(1.2, 0.6, {0.8, 0.5});  // 0.2 .. 1.4
    RectFlash right(1.2, 0.6, {2.0, 0.5}); // 1.4 .. 2.6: they touch
    EXPECT_EQ(0, rpaint_fine_outline(&p.ctx, &left.elem, &left.apt, 0));
    EXPECT_EQ(0, rpaint_fine_outline(&p.ctx, &right.elem, &right.apt, 0));
    for (int32_t y = 3; y < 7; ++y) {
        EXPECT_EQ(0, rast_add_run(&p.grid, y, 2, 11));
        EXPECT_EQ(0, rast_add_run(&p.grid, y, 15, 25));
    }
    EXPECT_EQ(0, rpaint_fine_gap_fill(&p.ctx));
    for (int32_t y = 3; y < 7; ++y)
        EXPECT_EQ(p.row(y), (Edges{3, -26})) << "row " << y;
    rctx_second_clear(&p.ctx);
    EXPECT_EQ(p.ctx.fine->grid->current->row[5].count, 0);
    rpaint_fine_free(&p.ctx);
    EXPECT_EQ(p.ctx.fine, nullptr);
}

// The work plane painted exactly with the same flash: a notch the coarse painting left is
// filled by rpaint_finish_work, and nothing happens while the work plane is off.
TEST(WorkPlane, ExactOutlinesCloseTheNotch) {
    for (bool work_on : {false, true}) {
        Painted p({0, 0, 3, 1}, work_on);
        RectFlash pad(2.0, 0.6, {1.5, 0.5});
        span_plane_t* main = p.grid.current;
        EXPECT_EQ(0, rpaint_work_outline(&p.ctx, &pad.elem, &pad.apt));
        EXPECT_EQ(p.grid.current, main) << "the main plane stays current";
        for (int32_t y = 2; y < 8; ++y) {
            EXPECT_EQ(0, rast_add_run(&p.grid, y, 5, 13));
            EXPECT_EQ(0, rast_add_run(&p.grid, y, 16, 24));
        }
        EXPECT_EQ(0, rpaint_finish_work(&p.ctx));
        EXPECT_EQ(p.row(5), work_on ? (Edges{6, -25}) : (Edges{6, -14, 17, -25}));
    }
}

} // namespace
