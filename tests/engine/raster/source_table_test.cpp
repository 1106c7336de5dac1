// The grid's source table: plain sources (lines, arcs, circles) copied into rooms of the table's
// blocks, other kinds into heap blocks, each copy the one elem_copy makes; the rooms of released
// plain sources taken by the next plain sources, the sources still held intact; another table's
// sources taken over whole as adding them one by one would add them, each table's blocks kept
// apart and freed with its last source.
#include "engine/element/elem_copy.h"
#include "engine/raster/raster_grid.h"
#include "engine/raster/source_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct copy_case_t {
    const char* name;
    elem_t elem;
    bool plain;
};

// Plain and other elements with whether elem_copy_plain copies them.
struct PlainCases {
    line_t line{{1, 2}, {3, 4}};
    arc_t arc{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0, 1, 0.0, 3.14159};
    arc_t unfinished{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, -1.0, 1, 0.0, 3.14159}; // for its chord
    arc_t no_radius{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, std::nan(""), -1, 0.0, 3.14159};
    arc_t clockwise{{0, 1}, {1, 0}, {-1, 0}, {0, 0}, 1.0, -1, 3.14159, 0.0};
    circle_t circle{2, {5, 5}, 0.5};
    circle_t bad_code{7, {5, 5}, 0.5};
    rect_t rect{1, {0, 0}, 2, 1, 0};
    const std::vector<copy_case_t> cases = {
        {"line", {ELEM_LINE, &line}, true},
        {"marked line", {ELEM_LINE | 0x300000, &line}, true},
        {"arc", {ELEM_ARC, &arc}, true},
        {"arc of radius -1", {ELEM_ARC | 0x100000, &unfinished}, true},
        {"arc of radius not a number", {ELEM_ARC, &no_radius}, true},
        {"clockwise marked arc", {ELEM_ARC | 0x500000, &clockwise}, true},
        {"circle", {ELEM_CIRCLE, &circle}, true},
        {"circle with a bad code", {ELEM_CIRCLE, &bad_code}, false},
        {"rectangle", {ELEM_RECT, &rect}, false},
        {"integer form line", {ELEM_LINE | ELEM_INT_FORM, &line}, false},
    };
};

