/*
 * Checks the walks that turn a coded path into element primitives, and the box, end point and arc
 * calls that must agree with them. The micro walk is held against the records' integer values, the
 * real walk against those values divided by 1e6. For cpath_box, cpath_ends and cpath_box_arcs the
 * real walk is the reference: helpers gather a box, ends or arcs from its primitives and demand
 * equal results, on hand-made paths and then on random ones. Cursors and primitives come from a
 * limited number of slots that are used again, so each walk is finished before another begins.
 */
#include "engine/items/cpath_walk.h"

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_records.h"
#include "engine/element/prim_pool.h"
#include "engine/items/cpath_segments.h"
#include "tests/engine/element/ipath_steps.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every primitive of the path by the real walk, or by the micro walk.
std::vector<elem_t*> walk_real(const ipath_t* path, bool micro = false) {
    // Both walks share this loop, but the data behind the elements differs: line_t, arc_t and pt_t
    // from the real one, iline_t, iarc_t and ipt_t from the micro one. Elements are kept as
    // pointers, not copies, so callers must read them before later walks take their pool slots
    // again. The longest path walked here draws PRIM_POOL_SLOTS primitives.
    auto* first = micro ? cpath_first_micro : cpath_first;
    auto* next = micro ? cpath_next_micro : cpath_next;
    std::vector<elem_t*> out;
    cpath_cursor_t* c = cpath_cursor_tmp();
    for (elem_t* e = first(path, c); e; e = next(c))
        out.push_back(e);
    return out;
}

std::vector<elem_t*> walk_micro(const ipath_t* path) {
    return walk_real(path, true);
}

void expect_ipt(ipt_t p, int32_t x, int32_t y, const std::string& what) {
    EXPECT_EQ(p.x, x) << what;
    EXPECT_EQ(p.y, y) << what;
}

} // namespace

TEST(CpathPrims, SquareCornerWithClockwiseArcInDrawingUnits) {
    // One drawing unit is 1000000 micro units. The arc starts at (1, 1), where the vertical line
    // ended, and turns clockwise about (0.5, 1) to (0, 1), which gives radius 0.5 and dir -1.
    IpathSteps s{
        {11, {0, 0}}, {12, {1000000, 0}}, {1, {1000000}}, {30, {500000, 1000000, 0, 1000000}}};
    const std::vector<elem_t*> prims = walk_real(&s.path);
    ASSERT_EQ(prims.size(), 3u);
    // The data pointer carries no type, so a wrong kind has to stop the test before the casts
    // below.
    ASSERT_EQ(elem_kind(prims[0]->flags), ELEM_LINE);
    ASSERT_EQ(elem_kind(prims[1]->flags), ELEM_LINE);
    ASSERT_EQ(elem_kind(prims[2]->flags), ELEM_ARC);
    const auto* l0 = static_cast<const line_t*>(prims[0]->data);
    const auto* l1 = static_cast<const line_t*>(prims[1]->data);
    const auto* arc = static_cast<const arc_t*>(prims[2]->data);
    expect_pt(l0->start, 0, 0, "first line");
    expect_pt(l0->end, 1, 0, "first line");
    expect_pt(l1->start, 1, 0, "vertical");
    expect_pt(l1->end, 1, 1, "vertical");
    expect_pt(arc->start, 1, 1, "arc");
    expect_pt(arc->end, 0, 1, "arc");
    expect_pt(arc->centre, 0.5, 1, "arc");
    EXPECT_EQ(arc->dir, -1);
    EXPECT_NEAR(arc->radius, 0.5, 1e-12);
}

TEST(CpathPrims, MovesOnlyYieldNothingAndTheEndStays) {
    IpathSteps s{{11, {5, 5}}, {11, {7, 9}}};
    cpath_cursor_t* c = cpath_cursor_tmp();
    EXPECT_EQ(cpath_first(&s.path, c), nullptr);
    // Asking again after the end gives null again, and the same cursor can then be started afresh
    // by the other walk.
    EXPECT_EQ(cpath_next(c), nullptr);
    EXPECT_EQ(cpath_first_micro(&s.path, c), nullptr);
    EXPECT_EQ(cpath_next_micro(c), nullptr);
}

