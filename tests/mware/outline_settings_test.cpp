// The board outline conversion's settings: tool numbers under keys with the extra 0, gap width
// and length, the tool adjust value and the pass radii it gives, and the write-backs that keep
// stored values they must not overwrite.

#include "mware/outline_settings.h"
#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace {

TMemIniFile memory_ini() {
    return TMemIniFile(""); // no file: an empty settings file that is never written
}

TEST(OutlineSettings, DefaultsAndTheKeysWithTheExtraZero) {
    TMemIniFile ini = memory_ini();
    mware::TOutlineSettings s = mware::ReadOutlineSettings(ini);
    EXPECT_EQ(s.tool_indexes, (std::array<int, 10>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.gap_width, 0.5);
    EXPECT_EQ(s.gap_length, 200.0);

    // A key without the extra 0 is never read; one with it that does not convert keeps the
    // default.
    ini.WriteString("ContourInfo", "outline_tool_index_0", "7");
    ini.WriteString("ContourInfo", "outline_tool_index_01", "x");
    ini.WriteString("ContourInfo", "outline_tool_index_09", "12");
    ini.WriteString("SystemDefine", "AUTODOT_ON_OUTLINE_GAP", "0.8");
    ini.WriteString("SystemDefine", "AUTODOT_ON_OUTLINE_LENGTH", "");
    s = mware::ReadOutlineSettings(ini);
    EXPECT_EQ(s.tool_indexes[0], 1);
    EXPECT_EQ(s.tool_indexes[1], 0);
    EXPECT_EQ(s.tool_indexes[9], 12);
    EXPECT_EQ(s.gap_width, 0.8);
    EXPECT_EQ(s.gap_length, 200.0);
}

TEST(OutlineSettings, ToolNumbersWrittenPerEntryOnly) {
    TMemIniFile ini = memory_ini();
    ini.WriteString("ContourInfo", "outline_tool_index_02", "6");
    mware::WriteOutlineToolIndexes(ini, {4, 5});
    EXPECT_EQ(ini.ReadString("ContourInfo", "outline_tool_index_00", ""), "4");
    EXPECT_EQ(ini.ReadString("ContourInfo", "outline_tool_index_01", ""), "5");
    EXPECT_EQ(ini.ReadString("ContourInfo", "outline_tool_index_02", ""), "6");
}

TEST(OutlineSettings, GapWidthOfTheDefaultKeepsAStoredWidth) {
    TMemIniFile ini = memory_ini();
    ini.WriteString("SystemDefine", "AUTODOT_ON_OUTLINE_GAP", "0.8");
    mware::WriteOutlineGapWidth(ini, 0.5);
    EXPECT_EQ(ini.ReadString("SystemDefine", "AUTODOT_ON_OUTLINE_GAP", ""), "0.8");
    mware::WriteOutlineGapWidth(ini, 0.25);
    EXPECT_EQ(ini.ReadString("SystemDefine", "AUTODOT_ON_OUTLINE_GAP", ""), "0.25");
}

TEST(OutlineSettings, ToolAdjustValue) {
    const struct {
        const char* stored; // nullptr: no key
        double adjust;
    } cases[] = {{nullptr, 0.001}, {"0.01", 0.01},  {"abc", 0.001},
                 {"0", 0.001},     {"-0.2", 0.001}, {"", 0.001}};
    for (const auto& c : cases) {
        TMemIniFile ini = memory_ini();
        if (c.stored)
            ini.WriteString("SystemDefine", "JUSTPROBREM_ADJUSTVALUE", c.stored);
        EXPECT_DOUBLE_EQ(mware::ReadOutlineToolAdjust(ini), c.adjust)
            << (c.stored ? c.stored : "(none)");
    }
}

TEST(OutlineSettings, PassRadius) {
    const struct {
        double diameter, adjust, radius;
    } cases[] = {
        {2.0, 0.001, 0.999}, {1.0, 0.001, 0.499},      {2.0, 0.01, 0.99},
        {1.0, 0.01, 0.49},   {0.0015, 0.001, 0.00075}, // the adjust would make it negative
        {0.002, 0.001, 0.0}, {0.0, 0.001, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(mware::OutlinePassRadius(c.diameter, c.adjust), c.radius, 1e-12)
            << c.diameter << " adjust " << c.adjust;
}

} // namespace
