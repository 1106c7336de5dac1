// A polygon rounded by its parts (a circle on each corner, a stroke along each edge, as the
// round-rectangle pad macro draws it) united at once: the same outline as the graph merge of its
// parts, on a table of figures, without the merge's zero-length pieces; any other set of parts
// left to the merge, a star winding twice, a stroke whose corners cross and a path whose lines
// do not join among them.

#include "engine/base/status.h"
#include "engine/element/elem_records.h"
#include "engine/element/loop.h"
#include "engine/kernel/shape.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/rounded_polygon.h"
#include "engine/merge/shape_merge.h"

#include "tests/engine/merge/shape_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The parts a round-rectangle macro makes of a polygon: its path, a circle of `radius` on each
// corner, then a stroke of twice the radius along each edge, its corners turned about the edge's
// middle as the macro's vector line turns them. `strokes_first` gives them in the other order.
struct figure_case_t {
    std::string name;
    std::vector<pt_t> corners;
    double radius;
    bool strokes_first = false;
};

void add_stroke(shape_t* shape, pt_t a, pt_t b, double width) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double turn = std::atan2(b.y - a.y, b.x - a.x);
    const pt_t mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const pt_t local[4] = {{-length / 2, -width / 2},
                           {length / 2, -width / 2},
                           {length / 2, width / 2},
                           {-length / 2, width / 2}};
    pt_t p[4];
    for (int32_t k = 0; k < 4; ++k)
        p[k] = {mid.x + local[k].x * std::cos(turn) - local[k].y * std::sin(turn),
                mid.y + local[k].x * std::sin(turn) + local[k].y * std::cos(turn)};
    ASSERT_EQ(shape_add_polygon(shape, SHAPE_DARK, 4, p), 0);
}

void add_circles(shape_t* shape, const figure_case_t& figure) {
    for (const pt_t& c : figure.corners)
        shape_round_flash(shape, SHAPE_DARK, c.x, c.y, 2 * figure.radius);
}

void add_strokes(shape_t* shape, const figure_case_t& figure) {
    const size_t n = figure.corners.size();
    for (size_t k = 0; k < n; ++k)
        add_stroke(shape, figure.corners[k], figure.corners[(k + 1) % n], 2 * figure.radius);
}

void build(shape_t* shape, const figure_case_t& figure) {
    ASSERT_EQ(shape_add_polygon(shape, SHAPE_DARK, static_cast<int32_t>(figure.corners.size()),
                                figure.corners.data()),
              0);
    if (figure.strokes_first) {
        add_strokes(shape, figure);
        add_circles(shape, figure);
    } else {
        add_circles(shape, figure);
        add_strokes(shape, figure);
    }
}

std::vector<pt_t> turned(std::vector<pt_t> corners, double degrees) {
    const double a = degrees * kPi / 180;
    for (pt_t& p : corners)
        p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    return corners;
}

// The parts united by the graph merge alone, each fed to count +1.
loops_t graph_union(const shape_t* shape) {
    loops_t raw{};
    EXPECT_EQ(loops_init(&raw), 0);
    EXPECT_EQ(mrg_shape_raw_loops(shape, &raw), 0);
    mrg2_t g{};
    EXPECT_EQ(mrg2_init(&g), 0);
    for (const loop_t* l = raw.head; l; l = l->next)
        EXPECT_EQ(mrg2_add_loop(&g, l, mrg2_loop_area(l) < 0), 0);
    loops_t out{};
    EXPECT_EQ(loops_init(&out), 0);
    EXPECT_EQ(mrg2_run_into(&g, &out), 0);
    mrg2_term(&g);
    (void)loops_clear(&raw);
    return out;
}

pt_t start_of(const elem_t* e) {
    return elem_kind(e->flags) == ELEM_LINE ? static_cast<const line_t*>(e->data)->start
                                            : static_cast<const arc_t*>(e->data)->start;
}
pt_t end_of(const elem_t* e) {
    return elem_kind(e->flags) == ELEM_LINE ? static_cast<const line_t*>(e->data)->end
                                            : static_cast<const arc_t*>(e->data)->end;
}