TEST(CpathPrims, NullPathOrCursorYieldNothing) {
    // This path does draw a line, so with it the nulls below come from the missing cursor and not
    // from an empty path.
    IpathSteps s{{12, {1, 1}}};
    EXPECT_EQ(cpath_first(nullptr, cpath_cursor_tmp()), nullptr);
    EXPECT_EQ(cpath_first(&s.path, nullptr), nullptr);
    EXPECT_EQ(cpath_next(nullptr), nullptr);
    EXPECT_EQ(cpath_first_micro(&s.path, nullptr), nullptr);
}

TEST(CpathPrims, TrailingMoveAndUnknownCodeProduceNoPrimitive) {
    // Code 5 is not a record of the format: it is skipped, the walk goes on after it.
    IpathSteps s{{12, {1000, 0}}, {5, {1}}, {2, {3000}}, {11, {9, 9}}};
    const std::vector<elem_t*> prims = walk_micro(&s.path);
    ASSERT_EQ(prims.size(), 2u);
    // The second line starts at (1000, 0), the end of the first: the skipped record did not move
    // the current point.
    const auto* h = static_cast<const iline_t*>(prims[1]->data);
    expect_ipt(h->start, 1000, 0, "horizontal");
    expect_ipt(h->end, 3000, 0, "horizontal");
}

struct RecordCase {
    const char* name;
    uint32_t code;
    std::vector<int32_t> values;
    uint32_t kind;
    ipt_t end;
    ipt_t centre; // arcs only
    int32_t dir;  // arcs only
};

class CpathRecord : public ::testing::TestWithParam<RecordCase> {};

// Every drawing record after a move to (1000, 2000), in micro units and in drawing units.
TEST_P(CpathRecord, GivesItsElementFromTheCurrentPoint) {
    const RecordCase& rc = GetParam();
    // The move comes first so that a start or a centre coordinate wrongly taken from the origin
    // would show. Both walks then read the same two records and must give the same kind.
    IpathSteps s{{11, {1000, 2000}}, {rc.code, rc.values}};
    const std::vector<elem_t*> micro = walk_micro(&s.path);
    ASSERT_EQ(micro.size(), 1u) << rc.name;
    ASSERT_EQ(elem_kind(micro[0]->flags), rc.kind) << rc.name;
    const std::vector<elem_t*> real = walk_real(&s.path);
    ASSERT_EQ(real.size(), 1u) << rc.name;
    ASSERT_EQ(elem_kind(real[0]->flags), rc.kind) << rc.name;
    switch (rc.kind) {
    case ELEM_POINT:
        expect_ipt(*static_cast<const ipt_t*>(micro[0]->data), rc.end.x, rc.end.y, rc.name);
        expect_pt(*static_cast<const pt_t*>(real[0]->data), rc.end.x / 1e6, rc.end.y / 1e6,
                  rc.name);
        break;
    case ELEM_LINE: {
        const auto* l = static_cast<const iline_t*>(micro[0]->data);
        expect_ipt(l->start, 1000, 2000, rc.name);
        expect_ipt(l->end, rc.end.x, rc.end.y, rc.name);
        expect_pt(static_cast<const line_t*>(real[0]->data)->end, rc.end.x / 1e6, rc.end.y / 1e6,
                  rc.name);
        break;
    }
    // All arc records end up here, the through arc included, since the walk gives it a centre and
    // a direction as well.
    default: {
        const auto* a = static_cast<const iarc_t*>(micro[0]->data);
        expect_ipt(a->start, 1000, 2000, rc.name);
        expect_ipt(a->end, rc.end.x, rc.end.y, rc.name);
        expect_ipt(a->centre, rc.centre.x, rc.centre.y, rc.name);
        EXPECT_EQ(a->dir, rc.dir) << rc.name;
        const auto* r = static_cast<const arc_t*>(real[0]->data);
        expect_pt(r->centre, rc.centre.x / 1e6, rc.centre.y / 1e6, rc.name);
        EXPECT_EQ(r->dir, rc.dir) << rc.name;
        break;
    }
    }
}

