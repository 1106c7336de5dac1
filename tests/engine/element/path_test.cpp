/*
 * Checks how elements are turned into a path's vertex list and how walks turn the vertices back
 * into points, lines and arcs. Elements go in through append() or raw vertices through
 * epath_add_vertex, and parts come out through several walks that must agree with each other. A
 * walk keeps its position in the path, so a first call must come before the next calls and two
 * walks over one path are run one after the other. The remaining tests cover copies, the coarse
 * integer box and the flag bits.
 */
#include "engine/element/path.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A path element that frees itself.
class PathRecord : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(epath_elem_init(&elem_), 0); }
    void TearDown() override { EXPECT_EQ(0, epath_elem_free(&elem_)); }

    epath_t* path() { return static_cast<epath_t*>(elem_.data); }

    // The record stays with the caller. A failed ASSERT here leaves only this helper, so the test
    // body goes on.
    void append(uint32_t kind, void* record) {
        elem_t e{kind, record};
        ASSERT_EQ(epath_append(&elem_, &e), 0);
    }

    // Shows what is stored, vertex by vertex, whereas part_kinds() shows what a walk makes of it.
    std::vector<uint32_t> vertex_kinds() {
        std::vector<uint32_t> kinds;
        for (vnode_t* v = path()->head; v != nullptr; v = v->next)
            kinds.push_back(v->flags & VTX_KIND_MASK);
        return kinds;
    }

    // Takes the kind before stepping on, and moves the path's walk position to the end as a side
    // effect.
    std::vector<uint32_t> part_kinds() {
        std::vector<uint32_t> kinds;
        for (elem_t* p = epath_first(path()); p != nullptr; p = epath_next(path()))
            kinds.push_back(p->flags);
        return kinds;
    }

    elem_t elem_{};
};

// The second line starts exactly where the first ends, so its start vertex is left out. The third
// starts 2e-6 away, above the limit of 1e-6, and gets a start of its own. That makes five vertices
// but still three lines.
TEST_F(PathRecord, TouchingElementsBecomeOneRunOfVertices) {
    line_t a{{0, 0}, {1, 0}};
    line_t b{{1, 0}, {1, 1}};
    line_t c{{1, 1.000002}, {0, 1}}; // a gap above 1e-6 keeps its start
    append(ELEM_LINE, &a);
    append(ELEM_LINE, &b);
    append(ELEM_LINE, &c);
    EXPECT_EQ(vertex_kinds(),
              (std::vector<uint32_t>{VTX_START, VTX_LINE, VTX_LINE, VTX_START, VTX_LINE}));
    EXPECT_EQ(part_kinds(), (std::vector<uint32_t>{2, 2, 2}));
    EXPECT_EQ(epath_part_count(path()), 3);
}

// The line starts exactly on the point, yet it still writes its own start; otherwise the point
// would be taken as the beginning of the line.
TEST_F(PathRecord, ALonePointNeverContinues) {
    pt_t p{1, 1};
    line_t l{{1, 1}, {2, 1}};
    append(ELEM_POINT, &p);
    append(ELEM_LINE, &l);
    EXPECT_EQ(vertex_kinds(), (std::vector<uint32_t>{VTX_POINT, VTX_START, VTX_LINE}));
}

TEST_F(PathRecord, ArcsAndCirclesWalkBackWithTheirDirection) {
    // A clockwise quarter from (0, 1) at angle pi/2 down to (1, 0) at angle 0.
    arc_t cw{{0, 1}, {}, {1, 0}, {0, 0}, 1.0, -1, K_PI_2, 0.0};
    circle_t circle{2, {5, 5}, 2.0};
    append(ELEM_ARC, &cw);
    append(ELEM_CIRCLE, &circle);
    elem_t* part = epath_first(path());
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->flags, 3u);
    const arc_t* a = static_cast<const arc_t*>(part->data);
    EXPECT_EQ(a->dir, -1);
    EXPECT_EQ(a->end.x, 1.0);
    part = epath_next(path());
    ASSERT_EQ(part->flags, 3u);
    a = static_cast<const arc_t*>(part->data);
    // The circle comes back as an arc with both ends at x = 5 + 2 = 7. Code that handles parts has
    // to expect arcs whose start equals their end.
    EXPECT_EQ(a->start.x, 7.0);
    EXPECT_EQ(a->end.x, 7.0);
    EXPECT_EQ(a->dir, -1);
    EXPECT_EQ(epath_next(path()), nullptr);
}

