// The tool tables a first start finds in the shared data folder: the machining conditions give
// the contour, board-outline and drill tools real diameters, and every machine line of the mode
// table reads a tool table with a speed for each of those tools, inside the line's own bounds.

#include <gtest/gtest.h>

#include "app/mode_table.h"
#include "mware/condition_file.h"
#include "mware/machine_settings.h"
#include "shell_fixture.h"

namespace {

// The leading tools of a list that have a diameter, which must rise and stay plausible.
std::size_t CountRisingDiameters(const std::vector<double>& diameters, double largest) {
    std::size_t n = 0;
    while (n < diameters.size() && diameters[n] > 0.0) {
        EXPECT_LE(diameters[n], largest) << "tool " << n;
        if (n > 0) {
            EXPECT_GT(diameters[n], diameters[n - 1]) << "tool " << n;
        }
        ++n;
    }
    return n;
}

TEST(ShippedToolTables, TheStartupConditionsHoldUsableTools) {
    ShellFixture shell;
    mware::TMWConditions conditions;
    ASSERT_TRUE(mware::LoadStartupConditions(conditions));
    EXPECT_TRUE(shell.services.messages().empty());
    EXPECT_GE(CountRisingDiameters(conditions.Outlines, 3.0), 3u)
        << "the isolation dialog's three tools";
    EXPECT_GE(CountRisingDiameters(conditions.OutwardForms, 3.2), 2u);
    EXPECT_GE(CountRisingDiameters(conditions.Holes, 6.5), 10u);
    EXPECT_DOUBLE_EQ(conditions.Outlines[0], 0.2);
}

TEST(ShippedToolTables, EveryMachineLineHasSpeedsForEveryTool) {
    ShellFixture shell;
    mware::TMWConditions conditions;
    ASSERT_TRUE(mware::LoadStartupConditions(conditions));
    int count = 0;
    const ModeInfo* modes = Modes(count);
    int lines = 0;
    for (int m = 0; m < count; ++m) {
        if (!modes[m].cam)
            continue;
        ++lines;
        SCOPED_TRACE(modes[m].name);
        mware::TMachineSettings settings;
        ASSERT_TRUE(mware::LoadMachineSettings(settings, MachineLineFolder(modes[m].name)));
        const mware::TMachineToolTables& tools = settings.Tools;
        const mware::TToolLimits& limits = tools.Limits;
        ASSERT_GT(limits.SpindleUpper, limits.SpindleLower);
        const auto check_mill = [&](const mware::MillToolEntry& entry, double diameter) {
            EXPECT_GE(entry.FeedSpeed, limits.SpeedLower) << diameter;
            EXPECT_LE(entry.FeedSpeed, limits.SpeedUpper) << diameter;
            EXPECT_GE(entry.SpindleSpeed, limits.SpindleLower) << diameter;
            EXPECT_LE(entry.SpindleSpeed, limits.SpindleUpper) << diameter;
            EXPECT_GT(entry.Depth, 0.0) << diameter;
            EXPECT_LE(entry.Depth, limits.DepthUpper) << diameter;
        };
        for (std::size_t t = 0; t < mware::kMillToolCount; ++t) {
            if (conditions.Outlines[t] > 0.0)
                check_mill(tools.RinkTool[t], conditions.Outlines[t]);
            if (conditions.OutwardForms[t] > 0.0)
                check_mill(tools.GaiTool[t], conditions.OutwardForms[t]);
        }
        for (std::size_t t = 0; t < mware::kHoleToolCount; ++t) {
            if (conditions.Holes[t] <= 0.0)
                continue;
            const mware::HoleToolEntry& drill = tools.HoleTool[t];
            const int upper = conditions.Holes[t] > limits.DrillSpindleBound
                                  ? limits.DrillSpindleThick
                                  : limits.DrillSpindleThin;
            EXPECT_GE(drill.SpindleSpeed, limits.SpindleLower) << conditions.Holes[t];
            EXPECT_LE(drill.SpindleSpeed, upper) << conditions.Holes[t];
            EXPECT_GT(drill.Depth, 0.0) << conditions.Holes[t];
        }
    }
    EXPECT_EQ(lines, 10);
    EXPECT_TRUE(shell.services.messages().empty());
}

} // namespace
