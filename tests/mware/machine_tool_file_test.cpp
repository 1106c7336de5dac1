// The tool tables in the machine line's process file: every field of every entry and every
// bound comes back as written; only the marked parts are written and everything else in the
// file is kept; a damaged file raises naming its key, leaves the tables as they were, is
// reported by the settings load and is never written over.
#include "mware/machine_settings.h"
#include "mware/machine_tool_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using mware::TMachineToolTables;

// Every field but the feed speed, which only the milling entries have.
template <class Entry> void expect_same_common(const Entry& a, const Entry& b) {
    // Exact comparison again, for the doubles too: the file must give back the same value, not a
    // near one.
    EXPECT_EQ(a.SpindleSpeed, b.SpindleSpeed);
    EXPECT_EQ(a.Depth, b.Depth);
    EXPECT_EQ(a.AtcNo, b.AtcNo);
    EXPECT_EQ(a.Skip, b.Skip);
    EXPECT_EQ(a.DescentSpeed2, b.DescentSpeed2);
    EXPECT_EQ(a.Step, b.Step);
    EXPECT_EQ(a.Comment, b.Comment);
}

void expect_same(const mware::MillToolEntry& a, const mware::MillToolEntry& b) {
    EXPECT_EQ(a.FeedSpeed, b.FeedSpeed);
    expect_same_common(a, b);
}

// Hole entries have no FeedSpeed, so this overload compares the common fields alone. Having both
// overloads lets the table comparison use one name for all three tables.
void expect_same(const mware::HoleToolEntry& a, const mware::HoleToolEntry& b) {
    expect_same_common(a, b);
}

// Distinct values in every field of every entry, with doubles that four or six decimals would
// not keep.
TMachineToolTables filled_tables() {
    TMachineToolTables t;
    // One index fills both tables, so RinkTool and GaiTool must have the same length.
    for (std::size_t i = 0; i < t.RinkTool.size(); ++i) {
        const double x = static_cast<double>(i);
        // Index 3 gives 100 / 6, 10003, 0.1 + 3 / 7, 3, 1, 3 / 9, 0 and "rink, 3". The two 0/1
        // fields are opposite in each entry, so a swap of them would show, and the comma in the
        // comment tests that it isn't split.
        t.RinkTool[i] = {100.0 / (x + 3), int(10000 + i), 0.1 + x / 7, std::int16_t(i),
                         int(i % 2), x / 9, int((i + 1) % 2), "rink, " + std::to_string(i)};
        // The counterpart with negative tool numbers and an empty comment, so that a line ending
        // in an empty field is covered as well.
        t.GaiTool[i] = {200.0 / (x + 7), int(20000 + i), 0.3 + x / 11, std::int16_t(-int(i)),
                        int((i + 1) % 2), x / 13, int(i % 2), ""};
    }
    for (std::size_t i = 0; i < t.HoleTool.size(); ++i) {
        const double x = static_cast<double>(i);
        // The 0/1 fields follow different periods, 3 and 5, so they differ in many entries. The
        // comment has a character outside ASCII.
        t.HoleTool[i] = {int(30000 + i), 1.0 / (x + 1), std::int16_t(i % 40), int(i % 3 == 0),
                         x / 17, int(i % 5 == 0), "穴 " + std::to_string(i)};
    }
    // Eleven different bounds, one of them negative, so two bounds exchanged in the file would be
    // noticed.
    t.Limits = {1000, 60000, 30000, 50000, 0.8, 10, 2000, 1, 20, -2.5, 0.125};
    return t;
}

