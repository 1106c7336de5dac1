// The words of the programs: numbers with the fewest digits that keep 0.001 mm, the dialects'
// table and the G-code settings as the settings file and the conditions file keep them.

#include "gcode/dialect.h"
#include "gcode/gcode_conditions.h"
#include "gcode/number_text.h"
#include "gcode/program_writer.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(NumberText, FewestDigitsThatKeepAThousandth) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {3, "3"},
        {12.5, "12.5"},
        {-0.125, "-0.125"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {0.0005, "0.001"},
        {1.23456, "1.235"},
        {-7.1, "-7.1"},
        {100.010, "100.01"},
        {2.9999, "3"},
        {123456.789, "123456.789"},
        {-0.0015, "-0.002"},
        {0.05, "0.05"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(gcode::NumberText(value), text) << value;
    EXPECT_EQ(gcode::RoundedValue(1.23456), 1.235);
}

TEST(DurationText, HoursMinutesSeconds) {
    EXPECT_EQ(gcode::DurationText(0), "0:00:00");
    EXPECT_EQ(gcode::DurationText(59.6), "0:01:00");
    EXPECT_EQ(gcode::DurationText(3723), "1:02:03");
    EXPECT_EQ(gcode::DurationText(-5), "0:00:00");
}

TEST(Dialects, OneRowEachWithTheirDifferences) {
    struct Row {
        const char* key;
        gcode::TDialect dialect;
        bool m6, cycles;
        const char* pause;
        const char* end;
    } const rows[] = {{"grbl", gcode::TDialect::Grbl, false, false, "M0", "M30"},
                      {"linuxcnc", gcode::TDialect::LinuxCnc, true, true, "", "M2"},
                      {"ngc", gcode::TDialect::Ngc, true, true, "M0", "M2"}};
    ASSERT_EQ(gcode::AllDialects().size(), std::size(rows));
    for (const Row& row : rows) {
        gcode::TDialect found = gcode::TDialect::Grbl;
        ASSERT_TRUE(gcode::DialectOfKey(row.key, found)) << row.key;
        EXPECT_EQ(found, row.dialect);
        const gcode::TDialectTraits& traits = gcode::DialectTraits(found);
        EXPECT_EQ(traits.tool_change_m6, row.m6) << row.key;
        EXPECT_EQ(traits.canned_drilling, row.cycles) << row.key;
        EXPECT_STREQ(traits.pause, row.pause) << row.key;
        EXPECT_STREQ(traits.program_end, row.end) << row.key;
    }
    gcode::TDialect found = gcode::TDialect::Ngc;
    EXPECT_TRUE(gcode::DialectOfKey("LinuxCNC", found));
    EXPECT_EQ(found, gcode::TDialect::LinuxCnc);
    EXPECT_FALSE(gcode::DialectOfKey("marlin", found));
    EXPECT_EQ(found, gcode::TDialect::LinuxCnc);
}

class GcodeConditionsFile : public testing::Test {
protected:
    gcode::TGcodeConditions Read(const std::string& lines) {
        const std::string path = dir_.file("conditions.cnd");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(("[GCode]\n" + lines).c_str(), file);
        std::fclose(file);
        return gcode::ReadGcodeConditions(TMemIniFile(path), path);
    }
    testing_support::TempDir dir_;
};

TEST_F(GcodeConditionsFile, ValuesOverTheDefaultsAndBackAgain) {
    const gcode::TGcodeConditions read =
        Read("Dialect=linuxcnc\nSafeZ=8\nTravelZ=0.5\nStepDown=0.4\nMirrorAxis=y\n"
             "MirrorAt=12.5\nSpinUpDwell=0\n");
    EXPECT_EQ(read.dialect, gcode::TDialect::LinuxCnc);
    EXPECT_EQ(read.safe_z, 8);
    EXPECT_EQ(read.travel_z, 0.5);
    EXPECT_EQ(read.step_down, 0.4);
    EXPECT_EQ(read.spin_up_seconds, 0);
    EXPECT_EQ(read.mirror_axis, gcode::TMirrorAxis::Y);
    EXPECT_FALSE(read.mirror_at_centre);
    EXPECT_EQ(read.mirror_at, 12.5);
    EXPECT_EQ(read.contour_depth, gcode::TGcodeConditions().contour_depth) << "left out";

    TMemIniFile written(dir_.file("written.ini"));
    gcode::WriteGcodeConditions(written, read);
    const gcode::TGcodeConditions again = gcode::ReadGcodeConditions(written, "written.ini");
    EXPECT_EQ(again.dialect, read.dialect);
    EXPECT_EQ(again.safe_z, read.safe_z);
    EXPECT_EQ(again.mirror_axis, read.mirror_axis);
    EXPECT_EQ(again.mirror_at, read.mirror_at);
    EXPECT_EQ(again.mirror_at_centre, read.mirror_at_centre);
    EXPECT_EQ(again.rapid_speed, read.rapid_speed);
}

TEST_F(GcodeConditionsFile, ValuesThatCannotBeUsedNameFileAndKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"SafeZ=high\n", "[GCode] SafeZ"},
        {"StepDown=0\n", "[GCode] StepDown"},
        {"ContourDepth=-1\n", "[GCode] ContourDepth"},
        {"TravelZ=9\n", "[GCode] TravelZ"},
        {"Dialect=marlin\n", "[GCode] Dialect"},
        {"MirrorAxis=Z\n", "[GCode] MirrorAxis"},
        {"MirrorAt=middle\n", "[GCode] MirrorAt"},
    };
    for (const auto& [lines, where] : cases) {
        try {
            Read(lines);
            ADD_FAILURE() << lines << " was taken";
        } catch (const EConvertError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("conditions.cnd"), std::string::npos) << text;
            EXPECT_NE(text.find(where), std::string::npos) << text;
        }
    }
}

} // namespace
