// The format a drill file that states only its unit starts from: the best trial of that unit,
// coordinate mode and stated zero mode, only when every trial of its score reads the holes
// alike and the trials do not all read alike.
#include <gtest/gtest.h>

#include "mware/stated_unit_format.h"

namespace {

using mware::TDrillFormatCandidate;

// A trial: digits, zero index, inch index, score and the width the holes take.
TDrillFormatCandidate trial(int integers, int decimals, int zero, int inch, double score,
                            double width) {
    TDrillFormatCandidate c{integers, decimals, zero, inch, 0};
    c.score = score;
    c.width = width;
    c.height = width / 2;
    return c;
}

TEST(StatedUnitFormat, TheBestTrialOfTheUnitWhenItIsUnambiguous) {
    struct Case {
        const char* what;
        std::vector<TDrillFormatCandidate> trials;
        int inch, zero;
        bool found;
        int integers, decimals;
    };
    const Case cases[] = {
        {"ties that read alike: the first",
         {trial(1, 2, 0, 1, 0.0, 900), trial(2, 4, 0, 1, 1.0, 90), trial(3, 4, 0, 1, 1.0, 90)},
         1, -1, true, 2, 4},
        {"a better score in the other unit is not taken",
         {trial(2, 4, 0, 0, 1.0, 90), trial(3, 3, 0, 1, 0.5, 9), trial(3, 4, 0, 1, 0.0, 0.9)},
         1, -1, true, 3, 3},
        {"a tie that reads the holes elsewhere",
         {trial(2, 4, 0, 1, 1.0, 90), trial(3, 3, 1, 1, 1.0, 9)}, 1, -1, false, 0, 0},
        {"the same tie, the file stating its zeros",
         {trial(2, 4, 0, 1, 1.0, 90), trial(3, 3, 1, 1, 1.0, 9), trial(4, 3, 1, 1, 0.0, 0.9)},
         1, 1, true, 3, 3},
        {"every trial reads alike (decimal points)",
         {trial(1, 2, 0, 0, 1.0, 90), trial(5, 5, 1, 0, 1.0, 90)}, 0, -1, false, 0, 0},
        {"no trial lands a hole",
         {trial(1, 2, 0, 0, 0.0, 90), trial(5, 5, 1, 0, 0.0, 9)}, 0, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        mware::TDrillFormatChoice choice;
        choice.candidates = c.trials;
        const auto found = mware::UnambiguousFormat(choice, c.inch, 0, c.zero);
        ASSERT_EQ(found.has_value(), c.found) << c.what;
        if (found) {
            EXPECT_EQ(found->integer_digits, c.integers) << c.what;
            EXPECT_EQ(found->decimal_digits, c.decimals) << c.what;
        }
    }
}

} // namespace