// The copies elem_copy_plain makes are those of elem_copy, flags and record, or none.
TEST(ElemCopyPlain, MakesElemCopysCopyOfPlainKindsOnly) {
    const PlainCases table;
    for (const copy_case_t& c : table.cases) {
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

// The table's copy of an element is elem_copy_plain's, flags and record bytes, in a room of
// its blocks; what elem_copy_plain refuses is left to be copied otherwise.
TEST(SourceRecords, CopyIsElemCopyPlainsCopy) {
    const PlainCases table;
    rsrc_records_t records{};
    for (const copy_case_t& c : table.cases) {
        SCOPED_TRACE(c.name);
        elem_t copy{};
        const rsrc_copy_t made = rsrc_copy(&records, &c.elem, &copy);
        ASSERT_EQ(c.plain ? RSRC_COPIED : RSRC_NOT_PLAIN, made);
        if (!c.plain)
            continue;
        elem_plain_record_t room;
        std::memset(&room, 0, sizeof(room));
        elem_t want{};
        ASSERT_EQ(1, elem_copy_plain(c.elem.flags, c.elem.data, &room, &want));
        EXPECT_EQ(want.flags, copy.flags);
        const size_t bytes = elem_kind(want.flags) == ELEM_LINE ? sizeof(line_t)
                             : elem_kind(want.flags) == ELEM_CIRCLE
                                 ? offsetof(circle_t, centre) + sizeof(pt_t) + sizeof(double)
                                 : offsetof(arc_t, dir);
        EXPECT_EQ(0, std::memcmp(want.data, copy.data, bytes));
        if (elem_kind(want.flags) == ELEM_ARC) {
            const auto* a = static_cast<const arc_t*>(want.data);
            const auto* b = static_cast<const arc_t*>(copy.data);
            EXPECT_EQ(a->dir, b->dir);
            EXPECT_EQ(a->start_angle, b->start_angle);
            EXPECT_EQ(a->end_angle, b->end_angle);
        }
    }
    rsrc_free(&records);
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

// Adds source k of the table above; its tag is k + 1. Every third one clears cells.
int32_t add_nth(rast_t* grid, int32_t k) {
    line_t line;
    arc_t arc;
    circle_t circle;
    rect_t rect;
    const elem_t e = nth_source(k, &line, &arc, &circle, &rect);
    return rast_source_add_as(grid, &e, k % 3 == 0 ? 1 : 0);
}

// Every source still held is the one added under its tag.
void expect_held_sources(const rast_t* grid, int32_t count, int32_t released_lo,
                         int32_t released_hi) {
    for (int32_t tag = 1; tag <= count; ++tag) {
        const elem_t* e = rast_source(grid, tag);
        ASSERT_NE(nullptr, e);
        if (tag >= released_lo && tag <= released_hi) {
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
}

TEST(SourceTable, ReleasedRoomsServeTheNextSourcesAndTheOthersStayIntact) {
    Grid grid;
    const int32_t first = 2 * RAST_SOURCE_GROUP + 100;
    for (int32_t k = 0; k < first; ++k)
        ASSERT_EQ(k + 1, add_nth(&grid.g, k));
    // A stretch released: the plain sources' rooms are kept, the rectangles freed.
    const int32_t lo = 301, hi = 1700;
    std::set<const void*> rooms;
    for (int32_t tag = lo; tag <= hi; ++tag) {
        if (elem_plain_kind(rast_source(&grid.g, tag)->flags))
            rooms.insert(rast_source(&grid.g, tag)->data);
        rast_source_release(&grid.g, tag);
    }
    expect_held_sources(&grid.g, first, lo, hi);
    // As many sources of the same kinds again take those rooms and no others.
    const int32_t again = hi - lo + 1;
    for (int32_t k = first; k < first + again; ++k) {
        ASSERT_EQ(k + 1, add_nth(&grid.g, k - first + lo - 1 + 7 * RAST_SOURCE_GROUP));
        const elem_t* e = rast_source(&grid.g, k + 1);
        if (elem_plain_kind(e->flags)) {
            EXPECT_EQ(1u, rooms.erase(e->data)) << "source " << k + 1 << " took a new room";
        }
    }
    EXPECT_TRUE(rooms.empty());
    expect_held_sources(&grid.g, first, lo, hi);
    // Cleared, the table takes sources again from tag 1.
    rast_sources_clear(&grid.g);
    line_t line{{7, 7}, {8, 8}};
    const elem_t one{ELEM_LINE, &line};
    EXPECT_EQ(1, rast_source_add(&grid.g, &one));
    EXPECT_EQ(7.0, first_coordinate(*rast_source(&grid.g, 1)));
}

// A table of `moved` sources taken over by a grid holding `held` (a stretch of them released
// first, so that the grid has spare rooms): every tag names the source and cleared mark adding
// them one by one gives, the table taken is left empty, and the sources added after it (into
// the grid's spare rooms and blocks) leave every source taken intact until the table is freed.
TEST(SourceTable, TakenTableGivesTheSourcesAddingThemGives) {
    const struct {
        int32_t held, released, moved;
    } cases[] = {{0, 0, 5},
                 {0, 0, 3 * RAST_SOURCE_GROUP + 7},
                 {300, 0, 0},
                 {300, 40, 2000},
                 {2 * RAST_SOURCE_GROUP + 1, 500, RAST_SOURCE_GROUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.moved) + " moved");
        Grid grid, other;
        for (int32_t k = 0; k < c.held; ++k)
            ASSERT_EQ(k + 1, add_nth(&grid.g, k));
        for (int32_t tag = 1; tag <= c.released; ++tag)
            rast_source_release(&grid.g, tag);
        for (int32_t k = 0; k < c.moved; ++k)
            ASSERT_EQ(k + 1, add_nth(&other.g, c.held + k));
        ASSERT_EQ(0, rast_sources_take(&grid.g, &other.g.sources));
        EXPECT_EQ(0, other.g.sources.count);
        EXPECT_EQ(nullptr, rast_source(&other.g, 1));
        const int32_t taken = c.held + c.moved;
        ASSERT_EQ(taken, grid.g.sources.count);
        const int32_t after = c.released + 600;
        for (int32_t k = taken; k < taken + after; ++k)
            ASSERT_EQ(k + 1, add_nth(&grid.g, k));
        expect_held_sources(&grid.g, taken + after, 1, c.released);
        for (int32_t tag = 1; tag <= taken + after; ++tag)
            EXPECT_EQ((tag - 1) % 3 == 0 ? 1 : 0, rast_source_cleared(&grid.g, tag)) << tag;
        rast_sources_free(&other.g.sources);
        expect_held_sources(&grid.g, taken + after, 1, c.released);
    }
}

} // namespace

namespace {

// A table of `count` sources from source `from` on, made apart from the grid and taken by it.
void take_table(Grid* grid, int32_t from, int32_t count) {
    Grid other;
    for (int32_t k = 0; k < count; ++k)
        ASSERT_EQ(k + 1, add_nth(&other.g, from + k));
    ASSERT_EQ(0, rast_sources_take(&grid->g, &other.g.sources));
}

} // namespace

// Each table taken keeps its blocks apart from the grid's and from the other tables': they are
// freed with its last held source, whatever the order of the releases, and not before; a source
// released twice counts once; the sources still held, taken or the grid's own, stay intact.
TEST(SourceTable, TakenTablesBlocksGoWithTheirLastSource) {
    const int32_t own = 100, first = 2 * RAST_SOURCE_GROUP + 3, second = 40;
    Grid grid;
    for (int32_t k = 0; k < own; ++k)
        ASSERT_EQ(k + 1, add_nth(&grid.g, k));
    take_table(&grid, own, first);
    take_table(&grid, own + first, second);
    const int32_t count = own + first + second;
    for (int32_t k = count; k < count + 50; ++k) // the grid's own again, after the tables
        ASSERT_EQ(k + 1, add_nth(&grid.g, k));
    const rsrc_moved_t& moved = grid.g.sources.moved;
    ASSERT_EQ(2, moved.count);
    EXPECT_EQ(own + 1, moved.sets[0].first);
    EXPECT_EQ(own + first + 1, moved.sets[1].first);
    // The first table's sources released from its end back, its last tag twice, the second
    // table's last source kept.
    for (int32_t tag = own + first; tag > own + 1; --tag)
        rast_source_release(&grid.g, tag);
    rast_source_release(&grid.g, own + first);
    for (int32_t tag = own + first + 1; tag < count; ++tag)
        rast_source_release(&grid.g, tag);
    EXPECT_NE(nullptr, moved.sets[0].records.newest) << "freed before its last source";
    EXPECT_NE(nullptr, moved.sets[1].records.newest);
    rast_source_release(&grid.g, own + 1);
    EXPECT_EQ(nullptr, moved.sets[0].records.newest);
    EXPECT_NE(nullptr, moved.sets[1].records.newest);
    expect_held_sources(&grid.g, count + 50, own + 1, count - 1);
    rast_source_release(&grid.g, count);
    EXPECT_EQ(nullptr, moved.sets[1].records.newest);
    expect_held_sources(&grid.g, count + 50, own + 1, count);
    // Cleared, the table holds no set and takes tables again from tag 1.
    rast_sources_clear(&grid.g);
    EXPECT_EQ(0, moved.count);
    take_table(&grid, 0, 5);
    ASSERT_EQ(1, moved.count);
    EXPECT_EQ(1, moved.sets[0].first);
    expect_held_sources(&grid.g, 5, 1, 0);
}