// The order of the loops needs GaiTool to be as long as RinkTool, since both are indexed by the
// size of the first.
void expect_same_tables(const TMachineToolTables& a, const TMachineToolTables& b) {
    for (std::size_t i = 0; i < a.RinkTool.size(); ++i) {
        expect_same(a.RinkTool[i], b.RinkTool[i]);
        expect_same(a.GaiTool[i], b.GaiTool[i]);
    }
    for (std::size_t i = 0; i < a.HoleTool.size(); ++i)
        expect_same(a.HoleTool[i], b.HoleTool[i]);
    const mware::TToolLimits &x = a.Limits, &y = b.Limits;
    EXPECT_EQ(x.SpindleLower, y.SpindleLower);
    EXPECT_EQ(x.SpindleUpper, y.SpindleUpper);
    EXPECT_EQ(x.DrillSpindleThick, y.DrillSpindleThick);
    EXPECT_EQ(x.DrillSpindleThin, y.DrillSpindleThin);
    EXPECT_EQ(x.DrillSpindleBound, y.DrillSpindleBound);
    EXPECT_EQ(x.SpeedLower, y.SpeedLower);
    EXPECT_EQ(x.SpeedUpper, y.SpeedUpper);
    EXPECT_EQ(x.AtcLower, y.AtcLower);
    EXPECT_EQ(x.AtcUpper, y.AtcUpper);
    EXPECT_EQ(x.DepthLower, y.DepthLower);
    EXPECT_EQ(x.DepthUpper, y.DepthUpper);
}

class MachineToolFile : public testing::Test {
protected:
    // Opening the stream truncates the file, so each call replaces the whole content. Binary mode
    // keeps the line ends as given.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    testing_support::TempDir folder_;
    // Initialised from folder_, and members are initialised in the order of declaration, so
    // folder_ must stay above it.
    std::string path_ = folder_.file("PROC.SYS");
};

TEST_F(MachineToolFile, EveryFieldAndBoundRoundTripsExactly) {
    const TMachineToolTables written = filled_tables();
    mware::WriteToolTablesFile(path_, written, mware::kToolFileParts);
    TMachineToolTables read;
    ASSERT_TRUE(mware::ReadToolTablesFile(path_, read));
    expect_same_tables(written, read);
    // Written again, the file is the same byte for byte.
    const std::string first = testing_support::file_contents(path_);
    mware::WriteToolTablesFile(path_, read, mware::kToolFileParts);
    EXPECT_EQ(testing_support::file_contents(path_), first);
    // Keys count from 000 with three digits, so 029 and 299 show that high entries of the tables
    // are written as well.
    EXPECT_NE(first.find("RINKNO029="), std::string::npos);
    EXPECT_NE(first.find("GAINO000="), std::string::npos);
    EXPECT_NE(first.find("HOLENO299="), std::string::npos);
}

// A comment ends its line: line breaks in it become blanks, and blanks at its end are not
// written, so what is read back is written again to the same file.
TEST_F(MachineToolFile, CommentsWithLineBreaksOrEndBlanksReadBackAsWritten) {
    struct Case {
        const char* comment;
        const char* read;
    };
    // Breaks turn into blanks before the end is trimmed: "\r\n" first becomes two blanks and then
    // nothing. In the other order a blank would stay behind. Blanks at the start are kept.
    const Case cases[] = {{"ends in a break\r", "ends in a break"},
                          {"two\nlines", "two lines"},
                          {"trailing \t ", "trailing"},
                          {"\r\n", ""},
                          {" leading kept", " leading kept"}};
    TMachineToolTables written = filled_tables();
    // Case i goes to entry i of both tables, so the rule is checked for milling and hole entries
    // alike.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        written.GaiTool[i].Comment = cases[i].comment;
        written.HoleTool[i].Comment = cases[i].comment;
    }
    mware::WriteToolTablesFile(path_, written, mware::kToolFileParts);
    const std::string first = testing_support::file_contents(path_);
    TMachineToolTables read;
    ASSERT_TRUE(mware::ReadToolTablesFile(path_, read));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read.GaiTool[i].Comment, cases[i].read) << i;
        EXPECT_EQ(read.HoleTool[i].Comment, cases[i].read) << i;
    }
    mware::WriteToolTablesFile(path_, read, mware::kToolFileParts);
    EXPECT_EQ(testing_support::file_contents(path_), first);
}

