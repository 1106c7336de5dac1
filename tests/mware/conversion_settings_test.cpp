// The conditions the hatching, closed-loop check and automatic drill commands keep in the
// program settings: defaults for missing or unreadable keys, the rules of each key, and what a
// write gives back on the next read.

#include "mware/auto_drill_params.h"
#include "mware/correction_params.h"
#include "mware/hatching_settings.h"

#include "platform/ini_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Checks the settings readers and writers against an ini store built from section, key and value
// triples. A reader turns the keys into a struct whose fields are compared with the defaults or
// the given text. In the write direction a struct goes into an ini and the raw strings are looked
// up; the hatching and correction tests then read the same ini again. Googletest builds a new
// fixture for each test, so the tests share no directory.
class ConversionSettings : public ::testing::Test {
protected:
    // The path lies in the test's own temporary directory, so a call starts empty as long as
    // nothing was saved there. The tables rely on this: after the row that sets
    // HATCHING_TOOL_CHECK3 to 0, the next one expects 1 for it again.
    TMemIniFile Ini(const std::vector<std::tuple<const char*, const char*, const char*>>& keys) {
        TMemIniFile ini(dir.file("qxpath.ini"));
        for (const auto& [section, key, value] : keys)
            ini.WriteString(section, key, value);
        return ini;
    }
    testing_support::TempDir dir;
};

TEST_F(ConversionSettings, HatchingDefaultsOfAnEmptySection) {
    const mware::THatchingSettings s = mware::ReadHatchingSettings(Ini({}));
    EXPECT_EQ(s.side, 0);
    EXPECT_EQ(s.method, 0);
    EXPECT_EQ(s.tool_checks, (std::array<int, 3>{1, 0, 1}));
    EXPECT_FALSE(s.y_direction);
    EXPECT_EQ(s.overlap_percent, 35.0);
    EXPECT_EQ(s.epsilon_text, "");
    // A missing tool key falls back to its own position, so slot 3 holds 3 rather than 0.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.tool_indexes[static_cast<std::size_t>(i)], i);
}

TEST_F(ConversionSettings, HatchingKeysThatDoNotReadKeepTheirDefaults) {
    // A row sets one key but states all the expected values, which also shows that the key leaves
    // the others alone. "yes" keeps the second check at 0 where "1" turns it on, and a small "y"
    // does not count as "Y".
    const struct {
        const char* key;
        const char* value;
        std::array<int, 3> checks;
        bool y_direction;
        double overlap;
    } cases[] = {
        {"HATCHING_TOOL_CHECK2", "yes", {1, 0, 1}, false, 35},
        {"HATCHING_TOOL_CHECK1", "x", {1, 0, 1}, false, 35},
        {"HATCHING_TOOL_CHECK3", "0", {1, 0, 0}, false, 35},
        {"HATCHING_TOOL_CHECK2", "1", {1, 1, 1}, false, 35},
        {"HATCHING_DIRCTION", "y", {1, 0, 1}, false, 35},
        {"HATCHING_DIRCTION", "Y", {1, 0, 1}, true, 35},
        {"HATT_OVERWRAP_VALUE", "abc", {1, 0, 1}, false, 35},
        {"HATT_OVERWRAP_VALUE", "", {1, 0, 1}, false, 35},
        {"HATT_OVERWRAP_VALUE", "50.5", {1, 0, 1}, false, 50.5},
    };
    for (const auto& c : cases) {
        const mware::THatchingSettings s =
            mware::ReadHatchingSettings(Ini({{"ContourInfo", c.key, c.value}}));
        EXPECT_EQ(s.tool_checks, c.checks) << c.key << "=" << c.value;
        EXPECT_EQ(s.y_direction, c.y_direction) << c.key << "=" << c.value;
        EXPECT_EQ(s.overlap_percent, c.overlap) << c.key << "=" << c.value;
    }
}

TEST_F(ConversionSettings, HatchingWriteKeepsTheToolListAndLeavesTheThresholdAlone) {
    // The two-digit suffix is the array position: hatt_tool_index_07 lands in tool_indexes[7]. The
    // threshold is held as text, so 0.3 is compared without rounding.
    TMemIniFile ini = Ini({{"ContourInfo", "hatt_tool_index_07", "17"},
                           {"ContourInfo", "HATCHING_DO_EPSILON", "0.3"}});
    mware::THatchingSettings s = mware::ReadHatchingSettings(ini);
    EXPECT_EQ(s.tool_indexes[7], 17);
    EXPECT_EQ(s.epsilon_text, "0.3");
    s.tool_indexes[0] = 4;
    s.side = 2;
    s.method = 3;
    s.tool_checks = {0, 1, 1};
    s.y_direction = true;
    s.overlap_percent = 12.5;
    mware::WriteHatchingSettings(ini, s);
    EXPECT_EQ(ini.ReadString("ContourInfo", "HATCHING_DIRCTION", ""), "Y");
    EXPECT_EQ(ini.ReadString("ContourInfo", "hatt_tool_index_07", ""), "17");
    EXPECT_EQ(ini.ReadString("ContourInfo", "HATCHING_DO_EPSILON", ""), "0.3");
    const mware::THatchingSettings back = mware::ReadHatchingSettings(ini);
    EXPECT_EQ(back.tool_indexes, s.tool_indexes);
    EXPECT_EQ(back.side, 2);
    EXPECT_EQ(back.method, 3);
    EXPECT_EQ(back.tool_checks, s.tool_checks);
    EXPECT_EQ(back.overlap_percent, 12.5);
    // The threshold has a writer of its own. 0.2 * 25.39998628 gives 5.079997256, written without
    // trailing zeros.
    mware::WriteHatchingEpsilon(ini, 0.2 * 25.39998628);
    EXPECT_EQ(ini.ReadString("ContourInfo", "HATCHING_DO_EPSILON", ""), "5.079997256");
}

