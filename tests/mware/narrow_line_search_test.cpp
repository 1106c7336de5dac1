// The narrow-path conversion search: centre lines between parallel copper edges (tracks, a
// track beside a pad, the slot of one outline), the arcs of ring gaps between concentric arc
// edges, the clipping of lines where copper crosses them, the rejection of a pair whose tool
// would touch a third copper edge, the writer of the lines into tool paths, and a corpus layer.

#include "database_fixture.h"
#include "narrow_figures.h"
#include "support/gerber_document.h"

#include "Utils/narrow_line_clearance.h"
#include "mware/narrow_gap_pieces.h"
#include "mware/narrow_line_search.h"
#include "mware/narrow_line_writer.h"
#include "mware/narrow_parallel_line.h"
#include "mware/narrow_path_search.h"
#include "mware/narrow_ring_arc.h"
#include "platform/user_services.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace db_test;
using cutils::TutilsLine;

// Board and layer handles are separate numberings, so artwork and top can both be 1.
constexpr int artwork = 1, top = 1, bottom = 2;
// Two distances derived from these recur below: half the tool, 0.15, is the pull-back from copper
// crossing a line, and half the tool less the tolerance, 0.10, is the least distance other copper
// must keep from it.
constexpr double tool = 0.3, tolerance = 0.05;

// A line may run in either direction, so the tests compare its ends by x instead of by their
// order.
double low_x(const TutilsLine& l) {
    return std::min(l.points[0].x, l.points[1].x);
}
double high_x(const TutilsLine& l) {
    return std::max(l.points[0].x, l.points[1].x);
}
// The tag of the end with the smaller (or larger) x.
int tag_at_low_x(const TutilsLine& l) {
    // With equal x this takes the first end and its counterpart below takes the second, so the two
    // together still cover both ends of a vertical line.
    return l.points[0].x <= l.points[1].x ? l.points[0].tag : l.points[1].tag;
}
int tag_at_high_x(const TutilsLine& l) {
    return l.points[0].x <= l.points[1].x ? l.points[1].tag : l.points[0].tag;
}

// Runs the search on the artwork board's top layer, either whole through find() or step by step on
// the contours that prepared() loads. User services are scripted, so a test can cancel a search
// and read the messages it gave.
class narrow_line_search : public database_fixture {
public:
    platform::ScriptedUserServices user;
    // Declared after the services it refers to, so it is destroyed before them.
    platform::ScopedUserServices installed{user};

    // The search's own result is dropped here; a test sees only the lines, and none means that no
    // gap fitted.
    std::vector<TutilsLine> find(double d = tool, double t = tolerance) {
        int board = artwork, layer_handle = top;
        std::vector<TutilsLine> lines;
        mware::FindNarrowPathLines(db, board, layer_handle, d, t, lines);
        return lines;
    }

    // Tests address the result by contour and edge position, so the order in which they add
    // figures matters: {0, 0} is the first edge of the first figure's contour.
    mware::TNarrowContours prepared() {
        mware::TNarrowContours layer;
        EXPECT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
        return layer;
    }
};

// The gap is the clear distance between copper edges, not between the centres of the tracks or
// pads. Each test derives its own placement from it.
struct gap_case {
    const char* name;
    double gap;
    bool found;
};
// The tool 0.3 with the tolerance 0.05 fits gaps from 0.25 to 0.35.
const gap_case gap_cases[] = {{"too narrow", 0.24, false},
                              {"narrow end", 0.26, true},
                              {"tool size", 0.30, true},
                              {"wide end", 0.34, true},
                              {"too wide", 0.36, false}};