TEST_F(MachineToolFile, OnlyMarkedPartsAreWrittenAndTheRestOfTheFileIsKept) {
    // The file uses carriage return and line feed, and its bounds and RINKNO000 differ from those
    // in filled_tables, so writing an unmarked part would change the text.
    write("; machine line\r\n[ProcSection]\r\nType=2\r\nSPDLLIMIT=5,6\r\n[RinkTool]\r\n"
          "RINKNO000=1,2,3,4,0,5,0,old\r\n[PCSection]\r\nRUN=1\r\n");
    TMachineToolTables tables = filled_tables();
    mware::WriteToolTablesFile(path_, tables, mware::kHoleToolChanged);
    const std::string text = testing_support::file_contents(path_);
    EXPECT_NE(text.find("; machine line\r\n"), std::string::npos);
    EXPECT_NE(text.find("Type=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("SPDLLIMIT=5,6\r\n"), std::string::npos);
    EXPECT_NE(text.find("RINKNO000=1,2,3,4,0,5,0,old\r\n"), std::string::npos);
    EXPECT_NE(text.find("[PCSection]\r\nRUN=1"), std::string::npos);
    // Entry 0 traced: 30000 + 0, 1.0 / 1, 0 % 40, then 1 since 0 divides by 3, 0 / 17, 1 since 0
    // divides by 5, and the comment. The new line takes the line ending of the rest of the file.
    EXPECT_NE(text.find("HOLENO000=30000,1,0,1,0,1,穴 0\r\n"), std::string::npos);
    // GaiTool holds values in memory, but without its mark no key of it may appear.
    EXPECT_EQ(text.find("GAINO"), std::string::npos);
}

TEST_F(MachineToolFile, ShortValuesMissingKeysAndBoundFormsRead) {
    // Mixes the accepted forms: a semicolon with a blank, a single value where two are possible,
    // and tool lines that stop early.
    write("[ProcSection]\nSPDLLIMIT=1000; 40000\nDRSPDLMAX=35000\nDRSPDLBOUND=1.5\n"
          "SPEEDLIMIT=5,900\nATCLIMIT=1,10\nPRESSLIMIT=0.05,3\n"
          "[RinkTool]\nRINKNO003=120.5,30000\n[HoleTool]\nHOLENO001=25000,1.2,4,1,0,0,a,b,c\n");
    TMachineToolTables t;
    t.RinkTool[0].FeedSpeed = 99; // a key the file lacks is an entry of zeros
    ASSERT_TRUE(mware::ReadToolTablesFile(path_, t));
    EXPECT_EQ(t.RinkTool[0].FeedSpeed, 0);
    EXPECT_EQ(t.RinkTool[3].FeedSpeed, 120.5);
    EXPECT_EQ(t.RinkTool[3].SpindleSpeed, 30000);
    // The line gives two values; the fields after them are zero or empty.
    EXPECT_EQ(t.RinkTool[3].Depth, 0);
    EXPECT_EQ(t.RinkTool[3].Comment, "");
    EXPECT_EQ(t.HoleTool[1].Skip, 1);
    // Six numbers come first, and everything after the sixth comma is the comment, further commas
    // included.
    EXPECT_EQ(t.HoleTool[1].Comment, "a,b,c");
    EXPECT_EQ(t.Limits.SpindleLower, 1000);
    EXPECT_EQ(t.Limits.SpindleUpper, 40000);
    // The missing second DRSPDLMAX value takes the upper spindle speed.
    EXPECT_EQ(t.Limits.DrillSpindleThick, 35000);
    // 40000 comes from SPDLLIMIT in the same file, so that key has to be known before this value
    // can be filled in.
    EXPECT_EQ(t.Limits.DrillSpindleThin, 40000);
    EXPECT_EQ(t.Limits.DrillSpindleBound, 1.5);
    EXPECT_EQ(t.Limits.DepthLower, 0.05);
    EXPECT_EQ(t.Limits.DepthUpper, 3);
}

TEST_F(MachineToolFile, ADamagedValueRaisesNamingItsKeyAndLeavesTheTables) {
    // In order: a word for a number, a fraction for the whole spindle speed, a tool number above
    // the 16-bit limit of 32767 and a word for a depth.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"[RinkTool]\nRINKNO002=fast,1\n", "[RinkTool] RINKNO002"},
        {"[HoleTool]\nHOLENO010=12.5\n", "[HoleTool] HOLENO010"},
        {"[GaiTool]\nGAINO001=1,2,3,70000\n", "[GaiTool] GAINO001"},
        {"[ProcSection]\nPRESSLIMIT=0,deep\n", "[ProcSection] PRESSLIMIT"},
    };
    for (const auto& c : cases) {
        write(c.text);
        // Filled tables reveal both a partial store and a clearing, as neither would equal a fresh
        // filled_tables().
        TMachineToolTables t = filled_tables();
        try {
            mware::ReadToolTablesFile(path_, t);
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        expect_same_tables(t, filled_tables());
    }
}

TEST_F(MachineToolFile, AMissingFileReadsNothing) {
    TMachineToolTables t = filled_tables();
    // A missing file gives false and no exception, which a caller can tell from a damaged one.
    EXPECT_FALSE(mware::ReadToolTablesFile(path_, t));
    expect_same_tables(t, filled_tables());
}

TEST_F(MachineToolFile, SettingsLoadReportsADamagedFileAndNeverWritesOverIt) {
    const std::string damaged = "[HoleTool]\nHOLENO000=x\n";
    write(damaged);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TMachineSettings settings;
    EXPECT_FALSE(mware::LoadMachineSettings(settings, folder_.path()));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("HOLENO000"), std::string::npos);
    // No part counts as loaded after a damaged read, and the save below refuses to write although
    // a table is marked as changed.
    EXPECT_EQ(settings.Tools.LoadedMarks, 0u);
    settings.Tools.ChangedMarks = mware::kHoleToolChanged;
    EXPECT_EQ(mware::SaveMachineSettings(settings), 0);
    EXPECT_EQ(testing_support::file_contents(path_), damaged);
    // The mark stays set, so the change still counts as unsaved. The cast gives both sides of the
    // comparison the same unsigned type.
    EXPECT_EQ(settings.Tools.ChangedMarks, unsigned(mware::kHoleToolChanged));
}

TEST_F(MachineToolFile, SettingsSaveWritesTheMarkedTablesAndClearsTheirMarks) {
    mware::TMachineSettings settings;
    const std::string line = folder_.file("KRQ");
    ASSERT_TRUE(mware::LoadMachineSettings(settings, line)); // no file yet: empty tables
    // A line without a file counts as loaded, unlike a damaged one, so its tables can be saved
    // later.
    EXPECT_NE(settings.Tools.LoadedMarks, 0u);
    EXPECT_EQ(mware::SaveMachineSettings(settings), 1); // nothing marked, nothing written
    settings.Tools.RinkTool[4].Comment = "kept";
    // Two marks are set, but this save clears only the one for RinkTool. The chip mark must
    // remain, or a change that was not written would be forgotten.
    settings.Tools.ChangedMarks = mware::kRinkToolChanged | mware::kChipToolChanged;
    EXPECT_EQ(mware::SaveMachineSettings(settings), 1);
    EXPECT_EQ(settings.Tools.ChangedMarks, unsigned(mware::kChipToolChanged));
    // A second object is loaded, so the comment can come only from the file.
    mware::TMachineSettings again;
    ASSERT_TRUE(mware::LoadMachineSettings(again, line));
    EXPECT_EQ(again.Tools.RinkTool[4].Comment, "kept");
}

TEST_F(MachineToolFile, AFailedSaveKeepsTheOldFileAndTheMarks) {
    write("[RinkTool]\nRINKNO000=1,2,3,4,0,5,0,old\n");
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TMachineSettings settings;
    ASSERT_TRUE(mware::LoadMachineSettings(settings, folder_.path()));
    settings.Tools.RinkTool[0].Comment = "new";
    settings.Tools.ChangedMarks = mware::kRinkToolChanged;
    // The write fails at a different step in each round, and the old file must survive them all.
    // The marks have to stay set as well, since the next round would otherwise have nothing to
    // write and return 1.
    for (platform::write_step step : testing_support::kWriteSteps) {
        // Declared inside the loop, so each fault object ends with its round before the next one
        // is made.
        testing_support::WriteFaultAt fault(step);
        EXPECT_EQ(mware::SaveMachineSettings(settings), 0) << testing_support::write_step_name(step);
        EXPECT_EQ(testing_support::file_contents(path_),
                  "[RinkTool]\nRINKNO000=1,2,3,4,0,5,0,old\n");
        EXPECT_EQ(settings.Tools.ChangedMarks, unsigned(mware::kRinkToolChanged));
    }
    // One message for each failed save, and none from the load before them.
    EXPECT_EQ(services.messages().size(), std::size(testing_support::kWriteSteps));
}

} // namespace