// A centre means something only when an arc end follows. Here it is passed over and the line
// vertex gives a straight part to (3, 0).
TEST_F(PathRecord, CentreFollowedByAWrongKindIsALine) {
    epath_add_vertex(path(), {0, 0}, VTX_START);
    epath_add_vertex(path(), {5, 5}, VTX_CCW_CENTRE);
    epath_add_vertex(path(), {3, 0}, VTX_LINE);
    elem_t* part = epath_first(path());
    ASSERT_EQ(part->flags, 2u);
    EXPECT_EQ(static_cast<line_t*>(part->data)->end.x, 3.0);
    EXPECT_EQ(epath_next(path()), nullptr);
}

// An arc end without a centre stops the walk for good: the line after it is not counted, which
// leaves 1 part. A centre with nothing after it gives no part at all.
TEST_F(PathRecord, WalkStopsAtAnOrphanArcEndAndAtALoneCentre) {
    epath_add_vertex(path(), {0, 0}, VTX_START);
    epath_add_vertex(path(), {1, 0}, VTX_LINE);
    epath_add_vertex(path(), {2, 0}, VTX_CW_END);
    epath_add_vertex(path(), {3, 0}, VTX_LINE);
    EXPECT_EQ(epath_part_count(path()), 1);
    // A local path is outside the fixture's clean-up, so its nodes are freed by hand below.
    epath_t lone{};
    epath_add_vertex(&lone, {0, 0}, VTX_START);
    epath_add_vertex(&lone, {1, 1}, VTX_CW_CENTRE);
    EXPECT_EQ(epath_first(&lone), nullptr);
    epath_free_nodes(&lone);
}

// The line must start at (0, 0), the last vertex still in use, and not at the removed (9, 9).
TEST_F(PathRecord, RemovedVerticesAreInvisibleButCopied) {
    epath_add_vertex(path(), {0, 0}, VTX_START);
    epath_add_vertex(path(), {9, 9}, VTX_LINE | VTX_REMOVED);
    epath_add_vertex(path(), {2, 0}, VTX_LINE);
    elem_t* part = epath_first(path());
    ASSERT_EQ(part->flags, 2u);
    EXPECT_EQ(static_cast<line_t*>(part->data)->start.x, 0.0); // previous point skips it
    EXPECT_EQ(epath_next(path()), nullptr);
    epath_t copy{};
    ASSERT_EQ(epath_copy(*path(), &copy), 0);
    // The copy keeps the removed vertex and its flag, so the count is 3. Its walk position is not
    // taken over, so a walk over the copy has to begin with a first call.
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.head->next->flags, VTX_LINE | VTX_REMOVED);
    EXPECT_EQ(copy.cursor, nullptr);
    epath_free_nodes(&copy);
}

// The counts add up across appends to one path: 4 sides for the box, 4 for the rectangle, then 2
// lines for three points, 10 in all. The last part is the line from (1, 0) to (1, 1).
TEST_F(PathRecord, BoxesAndPolylineKinds) {
    box_t b{0, 0, 2, 1};
    append(ELEM_BOX, &b);
    EXPECT_EQ(epath_part_count(path()), 4);
    rect_t r{1, {10, 10}, 4, 2, 0.0};
    append(ELEM_RECT, &r); // closed outline: four sides
    EXPECT_EQ(epath_part_count(path()), 8);
    pt_t pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    parray_t pa{1, 3, pts};
    append(ELEM_PARRAY, &pa);
    EXPECT_EQ(epath_part_count(path()), 10);
    elem_t* last = epath_last(path());
    ASSERT_EQ(last->flags, 2u);
    EXPECT_EQ(static_cast<line_t*>(last->data)->end.y, 1.0);
}

// The source grows while it is being read. A loop that ran to the live tail would keep meeting the
// vertices it had just added, so the end has to be settled beforehand.
TEST_F(PathRecord, AppendingAPathToItselfDoublesIt) {
    line_t l{{0, 0}, {1, 0}};
    append(ELEM_LINE, &l);
    append(ELEM_PATH, path());
    EXPECT_EQ(epath_part_count(path()), 2);
}

// An element that is not a path is out of range, while a missing one is a bad argument; the two
// are reported differently.
TEST_F(PathRecord, AppendChecksItsTarget) {
    line_t l{{0, 0}, {1, 0}};
    elem_t line{ELEM_LINE, &l};
    EXPECT_EQ(epath_append(&line, &line), ST_RANGE);
    EXPECT_EQ(epath_append(nullptr, &line), ST_BAD_ARG);
    EXPECT_EQ(epath_elem_add_vertex(&line, VTX_POINT, {0, 0}), ST_RANGE);
}