// In the three-value arcs the first value is one centre coordinate and the other comes from the
// move: {3000, 1000, 4000} under code 20 has centre (1000, 3000) and end (1000, 4000). Code 22
// gets the same values, so dir alone tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, CpathRecord,
    ::testing::Values(
        RecordCase{"point", 10, {4000, 5000}, ELEM_POINT, {4000, 5000}, {}, 0},
        RecordCase{"vertical", 1, {7000}, ELEM_LINE, {1000, 7000}, {}, 0},
        RecordCase{"horizontal", 2, {7000}, ELEM_LINE, {7000, 2000}, {}, 0},
        RecordCase{"line", 12, {3000, 4000}, ELEM_LINE, {3000, 4000}, {}, 0},
        RecordCase{"cw about x", 20, {3000, 1000, 4000}, ELEM_ARC, {1000, 4000}, {1000, 3000}, -1},
        RecordCase{"cw about y", 21, {2000, 3000, 2000}, ELEM_ARC, {3000, 2000}, {2000, 2000}, -1},
        RecordCase{"ccw about x", 22, {3000, 1000, 4000}, ELEM_ARC, {1000, 4000}, {1000, 3000}, 1},
        RecordCase{"ccw about y", 23, {2000, 3000, 2000}, ELEM_ARC, {3000, 2000}, {2000, 2000}, 1},
        RecordCase{"cw full centre",
                   30,
                   {2000, 2000, 3000, 2000},
                   ELEM_ARC,
                   {3000, 2000},
                   {2000, 2000},
                   -1},
        RecordCase{"ccw full centre",
                   31,
                   {2000, 2000, 3000, 2000},
                   ELEM_ARC,
                   {3000, 2000},
                   {2000, 2000},
                   1},
        // From (1000, 2000) up through (2000, 3000) to (3000, 2000): clockwise about (2000, 2000).
        RecordCase{
            "through", 32, {2000, 3000, 3000, 2000}, ELEM_ARC, {3000, 2000}, {2000, 2000}, -1}));

TEST(CpathPrims, ThroughArcCentreIsRoundedOntoTheGrid) {
    // The circle through (0, 0), (1, 2) and (3, 0) has its centre at (1.5, 0.5) micro units:
    // the centre is rounded half away from zero onto the grid, the ends stay exact.
    IpathSteps s{{32, {1, 2, 3, 0}}};
    const std::vector<elem_t*> micro = walk_micro(&s.path);
    ASSERT_EQ(micro.size(), 1u);
    const auto* a = static_cast<const iarc_t*>(micro[0]->data);
    expect_ipt(a->start, 0, 0, "start");
    expect_ipt(a->end, 3, 0, "end");
    // 1.5 becomes 2 and 0.5 becomes 1, where rounding halves to even would turn the latter into 0.
    // The stored centre is then no longer equally far from both ends: about 2.24 from (0, 0) and
    // 1.41 from (3, 0).
    expect_ipt(a->centre, 2, 1, "centre");
    EXPECT_EQ(a->dir, -1);
}

// Cursors are handed out in a ring, which may stand anywhere when this test starts, so the check
// is on how many calls it takes to come round. A walk must therefore end before CPATH_CURSOR_SLOTS
// further cursors are asked for.
TEST(CpathPrims, SeventeenthCursorReusesTheFirst) {
    cpath_cursor_t* first = cpath_cursor_tmp();
    for (int i = 1; i < CPATH_CURSOR_SLOTS; ++i)
        EXPECT_NE(cpath_cursor_tmp(), first);
    EXPECT_EQ(cpath_cursor_tmp(), first);
}

TEST(CpathPrims, EveryPrimitiveOfAPoolRoundStaysValid) {
    // Sixteen lines along x: all of them still hold their own ends after the walk.
    IpathSteps s{};
    for (int32_t i = 1; i <= PRIM_POOL_SLOTS; ++i)
        s.values.push_back({i * 1000});
    // Steps point into the values and the path points into the steps, so each level is filled
    // completely before the next one takes its addresses.
    for (auto& v : s.values)
        s.steps.push_back({2, v.data()});
    s.path = {nullptr, static_cast<int32_t>(s.steps.size()), s.steps.data()};
    const std::vector<elem_t*> prims = walk_real(&s.path);
    ASSERT_EQ(prims.size(), static_cast<size_t>(PRIM_POOL_SLOTS));
    // Line i runs from i to i + 1 thousandths of a unit. Had a slot been used twice during the
    // walk, an early line would show a later one's coordinates.
    for (int i = 0; i < PRIM_POOL_SLOTS; ++i) {
        const auto* l = static_cast<const line_t*>(prims[i]->data);
        expect_pt(l->start, i * 1e-3, 0, "line " + std::to_string(i));
        expect_pt(l->end, (i + 1) * 1e-3, 0, "line " + std::to_string(i));
    }
}