TEST_F(narrow_line_search, CentreLineBetweenParallelTracks) {
    for (const gap_case& c : gap_cases) {
        // Each case needs a layer of its own: copper left from the case before would form further
        // pairs and upset the count of lines.
        restart();
        add(artwork, top, track(0, 0, 10, 0), round_pen);
        // Tracks are 0.4 wide, so half of each lies between the centres. For a gap of 0.30 the
        // second track is at 0.70, the facing edges are at 0.20 and 0.50, and the line is expected
        // at 0.2 + 0.15 = 0.35.
        add(artwork, top, track(0, 0.4 + c.gap, 10, 0.4 + c.gap), round_pen);
        const std::vector<TutilsLine> lines = find();
        ASSERT_EQ(lines.size(), c.found ? 1u : 0u) << c.name;
        if (!c.found)
            continue;
        const TutilsLine& l = lines.front();
        // Radius 0 marks a straight line; a ring gap gives a line with its radius set.
        EXPECT_EQ(l.radius, 0.0);
        EXPECT_NEAR(l.points[0].y, 0.2 + c.gap / 2, 1e-9) << c.name;
        EXPECT_NEAR(l.points[1].y, 0.2 + c.gap / 2, 1e-9) << c.name;
        EXPECT_NEAR(low_x(l), 0.0, 1e-9) << c.name;
        EXPECT_NEAR(high_x(l), 10.0, 1e-9) << c.name;
        EXPECT_EQ(l.points[0].tag, mware::kNarrowEndFoot); // ends at perpendicular feet
        EXPECT_EQ(l.points[1].tag, mware::kNarrowEndFoot);
        // Both margins carry the tool diameter as given, not the width of the gap found.
        EXPECT_EQ(l.margin_x, tool);
        EXPECT_EQ(l.margin_y, tool);
    }
}

TEST_F(narrow_line_search, TrackBesideARectangularPadInEitherOrder) {
    // The pad's short edge faces the middle of the track's long edge; the line covers the pad.
    for (const bool pad_first : {false, true}) {
        for (const gap_case& c : gap_cases) {
            restart();
            // The pad is 1.0 by 0.5. Half its height, 0.25, is added so that its lower side lies
            // exactly one gap above the track's edge at 0.2, and its width puts its ends at 4.5
            // and 5.5.
            const figure pad = flash(5, 0.2 + c.gap + 0.25);
            if (pad_first)
                add(artwork, top, pad, rectangle_pen);
            add(artwork, top, track(0, 0, 10, 0), round_pen);
            if (!pad_first)
                add(artwork, top, pad, rectangle_pen);
            const std::vector<TutilsLine> lines = find();
            ASSERT_EQ(lines.size(), c.found ? 1u : 0u) << c.name << " pad first " << pad_first;
            if (!c.found)
                continue;
            const TutilsLine& l = lines.front();
            EXPECT_NEAR(l.points[0].y, 0.2 + c.gap / 2, 1e-9) << c.name;
            EXPECT_NEAR(low_x(l), 4.5, 1e-9) << c.name;
            EXPECT_NEAR(high_x(l), 5.5, 1e-9) << c.name;
        }
    }
}

TEST_F(narrow_line_search, ArcInTheRingGapOfConcentricArcTracks) {
    // Swapping the order swaps which contour comes first in the pair; the arc found must not
    // depend on it.
    for (const bool outer_first : {false, true}) {
        for (const gap_case& c : gap_cases) {
            restart();
            const figure inner = arc_track(5.0, 0.0, M_PI / 2);
            // The inner track's outer edge has radius 5.0 + 0.2 and this track's inner edge 5.2 +
            // gap, so the middle is 5.2 + gap / 2, or 5.35 for a gap of 0.30. Its sweep from 0.2
            // to 1.2 lies inside the inner track's, so the shared angles are its own.
            const figure outer = arc_track(5.4 + c.gap, 0.2, 1.2);
            add(artwork, top, outer_first ? outer : inner, round_pen);
            add(artwork, top, outer_first ? inner : outer, round_pen);
            const std::vector<TutilsLine> lines = find();
            ASSERT_EQ(lines.size(), c.found ? 1u : 0u) << c.name << " outer first " << outer_first;
            if (!c.found)
                continue;
            // In an arc, points[0] is the centre, while x and y of points[1] are the two end
            // angles and not a position. Their order is left open, hence the smaller and larger
            // are compared.
            const TutilsLine& a = lines.front();
            EXPECT_NEAR(a.radius, 5.2 + c.gap / 2, 1e-9) << c.name;
            EXPECT_NEAR(a.points[0].x, 0.0, 1e-9);
            EXPECT_NEAR(a.points[0].y, 0.0, 1e-9);
            // The angles both edges sweep.
            EXPECT_NEAR(std::min(a.points[1].x, a.points[1].y), 0.2, 1e-9) << c.name;
            EXPECT_NEAR(std::max(a.points[1].x, a.points[1].y), 1.2, 1e-9) << c.name;
            EXPECT_EQ(a.points[0].tag, mware::kNarrowEndUnset);
            EXPECT_EQ(a.margin_x, tool);
        }
    }
}

