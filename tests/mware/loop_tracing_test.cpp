// The closed outline through a picked element: lines in separate patterns, one closed polyline,
// and dead patterns that still count in the references.

#include "database_fixture.h"

#include "mware/loop_tracing.h"

namespace {

using namespace db_test;
using refs = std::vector<mware::element_reference>;

// Adds nothing to the base fixture; it gives these tests their own suite name.
class LoopTracing : public database_fixture {};

TEST_F(LoopTracing, FourLinesInFourPatterns) {
    add(1, 1, corners({point(0, 0), point(10, 0)}, false, false));
    add(1, 1, corners({point(10, 0), point(10, 10)}, false, false));
    add(1, 1, corners({point(10, 10), point(0, 10)}, false, false));
    add(1, 1, corners({point(0, 10), point(0, 0)}, false, false));
    // Eight traces: each side of the square is picked once with either start_end.
    for (int picked = 0; picked < 4; ++picked) {
        for (int start_end : {0, 1}) {
            refs out;
            EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), picked, 0, start_end, out), 1);
            ASSERT_EQ(out.size(), 4u);
            EXPECT_EQ(out.front(), mware::element_reference(picked, 0));
            // The picked element must come first, but the order of the others depends on the
            // direction, so the pattern numbers are sorted before they are compared.
            std::vector<long> seen;
            for (const auto& r : out)
                seen.push_back(r.first);
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen, (std::vector<long>{0, 1, 2, 3}));
        }
    }
}

TEST_F(LoopTracing, OneClosedPolylineGivesItsFourElements) {
    add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10), point(0, 10)}, true, false));
    // StartEnd 1 walks on from the element's end, 0 back from its start.
    refs out;
    EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), 0, 2, 1, out), 1);
    // From element 2 the walk wraps past the last element: 2, 3, 0, 1. Backwards it is 2, 1, 0, 3.
    // The same vector serves both calls, so the second result must replace the first.
    EXPECT_EQ(out, (refs{{0, 2}, {0, 3}, {0, 0}, {0, 1}}));
    EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), 0, 2, 0, out), 1);
    EXPECT_EQ(out, (refs{{0, 2}, {0, 1}, {0, 0}, {0, 3}}));
}

TEST_F(LoopTracing, DeadPatternsCountInTheReferencesOnly) {
    add(1, 1, corners({point(0, 0), point(10, 0)}, false, false));
    // This line starts at (10, 0), where the live loop turns, so it would offer a second way on if
    // it weren't erased.
    const long dead = add(1, 1, corners({point(10, 0), point(5, 5)}, false, false));
    add(1, 1, corners({point(10, 0), point(10, 10), point(0, 10), point(0, 0)}, false, false));
    erase(1, 1, dead);
    refs out;
    EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), 0, 0, 1, out), 1);
    // The polyline keeps pattern number 2 although pattern 1 is gone.
    EXPECT_EQ(out, (refs{{0, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // A pick of the dead pattern names nothing.
    EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), 1, 0, 0, out), 0);
    // The vector still held four references from the trace above, so a failed trace must clear it.
    EXPECT_TRUE(out.empty());
}

TEST_F(LoopTracing, OpenPathIsNotClosed) {
    add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10)}, false, false));
    refs out;
    // The ends (0, 0) and (10, 10) don't meet, so the result is 0.
    EXPECT_EQ(mware::trace_loop_layer(layer(1, 1), 0, 0, 0, out), 0);
}

} // namespace