// The box is kept in whole units of 1/10000. It reads as zero until the first update, which even
// for an empty path widens it to one unit on both sides. A line from (0, 0) to (1, 1) gives 0 - 1
// = -1 and 10000 + 1 = 10001.
TEST_F(PathRecord, CoarseBoxIsWidenedByOneUnit) {
    box_t out{};
    EXPECT_EQ(0, epath_get_box(path(), &out));
    EXPECT_EQ(out.xmax, 0.0);
    EXPECT_EQ(0, epath_update_box(path()));
    EXPECT_EQ(0, epath_get_box(path(), &out));
    EXPECT_DOUBLE_EQ(out.xmin, -0.0001);
    EXPECT_DOUBLE_EQ(out.ymax, 0.0001);
    line_t l{{0, 0}, {1, 1}};
    append(ELEM_LINE, &l);
    EXPECT_EQ(0, epath_update_box(path()));
    EXPECT_EQ(path()->ibox[0], -1);
    EXPECT_EQ(path()->ibox[2], 10001);
    EXPECT_EQ(0, epath_set_box(path(), -0.00005, 0, 0, 0));
    EXPECT_EQ(path()->ibox[0], -2); // -0.5 units round away to -1, then widened
}

TEST_F(PathRecord, PartEndingAtAVertex) {
    arc_t ccw{{1, 0}, {}, {0, 1}, {0, 0}, 1.0, 1, 0.0, K_PI_2};
    append(ELEM_ARC, &ccw);
    // The tail is the arc's end vertex, so the part is the whole arc, with its start found by
    // going back over the centre.
    elem_t* part = epath_part_ending_at(path(), path()->tail);
    ASSERT_EQ(part->flags, 3u);
    EXPECT_EQ(static_cast<arc_t*>(part->data)->start.x, 1.0);
    EXPECT_EQ(epath_part_ending_at(path(), path()->tail->prev), nullptr); // a centre
    // The static walk builds the same arc without the pools.
    elem_t* s = epath_first_static(path());
    ASSERT_EQ(s->flags, 3u);
    // The end angle and radius follow from the points alone: (0, 1) about (0, 0) lies at pi/2 and
    // distance 1.
    EXPECT_DOUBLE_EQ(static_cast<arc_t*>(s->data)->end_angle, K_PI_2);
    EXPECT_DOUBLE_EQ(static_cast<arc_t*>(s->data)->radius, 1.0);
}

// The parts as the path holds them match the walk's elements: every kind, a removed vertex
// skipped, a centre before the wrong kind read as a line, and the walk's end at a lone centre.
TEST_F(PathRecord, PartsWalkMatchesTheElementWalk) {
    // These vertices give five parts: the point, the line (0, 0) to (1, 0), a counter-clockwise
    // arc to (2, 1), a clockwise arc to (4, 1) and a line to (5, 3). The centre at the end adds
    // none.
    epath_add_vertex(path(), {5, 5}, VTX_POINT);
    epath_add_vertex(path(), {0, 0}, VTX_START);
    epath_add_vertex(path(), {9, 9}, VTX_LINE | VTX_REMOVED);
    epath_add_vertex(path(), {1, 0}, VTX_LINE);
    epath_add_vertex(path(), {1, 1}, VTX_CCW_CENTRE);
    epath_add_vertex(path(), {2, 1}, VTX_CCW_END);
    epath_add_vertex(path(), {3, 1}, VTX_CW_CENTRE);
    epath_add_vertex(path(), {4, 1}, VTX_CW_END);
    epath_add_vertex(path(), {4, 3}, VTX_CW_CENTRE);
    epath_add_vertex(path(), {5, 3}, VTX_LINE);       // the wrong kind after a centre
    epath_add_vertex(path(), {6, 3}, VTX_CCW_CENTRE); // a centre without its end
    std::vector<epath_part_t> parts;
    // Kind 0 marks the end of this walk, which returns parts by value, so they can be collected
    // and kept.
    for (epath_part_t p = epath_first_part(path()); p.kind != 0; p = epath_next_part(path()))
        parts.push_back(p);
    // The caller supplies the storage for this walk. A step writes its element into the matching
    // member of room, so the values must be compared before the next step.
    epath_part_room_t room;
    size_t i = 0;
    for (elem_t* e = epath_first_in(path(), &room); e != nullptr;
         e = epath_next_in(path(), &room), ++i) {
        // Guards the index below in case this walk yields more parts than the first one did.
        ASSERT_LT(i, parts.size());
        const epath_part_t& p = parts[i];
        ASSERT_EQ(p.kind, e->flags);
        if (p.kind == ELEM_POINT) {
            EXPECT_EQ(p.start.x, room.point.x);
            EXPECT_EQ(p.start.y, room.point.y);
        } else if (p.kind == ELEM_LINE) {
            EXPECT_EQ(p.start.x, room.line.start.x);
            EXPECT_EQ(p.end.y, room.line.end.y);
        } else {
            EXPECT_EQ(p.start.x, room.arc.start.x);
            EXPECT_EQ(p.end.x, room.arc.end.x);
            EXPECT_EQ(p.centre.x, room.arc.centre.x);
            EXPECT_EQ(p.dir, room.arc.dir);
        }
    }
    // Catches the opposite case, an element walk that ends early and leaves parts uncompared.
    EXPECT_EQ(i, parts.size());
    EXPECT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[1].start.x, 0.0) << "the removed vertex is skipped";
    EXPECT_EQ(parts[3].dir, -1);
    EXPECT_EQ(parts[4].kind, uint32_t{ELEM_LINE});
    EXPECT_EQ(epath_first_part(nullptr).kind, 0u);
}