TEST_F(narrow_line_search, ArcRoundAPadInsideARingTrack) {
    for (const gap_case& c : gap_cases) {
        restart();
        add(artwork, top, flash(0, 0), round_pen);
        // The pad's edge is at radius 0.2 and the ring's inner edge at (0.4 + gap) - 0.2, that is
        // 0.2 + gap. A gap of 0.30 puts the ring track at 0.70 and the arc at 0.35.
        add(artwork, top, arc_track(0.4 + c.gap, 0.0, 3 * M_PI / 2), round_pen);
        const std::vector<TutilsLine> lines = find();
        ASSERT_EQ(lines.size(), c.found ? 1u : 0u) << c.name;
        if (c.found) {
            EXPECT_NEAR(lines.front().radius, 0.2 + c.gap / 2, 1e-9) << c.name;
        }
    }
}

TEST_F(narrow_line_search, ACrossingTrackCutsTheLineAndItsEndsArePulledBack) {
    add(artwork, top, track(0, 0, 10, 0), round_pen);
    add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);
    add(artwork, top, track(5, -1, 5, 2), round_pen); // copper 4.8 to 5.2 across the gap
    std::vector<TutilsLine> lines = find();
    ASSERT_EQ(lines.size(), 2u);
    // The pieces may come in either order, so they are sorted by x before each is compared with
    // its side of the crossing.
    std::sort(lines.begin(), lines.end(),
              [](const TutilsLine& a, const TutilsLine& b) { return low_x(a) < low_x(b); });
    EXPECT_NEAR(low_x(lines[0]), 0.0, 1e-9);
    // The cut at 4.8 is pulled back by 0.15 to 4.65, and the one at 5.2 moves out to 5.35, so a
    // tool centred on either end just reaches the crossing copper.
    EXPECT_NEAR(high_x(lines[0]), 4.8 - tool / 2, 1e-9);
    EXPECT_EQ(tag_at_low_x(lines[0]), mware::kNarrowEndFoot); // uncut end keeps its tag
    EXPECT_EQ(tag_at_high_x(lines[0]), mware::kNarrowEndCut);
    EXPECT_NEAR(low_x(lines[1]), 5.2 + tool / 2, 1e-9);
    EXPECT_NEAR(high_x(lines[1]), 10.0, 1e-9);
    EXPECT_EQ(tag_at_low_x(lines[1]), mware::kNarrowEndCut);
    EXPECT_EQ(tag_at_high_x(lines[1]), mware::kNarrowEndFoot);
    for (const TutilsLine& l : lines)
        EXPECT_NEAR(l.points[0].y, 0.35, 1e-9);
}

TEST_F(narrow_line_search, CopperTheToolWouldTouchInTheMiddleRejectsThePair) {
    add(artwork, top, track(0, 0, 10, 0), round_pen);
    add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);
    // Shows that the pair is good by itself, so the empty result below can only come from the pad.
    ASSERT_EQ(find().size(), 1u);
    // A pad on the upper track whose lower side reaches 0.05 over the centre line.
    add(artwork, top, flash(5, 0.65), rectangle_pen);
    // The pad spans y from 0.40 to 0.90 and the centre line is at 0.35. The 0.05 between them is
    // under the required 0.10, yet the pad does not cross the line, so there is no cut to make and
    // the whole pair is dropped instead of being split.
    EXPECT_TRUE(find().empty());
}

