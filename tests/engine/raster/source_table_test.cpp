// The grid's source table: plain sources (lines, arcs, circles) copied into blocks of their
// group of tags, other kinds into heap blocks, each copy the one elem_copy makes; a group's
// blocks given back once all of its sources are released, the other groups' sources intact.
#include "engine/element/elem_copy.h"
#include "engine/raster/raster_grid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

struct copy_case_t {
    const char* name;
    elem_t elem;
    bool plain;
};

// The copies elem_copy_plain makes are those of elem_copy, flags and record, or none.
TEST(ElemCopyPlain, MakesElemCopysCopyOfPlainKindsOnly) {
    line_t line{{1, 2}, {3, 4}};
    arc_t arc{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0, 1, 0.0, 3.14159};
    arc_t unfinished = arc;
    unfinished.radius = -1; // stands for its chord
    circle_t circle{2, {5, 5}, 0.5};
    circle_t bad_code{7, {5, 5}, 0.5};
    rect_t rect{1, {0, 0}, 2, 1, 0};
    const std::vector<copy_case_t> cases = {
        {"line", {ELEM_LINE, &line}, true},
        {"marked line", {ELEM_LINE | 0x300000, &line}, true},
        {"arc", {ELEM_ARC, &arc}, true},
        {"arc of radius -1", {ELEM_ARC | 0x100000, &unfinished}, true},
        {"circle", {ELEM_CIRCLE, &circle}, true},
        {"circle with a bad code", {ELEM_CIRCLE, &bad_code}, false},
        {"rectangle", {ELEM_RECT, &rect}, false},
        {"integer form line", {ELEM_LINE | ELEM_INT_FORM, &line}, false},
    };
    for (const copy_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        elem_plain_record_t room;
        elem_t plain{};
        ASSERT_EQ(c.plain ? 1 : 0, elem_copy_plain(c.elem.flags, c.elem.data, &room, &plain));
        if (!c.plain)
            continue;
        EXPECT_EQ(plain.data, static_cast<void*>(&room));
        EXPECT_TRUE(elem_plain_kind(plain.flags));
        elem_t heap{};
        ASSERT_EQ(0, elem_copy(c.elem.flags, c.elem.data, &heap));
        EXPECT_EQ(plain.flags, heap.flags);
        const size_t bytes = elem_kind(heap.flags) == ELEM_LINE     ? sizeof(line_t)
                             : elem_kind(heap.flags) == ELEM_CIRCLE ? sizeof(circle_t)
                                                                    : sizeof(arc_t);
        if (elem_kind(heap.flags) == ELEM_ARC) { // compared field by field: padding may differ
            const auto* a = static_cast<const arc_t*>(plain.data);
            const auto* b = static_cast<const arc_t*>(heap.data);
            EXPECT_EQ(0, std::memcmp(a, b, offsetof(arc_t, dir)));
            EXPECT_EQ(a->dir, b->dir);
            EXPECT_EQ(a->start_angle, b->start_angle);
            EXPECT_EQ(a->end_angle, b->end_angle);
        } else if (elem_kind(heap.flags) == ELEM_CIRCLE) {
            const auto* a = static_cast<const circle_t*>(plain.data);
            const auto* b = static_cast<const circle_t*>(heap.data);
            EXPECT_EQ(a->dir_code, b->dir_code);
            EXPECT_EQ(0, std::memcmp(&a->centre, &b->centre, sizeof(pt_t) + sizeof(double)));
        } else {
            EXPECT_EQ(0, std::memcmp(plain.data, heap.data, bytes));
        }
        elem_free_data(heap.flags, heap.data);
    }
}

struct Grid {
    rast_t g{};
    Grid() {
        box_t box{0, 0, 10, 10};
        EXPECT_EQ(0, rast_init(&g));
        EXPECT_EQ(0, rast_setup(&g, 1, 1, 1, &box));
    }
    ~Grid() { rast_term(&g); }
};

// Source k of the table below: lines, arcs and circles in turn, with a rectangle (a heap copy)
// now and then, each told apart by its coordinates.
elem_t nth_source(int32_t k, line_t* line, arc_t* arc, circle_t* circle, rect_t* rect) {
    const double v = k * 0.001;
    switch (k % 7) {
    case 0:
    case 3:
    case 5:
        *line = {{v, 1}, {v, 2}};
        return {ELEM_LINE, line};
    case 1:
    case 4:
        *arc = {{v + 1, 0}, {v, 1}, {v - 1, 0}, {v, 0}, 1.0, 1, 0.0, 3.0};
        return {ELEM_ARC, arc};
    case 2:
        *circle = {1, {v, 3}, 0.25};
        return {ELEM_CIRCLE, circle};
    default:
        *rect = {1, {v, 4}, 1, 2, 0};
        return {ELEM_RECT, rect};
    }
}

double first_coordinate(const elem_t& e) {
    switch (elem_kind(e.flags)) {
    case ELEM_LINE:
        return static_cast<const line_t*>(e.data)->start.x;
    case ELEM_ARC:
        return static_cast<const arc_t*>(e.data)->centre.x;
    case ELEM_CIRCLE:
        return static_cast<const circle_t*>(e.data)->centre.x;
    default:
        return static_cast<const rect_t*>(e.data)->centre.x;
    }
}

TEST(SourceTable, GroupsReleasedWholeLeaveTheOthersIntact) {
    Grid grid;
    const int32_t count = 3 * RAST_SOURCE_GROUP + 100;
    for (int32_t k = 0; k < count; ++k) {
        line_t line;
        arc_t arc;
        circle_t circle;
        rect_t rect;
        const elem_t e = nth_source(k, &line, &arc, &circle, &rect);
        ASSERT_EQ(k + 1, rast_source_add(&grid.g, &e));
    }
    // The second group released whole: its records go; those of the others stay readable.
    for (int32_t tag = RAST_SOURCE_GROUP + 1; tag <= 2 * RAST_SOURCE_GROUP; ++tag)
        rast_source_release(&grid.g, tag);
    EXPECT_EQ(nullptr, grid.g.sources.records.newest[1]);
    for (int32_t tag = 1; tag <= count; ++tag) {
        const elem_t* e = rast_source(&grid.g, tag);
        ASSERT_NE(nullptr, e);
        if (tag > RAST_SOURCE_GROUP && tag <= 2 * RAST_SOURCE_GROUP) {
            EXPECT_EQ(nullptr, e->data) << tag;
            continue;
        }
        line_t line;
        arc_t arc;
        circle_t circle;
        rect_t rect;
        const elem_t want = nth_source(tag - 1, &line, &arc, &circle, &rect);
        ASSERT_EQ(elem_kind(want.flags), elem_kind(e->flags)) << tag;
        EXPECT_EQ(first_coordinate(want), first_coordinate(*e)) << tag;
    }
    // Cleared, the table takes sources again from tag 1.
    rast_sources_clear(&grid.g);
    line_t line{{7, 7}, {8, 8}};
    const elem_t again{ELEM_LINE, &line};
    EXPECT_EQ(1, rast_source_add(&grid.g, &again));
    EXPECT_EQ(7.0, first_coordinate(*rast_source(&grid.g, 1)));
}

} // namespace