TEST_F(ConversionSettings, CorrectionFlagsCountOnlyAsOneOrZero) {
    const mware::correction_switches d = mware::ReadCorrectionParams(Ini({}));
    EXPECT_TRUE(d.breakings && d.overlyings && d.collisions && d.collisions2 && d.autofix &&
                d.fillloops && d.showend);
    EXPECT_FALSE(d.floatings || d.arc_poly || d.reduce2);
    EXPECT_EQ(d.threshold, 0.05);
    EXPECT_EQ(d.arcdelta, 1.0);

    const mware::correction_switches s =
        mware::ReadCorrectionParams(Ini({{"SystemDefine", "CORRECT_DXF_PARAM_BREAKINGS", "true"},
                                         {"SystemDefine", "CORRECT_DXF_PARAM_OVERLYINGS", "0"},
                                         {"SystemDefine", "CORRECT_DXF_PARAM_ARC_POLY", "1"},
                                         {"SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", "wide"},
                                         {"SystemDefine", "CORRECT_DXF_PARAM_ARCDELTA", "0.25"}}));
    EXPECT_TRUE(s.breakings) << "\"true\" keeps the default";
    EXPECT_FALSE(s.overlyings);
    EXPECT_TRUE(s.arc_poly);
    EXPECT_EQ(s.threshold, 0.05);
    EXPECT_EQ(s.arcdelta, 0.25);

    // Starts empty, so the strings found below come from the write. SHOWEND was not among the keys
    // loaded above; its default of true is written out as 1.
    TMemIniFile ini = Ini({});
    mware::correction_switches written = s;
    written.threshold = 0.1234567890123456;
    mware::WriteCorrectionParams(ini, written);
    EXPECT_EQ(ini.ReadString("SystemDefine", "CORRECT_DXF_PARAM_OVERLYINGS", ""), "0");
    EXPECT_EQ(ini.ReadString("SystemDefine", "CORRECT_DXF_PARAM_SHOWEND", ""), "1");
    EXPECT_EQ(ini.ReadString("SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", ""),
              "0.123456789012346");
    // The threshold is left out of this comparison: its sixteen digits were rounded to fifteen in
    // the text, so 0.123456789012346 no longer equals the double that was written.
    const mware::correction_switches back = mware::ReadCorrectionParams(ini);
    EXPECT_EQ(back.arc_poly, written.arc_poly);
    EXPECT_EQ(back.overlyings, written.overlyings);
    EXPECT_EQ(back.arcdelta, 0.25);
}

TEST_F(ConversionSettings, AutoDrillValuesCountOnlyAboveZero) {
    // The value must be strictly greater than zero: 0 and -1 are readable numbers and still give
    // 3.0, as the empty text and x do.
    const struct {
        const char* value;
        double max_diameter;
    } cases[] = {{"", 3.0}, {"0", 3.0}, {"-1", 3.0}, {"x", 3.0}, {"6.35", 6.35}};
    for (const auto& c : cases) {
        const mware::TAutoDrillParams p =
            mware::ReadAutoDrillParams(Ini({{"SystemDefine", "ADRILL_MAXDIAMETER", c.value}}));
        EXPECT_EQ(p.max_diameter, c.max_diameter) << c.value;
        EXPECT_EQ(p.tolerance_minus, 0.03);
        EXPECT_EQ(p.tolerance_plus, 0.03);
    }
    TMemIniFile ini = Ini({});
    // The values stand in field order, minus tolerance, plus tolerance, maximum diameter.
    // Reordering the struct's fields would change this call without a compile error.
    mware::WriteAutoDrillParams(ini, {0.05, 0.1, 2.5});
    EXPECT_EQ(ini.ReadString("SystemDefine", "ADRILL_TOLERANCE_MINUS", ""), "0.05");
    EXPECT_EQ(ini.ReadString("SystemDefine", "ADRILL_TOLERANCE_PLUS", ""), "0.1");
    EXPECT_EQ(ini.ReadString("SystemDefine", "ADRILL_MAXDIAMETER", ""), "2.5");
}

} // namespace