TEST_F(narrow_line_search, SlotOfOneOutlineAndItsClosedEnd) {
    // A filled U whose slot is g wide and 5 deep; the line in the slot stops short of its
    // bottom by half the tool less the tolerance.
    for (const gap_case& c : gap_cases) {
        restart();
        // The slot's walls stand at 5 - h and 5 + h, which keeps the centre line at x = 5 for
        // every gap. Both walls belong to one contour, so the search has to pair edges within a
        // contour too.
        const double h = c.gap / 2;
        add(artwork, top,
            corners(
                {{0, 0}, {10, 0}, {10, 7}, {5 + h, 7}, {5 + h, 2}, {5 - h, 2}, {5 - h, 7}, {0, 7}},
                true, true));
        const std::vector<TutilsLine> lines = find();
        ASSERT_EQ(lines.size(), c.found ? 1u : 0u) << c.name;
        if (!c.found)
            continue;
        const TutilsLine& l = lines.front();
        EXPECT_NEAR(l.points[0].x, 5.0, 1e-9);
        EXPECT_NEAR(l.points[1].x, 5.0, 1e-9);
        const bool up = l.points[0].y < l.points[1].y;
        const cutils::TutilsVertex& closed_end = up ? l.points[0] : l.points[1];
        const cutils::TutilsVertex& open_end = up ? l.points[1] : l.points[0];
        // 2.0 + 0.15 - 0.05 = 2.10. The bottom edge may come closer than half the tool by the
        // tolerance, whereas copper crossing a line costs the full half.
        EXPECT_NEAR(closed_end.y, 2.0 + tool / 2 - tolerance, 1e-9) << c.name;
        EXPECT_EQ(closed_end.tag, mware::kNarrowEndCut);
        EXPECT_NEAR(open_end.y, 7.0, 1e-9) << c.name;
    }
}

TEST_F(narrow_line_search, ShortStrokeSegmentsTakePartInNoPair) {
    const struct {
        double length;
        std::size_t lines;
    } cases[] = {{0.1, 0}, {0.5, 1}};
    // The two lengths bracket the limit without fixing it. The long track is the same in both
    // cases, so only the short segment decides the count.
    for (const auto& c : cases) {
        restart();
        add(artwork, top, track(3, 0, 3 + c.length, 0), round_pen);
        add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);
        EXPECT_EQ(find().size(), c.lines) << c.length;
    }
}

TEST_F(narrow_line_search, ClassifyFootOnEdge) {
    // The reach along the edge is tool plus tolerance, 0.35. A foot within reach of the first end
    // gives 1, of the second 2, of both 3.
    const mware::TNarrowTool t{tool, tolerance};
    const cutils::TutilsVertex p0(0, 0), p1(1, 0), p_short(0.6, 0);
    // State 1 or 2 leaves that end out of account. On the 0.6 edge a foot at 0.3 is within 0.35 of
    // both ends: state 0 gives 3, state 1 gives 2 and state 2 gives 1. On the longer edge a foot
    // at 0.2 reaches the first end only, so with state 1 no end is left and the result is 4.
    const struct {
        const cutils::TutilsVertex& end;
        double fx;
        int s;
        int expected;
    } cases[] = {
        {p1, 0.2, 0, 1},      {p1, 0.2, 1, 4},      {p1, 0.8, 0, 2},
        {p1, 0.8, 2, 4},      {p_short, 0.3, 0, 3}, {p_short, 0.3, 1, 2},
        {p_short, 0.3, 2, 1}, {p1, 0.5, 0, 4}, // central, both ends out of reach
        {p1, 0.0, 0, 4},                       // on the end itself
        {p1, 0.355, 0, 1},                     // within 0.01 of the reach
        {p1, 0.4, 0, 0},                       // out of reach
    };
    for (const auto& c : cases)
        EXPECT_EQ(mware::ClassifyFootOnEdge(p0, c.end, c.fx, 0.0, t, c.s), c.expected)
            << c.fx << " state " << c.s;
    // The edge is 0.03 long, less than the tolerance of 0.05, so neither end can be told from the
    // foot and the result is 0 instead of 3.
    const cutils::TutilsVertex q1(0.03, 0);
    EXPECT_EQ(mware::ClassifyFootOnEdge(p0, q1, 0.01, 0.0, t, 0), 0); // both ends within t
}