namespace {

// The end point a drawing record gives, read from its values; false for moves and codes the
// format does not know.
bool record_end(uint32_t code, const std::vector<int32_t>& v, ipt_t current, ipt_t* end) {
    // High bits do not count: 0x10020 is read as 0x20, which is 32, a through arc.
    switch (code & 0xFFFF) {
    case 1:
        *end = {current.x, v[0]};
        return true;
    case 2:
        *end = {v[0], current.y};
        return true;
    case 10:
    case 12:
        *end = {v[0], v[1]};
        return true;
    case 20:
    case 21:
    case 22:
    case 23:
        *end = {v[1], v[2]};
        return true;
    case 30:
    case 31:
    case 32:
        *end = {v[2], v[3]};
        return true;
    default:
        return false;
    }
}

ipt_t micro_end(const elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        return *static_cast<const ipt_t*>(e->data);
    case ELEM_LINE:
        return static_cast<const iline_t*>(e->data)->end;
    default:
        return static_cast<const iarc_t*>(e->data)->end;
    }
}

} // namespace

// Scrambled paths, as a damaged file may give them: random records of every code (unknown ones
// and high code bits included) with values anywhere in the int32 range. Both walks end after
// one primitive per drawing record, and every primitive ends exactly where its record says.
TEST(CpathPrims, ScrambledRecordsWalkToTheirEnds) {
    const uint32_t codes[] = {1,  2,  10, 11, 12, 20, 21,      22,    23,
                              30, 31, 32, 0,  5,  40, 0x10020, 0xFFFF};
    const int32_t extremes[] = {
        0, 1, -1, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1000000, -1000000};
    // The fixed seed gives the same paths on every run, so the round named in a failure can be
    // reached again.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 3000; ++round) {
        IpathSteps s{};
        const int n = static_cast<int>(rng() % 10);
        s.values.reserve(n);
        for (int i = 0; i < n; ++i) {
            const uint32_t code = codes[rng() % std::size(codes)];
            std::vector<int32_t> v(static_cast<size_t>(cpath_nvalues(static_cast<int32_t>(code))));
            // About a third of the values are extremes; the rest lie between -2000000 and 2000000.
            for (int32_t& x : v)
                x = rng() % 3 == 0 ? extremes[rng() % std::size(extremes)]
                                   : static_cast<int32_t>(rng() % 4000001) - 2000000;
            s.values.push_back(v);
            s.steps.push_back({code, s.values.back().data()});
        }
        s.path = {nullptr, n, s.steps.data()};

        std::vector<ipt_t> ends;
        ipt_t current{0, 0};
        for (int i = 0; i < n; ++i) {
            ipt_t end{};
            if (record_end(s.steps[i].code, s.values[i], current, &end))
                ends.push_back(end);
            // Has to run for every record, moves included, because codes 1 and 2 take a coordinate
            // from wherever the path stands by then.
            current = ipath_step_end(s.steps[i], current);
        }
        const std::vector<elem_t*> micro = walk_micro(&s.path);
        ASSERT_EQ(micro.size(), ends.size()) << "round " << round;
        for (size_t i = 0; i < ends.size(); ++i)
            expect_ipt(micro_end(micro[i]), ends[i].x, ends[i].y, "round " + std::to_string(round));
        EXPECT_EQ(walk_real(&s.path).size(), ends.size()) << "round " << round;
    }
}

