// The offset step's outward offset of traced loops against exact answers: loops as a trace
// leaves them (outer loops counter-clockwise, holes clockwise), grown by the distance, whose
// areas follow from rectangles, quarter discs and the bumps left where a gap narrower than
// twice the distance closes.
#include "engine/outline/offset_step.h"

#include "engine/element/arc.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop_geom.h"

#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double D = 0.1;      // the offset
constexpr double CELL = 0.001; // the grid
// Every fixture moved off the grid's lines, as a board's copper lies.
constexpr pt_t SHIFT{0.00037, 0.00041};

// What a rounded grown corner leaves out of the grown box: four of them, d^2 (4 - pi).
constexpr double ROUND_CORNERS = D * D * (4 - PI);
// What a reflex corner of a shrunk hole keeps of the square d x d at its corner.
constexpr double REFLEX_CORNER = D * D * (1 - PI / 4);

// The region a gap of width w < 2d in an edge leaves within d of the edge's line, outside the
// discs of radius d about the gap's two ends: a hole's bump into a vanished neck's mouth, or a
// grown outline's notch at a closed bay's mouth.
double gap_bump(double w) {
    const double a = w / 2;
    const double disc_part = (a * std::sqrt(D * D - a * a) + D * D * std::asin(a / D)) / 2;
    return 2 * (a * D - disc_part);
}

struct Loops {
    loops_t list{};
    Loops() { EXPECT_EQ(0, loops_init(&list)); }
    ~Loops() { EXPECT_EQ(0, loops_clear(&list)); }
    Loops(const Loops&) = delete;
    Loops& operator=(const Loops&) = delete;

    loop_t* added() {
        loop_t* loop = nullptr;
        EXPECT_EQ(0, loops_add(&list, &loop));
        return loop;
    }
    // A polygon given counter-clockwise, laid in as an outer loop or reversed into a hole.
    void polygon(std::vector<pt_t> p, bool hole, pt_t at = {0, 0}) {
        if (hole)
            std::reverse(p.begin(), p.end());
        loop_t* loop = added();
        for (size_t i = 0; i < p.size(); ++i) {
            const pt_t a = p[i], b = p[(i + 1) % p.size()];
            line_t l{{a.x + at.x + SHIFT.x, a.y + at.y + SHIFT.y},
                     {b.x + at.x + SHIFT.x, b.y + at.y + SHIFT.y}};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
        }
    }
    void box(double x0, double y0, double x1, double y1, bool hole) {
        polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole);
    }
    // A circle as a trace leaves it: two half arcs, clockwise for a hole.
    void circle(pt_t centre, double r, bool hole) {
        loop_t* loop = added();
        centre = {centre.x + SHIFT.x, centre.y + SHIFT.y};
        const pt_t ends[2] = {{centre.x + r, centre.y}, {centre.x - r, centre.y}};
        for (int32_t i = 0; i < 2; ++i) {
            arc_t a{};
            EXPECT_EQ(0, arc_make(ends[i], ends[1 - i], centre, hole ? -1 : 1, &a));
            elem_t e{ELEM_ARC, &a};
            EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
        }
    }
};

// A hole of a bar and an L's upright, and a square in the L's crook joined to the bar by a neck
// 0.15 wide: the neck vanishes and the hole shrinks into two loops whose boxes overlap.
void split_hole(Loops* loops, pt_t at) {
    loops->polygon({{0, 0},
                    {4, 0},
                    {4, 4},
                    {3, 4},
                    {3, 1},
                    {1.15, 1},
                    {1.15, 1.5},
                    {2.5, 1.5},
                    {2.5, 4},
                    {0, 4},
                    {0, 1.5},
                    {1, 1.5},
                    {1, 1},
                    {0, 1}},
                   true, at);
}
// The split hole's two loops: the bar and upright shrunk, with the reflex corner's rest and
// the neck's bump, and the square shrunk, with its bump.
double split_hole_left() {
    return 3.8 * 0.8 + 0.8 * 3.0 + REFLEX_CORNER + gap_bump(0.15) + 2.3 * 2.3 + gap_bump(0.15);
}

// A C: a 4 x 4 square whose 2 x 2 bay opens through a mouth 0.15 wide, which the offset closes.
void bay(Loops* loops) {
    loops->polygon({{0, 0},
                    {4, 0},
                    {4, 1.925},
                    {3, 1.925},
                    {3, 1},
                    {1, 1},
                    {1, 3},
                    {3, 3},
                    {3, 2.075},
                    {4, 2.075},
                    {4, 4},
                    {0, 4}},
                   false);
}