// Two closed rectangles whose facing edges are the first edge of each; the centre line found
// between them.
struct facing_case {
    const char* name;
    std::vector<point> a, b;
    bool found;
    // Expected ends, compared in the order the function returns them. Cases that find nothing hold
    // zeros here and in the tags, and these are not read.
    double x0, y0, x1, y1;
    int tag0, tag1;
};

TEST_F(narrow_line_search, BuildParallelGapLine) {
    // In the first case the ends fall midway between the facing corners: (1, 0) and (1.2, 0.3)
    // give (1.1, 0.15), and (0, 0) and (0.2, 0.3) give (0.1, 0.15). The others probe one limit
    // each: 0.351 is just over the reach of 0.35, a rise of 0.01 over a length of 1 is no longer
    // parallel, and edges that share only x = 1 do not face each other.
    const facing_case cases[] = {
        {"offset ends",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{1.2, 0.3}, {0.2, 0.3}, {0.2, 1.3}, {1.2, 1.3}},
         true,
         1.1,
         0.15,
         0.1,
         0.15,
         1,
         1},
        {"facing exactly",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{1, 0.3}, {0, 0.3}, {0, 1.3}, {1, 1.3}},
         true,
         0,
         0.15,
         1,
         0.15,
         2,
         2},
        {"beyond reach",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{1, 0.351}, {0, 0.351}, {0, 1.3}, {1, 1.3}},
         false,
         0,
         0,
         0,
         0,
         0,
         0},
        {"not parallel",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{1, 0.31}, {0, 0.3}, {0, 1.3}, {1, 1.3}},
         false,
         0,
         0,
         0,
         0,
         0,
         0},
        {"end to end",
         {{0, 0}, {1, 0}, {1, -1}, {0, -1}},
         {{2, 0.3}, {1, 0.3}, {1, 1.3}, {2, 1.3}},
         false,
         0,
         0,
         0,
         0,
         0,
         0},
    };
    for (const facing_case& c : cases) {
        restart();
        add(artwork, top, corners(c.a, true, true));
        add(artwork, top, corners(c.b, true, true));
        // Calls the pair step directly on the loaded contours, so the ends are those before any
        // clipping.
        const mware::TNarrowContours layer = prepared();
        TutilsLine line;
        const bool found =
            mware::BuildParallelGapLine(layer, {0, 0}, {1, 0}, {tool, tolerance}, line);
        ASSERT_EQ(found, c.found) << c.name;
        if (!found)
            continue;
        EXPECT_NEAR(line.points[0].x, c.x0, 1e-9) << c.name;
        EXPECT_NEAR(line.points[0].y, c.y0, 1e-9) << c.name;
        EXPECT_NEAR(line.points[1].x, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(line.points[1].y, c.y1, 1e-9) << c.name;
        EXPECT_EQ(line.points[0].tag, c.tag0) << c.name;
        EXPECT_EQ(line.points[1].tag, c.tag1) << c.name;
    }
}

