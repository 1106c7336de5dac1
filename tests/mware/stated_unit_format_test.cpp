// The format a drill file that states only its unit starts from: the best trial of that unit,
// coordinate mode and stated zero mode, only when every trial of its score reads the holes
// alike and the trials do not all read alike; and, when no pad confirms a format, the readings
// the file allows with the extents of their holes, and the one that fits the board.
#include <gtest/gtest.h>

#include "mware/stated_unit_format.h"

#include "Utils/inch_factor.h"
#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cmath>
#include <fstream>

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

// Drill text read through a file, as the drill load reads it.
cutils::TNCDrill read_drill(const std::string& text) {
    testing_support::TempDir dir;
    const std::string path = dir.file("holes.drl");
    std::ofstream(path, std::ios::binary) << text;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    cutils::TNCDrill drill;
    std::string ignored;
    EXPECT_TRUE(drill.LoadFromFile(path, ignored)) << text;
    return drill;
}

// Mounting holes in inch with trailing zeros left out, as KiCad writes non-plated holes (2.4):
// 3.2 by 0.25 inch between the holes.
constexpr const char* kMountingHoles =
    "M48\nINCH,LZ\nT1C0.125\n%\nG90\nG05\nT1\nX0305Y0175\nX0305Y02\nX0625Y0175\n"
    "X0625Y02\nT0\nM30\n";

TEST(DrillFormatReadings, EachIntegerDigitCountIsAReadingOfItsOwnExtent) {
    const cutils::TNCDrill drill = read_drill(kMountingHoles);
    const std::vector<TDrillFormatCandidate> readings = mware::DrillFormatExtents(drill, 1, 0, 1);
    ASSERT_EQ(readings.size(), 5u); // one to five integer digits
    for (std::size_t k = 0; k < readings.size(); ++k) {
        const TDrillFormatCandidate& r = readings[k];
        EXPECT_EQ(r.integer_digits, static_cast<int>(k) + 1) << k;
        // The trial of six digits in all names each reading, where the search tries one.
        EXPECT_EQ(r.decimal_digits, std::max(6 - r.integer_digits, mware::kDrillSearchMinDecimals))
            << k;
        EXPECT_EQ(r.inch_index, 1) << k;
        EXPECT_EQ(r.zero_index, 1) << k;
        const double scale = std::pow(10.0, static_cast<double>(k) - 1);
        EXPECT_NEAR(r.width, 3.2 * cutils::kMillimetresPerInch * scale, 1e-6 * scale) << k;
        EXPECT_NEAR(r.height, 0.25 * cutils::kMillimetresPerInch * scale, 1e-6 * scale) << k;
    }
}

TEST(DrillFormatReadings, NumbersWithDecimalPointsGiveNoReadingsToChooseFrom) {
    const cutils::TNCDrill drill =
        read_drill("M48\nMETRIC\nT1C0.8\n%\nT1\nX10.0Y5.0\nX30.5Y20.0\nM30\n");
    EXPECT_LT(mware::DrillFormatExtents(drill, 0, 0, -1).size(), 2u);
}

TEST(DrillFormatReadings, TheReadingThatFitsTheBoardIsProposed) {
    const cutils::TNCDrill drill = read_drill(kMountingHoles);
    const std::vector<TDrillFormatCandidate> readings = mware::DrillFormatExtents(drill, 1, 0, 1);
    struct Case {
        const char* what;
        double width, height;
        int proposed;
    } cases[] = {
        {"a board of 100 by 60 mm: 2.4", 100, 60, 1},
        {"a board just under the holes' extent, within the margin", 80, 6.1, 1},
        {"a board of 1000 by 600 mm: 3.3", 1000, 600, 2},
        {"a board smaller than every reading: the smallest", 0.5, 0.1, 0},
        {"no artwork", 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mware::FittingFormat(readings, c.width, c.height), c.proposed) << c.what;
    EXPECT_EQ(mware::FittingFormat({}, 100, 60), -1);
}

} // namespace