namespace {

// cpath_box and cpath_ends against the box and the ends of the primitives the walk gives.
void expect_box_and_ends_as_walked(const IpathSteps& steps, const char* what) {
    const ipath_t* path = &steps.path;
    box_acc_t acc;
    box_acc_start(&acc);
    pt_t first{};
    pt_t last{};
    bool any = false;
    // Builds the reference: the box joins the primitives' boxes, the start comes from the first
    // primitive and the end from the last, so a move counts only through what is drawn after it.
    for (elem_t* e : walk_real(path)) {
        box_t b{};
        EXPECT_EQ(0, elem_box(e->flags, e->data, &b));
        box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
        pt_t s{};
        pt_t t{};
        EXPECT_EQ(0, elem_ends(e->flags, e->data, &s, &t));
        if (!any)
            first = s;
        last = t;
        any = true;
    }
    box_t walked{};
    box_acc_end(&acc, &walked);
    // Preset to -1, so that on a path which draws something, a call that wrote nothing cannot
    // pass.
    box_t box{-1, -1, -1, -1};
    cpath_box(path, &box);
    EXPECT_EQ(box.xmin, walked.xmin) << what;
    EXPECT_EQ(box.ymin, walked.ymin) << what;
    EXPECT_EQ(box.xmax, walked.xmax) << what;
    EXPECT_EQ(box.ymax, walked.ymax) << what;
    pt_t start{};
    pt_t end{};
    // The return value must be true exactly when the walk gave a primitive; otherwise there are no
    // ends to compare.
    ASSERT_EQ(cpath_ends(path, &start, &end), any) << what;
    if (any) {
        EXPECT_EQ(start.x, first.x) << what;
        EXPECT_EQ(start.y, first.y) << what;
        EXPECT_EQ(end.x, last.x) << what;
        EXPECT_EQ(end.y, last.y) << what;
    }
}

} // namespace

TEST(CpathBoxAndEnds, AgreeWithTheWalksPrimitives) {
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {0, 0}}, {12, {1000000, 0}}, {1, {1000000}}, {2, {-250}}}, "lines");
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {-5, 7}}, {12, {3, -9}}, {11, {40, 40}}, {12, {-60, 41}}, {11, {9, 9}}},
        "moves between and after");
    expect_box_and_ends_as_walked(IpathSteps{{10, {-3000000, 2}}, {11, {0, 0}}, {12, {5, 5}}},
                                  "point first");
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {1000000, 0}}, {31, {0, 0, -1000000, 0}}, {12, {1000000, 0}}},
        "half circle");
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {0, -500000}}, {20, {0, 0, 500000}}, {23, {0, 0, -500000}}}, "axis arcs");
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {0, 0}}, {32, {500000, 500000, 1000000, 0}}, {2, {0}}}, "through arc");
    expect_box_and_ends_as_walked(IpathSteps{{11, {0, 0}}, {30, {250000, 0, 0, 0}}}, "full circle");
    expect_box_and_ends_as_walked(IpathSteps{{11, {5, 5}}, {11, {7, 9}}}, "draws nothing");
    // At x 4 the run goes through y 6, 8, -3 and 11: it ends at 11, but the box has to keep the -3
    // that a middle step reaches. The last move to (9, 9) must affect neither the box nor the end.
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {4, 6}}, {1, {8}}, {1, {-3}}, {1, {11}}, {40, {1, 2, 3, 4, 5}}, {11, {9, 9}}},
        "a run of vertical steps, then a code without meaning and a move");
    expect_box_and_ends_as_walked(IpathSteps{{2, {7}}}, "one step from the origin");
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {1, 2}}, {22, {9, 3, 4}}, {2, {-6}}}, "a line after an arc");
    // The arcs' boxes are found without their middle points: the same boxes.
    expect_box_and_ends_as_walked(IpathSteps{{11, {1000000, 0}}, {30, {0, 0, 0, -1000000}}},
                                  "clockwise quarter");
    expect_box_and_ends_as_walked(IpathSteps{{11, {0, 0}}, {31, {0, 0, 5, 5}}},
                                  "centre on its start: a chord");
    // The start lies about 158600 micro units from the centre and the end about 102000, so no
    // circle about that centre meets both; box and walk must still agree.
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {123457, -98765}}, {30, {1000, 2000, -54321, 87654}}, {12, {0, 0}}},
        "clockwise, its ends at two radii");
    // The first arc leaves (0, 300000) and turns about 270 degrees to a point just above the x
    // axis; the second goes on through the last 90 or so to where the first began.
    expect_box_and_ends_as_walked(
        IpathSteps{{11, {0, 300000}}, {31, {0, 0, 300000, 1}}, {31, {0, 0, 0, 300000}}},
        "counter-clockwise the long way, then a whole turn back to its start");
}

