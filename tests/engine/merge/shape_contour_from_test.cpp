// The contour kept with a shape made from its loops with their holes
// (mrg_keep_shape_contour_from) against the contour merged from the items again
// (mrg_keep_shape_contour): the same loops, element for element and bit for bit, on a table of
// shapes (custom pads, rings, holes with islands, arcs merged) and on random shapes of dark and
// clear boxes and flashes; the loops with their holes are only read.

#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/kernel/shape.h"
#include "engine/merge/shape_merge.h"

#include "tests/engine/merge/shape_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using build_t = std::function<void(shape_t*)>;

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_pt(pt_t a, pt_t b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y);
}

// The two elements' kinds and every field of their records alike, bit for bit.
bool same_elem(const elem_t* a, const elem_t* b) {
    if (!a || !b)
        return a == b;
    if (a->flags != b->flags)
        return false;
    switch (elem_kind(a->flags)) {
    case ELEM_LINE: {
        const auto* x = static_cast<const line_t*>(a->data);
        const auto* y = static_cast<const line_t*>(b->data);
        return same_pt(x->start, y->start) && same_pt(x->end, y->end);
    }
    case ELEM_ARC: {
        const auto* x = static_cast<const arc_t*>(a->data);
        const auto* y = static_cast<const arc_t*>(b->data);
        return same_pt(x->start, y->start) && same_pt(x->mid, y->mid) && same_pt(x->end, y->end) &&
               same_pt(x->centre, y->centre) && same_bits(x->radius, y->radius) &&
               x->dir == y->dir && same_bits(x->start_angle, y->start_angle) &&
               same_bits(x->end_angle, y->end_angle);
    }
    case ELEM_CIRCLE: {
        const auto* x = static_cast<const circle_t*>(a->data);
        const auto* y = static_cast<const circle_t*>(b->data);
        return x->dir_code == y->dir_code && same_pt(x->centre, y->centre) &&
               same_bits(x->radius, y->radius);
    }
    case ELEM_POINT:
        return same_pt(*static_cast<const pt_t*>(a->data), *static_cast<const pt_t*>(b->data));
    default:
        return false; // a contour holds lines, arcs and circles
    }
}

// The lists' loops alike in order, flags and elements; the first difference otherwise.
std::string loops_difference(const loops_t* a, const loops_t* b) {
    if (!a || !b)
        return a == b ? "" : "one list is null";
    if (a->count != b->count)
        return "loop counts " + std::to_string(a->count) + " and " + std::to_string(b->count);
    int32_t k = 0;
    for (const loop_t *la = a->head, *lb = b->head; la && lb; la = la->next, lb = lb->next, ++k) {
        if (la->flags != lb->flags)
            return "loop " + std::to_string(k) + ": flags";
        int32_t e = 0;
        const seg_t *sa = la->head, *sb = lb->head;
        for (; sa && sb; sa = sa->next, sb = sb->next, ++e)
            if (!same_elem(sa->elem, sb->elem))
                return "loop " + std::to_string(k) + ", element " + std::to_string(e);
        if (sa || sb)
            return "loop " + std::to_string(k) + ": element counts";
    }
    return "";
}

// The shape `build` makes, its contour made both ways, and the loops with their holes after the
// second way against a fresh list of them.
void expect_contour_from_holes_is_the_merged_one(const build_t& build) {
    shape_t merged{}, from{};
    ASSERT_EQ(shape_init(&merged), 0);
    ASSERT_EQ(shape_init(&from), 0);
    build(&merged);
    build(&from);
    ASSERT_EQ(mrg_keep_shape_contour(&merged), ST_OK);
    loops_t* with_holes = nullptr;
    ASSERT_EQ(mrg_shape_loops_with_holes(&from, &with_holes), 0);
    ASSERT_NE(with_holes, nullptr);
    ASSERT_EQ(mrg_keep_shape_contour_from(&from, with_holes), ST_OK);
    EXPECT_EQ(loops_difference(merged.loops, from.loops), "");
    loops_t* again = nullptr;
    ASSERT_EQ(mrg_shape_loops_with_holes(&from, &again), 0);
    EXPECT_EQ(loops_difference(with_holes, again), "") << "the loops with their holes changed";
    merge_shape_loops_free(again);
    merge_shape_loops_free(with_holes);
    EXPECT_EQ(shape_clear(&merged), 0);
    EXPECT_EQ(shape_clear(&from), 0);
}

// A rounded rectangle as its macro draws it: the body, the corners' flashes and the sides.
void rounded_rectangle(shape_t* s) {
    shape_box(s, SHAPE_DARK, -0.9, -0.4, 0.9, 0.4);
    for (const double x : {-0.75, 0.75})
        for (const double y : {-0.25, 0.25})
            shape_round_flash(s, SHAPE_DARK, x, y, 0.3);
    shape_box(s, SHAPE_DARK, -0.75, -0.4, 0.75, -0.25);
    shape_box(s, SHAPE_DARK, -0.75, 0.25, 0.75, 0.4);
}

