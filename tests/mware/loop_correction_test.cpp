// The closed-loop correction of one layer, phase by phase on small drawings: gaps closed under
// the tolerance, overlapping and duplicate edges merged, stubs removed, figure eights and nested
// loops kept apart, drawn circles closed, and the diagnosis layers naming what was repaired.

#include "contour_figures.h"

#include "mware/loop_correction.h"
#include "mware/loop_correction_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace contour_test;
using mware::tagged_figures;

// Everything one run hands back. A finished run may still leave results empty, as it does with
// autofix off, so the accessors below have to work without any layer entry.
struct corrected {
    mware::layer_results results;
    mware::TDiagLayers diagnosis;
    bool finished = false;

    const tagged_figures& figures() const {
        // Static because figures() returns a reference: an empty list built on the spot would
        // dangle as soon as the call returned.
        static const tagged_figures none;
        // Only the first entry is read, which is enough because correct() submits a single layer.
        return results.empty() ? none : results.front().second;
    }
    // Builds a new vector at every call. Indexing the result inside one expression is fine, but a
    // range-for over a member of loops()[0] would walk freed memory, so keep a copy for that.
    std::vector<chain> loops() const { return closed_chains(figures()); }
    std::size_t open_count() const {
        std::size_t n = 0;
        // The condition adds 0 or 1. A figure without a chain counts as neither open nor closed
        // here, so a stray figure of that kind would not show up in this number.
        for (const auto& [f, tag] : figures())
            n += chain_of(f) != nullptr && !chain_of(f)->closed;
        return n;
    }
    bool reported(const std::string& name) const {
        const std::vector<std::string> names = names_of(diagnosis);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// Runs the correction on one layer made of loose figures, already closed loops, or both. No
// progress callback is passed, so the test of stopping calls correct_loop_layer directly.
corrected correct(const tagged_figures& open, const mware::correction_switches& s = {},
                  const mware::correction_study& study = {}, tagged_figures closed = {}) {
    mware::correction_input input;
    input.open = open;
    input.loops = std::move(closed);
    // An arbitrary handle; the first test checks that the results come back under the same number.
    input.layer_handle = 7;
    corrected out;
    out.finished = mware::correct_loop_layer(s, study, input, out.results, out.diagnosis);
    return out;
}

TEST(LoopCorrection, GapUnderTheToleranceIsClosed) {
    tagged_figures open;
    square_lines(0, 0, 10, open, 1);
    open[3].first = line(0, 10, 0, 0.03); // 0.03 short of the first corner
    const corrected r = correct(open);
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.results.size(), 1u);
    EXPECT_EQ(r.results[0].first, 7);
    ASSERT_EQ(r.loops().size(), 1u);
    // The tolerance also pins the corner. Moving it up to (0, 0.03) would cut off a triangle of 10
    // * 0.03 / 2 = 0.15, leaving 99.85, and the check would fail.
    EXPECT_NEAR(abs_area(r.loops()[0]), 100.0, 0.01);
    EXPECT_TRUE(r.loops()[0].filled);
    EXPECT_EQ(r.open_count(), 0u);
    EXPECT_TRUE(r.reported("interrupted lines"));
    EXPECT_FALSE(r.reported("end vertices"));
}

TEST(LoopCorrection, GapOverTheToleranceStaysOpenAndItsEndsAreShown) {
    tagged_figures open;
    square_lines(0, 0, 10, open, 1);
    open[3].first = line(0, 10, 0, 0.2);
    const corrected r = correct(open);
    EXPECT_TRUE(r.loops().empty());
    EXPECT_EQ(r.open_count(), 1u); // one chain of the four sides, its pen kept
    EXPECT_EQ(r.figures()[0].second, 1);
    EXPECT_FALSE(r.reported("interrupted lines"));
    EXPECT_TRUE(r.reported("end vertices"));
}

TEST(LoopCorrection, OverlappingAndDuplicateEdgesBecomeOneLoop) {
    struct Case {
        const char* name;
        std::vector<figure> extra_sides;
    };
    // The extra lines lie on top of a complete square. In the second case the stretch from x = 3
    // to 7 is covered three times; in the third the extra line shares no end point with the side
    // under it, so matching end points alone would not find it.
    const Case cases[] = {
        {"bottom drawn twice", {line(10, 0, 0, 0)}},
        {"bottom drawn in two overlapping pieces", {line(0, 0, 7, 0), line(3, 0, 10, 0)}},
        {"left side drawn again inside", {line(0, 2, 0, 8)}},
    };
    for (const Case& c : cases) {
        tagged_figures open;
        square_lines(0, 0, 10, open);
        for (const figure& f : c.extra_sides)
            open.emplace_back(f, -1);
        const corrected r = correct(open);
        ASSERT_EQ(r.loops().size(), 1u) << c.name;
        EXPECT_NEAR(abs_area(r.loops()[0]), 100.0, 1e-6) << c.name;
        EXPECT_EQ(r.open_count(), 0u) << c.name;
        EXPECT_TRUE(r.reported("overlap lines")) << c.name;
    }
}

TEST(LoopCorrection, ShortStubsAreRemovedLongOnesStay) {
    // An outline left open (a gap over the tolerance) with a line drawn on past a corner: the
    // stub hangs off a point of three edge ends.
    for (const double overshoot : {0.5, 2.0}) {
        tagged_figures open;
        square_lines(0, 0, 10, open);
        open[3].first = line(0, 10, 0, 0.2);
        open.emplace_back(line(10, 10, 10 + overshoot, 10), -1);
        const corrected r = correct(open);
        EXPECT_TRUE(r.loops().empty()) << overshoot;
        // With 0.5 the stub goes and the four sides form one open chain. With 2.0 it stays, and
        // the junction at (10, 10) splits the drawing into three: bottom with right side, top with
        // left side, and the stub. The 1.0 here only tells the two cases apart.
        EXPECT_EQ(r.open_count(), overshoot < 1.0 ? 1u : 3u) << overshoot;
    }
}

TEST(LoopCorrection, OvershootingCornersAreTrimmed) {
    // Lines drawn past each corner (a sketch): the crossings cut them, the stubs go.
    tagged_figures open{{line(-0.3, 0, 10.3, 0), -1},
                        {line(10, -0.3, 10, 10.3), -1},
                        {line(10.3, 10, -0.3, 10), -1},
                        {line(0, 10.3, 0, -0.3), -1}};
    const corrected r = correct(open);
    ASSERT_EQ(r.loops().size(), 1u);
    EXPECT_NEAR(abs_area(r.loops()[0]), 100.0, 1e-6);
    EXPECT_EQ(r.open_count(), 0u);
    EXPECT_TRUE(r.reported("overdrawn lines"));
}

// The two squares of the eight touch only at (10, 10), where four edge ends meet; the walk must
// turn there so that each square closes on its own.
TEST(LoopCorrection, FigureEightGivesTwoOutlinesNestedSquaresAHole) {
    tagged_figures eight;
    square_lines(0, 0, 10, eight);
    square_lines(10, 10, 10, eight);
    const corrected apart = correct(eight);
    ASSERT_EQ(apart.loops().size(), 2u);
    for (const chain& c : apart.loops()) {
        EXPECT_NEAR(abs_area(c), 100.0, 1e-6);
        EXPECT_FALSE(c.negative);
    }

    tagged_figures nested;
    square_lines(0, 0, 10, nested);
    square_lines(3, 3, 4, nested);
    const corrected holes = correct(nested);
    ASSERT_EQ(holes.loops().size(), 2u);
    // Order matters: the outer loop comes first and its hole after it. Each keeps its own full
    // area, 100 and 4 * 4 = 16; the hole is expressed by the negative flag, not by a subtraction.
    EXPECT_FALSE(holes.loops()[0].negative);
    EXPECT_NEAR(abs_area(holes.loops()[0]), 100.0, 1e-6);
    EXPECT_TRUE(holes.loops()[1].negative);
    EXPECT_NEAR(abs_area(holes.loops()[1]), 16.0, 1e-6);
}

TEST(LoopCorrection, CrossingLoopsAreRebuiltAtTheirCrossings) {
    tagged_figures closed{
        {polyline({point(0, 0), point(10, 0), point(10, 10), point(0, 10)}, true), 0},
        {polyline({point(5, 5), point(15, 5), point(15, 15), point(5, 15)}, true), 0}};
    // The squares go in as finished loops, with no loose lines at all, so this covers the path
    // where closed input has to be cut open again.
    const corrected r = correct({}, {}, {}, closed);
    EXPECT_TRUE(r.reported("overdrawn lines"));
    // The outline of both, and the piece they share as a hole (even-odd nesting).
    ASSERT_EQ(r.loops().size(), 2u);
    EXPECT_FALSE(r.loops()[0].negative);
    // The sides cross at (10, 5) and (5, 10). The union is 100 + 100 - 25 = 175, and the shared
    // square from 5 to 10 both ways gives the 25 below.
    EXPECT_NEAR(abs_area(r.loops()[0]), 175.0, 1e-6);
    EXPECT_TRUE(r.loops()[1].negative);
    EXPECT_NEAR(abs_area(r.loops()[1]), 25.0, 1e-6);
}

TEST(LoopCorrection, ArcsAreReportedAndFlattenedOnRequest) {
    // A slot: two half circles joined by lines.
    tagged_figures open{{arc_figure(0, 0, 5, M_PI / 2, 3 * M_PI / 2), -1},
                        {line(0, -5, 20, -5), -1},
                        {arc_figure(20, 0, 5, -M_PI / 2, M_PI / 2), -1},
                        {line(20, 5, 0, 5), -1}};
    const corrected kept = correct(open);
    ASSERT_EQ(kept.loops().size(), 1u);
    // The 20 by 10 rectangle plus two half circles of radius 5. Such a tight tolerance holds only
    // if the arcs survive as true arcs.
    EXPECT_NEAR(abs_area(kept.loops()[0]), 200.0 + M_PI * 25.0, 1e-6);

    mware::correction_switches s;
    s.arc_poly = true;
    s.arcdelta = 0.5;
    const corrected flat = correct(open, s);
    const auto flat_loops = flat.loops(); // a copy: the loop below must not walk a temporary
    ASSERT_EQ(flat_loops.size(), 1u);
    // Radius 0 marks a straight edge, so no arc may be left in the chain.
    for (const arc& v : flat_loops[0].arcs)
        EXPECT_EQ(v.radius, 0.0);
    // Straight pieces only approximate the half circles, hence the much wider tolerance than for
    // the kept arcs.
    EXPECT_NEAR(abs_area(flat_loops[0]), 200.0 + M_PI * 25.0, 1.0);
    EXPECT_TRUE(flat.reported("arcs"));
}

TEST(CloseArcCircle, OnlyNearlyFullArcsWithMeetingEndsClose) {
    struct Case {
        double sweep_short_by; // how far short of a full turn the arc ends (radians)
        double sweep;
        bool closes;
    };
    // Radius 1: the ends lie about as far apart as the arc is short of a turn.
    const Case cases[] = {
        {0.0009, 0, true}, {0.00105, 0, false}, {0, M_PI, false}, {0, 3.0, false}};
    for (const Case& c : cases) {
        // A non-zero sweep is taken as it stands; zero means a full turn less sweep_short_by. At
        // radius 1 the first two cases leave gaps of about 0.0009 and 0.00105, one on each side of
        // the limit.
        const double sweep = c.sweep != 0 ? c.sweep : 2 * M_PI - c.sweep_short_by;
        figure out;
        const bool closed = mware::close_arc_circle(arc_figure(0, 0, 1, 0, sweep), out);
        EXPECT_EQ(closed, c.closes) << sweep;
        // A refused arc must leave the output figure empty, in step with the return value.
        EXPECT_EQ(out.empty(), !c.closes) << sweep;
    }
}

TEST(LoopCorrection, ReportLayersByLevel) {
    tagged_figures open;
    square_lines(0, 0, 10, open);
    open.emplace_back(line(10, 0, 0, 0), -1);  // a duplicate
    open.emplace_back(line(0, 2, 0, 8), -1);   // an overlap
    open.emplace_back(line(30, 0, 31, 0), -1); // a floating line
    mware::correction_switches s;
    s.floatings = true;
    const corrected plain = correct(open, s);
    const std::vector<std::string> names = names_of(plain.diagnosis);
    // Overlaps are found at several stages, as the numbered names further down show, yet without
    // numbering they share a single layer.
    EXPECT_EQ(std::count(names.begin(), names.end(), "overlap lines"), 1);
    EXPECT_TRUE(plain.reported("redundant lines"));
    EXPECT_FALSE(plain.reported("phase-1-1"));
    EXPECT_FALSE(plain.reported("fents 4'"));
    EXPECT_EQ(plain.open_count(), 0u); // the floating line is dropped

    mware::correction_study study;
    study.diagnosis_level = 1;
    const corrected numbered = correct(open, s, study);
    EXPECT_TRUE(numbered.reported("overlap lines 1"));
    EXPECT_TRUE(numbered.reported("overlap lines 1'"));
    EXPECT_TRUE(numbered.reported("overlap lines 5"));
    EXPECT_TRUE(numbered.reported("phase-1-1"));
    EXPECT_TRUE(numbered.reported("phase-4-2"));
    // Numbered names replace the plain one; they are not added beside it.
    EXPECT_FALSE(numbered.reported("overlap lines"));
}

TEST(LoopCorrection, NothingReportedWithEverySwitchOff) {
    tagged_figures open;
    square_lines(0, 0, 10, open);
    open.emplace_back(line(10, 0, 0, 0), -1);
    open.emplace_back(line(30, 0, 31, 0), -1);
    // The drawing has a duplicate and a floating line, so there is something to report. A new
    // switch that is on by default and adds a report must be turned off here too.
    mware::correction_switches s;
    s.breakings = s.overlyings = s.collisions = s.collisions2 = s.floatings = false;
    s.autofix = s.fillloops = s.arc_poly = s.showend = s.reduce2 = false;
    const corrected r = correct(open, s);
    EXPECT_TRUE(r.diagnosis.empty());
    EXPECT_TRUE(r.results.empty()); // without autofix the layer is not changed
}

TEST(LoopCorrection, OnlyClosedFiguresComeBackAsLoops) {
    tagged_figures closed{{figure(geo::circle2<double>(point(0, 0), 2, false, false)), 3},
                          {polyline({point(10, 0), point(14, 0), point(14, 4)}, true), 3}};
    const corrected r = correct({}, {}, {}, closed);
    EXPECT_EQ(r.loops().size(), 2u);
    EXPECT_EQ(r.open_count(), 0u);
}

TEST(LoopCorrection, StopsWhenProgressSaysSo) {
    tagged_figures open;
    square_lines(0, 0, 10, open);
    mware::correction_input input;
    input.open = open;
    mware::layer_results results;
    mware::TDiagLayers diagnosis;
    int calls = 0;
    const bool finished =
        mware::correct_loop_layer({}, {}, input, results, diagnosis, [&](int phase, int phases) {
            // Three calls with a stop at phase 3 mean that the phases are announced one by one
            // from 1, and that nothing is announced after the refusal.
            ++calls;
            EXPECT_LE(phase, phases);
            return phase < 3;
        });
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, 3);
    // A stopped run hands out no partly repaired layer.
    EXPECT_TRUE(results.empty());
}

TEST(LoopCorrection, UnusableNumbersAreNamed) {
    mware::correction_switches s;
    EXPECT_EQ(mware::unusable_correction_numbers(s), "");
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    s.threshold = std::nan("");
    EXPECT_EQ(mware::unusable_correction_numbers(s), "threshold");
    // Each case starts again from the defaults; otherwise the previous bad number would still be
    // there to be named.
    s = {};
    s.unfent_threshold = -1;
    // The name returned is the settings key, not the field name, unlike the other two.
    EXPECT_EQ(mware::unusable_correction_numbers(s), "CONTOUR_UNFENT_THRESHOLD");
    s = {};
    // Zero is tried together with the switch that makes use of arcdelta; the case with arc_poly
    // off is not covered here.
    s.arc_poly = true;
    s.arcdelta = 0;
    EXPECT_EQ(mware::unusable_correction_numbers(s), "arcdelta");
}

} // namespace