namespace {

// Stricter than comparing with ==: 0.0 and -0.0 count as different, while a NaN matches another
// with the same bits.
bool same_bits(pt_t a, pt_t b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_bits(const box_t& a, const box_t& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A scrambled path, as a damaged file may give one: unknown codes, high code bits, records
// without values, moves and long runs of one axis step, with values on the integer grid.
IpathSteps scrambled_path(std::mt19937& rng) {
    // Codes 1, 11 and 23 are listed more than once to come up more often, which makes runs of
    // vertical steps likely. 0x10001 and 0x10020 act as 1 and 32 once the high bits are dropped.
    const uint32_t codes[] = {1,  1,  1,  2, 10, 11, 11,      12,      23,    20, 21, 22,
                              23, 30, 31, 32, 0, 5,  40, 0x10001, 0x10020, 0xFFFF};
    IpathSteps s{};
    const int n = static_cast<int>(rng() % 12);
    s.values.reserve(n);
    for (int i = 0; i < n; ++i) {
        const uint32_t code = codes[rng() % std::size(codes)];
        std::vector<int32_t> v(static_cast<size_t>(cpath_nvalues(static_cast<int32_t>(code))));
        for (int32_t& x : v)
            x = static_cast<int32_t>(rng() % 4000001) - 2000000;
        s.values.push_back(v);
        // On average one record in eight gets a null pointer for its values, and the functions
        // under test must treat it just as the walk does.
        const bool without_values = rng() % 8 == 0;
        s.steps.push_back({code, without_values ? nullptr : s.values.back().data()});
    }
    s.path = {nullptr, n, s.steps.data()};
    return s;
}

} // namespace

// cpath_ends reads the last segment from the path's end and the point it starts at from the
// steps before it; on scrambled paths it gives exactly the ends the whole walk gives.
TEST(CpathEnds, ScrambledRecordsEndAsWalked) {
    std::mt19937 rng(20261219);
    for (int round = 0; round < 4000; ++round) {
        const IpathSteps s = scrambled_path(rng);
        pt_t first{};
        pt_t last{};
        bool any = false;
        for (elem_t* e : walk_real(&s.path)) {
            pt_t start{};
            pt_t end{};
            (void)elem_ends(e->flags, e->data, &start, &end); // an unknown kind gives (0, 0)
            if (!any)
                first = start;
            last = end;
            any = true;
        }
        pt_t start{};
        pt_t end{};
        ASSERT_EQ(cpath_ends(&s.path, &start, &end), any) << "round " << round;
        if (any) {
            EXPECT_TRUE(same_bits(start, first)) << "round " << round;
            EXPECT_TRUE(same_bits(end, last)) << "round " << round;
        }
    }
}

// cpath_box widens by a straight segment's start only where no segment before put it in the
// box; on scrambled paths it gives exactly the box of the primitives the walk gives.
TEST(CpathBox, ScrambledRecordsBoxAsWalked) {
    std::mt19937 rng(20261220);
    for (int round = 0; round < 4000; ++round) {
        const IpathSteps s = scrambled_path(rng);
        box_acc_t acc;
        box_acc_start(&acc);
        // The reference adds both corners of each primitive's box, so a joint between two lines
        // goes in twice. cpath_box may leave out the second time, but its result must still have
        // the same bits.
        for (elem_t* e : walk_real(&s.path)) {
            box_t b{};
            (void)elem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
            box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
        }
        box_t walked{};
        box_acc_end(&acc, &walked);
        box_t box{-1, -1, -1, -1};
        cpath_box(&s.path, &box);
        EXPECT_TRUE(same_bits(box, walked)) << "round " << round;
    }
}

TEST(CpathEnds, EmptyAndNullPathsHaveNone) {
    pt_t start{};
    pt_t end{};
    EXPECT_FALSE(cpath_ends(nullptr, &start, &end));
    // A count of 0 with a null step array is accepted and gives the same answers as a null path.
    const ipath_t empty{nullptr, 0, nullptr};
    EXPECT_FALSE(cpath_ends(&empty, &start, &end));
    EXPECT_EQ(cpath_last_seg(nullptr), nullptr);
    EXPECT_EQ(cpath_last_seg(&empty), nullptr);
}

namespace {

bool same_double(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Goes field by field, so that any padding bytes inside arc_t cannot decide the result.
bool same_arc(const arc_t& a, const arc_t& b) {
    return same_bits(a.start, b.start) && same_bits(a.mid, b.mid) && same_bits(a.end, b.end) &&
           same_bits(a.centre, b.centre) && same_double(a.radius, b.radius) && a.dir == b.dir &&
           same_double(a.start_angle, b.start_angle) && same_double(a.end_angle, b.end_angle);
}

// Serves as the sink's callback, with arcs being the vector stored beside it in the sink. The arc
// is copied, so the list does not rely on the reference after the call returns.
void keep_arc(const arc_t& arc, void* arcs) {
    static_cast<std::vector<arc_t>*>(arcs)->push_back(arc);
}

// cpath_box_arcs gives cpath_box's box bit for bit and hands the arcs of the walk's primitives
// in their order, every field the same.
void expect_box_arcs_as_walked(const ipath_t* path, const std::string& what) {
    std::vector<arc_t> walked;
    for (elem_t* e : walk_real(path))
        if (elem_kind(e->flags) == ELEM_ARC)
            walked.push_back(*static_cast<const arc_t*>(e->data));
    std::vector<arc_t> handed;
    const cpath_arc_sink_t sink{keep_arc, &handed};
    box_t with_arcs{-1, -1, -1, -1};
    cpath_box_arcs(path, &with_arcs, &sink);
    // The two presets differ, so the comparison fails if neither call writes its box. That matters
    // for the null path, where both are still expected to write one.
    box_t box{-2, -2, -2, -2};
    cpath_box(path, &box);
    EXPECT_TRUE(same_bits(with_arcs, box)) << what;
    ASSERT_EQ(handed.size(), walked.size()) << what;
    for (size_t i = 0; i < walked.size(); ++i)
        EXPECT_TRUE(same_arc(handed[i], walked[i])) << what << ", arc " << i;
}

} // namespace

// The hand-made paths give a failure a shape with a name; the random ones after them add unknown
// codes, high code bits and records without values.
TEST(CpathBoxArcs, HandsTheWalksArcsWithTheSameBox) {
    const std::pair<IpathSteps, const char*> cases[] = {
        {IpathSteps{{11, {0, 0}}, {12, {1000000, 0}}, {1, {1000000}}, {2, {-250}}}, "lines only"},
        {IpathSteps{{11, {1000000, 0}}, {30, {0, 0, 0, -1000000}}, {12, {0, 0}}}, "clockwise"},
        {IpathSteps{{11, {0, 300000}}, {31, {0, 0, 300000, 1}}, {31, {0, 0, 0, 300000}}},
         "counter-clockwise, then a whole turn"},
        {IpathSteps{{11, {0, 0}}, {30, {250000, 0, 0, 0}}}, "full circle"},
        {IpathSteps{{11, {0, 0}}, {32, {500000, 500000, 1000000, 0}}, {2, {0}}}, "through arc"},
        {IpathSteps{{11, {0, -500000}}, {20, {0, 0, 500000}}, {23, {0, 0, -500000}}}, "axis arcs"},
        {IpathSteps{{11, {0, 0}}, {31, {0, 0, 5, 5}}}, "centre on its start: a chord"},
        {IpathSteps{{11, {5, 5}}, {11, {7, 9}}}, "draws nothing"},
    };
    for (const auto& [steps, what] : cases)
        expect_box_arcs_as_walked(&steps.path, what);
    expect_box_arcs_as_walked(nullptr, "null path");
    std::mt19937 rng(20270101);
    for (int round = 0; round < 4000; ++round) {
        const IpathSteps s = scrambled_path(rng);
        expect_box_arcs_as_walked(&s.path, "round " + std::to_string(round));
    }
}
