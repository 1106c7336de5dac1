// Regions grown by a round pen as the cycles of their moved outline, against the region filled
// and every element stroked with the pen: the same cells but for the boundary's, for outlines
// turning either way, corners both ways, holes that shrink or close, arcs whose moved circle
// turns inside out, spikes and slits, and a mouth the pen closes into a hole.
#include "engine/outline/region_grow.h"

#include "engine/element/arc.h"
#include "engine/layers/apt_init.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/path_paint.h"
#include "tests/engine/outline/region_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double D = 0.2;
constexpr double CELL = 0.005;

struct Canvas {
    rast_t grid{};
    rpaint_t ctx{};
    Canvas() {
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        EXPECT_EQ(0, rpaint_init(&ctx));
        box_t box{-2, -2, 3, 3};
        EXPECT_EQ(rast_setup(&grid, 1 / CELL, 1 / CELL, 1, &box), 0);
        rctx_attach(&ctx, &grid);
    }
    ~Canvas() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    bool set(int32_t row, int32_t col) const {
        int32_t s = 0;
        span_state_at(&grid.current->row[row], col, &s);
        return s == 1;
    }
};

struct GrowCase {
    const char* name;
    void (*shape)(RegionShape&);
    bool grows; // false: the outline is refused and left to the stroke
};

class RegionGrow : public ::testing::TestWithParam<GrowCase> {};

TEST_P(RegionGrow, CyclesCoverWhatTheFillAndTheStrokesCover) {
    RegionShape shape;
    GetParam().shape(shape);
    std::vector<const elem_t*> elems;
    for (const elem_t& e : shape.elems)
        elems.push_back(&e);
    std::vector<rgrow_piece_t> cycles;
    bool grown = rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), D, &cycles);
    ASSERT_EQ(grown, GetParam().grows);
    if (!grown) {
        EXPECT_TRUE(cycles.empty());
        return;
    }

    Canvas by_cycles;
    EXPECT_EQ(0, rpath_begin(&by_cycles.ctx, 1));
    for (rgrow_piece_t& piece : cycles) {
        if (piece.loop_start) {
            EXPECT_EQ(0, rpath_next_loop(&by_cycles.ctx));
        }
        elem_t e = piece.elem();
        EXPECT_EQ(0, rast_path_elem(&by_cycles.ctx, &e));
    }
    EXPECT_EQ(0, rpath_end(&by_cycles.ctx));

    Canvas by_strokes;
    apt_t pen{};
    EXPECT_EQ(0, apt_init_round(&pen, 2 * D));
    EXPECT_EQ(0, rpath_begin(&by_strokes.ctx, 1));
    for (const elem_t& e : shape.elems)
        EXPECT_EQ(0, rast_path_elem(&by_strokes.ctx, &e));
    EXPECT_EQ(0, rpath_end(&by_strokes.ctx));
    for (const elem_t& e : shape.elems)
        EXPECT_EQ(0, rpaint_elem_apt(&by_strokes.ctx, &e, &pen, 0));
    apt_free(&pen);

    // Cells set by one way only: both flatten arcs of one circle into the same chords, so hardly
    // a cell at an edge may differ.
    // None may be painted beyond the strokes (a sliver where cycles run over each other).
    int64_t differing = 0, beyond = 0, edges = 0;
    int32_t rows = rast_rows(&by_cycles.grid), cols = rast_cols(&by_cycles.grid);
    for (int32_t r = 0; r < rows; ++r) {
        edges += by_strokes.grid.current->row[r].count;
        for (int32_t c = 1; c <= cols; ++c) {
            bool cycle = by_cycles.set(r, c), stroke = by_strokes.set(r, c);
            differing += cycle != stroke;
            beyond += cycle && !stroke;
        }
    }
    ASSERT_GT(edges, 0);
    EXPECT_LE(differing, edges / 50) << differing << " cells differ";
    EXPECT_EQ(beyond, 0) << beyond << " cells painted beyond the strokes";
}