TEST_F(narrow_line_search, ClippingAtCopperThatCrossesTheCandidate) {
    // One square of copper over the middle of the candidate, one wholly under it.
    add(artwork, top, corners({{4, -1}, {6, -1}, {6, 1}, {4, 1}}, true, true));
    const mware::TNarrowContours layer = prepared();
    std::vector<TutilsLine> pieces;
    // The copper covers x from 4 to 6. With the 0.15 pull-back the pieces run from 0 to 3.85 and
    // from 6.15 to 10; the outer ends keep the foot tag set here and the new ones are tagged as
    // cuts.
    TutilsLine candidate(0, 0, 10, 0);
    candidate.points[0].tag = candidate.points[1].tag = mware::kNarrowEndFoot;
    ASSERT_TRUE(mware::ClipGapLineToFreeSpace(layer, candidate, tool, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].points[0].x, 0.0, 1e-12);
    EXPECT_EQ(pieces[0].points[0].tag, mware::kNarrowEndFoot);
    EXPECT_NEAR(pieces[0].points[1].x, 4.0 - tool / 2, 1e-12);
    EXPECT_EQ(pieces[0].points[1].tag, mware::kNarrowEndCut);
    EXPECT_NEAR(pieces[1].points[0].x, 6.0 + tool / 2, 1e-12);
    EXPECT_EQ(pieces[1].points[0].tag, mware::kNarrowEndCut);
    EXPECT_NEAR(pieces[1].points[1].x, 10.0, 1e-12);
    // A candidate wholly in the copper gives nothing.
    EXPECT_FALSE(mware::ClipGapLineToFreeSpace(layer, TutilsLine(4.5, 0, 5.5, 0), tool, pieces));
    // The vector still held the two pieces of the call before, so this also shows that a call
    // finding nothing clears it.
    EXPECT_TRUE(pieces.empty());
    std::vector<mware::TXYCood> list = {{0, 0, 0}, {10, 0, 0}};
    // Points are put in by their place along the line, not in order of arrival: 7, 3 and 9 end up
    // as 3, 7, 9 between the two ends.
    mware::InsertCrossingPoint(list, {7, 0, 0});
    mware::InsertCrossingPoint(list, {3, 0, 0});
    mware::InsertCrossingPoint(list, {9, 0, 0});
    std::vector<double> xs;
    for (const auto& p : list)
        xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{0, 3, 7, 9, 10}));
}

TEST_F(narrow_line_search, TheSameRingFromTheOtherSideIsARepeat) {
    add(artwork, top, flash(0, 0), round_pen);
    add(artwork, top, arc_track(0.7, 0.0, 3 * M_PI / 2), round_pen);
    const mware::TNarrowContours layer = prepared();
    // The flash's circle and the ring track's inner arc.
    mware::TNarrowEdge pad{0, 0}, ring{1, -1};
    // The ring track at radius 0.7 has long edges at 0.5 and 0.9. The one facing the pad is picked
    // by its radius, as its position in the contour is not known beforehand; the edge stays -1 if
    // none matches.
    for (std::size_t e = 0; e < layer.edge_paths[1].size(); ++e)
        if (layer.is_arc(1, static_cast<int>(e)) &&
            std::fabs(layer.edge_paths[1][e].vertices[0].radius - 0.5) < 1e-9)
            ring.edge = static_cast<int>(e);
    ASSERT_GE(ring.edge, 0);
    ASSERT_TRUE(layer.is_arc(0, 0));
    std::vector<TutilsLine> lines;
    mware::TNarrowLineResults found(lines);
    TutilsLine arc;
    ASSERT_TRUE(mware::BuildRingGapArc(layer, pad, ring, {tool, tolerance}, found, arc));
    EXPECT_NEAR(arc.radius, 0.35, 1e-9);
    // The second build is refused because this arc is already among the results. Without the
    // append, nothing would mark the same ring seen from the other side as a repeat.
    found.append(arc);
    EXPECT_FALSE(mware::BuildRingGapArc(layer, ring, pad, {tool, tolerance}, found, arc));
    double width = 0, middle = 0;
    // The width is measured without looking at the results, so the swapped pair is accepted here.
    // It comes out positive although the outer edge is named first: 0.5 - 0.2 = 0.3, with the
    // middle at 0.35.
    ASSERT_TRUE(mware::RingGapWidth(layer, ring, pad, width, middle));
    EXPECT_NEAR(width, 0.3, 1e-9);
    EXPECT_NEAR(middle, 0.35, 1e-9);
}