double distance(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

const std::vector<pt_t> kPad{{-0.275, -0.625}, {0.275, -0.625}, {0.275, 0.625}, {-0.275, 0.625}};

std::vector<figure_case_t> figures() {
    return {
        {"upright pad", kPad, 0.275},
        {"pad turned 30 degrees", turned(kPad, 30), 0.275},
        {"pad turned 90 degrees", turned(kPad, 90), 0.1},
        {"pad, strokes before circles", turned(kPad, 200), 0.05, true},
        {"pad given clockwise", {kPad[3], kPad[2], kPad[1], kPad[0]}, 0.275},
        {"triangle", {{0, 0}, {2, 0.3}, {0.7, 1.9}}, 0.4},
        {"hexagon", {{1, 0}, {0.5, 0.87}, {-0.5, 0.87}, {-1, 0}, {-0.5, -0.87}, {0.5, -0.87}}, 0.2},
        {"pad far from the origin", {{10, 20}, {10.5, 20}, {10.5, 21.5}, {10, 21.5}}, 0.125},
    };
}

TEST(RoundedPolygon, SameOutlineAsTheGraphMergeOfItsParts) {
    for (const figure_case_t& figure : figures()) {
        SCOPED_TRACE(figure.name);
        shape_t shape;
        ASSERT_EQ(shape_init(&shape), 0);
        build(&shape, figure);
        loops_t fast{};
        ASSERT_EQ(loops_init(&fast), 0);
        bool built = false;
        ASSERT_EQ(mrg_rounded_polygon(shape.head, nullptr, &fast, &built), ST_OK);
        ASSERT_TRUE(built);
        loops_t merged = graph_union(&shape);
        ASSERT_EQ(fast.count, 1);
        ASSERT_EQ(merged.count, 1);
        const loop_t* f = fast.head;
        const loop_t* m = merged.head;
        EXPECT_EQ(f->flags, m->flags);
        // Arcs and lines by turns, each piece beginning where the one before ends.
        const size_t n = figure.corners.size();
        ASSERT_EQ(f->count, static_cast<int32_t>(2 * n));
        int32_t k = 0;
        for (const seg_t* s = f->head; s; s = s->next, ++k) {
            const seg_t* next = s->next ? s->next : f->head;
            const int32_t kind = elem_kind(s->elem->flags);
            EXPECT_TRUE(kind == ELEM_ARC || kind == ELEM_LINE) << k;
            EXPECT_NE(kind, elem_kind(next->elem->flags)) << k;
            EXPECT_EQ(distance(end_of(s->elem), start_of(next->elem)), 0.0) << k;
        }
        // The same area, begun by the same part (the merge cuts an arc that crosses its
        // circle's angle 0 there, and then begins at the cut), and every corner of the fast loop
        // one of the merge's (which adds zero-length lines between them).
        double fast_area = mrg2_loop_area(f), merged_area = mrg2_loop_area(m);
        EXPECT_NEAR(fast_area, merged_area, 1e-12 * std::fabs(merged_area));
        const elem_t* fast_first = f->head->elem;
        const elem_t* merged_first = m->head->elem;
        ASSERT_EQ(elem_kind(fast_first->flags), elem_kind(merged_first->flags));
        if (elem_kind(fast_first->flags) == ELEM_ARC) {
            const auto* fa = static_cast<const arc_t*>(fast_first->data);
            const auto* ma = static_cast<const arc_t*>(merged_first->data);
            EXPECT_LT(distance(fa->centre, ma->centre), 1e-12);
            EXPECT_TRUE(distance(fa->start, ma->start) < 1e-12 || ma->start_angle == 0);
        } else {
            EXPECT_LT(distance(start_of(fast_first), start_of(merged_first)), 1e-12);
        }
        EXPECT_LE(f->count, m->count);
        for (const seg_t* s = f->head; s; s = s->next) {
            double nearest = INFINITY;
            for (const seg_t* t = m->head; t; t = t->next)
                nearest = std::fmin(nearest, distance(start_of(s->elem), start_of(t->elem)));
            EXPECT_LT(nearest, 1e-12);
        }
        (void)loops_clear(&fast);
        (void)loops_clear(&merged);
        (void)shape_clear(&shape);
    }
}

// Parts that round no polygon this way: the graph merge unites them, and nothing is added here.
TEST(RoundedPolygon, OtherPartsAreLeftToTheGraphMerge) {
    using build_fn = void (*)(shape_t*);
    struct case_t {
        const char* name;
        build_fn make;
    };
    static const figure_case_t pad{"pad", kPad, 0.275};
    const case_t cases[] = {
        {"a concave polygon",
         [](shape_t* s) {
             build(s, {"arrow", {{0, 0}, {2, 0}, {1, 0.3}, {2, 1}, {0, 1}}, 0.1});
         }},
        {"circles of two sizes",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             for (size_t k = 0; k < 4; ++k)
                 shape_round_flash(s, SHAPE_DARK, kPad[k].x, kPad[k].y, k == 2 ? 0.5 : 0.55);
             add_strokes(s, pad);
         }},
        {"a stroke missing",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             add_circles(s, pad);
             for (size_t k = 0; k < 3; ++k)
                 add_stroke(s, kPad[k], kPad[k + 1], 0.55);
         }},
        {"a stroke narrower than the circles",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             add_circles(s, pad);
             for (size_t k = 0; k < 4; ++k)
                 add_stroke(s, kPad[k], kPad[(k + 1) % 4], k == 1 ? 0.5 : 0.55);
         }},
        {"a circle off its corner",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             for (size_t k = 0; k < 4; ++k)
                 shape_round_flash(s, SHAPE_DARK, kPad[k].x + (k == 3 ? 1e-3 : 0), kPad[k].y, 0.55);
             add_strokes(s, pad);
         }},
        {"an item more",
         [](shape_t* s) {
             build(s, pad);
             shape_box(s, SHAPE_DARK, 0, 0, 0.1, 0.1);
         }},
        {"a circle with a hole",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             for (size_t k = 0; k < 4; ++k) {
                 apt_t apt;
                 apt_init(&apt);
                 apt.type = APT_ROUND;
                 apt.size[0] = 0.55;
                 apt.size[1] = k == 0 ? 0.2 : 0;
                 pt_t at = kPad[k];
                 const elem_t p{ELEM_POINT, &at};
                 ASSERT_EQ(shape_add_flash(s, SHAPE_DARK, &apt, &p), 0);
             }
             add_strokes(s, pad);
         }},
        {"circles of no size",
         [](shape_t* s) {
             build(s, {"sharp", kPad, 0});
         }},
        {"a star, its corners turning left but twice round",
         [](shape_t* s) {
             std::vector<pt_t> star;
             for (int32_t k = 0; k < 5; ++k)
                 star.push_back({std::cos(k * 4 * kPi / 5), std::sin(k * 4 * kPi / 5)});
             build(s, {"star", star, 0.05});
         }},
        {"a stroke whose corners cross over",
         [](shape_t* s) {
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, kPad.data()), 0);
             add_circles(s, pad);
             for (size_t k = 1; k < 4; ++k)
                 add_stroke(s, kPad[k], kPad[(k + 1) % 4], 0.55);
             const double r = 0.275;
             const pt_t a = kPad[0], b = kPad[1]; // the bottom edge, its corners as a bow tie
             const pt_t bow[4] = {{a.x, a.y - r}, {b.x, b.y + r}, {b.x, b.y - r}, {a.x, a.y + r}};
             ASSERT_EQ(shape_add_polygon(s, SHAPE_DARK, 4, bow), 0);
         }},
        {"a polygon whose lines do not join",
         [](shape_t* s) {
             // Every line begins on a corner, but the first ends short of the second's start.
             ASSERT_EQ(shape_begin_path(s, SHAPE_DARK), 0);
             ASSERT_EQ(
                 shape_path_add_line_xy(s, kPad[0].x, kPad[0].y, kPad[1].x, kPad[1].y + 0.1), 0);
             for (size_t k = 1; k < 4; ++k)
                 ASSERT_EQ(shape_path_add_line_xy(s, kPad[k].x, kPad[k].y, kPad[(k + 1) % 4].x,
                                                  kPad[(k + 1) % 4].y),
                           0);
             add_circles(s, pad);
             add_strokes(s, pad);
         }},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        shape_t shape;
        ASSERT_EQ(shape_init(&shape), 0);
        c.make(&shape);
        loops_t out{};
        ASSERT_EQ(loops_init(&out), 0);
        bool built = true;
        ASSERT_EQ(mrg_rounded_polygon(shape.head, nullptr, &out, &built), ST_OK);
        EXPECT_FALSE(built);
        EXPECT_EQ(out.count, 0);
        (void)loops_clear(&out);
        (void)shape_clear(&shape);
    }
}