void square(RegionShape& s) {
    s.poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

void square_clockwise(RegionShape& s) {
    s.poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

void l_shape(RegionShape& s) { // a concave corner at (0.5, 0.5)
    s.poly({{0, 0}, {1, 0}, {1, 0.5}, {0.5, 0.5}, {0.5, 1}, {0, 1}});
}

// The outline walked from the middle of its top side down a slit to the top of a square hole
// of half width h around (0.5, 0.5), once around the hole and back up.
void slit_hole(RegionShape& s, double h) {
    std::vector<pt_t> pts{{0, 0},
                          {1, 0},
                          {1, 1},
                          {0.5, 1},
                          {0.5, 0.5 + h},
                          {0.5 + h, 0.5 + h},
                          {0.5 + h, 0.5 - h},
                          {0.5 - h, 0.5 - h},
                          {0.5 - h, 0.5 + h},
                          {0.5, 0.5 + h},
                          {0.5, 1},
                          {0, 1}};
    s.poly(pts);
}

void slit_hole_wide(RegionShape& s) { // the hole is wider than the pen and stays, smaller
    slit_hole(s, 0.4);
}

void slit_hole_small(RegionShape& s) { // the pen closes the hole
    slit_hole(s, 0.1);
}

void hole_apart(RegionShape& s) { // a hole as a loop of its own: left to the stroke
    square(s);
    s.poly({{0.4, 0.4}, {0.4, 0.6}, {0.6, 0.6}, {0.6, 0.4}});
}

void disc_of_two_arcs(RegionShape& s) {
    s.arc({1, 0.5}, {0, 0.5}, {0.5, 0.5}, 1).arc({0, 0.5}, {1, 0.5}, {0.5, 0.5}, 1);
}

void circle_region(RegionShape& s) {
    s.circle({0.5, 0.5}, 0.4, 1);
}

void arc_bite(
    RegionShape& s) { // a bite of radius 0.1, less than the pen: its moved circle turns inside out
    s.line({0, 0}, {0.4, 0})
        .arc({0.4, 0}, {0.6, 0}, {0.5, 0}, -1) // clockwise, bulging into the square
        .line({0.6, 0}, {1, 0})
        .line({1, 0}, {1, 1})
        .line({1, 1}, {0, 1})
        .line({0, 1}, {0, 0});
}

void spike(RegionShape& s) { // a line out of the square's right side and back
    s.line({0, 0}, {1, 0})
        .line({1, 0}, {1, 0.5})
        .line({1, 0.5}, {1.6, 0.5})
        .line({1.6, 0.5}, {1, 0.5})
        .line({1, 0.5}, {1, 1})
        .line({1, 1}, {0, 1})
        .line({0, 1}, {0, 0});
}

void slit(RegionShape& s) { // a cut from the bottom side up into the square, walked up and down
    s.line({0, 0}, {0.5, 0})
        .line({0.5, 0}, {0.5, 0.7})
        .line({0.5, 0.7}, {0.5, 0})
        .line({0.5, 0}, {1, 0})
        .line({1, 0}, {1, 1})
        .line({1, 1}, {0, 1})
        .line({0, 1}, {0, 0});
}

// A C whose mouth (0.2) the pen closes, leaving the inside a hole.
void narrow_mouth(RegionShape& s) {
    s.poly({{0, 0},
            {1.4, 0},
            {1.4, 0.6},
            {1.2, 0.6},
            {1.2, 0.2},
            {0.2, 0.2},
            {0.2, 1.2},
            {1.2, 1.2},
            {1.2, 0.8},
            {1.4, 0.8},
            {1.4, 1.4},
            {0, 1.4}});
}

// A corner with steps of a few nanometres back and forth, as zone outlines carry them: left out
// of the cycle, they change nothing the pen covers.
void nanometre_steps(RegionShape& s) {
    s.poly({{0, 0},
            {0.99998, 0},
            {1.00001, 0.00002},
            {0.99999, -0.00001},
            {1.00002, 0.00001},
            {1, 0},
            {1, 1},
            {0, 1}});
}

void open_chain(RegionShape& s) { // not closed: left to the stroke
    s.line({0, 0}, {1, 0}).line({1, 0}, {1, 1});
}

// The cycles grown into a list that held another region's pieces (as a thread's kept list does
// from region to region) are those grown into a new list, piece for piece.
TEST_P(RegionGrow, CyclesInAListThatHeldOthersAreTheSame) {
    RegionShape shape, other;
    GetParam().shape(shape);
    slit_hole_wide(other);
    auto grow = [](const RegionShape& s, std::vector<rgrow_piece_t>* out) {
        std::vector<const elem_t*> elems;
        for (const elem_t& e : s.elems)
            elems.push_back(&e);
        return rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), D, out);
    };
    std::vector<rgrow_piece_t> fresh, reused;
    const bool grown = grow(shape, &fresh);
    ASSERT_TRUE(grow(other, &reused));
    ASSERT_FALSE(reused.empty());
    ASSERT_EQ(grow(shape, &reused), grown);
    ASSERT_EQ(reused.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        rgrow_piece_t& a = fresh[i];
        rgrow_piece_t& b = reused[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.loop_start, b.loop_start) << i;
        const elem_t ea = a.elem(), eb = b.elem();
        const size_t bytes = a.kind == ELEM_LINE  ? sizeof(line_t)
                             : a.kind == ELEM_ARC ? sizeof(arc_t)
                                                  : sizeof(circle_t);
        EXPECT_EQ(0, std::memcmp(ea.data, eb.data, bytes)) << "piece " << i;
    }
}