TEST_F(narrow_line_search, WriterAddsPathsWithTheToolsAperture) {
    add(artwork, top, track(0, 0, 10, 0), round_pen);
    add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);
    std::vector<TutilsLine> lines = find();
    ASSERT_EQ(lines.size(), 1u);
    db.CollectProps(props);
    // The index is an output: the position of the tool's aperture in the board's table. The
    // diameter and the other settings are passed in variables too.
    int board = artwork, target = bottom, index = -1;
    double join = 0.001, crossing = 0.1, d = tool, extension = 0.5;
    const std::vector<TutilsLine> none;
    // With no lines the writer must stop before it touches anything: no path, no undo step, and
    // the table stays at two apertures, so that the first real run adds at index 2.
    EXPECT_EQ(mware::AddNarrowPathLines(db, props, board, target, join, crossing, d, none,
                                        extension, index),
              0);
    int undo = 0, redo = 0;
    db.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, -1); // no step for nothing
    EXPECT_EQ(props.boards.front().apertures.size(), 2u);
    // The first run adds the aperture and the second finds it again, while each run adds one path.
    // The pattern count therefore equals the run number and the index stays 2.
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(mware::AddNarrowPathLines(db, props, board, target, join, crossing, d, lines,
                                            extension, index),
                  1);
        EXPECT_EQ(index, 2) << run; // added once, then found
        EXPECT_EQ(layer(artwork, bottom).patterns().size(), static_cast<std::size_t>(run));
    }
    const cutils::TAperture& added = props.boards.front().apertures.at(2);
    EXPECT_EQ(added.kind, cutils::apCircle);
    EXPECT_EQ(added.size1, tool);
    EXPECT_EQ(added.number, props.boards.front().apertures[1].number + 1);
    // The path runs along the line, its foot ends lengthened by the extension.
    mware::mware_basis::object_list paths;
    int elements = 0;
    ASSERT_TRUE(db.GetLayerObjects(artwork, bottom, paths, elements));
    ASSERT_EQ(paths.size(), 2u);
    const auto& v = paths.front().second.vertices;
    ASSERT_EQ(v.size(), 2u);
    // Both ends are feet, so each is lengthened by 0.5: the line from 0 to 10 becomes a path from
    // -0.5 to 10.5.
    EXPECT_NEAR(std::min(v[0].x, v[1].x), -0.5, 1e-9);
    EXPECT_NEAR(std::max(v[0].x, v[1].x), 10.5, 1e-9);
    EXPECT_EQ(paths.front().first, 2);
    // A diameter differing in the last digit is another aperture.
    double other = tool + 1e-12;
    ASSERT_EQ(mware::AddNarrowPathLines(db, props, board, target, join, crossing, other, lines,
                                        extension, index),
              1);
    EXPECT_EQ(index, 3);
}

TEST(narrow_tool_aperture, AnEmptyTableStartsAtTheFirstNumber) {
    std::vector<cutils::TAperture> table;
    // An empty table has no last number to count on from, which is why it needs a case of its own.
    int index = -1;
    EXPECT_TRUE(mware::ProvideToolAperture(table, 0.3, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table.front().number, mware::kFirstApertureNumber);
}

TEST_F(narrow_line_search, CancelKeepsTheLinesFoundSoFar) {
    // Tracks 1.0 apart leave 1.0 - 0.4 = 0.6 between them, above the 0.35 limit. The two extra
    // tracks put one fitting gap at the start of the layer and one at the end, so a cancel in
    // between leaves exactly one found.
    for (int i = 0; i < 200; ++i)
        add(artwork, top, track(0, 1.0 * i, 10, 1.0 * i), round_pen); // gaps of 0.6: none
    add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);             // a gap of 0.3 to the first
    add(artwork, top, track(0, 199.7, 10, 199.7), round_pen);         // and to the last
    for (const int cancel : {-1, 60}) {
        // A marked entry stands in for lines the caller already has. The search appends after it,
        // so the final size is one more than the count of lines found.
        std::vector<TutilsLine> lines(1);
        lines.front().points[0].x = 42;
        user.cancel_at(cancel);
        mware::TNarrowLineStats stats;
        int board = artwork, layer_handle = top;
        double d = tool, t = tolerance;
        // The result is false in both runs, so the number of lines is what tells the cancelled
        // search from the one that went through.
        EXPECT_FALSE(mware::FindNarrowPathLines(db, board, layer_handle, d, t, lines, 1, &stats));
        EXPECT_EQ(lines.front().points[0].x, 42); // what the caller had stays
        EXPECT_EQ(stats.lines, cancel < 0 ? 2u : 1u) << cancel;
        EXPECT_EQ(lines.size(), 1 + stats.lines);
    }
}