// A regular polygon of many corners about `centre` (circumradius r), counter-clockwise: a
// pour's outline of many steps, whose offset's pieces are measured against its elements
// through a grid rather than each against each.
constexpr int32_t MANY_CORNERS = 600;
std::vector<pt_t> many_cornered(pt_t centre, double r) {
    std::vector<pt_t> p;
    for (int32_t i = 0; i < MANY_CORNERS; ++i) {
        const double t = 2 * PI * i / MANY_CORNERS;
        p.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
    return p;
}
// Its area grown by D (its sides moved out, round joins at its corners), and shrunk by D (the
// apothem less D).
double many_cornered_grown(double r) {
    const double n = MANY_CORNERS;
    return n / 2 * r * r * std::sin(2 * PI / n) + n * 2 * r * std::sin(PI / n) * D + PI * D * D;
}
double many_cornered_shrunk(double r) {
    const double n = MANY_CORNERS, apothem = r * std::cos(PI / n) - D;
    return n * apothem * apothem * std::tan(PI / n);
}

struct GrowCase {
    const char* name;
    void (*make)(Loops*);
    double area; // dark minus clear
    int32_t loops;
};

const GrowCase CASES[] = {
    {"a clear line across a square, narrower than twice the distance: the halves join",
     [](Loops* l) {
         l->box(0, 0, 10, 4.925, false);
         l->box(0, 5.075, 10, 10, false);
     },
     10.2 * 10.2 - ROUND_CORNERS - 2 * gap_bump(0.15), 1},
    {"a clear line across a square, wider than twice the distance: the halves stay apart",
     [](Loops* l) {
         l->box(0, 0, 10, 4.85, false);
         l->box(0, 5.15, 10, 10, false);
     },
     2 * (10 * 4.85 + 2 * (10 + 4.85) * D + PI * D * D), 2},
    {"a clear line into a square from its edge, narrower than twice the distance: it closes",
     [](Loops* l) {
         l->polygon(
             {{0, 0}, {10, 0}, {10, 10}, {5.075, 10}, {5.075, 4}, {4.925, 4}, {4.925, 10}, {0, 10}},
             false);
     },
     10.2 * 10.2 - ROUND_CORNERS - gap_bump(0.15), 1},
    {"a clear line into a square from its edge, wider than twice the distance: it narrows",
     [](Loops* l) {
         l->polygon(
             {{0, 0}, {10, 0}, {10, 10}, {5.15, 10}, {5.15, 4}, {4.85, 4}, {4.85, 10}, {0, 10}},
             false);
     },
     // The slot, d narrower on each side and at its floor, runs on to the grown box's edge;
     // beside it there the mouth's corners leave d^2 (1 - pi / 4) each.
     10.2 * 10.2 - ROUND_CORNERS - 0.1 * 6.0 - 2 * REFLEX_CORNER, 1},
    {"holes that vanish, shrink and split in two, and an island inside a hole",
     [](Loops* l) {
         l->box(0, 0, 20, 20, false);
         l->box(2, 2, 5, 2.15, true); // narrower than twice the distance: vanishes
         l->box(8, 2, 11, 3, true);   // shrinks
         split_hole(l, {2, 8});
         l->box(12, 12, 18, 18, true);
         l->box(14, 14, 16, 16, false); // the island
     },
     20.2 * 20.2 - ROUND_CORNERS - 2.8 * 0.8 - split_hole_left() - 5.8 * 5.8 +
         (2.2 * 2.2 - ROUND_CORNERS),
     6},
    {"a bay whose mouth the offset closes: a grown loop with a hole", bay,
     4.2 * 4.2 - ROUND_CORNERS - gap_bump(0.15) - (1.8 * 1.8 + gap_bump(0.15)), 2},
    {"rings of circles: a hole that shrinks and one smaller than the distance",
     [](Loops* l) {
         l->circle({0, 0}, 3, false);
         l->circle({0, 0}, 1, true);
         l->circle({10, 0}, 2, false);
         l->circle({10, 0}, 0.08, true);
     },
     PI*(3.1 * 3.1 - 0.9 * 0.9) + PI * 2.1 * 2.1, 3},
    {"an outline of many steps grown",
     [](Loops* l) {
         l->polygon(many_cornered({6, 6}, 5), false);
     },
     many_cornered_grown(5), 1},
    {"a hole of many steps shrunk",
     [](Loops* l) {
         l->box(0, 0, 20, 20, false);
         l->polygon(many_cornered({10, 10}, 4), true);
     },
     20.2 * 20.2 - ROUND_CORNERS - many_cornered_shrunk(4), 2},
};

TEST(OffsetStep, OutwardOffsetsOfTracedLoopsAreExact) {
    for (const GrowCase& c : CASES) {
        SCOPED_TRACE(c.name);
        Loops in;
        c.make(&in);
        rofs_t params{};
        rofs_defaults(&params);
        params.cell = CELL;
        params.side = -1;
        params.distance = D;
        Loops out;
        ASSERT_EQ(0, rofs_run(&params, &in.list, &out.list));
        EXPECT_EQ(out.list.count, c.loops);
        double area = 0, length = 0;
        loops_area_signed(&out.list, 1e-7, &area);
        for (const loop_t* l = out.list.head; l; l = l->next) {
            double one = 0;
            EXPECT_EQ(0, loop_length(l, &one));
            length += one;
        }
        // The traced outline lies within a cell of the exact one.
        EXPECT_NEAR(area, c.area, CELL * length);
        expect_sound_loops(&out.list);
    }
}

} // namespace