// The pieces are made in the list's own room: grown into room that held other bytes, every
// byte of every piece (the fields of the kinds it is not, and the records' padding) is that of
// the pieces grown into a new list, so nothing of what the room held before shows through.
TEST_P(RegionGrow, CyclesInRoomThatHeldOtherBytesAreTheSameBytes) {
    RegionShape shape;
    GetParam().shape(shape);
    std::vector<const elem_t*> elems;
    for (const elem_t& e : shape.elems)
        elems.push_back(&e);
    const auto n = static_cast<int32_t>(elems.size());
    std::vector<rgrow_piece_t> fresh, reused;
    const bool grown = rgrow_cycles(elems.data(), n, D, &fresh);
    constexpr unsigned char HELD = 0xA5;
    reused.resize(2 * elems.size() + 8); // more than the growth reserves: no new room taken
    std::memset(static_cast<void*>(reused.data()), HELD, reused.size() * sizeof(rgrow_piece_t));
    reused.clear();
    ASSERT_EQ(rgrow_cycles(elems.data(), n, D, &reused), grown);
    ASSERT_EQ(reused.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(0, std::memcmp(static_cast<const void*>(&fresh[i]),
                                 static_cast<const void*>(&reused[i]), sizeof(rgrow_piece_t)))
            << "piece " << i;
}

// The records of the three kinds share a piece's room, and a join is made in a copy of the moved
// element before it: whatever kind was there before, every arc piece is the whole record
// arc_make gives for its ends, centre and direction, field by field, and every circle keeps its
// region's centre and direction code, also where a join arc follows a moved line and a join line
// a moved arc.
TEST_P(RegionGrow, CyclesPiecesHoldWholeRecordsOfTheirKind) {
    RegionShape shape;
    GetParam().shape(shape);
    const std::vector<const elem_t*> elems = shape.list();
    Canvas canvas; // its grid gives the joins it surely paints as chords as lines
    std::vector<rgrow_piece_t> cycles;
    if (!rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), D, &cycles, &canvas.grid))
        return;
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (size_t i = 0; i < cycles.size(); ++i) {
        const rgrow_piece_t& piece = cycles[i];
        if (piece.kind == ELEM_ARC) {
            const arc_t& a = piece.arc;
            arc_t made{};
            ASSERT_EQ(0, arc_make(a.start, a.end, a.centre, a.dir, &made)) << "piece " << i;
            EXPECT_TRUE(same(a.start, made.start) && same(a.mid, made.mid) &&
                        same(a.end, made.end) && same(a.centre, made.centre) &&
                        same(a.radius, made.radius) && a.dir == made.dir &&
                        same(a.start_angle, made.start_angle) && same(a.end_angle, made.end_angle))
                << "piece " << i;
        } else if (piece.kind == ELEM_CIRCLE) {
            ASSERT_FALSE(shape.circles.empty());
            const circle_t& c = shape.circles.front();
            EXPECT_TRUE(same(piece.circle.centre, c.centre)) << "piece " << i;
            EXPECT_EQ(piece.circle.dir_code, c.dir_code) << "piece " << i;
            EXPECT_GT(piece.circle.radius, 0.0) << "piece " << i;
        } else {
            ASSERT_EQ(piece.kind, ELEM_LINE) << "piece " << i;
            EXPECT_TRUE(std::isfinite(piece.line.start.x) && std::isfinite(piece.line.start.y) &&
                        std::isfinite(piece.line.end.x) && std::isfinite(piece.line.end.y))
                << "piece " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, RegionGrow,
                         ::testing::Values(GrowCase{"square", square, true},
                                           GrowCase{"square_clockwise", square_clockwise, true},
                                           GrowCase{"l_shape", l_shape, true},
                                           GrowCase{"slit_hole_wide", slit_hole_wide, true},
                                           GrowCase{"slit_hole_small", slit_hole_small, true},
                                           GrowCase{"hole_apart", hole_apart, false},
                                           GrowCase{"disc_of_two_arcs", disc_of_two_arcs, true},
                                           GrowCase{"circle_region", circle_region, true},
                                           GrowCase{"arc_bite", arc_bite, true},
                                           GrowCase{"spike", spike, true},
                                           GrowCase{"slit", slit, true},
                                           GrowCase{"narrow_mouth", narrow_mouth, true},
                                           GrowCase{"nanometre_steps", nanometre_steps, true},
                                           GrowCase{"open_chain", open_chain, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