TEST_F(narrow_line_search, CorpusCopperLayerLinesLieInGapsOfTheToolsWidth) {
    const std::string file = coldfire_copper("F_Cu");
    // The corpus may be absent, and then the test is skipped and not failed. A file that is there
    // but cannot be read gives board handle 0 and does fail.
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "corpus file missing: " << file;
    const loaded_layer copper = add_file_layer(db, props, file);
    ASSERT_NE(copper.board, 0);
    int board_handle = copper.board, layer_handle = copper.layer;
    // Gaps from 0.17 to 0.23 fit this tool.
    double d = 0.2, t = 0.03;
    std::vector<TutilsLine> lines;
    mware::TNarrowLineStats stats;
    mware::FindNarrowPathLines(db, board_handle, layer_handle, d, t, lines, 1, &stats);
    EXPECT_GT(stats.contours, 1000u);
    // Testing every contour against every other would take about 500 pairs per contour at 1000
    // contours. Staying under 50 shows that only neighbours are compared.
    EXPECT_LT(stats.pairs_tested, stats.contours * 50); // near pairs only
    ASSERT_FALSE(lines.empty());
    // Every line's middle lies off copper, and no copper edge comes nearer to a straight line
    // than half the tool less the tolerance.
    mware::TNarrowContours layer;
    // The contours are loaded again for the checks below, so they measure against the layer and
    // not against the search's own working data.
    ASSERT_TRUE(mware::LoadNarrowContours(db, board_handle, layer_handle, layer));
    for (const TutilsLine& l : lines) {
        EXPECT_EQ(l.margin_x, d);
        double mx = 0, my = 0;
        if (l.radius == 0) {
            mx = (l.points[0].x + l.points[1].x) / 2;
            my = (l.points[0].y + l.points[1].y) / 2;
        } else {
            // Halfway between the two end angles; the point is then taken on the arc from its
            // centre in points[0].
            const double a = (l.points[1].x + l.points[1].y) / 2;
            mx = l.points[0].x + l.radius * std::cos(a);
            my = l.points[0].y + l.radius * std::sin(a);
        }
        EXPECT_FALSE(mware::NarrowPointInCopper(layer, mx, my)) << mx << ", " << my;
        if (l.radius != 0)
            continue;
        std::vector<unsigned> near;
        // Only edges whose boxes meet the line's box need checking. Each number found leads
        // through edge_refs to a contour and an edge within it.
        mware::edge_boxes::meeting(layer.edge_tree, mware::narrow_tree_box(l, d), near);
        for (unsigned n : near) {
            const auto [c, e] = layer.edge_refs[n];
            const auto& v = layer.edge_paths[c][e].vertices;
            // An edge with one vertex is an arc held in that vertex, radius included; a straight
            // edge has two.
            const TutilsLine edge = v.size() == 1 ? TutilsLine(v[0]) : TutilsLine(v[0], v[1]);
            TutilsLine out;
            // 0 means that the edge leaves the line alone. The limit is 0.1 - 0.03 = 0.07 from the
            // line, and the extra 1e-6 keeps an edge lying exactly on it from failing through
            // rounding.
            EXPECT_EQ(cutils::narrow_line_clearance(edge, 0.0, l, d, t + 1e-6, out), 0)
                << mx << ", " << my;
        }
    }
    // A search that broke off could still leave lines that pass the checks above, so its messages
    // are looked through as well.
    for (const auto& message : user.messages())
        EXPECT_EQ(message.text.find("Abnormal end"), std::string::npos) << message.text;
}

} // namespace