// The static walk and the count read the same parts: a lone point shown at its own vertex, a
// line's and an arc's ends, the count stopping where the walk stops; a line part leaves its
// centre and direction 0.
TEST_F(PathRecord, StaticWalkAndCountMatchThePartsWalk) {
    epath_add_vertex(path(), {5, 5}, VTX_POINT);
    epath_add_vertex(path(), {0, 0}, VTX_START);
    epath_add_vertex(path(), {1, 0}, VTX_LINE);
    epath_add_vertex(path(), {1, 1}, VTX_CCW_CENTRE);
    epath_add_vertex(path(), {1, 2}, VTX_CCW_END);
    epath_add_vertex(path(), {7, 7}, VTX_CW_END); // an arc end without its centre ends the walk
    epath_add_vertex(path(), {8, 8}, VTX_LINE);
    std::vector<epath_part_t> parts;
    for (epath_part_t p = epath_first_part(path()); p.kind != 0; p = epath_next_part(path()))
        parts.push_back(p);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(epath_part_count(path()), 3);
    EXPECT_EQ(parts[1].centre.x, 0.0);
    EXPECT_EQ(parts[1].centre.y, 0.0);
    EXPECT_EQ(parts[1].dir, 0);
    const elem_t* point = epath_first_static(path());
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->flags, uint32_t{ELEM_POINT});
    // The element points into the path's own node, so it is valid only while that vertex exists,
    // and writing through it would move the vertex.
    EXPECT_EQ(point->data, &path()->head->pt) << "a point part shows its own vertex";
    // The elements are checked one at a time, before the static walk is moved on.
    const elem_t* line = epath_next_static(path());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->flags, uint32_t{ELEM_LINE});
    EXPECT_EQ(static_cast<const line_t*>(line->data)->start.x, parts[1].start.x);
    EXPECT_EQ(static_cast<const line_t*>(line->data)->end.x, parts[1].end.x);
    const elem_t* arc = epath_next_static(path());
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->flags, uint32_t{ELEM_ARC});
    EXPECT_EQ(static_cast<const arc_t*>(arc->data)->end.y, parts[2].end.y);
    EXPECT_EQ(static_cast<const arc_t*>(arc->data)->dir, parts[2].dir);
    EXPECT_EQ(epath_next_static(path()), nullptr);
}

// Replacing the kind must leave the bit 0x4000 alone. The start kind has index 1 and the
// counter-clockwise end index 6; index 9 is out of range and changes nothing, and a null vertex
// gives -1.
TEST(PathVertexFlags, IndexOfTheLowestKindBit) {
    vnode_t v{VTX_CCW_END | 0x4000, {}, nullptr, nullptr};
    EXPECT_EQ(vflag_index(&v), 6);
    vflag_set_index(1, &v);
    EXPECT_EQ(v.flags, VTX_START | 0x4000u);
    vflag_set_index(9, &v);
    EXPECT_EQ(v.flags, VTX_START | 0x4000u);
    EXPECT_EQ(vflag_index(nullptr), -1);
}

} // namespace