void ring(shape_t* s) {
    shape_round_flash(s, SHAPE_DARK, 0, 0, 2);
    shape_round_flash(s, SHAPE_CLEAR, 0, 0, 1);
}

void two_pads_with_holes(shape_t* s) {
    shape_box(s, SHAPE_DARK, 0, 0, 2, 2);
    shape_box(s, SHAPE_DARK, 3, 0, 5, 2);
    shape_box(s, SHAPE_CLEAR, 0.5, 0.5, 1.5, 1.5);
    shape_round_flash(s, SHAPE_CLEAR, 4, 1, 0.8);
}

// Dark again after the clear: an island in the hole.
void island_in_a_hole(shape_t* s) {
    shape_box(s, SHAPE_DARK, 0, 0, 4, 4);
    shape_box(s, SHAPE_CLEAR, 1, 1, 3, 3);
    shape_round_flash(s, SHAPE_DARK, 2, 2, 1);
}

// Overlapping flashes: their arcs cut and merged.
void chain_of_flashes(shape_t* s) {
    for (int32_t k = 0; k < 5; ++k)
        shape_round_flash(s, SHAPE_DARK, 0.7 * k, 0.1 * (k % 2), 1);
}

void boxes_touching_along_a_side(shape_t* s) {
    shape_box(s, SHAPE_DARK, 0, 0, 1, 1);
    shape_box(s, SHAPE_DARK, 1, 0, 2, 1);
    shape_box(s, SHAPE_DARK, 0, 1, 2, 2);
}

void all_cleared(shape_t* s) {
    shape_round_flash(s, SHAPE_DARK, 0, 0, 1);
    shape_box(s, SHAPE_CLEAR, -1, -1, 1, 1);
}

struct shape_case_t {
    const char* name;
    void (*build)(shape_t*);
};

TEST(ShapeContourFrom, GivesTheContourMergedFromTheItems) {
    const shape_case_t cases[] = {{"rounded rectangle", rounded_rectangle},
                                  {"ring", ring},
                                  {"two pads with holes", two_pads_with_holes},
                                  {"island in a hole", island_in_a_hole},
                                  {"chain of flashes", chain_of_flashes},
                                  {"boxes touching along a side", boxes_touching_along_a_side},
                                  {"everything cleared", all_cleared}};
    for (const shape_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        expect_contour_from_holes_is_the_merged_one(c.build);
    }
}

TEST(ShapeContourFrom, GivesTheContourMergedFromTheItemsOnRandomShapes) {
    std::mt19937 random(20270102);
    std::uniform_real_distribution<double> at(-2.0, 2.0), size(0.2, 2.0);
    std::uniform_int_distribution<int32_t> items(1, 6), kind(0, 1), clear(0, 3);
    for (int32_t n = 0; n < 60; ++n) {
        struct item_t {
            bool flash;
            int32_t polarity;
            double x, y, w, h;
        };
        std::vector<item_t> list(static_cast<size_t>(items(random)));
        for (size_t k = 0; k < list.size(); ++k) {
            // The first item dark: clear items before anything dark remove nothing.
            const int32_t polarity = k > 0 && clear(random) == 0 ? SHAPE_CLEAR : SHAPE_DARK;
            item_t& it = list[k];
            it.flash = kind(random) == 0;
            it.polarity = polarity;
            it.x = at(random);
            it.y = at(random);
            it.w = size(random);
            it.h = size(random);
        }
        SCOPED_TRACE("random shape " + std::to_string(n));
        expect_contour_from_holes_is_the_merged_one([&](shape_t* s) {
            for (const item_t& it : list) {
                if (it.flash)
                    shape_round_flash(s, it.polarity, it.x, it.y, it.w);
                else
                    shape_box(s, it.polarity, it.x, it.y, it.x + it.w, it.y + it.h);
            }
        });
    }
}

TEST(ShapeContourFrom, AKeptContourStaysAndNullsAreRefused) {
    shape_t shape{};
    ASSERT_EQ(shape_init(&shape), 0);
    shape_round_flash(&shape, SHAPE_DARK, 0, 0, 2);
    shape_round_flash(&shape, SHAPE_CLEAR, 0, 0, 1);
    loops_t* with_holes = nullptr;
    ASSERT_EQ(mrg_shape_loops_with_holes(&shape, &with_holes), 0);
    EXPECT_EQ(mrg_keep_shape_contour_from(nullptr, with_holes), ST_BAD_ARG);
    EXPECT_EQ(mrg_keep_shape_contour_from(&shape, nullptr), ST_BAD_ARG);
    EXPECT_EQ(shape.loops, nullptr);
    ASSERT_EQ(mrg_keep_shape_contour(&shape), ST_OK);
    const loops_t* kept = shape.loops;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(mrg_keep_shape_contour_from(&shape, with_holes), ST_OK);
    EXPECT_EQ(shape.loops, kept); // the shape's own contour, not made again
    merge_shape_loops_free(with_holes);
    EXPECT_EQ(shape_clear(&shape), 0);
}

} // namespace
