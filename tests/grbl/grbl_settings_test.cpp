#include "grbl/grbl_settings.h"

#include "grbl/grbl_probe_settings.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace grbl {
namespace {

// A "$$" listing as GRBL 1.1 sends it (the settings not read here included).
const char* const kListing[] = {
    "$0=10",        "$1=25",        "$2=0",         "$3=0",         "$4=0",         "$5=0",
    "$6=0",         "$10=1",        "$11=0.010",    "$12=0.002",    "$13=0",        "$20=1",
    "$21=0",        "$22=1",        "$23=0",        "$24=25.000",   "$25=500.000",  "$26=250",
    "$27=1.000",    "$30=1000",     "$31=0",        "$32=0",        "$100=250.000", "$101=250.000",
    "$102=250.000", "$110=500.000", "$111=600.000", "$112=300.000", "$120=10.000",  "$121=20.000",
    "$122=5.000",   "$130=200.000", "$131=150.000", "$132=50.000"};

TEST(GrblSettings, ReadsTheListing) {
    TGrblSettings settings;
    for (const char* line : kListing)
        EXPECT_TRUE(settings.Take(ClassifyLine(line))) << line;
    EXPECT_TRUE(settings.Complete());
    EXPECT_DOUBLE_EQ(settings.Travel.X, 200);
    EXPECT_DOUBLE_EQ(settings.Travel.Y, 150);
    EXPECT_DOUBLE_EQ(settings.Travel.Z, 50);
    EXPECT_DOUBLE_EQ(settings.MaxRate.Y, 600);
    EXPECT_DOUBLE_EQ(settings.MaxRate.Z, 300);
    EXPECT_DOUBLE_EQ(settings.Acceleration.X, 10);
    EXPECT_DOUBLE_EQ(settings.Acceleration.Z, 5);
    EXPECT_TRUE(settings.HomingEnabled);
    EXPECT_TRUE(settings.SoftLimits);
    EXPECT_EQ(settings.ReportMask, 1);
    EXPECT_EQ(settings.Values.at(24), "25.000");
}

TEST(GrblSettings, AnIncompleteListingIsNotComplete) {
    TGrblSettings settings;
    for (const char* line : kListing)
        if (std::string(line) != "$131=150.000")
            settings.Take(ClassifyLine(line));
    EXPECT_FALSE(settings.Complete());
}

TEST(GrblSettings, RefusesOtherLinesAndValuesOutOfRange) {
    const char* const refused[] = {"ok",    "$130=-5", "$20=2",   "$22=0.5",
                                   "$10=4", "$10=1.5", "[MSG:x]", "$130=abc"};
    for (const char* line : refused) {
        TGrblSettings settings;
        EXPECT_FALSE(settings.Take(ClassifyLine(line))) << line;
        EXPECT_TRUE(settings.Values.empty()) << line;
        EXPECT_DOUBLE_EQ(settings.Travel.X, 0) << line;
        EXPECT_FALSE(settings.SoftLimits) << line;
    }
}

// The probe's section of the line's PROC.SYS: values in their ranges taken, a missing key, a
// word or a value outside its range keeping the default.
TEST(GrblProbeSettings, TakesTheValuesInTheirRangesAndKeepsTheDefaultsForTheRest) {
    const TGrblLineSettings defaults;
    struct Case {
        const char* lines;
        double feed, depth, lift;
    } const cases[] = {
        {"", defaults.ProbeFeed, defaults.ProbeDepth, defaults.ProbeLift},
        {"[Probe]\nFeed=25\nDepth=4.5\nLift=0.5\n", 25, 4.5, 0.5},
        {"[Probe]\nFeed=fast\nDepth=-3\nLift=80\n", defaults.ProbeFeed, defaults.ProbeDepth,
         defaults.ProbeLift},
        {"[Probe]\nFeed=0\nDepth=nan\nLift=3\n", defaults.ProbeFeed, defaults.ProbeDepth, 3},
        {"[ProcSection]\nFeed=25\n", defaults.ProbeFeed, defaults.ProbeDepth, defaults.ProbeLift},
    };
    testing_support::TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string path = folder.file("PROC.SYS");
        std::ofstream(path) << c.lines;
        TGrblLineSettings settings;
        ReadProbeSettings(TMemIniFile(path), settings);
        EXPECT_DOUBLE_EQ(settings.ProbeFeed, c.feed);
        EXPECT_DOUBLE_EQ(settings.ProbeDepth, c.depth);
        EXPECT_DOUBLE_EQ(settings.ProbeLift, c.lift);
    }
}

} // namespace
} // namespace grbl