// The shape's merged loops take the rounded outline; a clear item after it is still applied by
// the graph merge, to the rounded outline.
TEST(RoundedPolygon, ShapeMergeTakesTheRoundedOutline) {
    shape_t shape;
    ASSERT_EQ(shape_init(&shape), 0);
    build(&shape, {"pad", kPad, 0.275});
    loops_t* loops = nullptr;
    ASSERT_EQ(mrg_shape_loops_with_holes(&shape, &loops), 0);
    ASSERT_NE(loops, nullptr);
    ASSERT_EQ(loops->count, 1);
    EXPECT_EQ(loops->head->count, 8);
    merge_shape_loops_free(loops);

    shape_box(&shape, SHAPE_CLEAR, -0.1, -0.1, 0.1, 0.1);
    ASSERT_EQ(mrg_shape_loops_with_holes(&shape, &loops), 0);
    ASSERT_NE(loops, nullptr);
    ASSERT_EQ(loops->count, 2); // the outline and the square hole
    double area = 0;
    for (const loop_t* l = loops->head; l; l = l->next)
        area += mrg2_loop_area(l);
    const double r = 0.275;
    EXPECT_NEAR(area, 0.55 * 1.25 + 2 * r * (0.55 + 1.25) + kPi * r * r - 0.04, 1e-9);
    merge_shape_loops_free(loops);
    (void)shape_clear(&shape);
}

} // namespace
