// The drill reader: statement classifiers, header and body statements, the records they make,
// and the stop at a bad statement.

#include "drill_fixture.h"

#include "Utils/nc_drill_statements.h"
#include "Utils/public_messages.h"
#include "Utils/utils_math.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using cutils::TDrillData;
using drill_testing::LoadedDrill;

TEST(DrillToolStatement, ClassifiesToolSelectionsAndDefinitions) {
    struct Case {
        const char* text;
        int result, tool;
        double diameter, feed;
        int position;
    };
    const Case cases[] = {
        {"T01", cutils::kToolSelect, 1, 0, 0, 0},
        {"T01C0.8", cutils::kToolDiameter, 1, 0.8, 0, 0},
        {"T2C0.5F200S3", cutils::kToolFeed, 2, 0.5, 200, 0},
        {"T3F100", cutils::kToolFeed, 3, 0, 100, 0},
        {"T02X1Y2", cutils::kToolWithCoords, 2, 0, 0, 4},
        {"T02C0.5X1Y2", cutils::kToolDiameter, 2, 0.5, 0, 0},
        {"T1C1.0E-1", cutils::kToolDiameter, 1, 0.1, 0, 0},
        {"T12size1", cutils::kToolSelect, 12, 0, 0, 0},
        {"1T01", cutils::kToolNone, 0, 0, 0, 0},
        {"T", cutils::kToolNone, 0, 0, 0, 0},
        {"T1C..", cutils::kToolNone, 1, 0, 0, 0},
        {"T9999999999", cutils::kToolNone, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cutils::TDrillToolStatement out;
        EXPECT_EQ(cutils::parse_drill_tool_statement(c.text, out), c.result) << c.text;
        if (c.result == cutils::kToolNone)
            continue;
        EXPECT_EQ(out.tool, c.tool) << c.text;
        EXPECT_DOUBLE_EQ(out.diameter, c.diameter) << c.text;
        EXPECT_DOUBLE_EQ(out.feed, c.feed) << c.text;
        EXPECT_EQ(out.position, c.position) << c.text;
    }
}

TEST(DrillToolComment, TakesAPositiveDiameterAfterTheEqualsSign) {
    struct Case {
        const char* text;
        bool ok;
        int tool;
        double diameter;
    };
    const Case cases[] = {
        {";T3 Holesize =32.0 MILS", true, 3, 0.032},
        {";T3 Holesize =0.8 \r", true, 3, 0.8},
        {";Holesize =1.2 ", true, -1, 1.2},
        {";T3 Holesize= 32.0", false, 0, 0},    // the empty word after "=" does not convert
        {";T3 Holesize=32.0", false, 0, 0},     // "Holesize32.0" does not convert
        {";T3 Holesize =-1 MILS", false, 0, 0}, // not positive
        {"; FORMAT={2:4/ absolute / inch }", false, 0, 0},
        {"; DRILL file {KiCad 6.0.11}", false, 0, 0},
    };
    for (const Case& c : cases) {
        int tool = 0;
        double diameter = 0;
        EXPECT_EQ(cutils::parse_drill_tool_comment(c.text, tool, diameter), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(tool, c.tool) << c.text;
        EXPECT_DOUBLE_EQ(diameter, c.diameter) << c.text;
    }
}

TEST(DrillGCode, ClassifiesByTheCodeAndPassesOnTheRest) {
    struct Case {
        const char* statement;
        int cls;
        const char* rest;
    };
    const Case cases[] = {
        {"G00X1Y2", 2, "X1Y2"}, {"G01X1", 3, "X1"}, {"G1X1", 3, "X1"}, {"G05", 7, ""},
        {"G81", 21, ""},        {"G90", 22, ""},    {"G91*", 23, ""},  {"G40", 24, ""},
        {"G85X1Y1", 0, "X1Y1"}, {"G9", 0, ""},      {"G0X", 0, "X"},
    };
    for (const Case& c : cases) {
        std::string rest;
        EXPECT_EQ(cutils::drill_g_code_class(c.statement, rest), c.cls) << c.statement;
        EXPECT_EQ(rest, c.rest) << c.statement;
    }
}

TEST(DrillReader, HeaderStatesUnitZeroOmissionAndTools) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("M48\nINCH,TZ\nT01C0.8\nT01C0.9\n%\nT01\nX100Y200\nM30\n"));
    const cutils::TDrillParam& p = d.drill.Param();
    EXPECT_TRUE(p.mo_given);
    EXPECT_TRUE(p.inch);
    EXPECT_TRUE(p.fs_given);
    EXPECT_EQ(p.zero_omission, cutils::kLeadingZerosOmitted);
    EXPECT_TRUE(p.ad_given);
    // A header definition appends without looking; the first entry serves the hits.
    ASSERT_GE(d.drill.Tools().size(), 1u);
    EXPECT_EQ(d.drill.Tools()[0].number, 1);
    EXPECT_DOUBLE_EQ(d.drill.Tools()[0].size1, 0.8);
    EXPECT_EQ(d.drill.Tools()[0].kind, cutils::apCircle);

    const TDrillData& hit = d.drill.Statements().at(d.drill.Statements().size() - 2);
    EXPECT_EQ(hit.tool, 1);
    EXPECT_EQ(hit.hit_kind, 2);
    EXPECT_STREQ(hit.x_text, "100");
    EXPECT_STREQ(hit.y_text, "200");
    EXPECT_EQ(hit.line, 7);
    EXPECT_EQ(d.drill.Statements().back().kind, TDrillData::kHeader); // M30
}

TEST(DrillReader, UnitsAfterAHeaderWordWithATAreKept) {
    // The T of FMAT starts the body; METRIC and INCH statements still set the unit there.
    for (const char* text :
         {"M48\nFMAT,2\nINCH,LZ\n%\n", "M48\nFMAT,2\nINCH\n%\n", "M48\nMETRIC,TZ\n%\n"}) {
        LoadedDrill d;
        ASSERT_TRUE(d.load(text)) << text;
        EXPECT_TRUE(d.drill.Param().mo_given) << text;
        EXPECT_EQ(d.drill.Param().inch, std::string(text).find("INCH") != std::string::npos);
    }
    LoadedDrill lz;
    ASSERT_TRUE(lz.load("M48\nFMAT,2\nINCH,LZ\n"));
    EXPECT_EQ(lz.drill.Param().zero_omission, cutils::kTrailingZerosOmitted);
}

TEST(DrillReader, AHeaderEndsAtItsEndOrAtTheFirstBodyStatement) {
    // "R,H" is a header word; without "%" the tool selection starts the body.
    LoadedDrill d;
    ASSERT_TRUE(d.load("M48\nINCH\nT4C0.05\nR,H\nG05\nT4\nX2.0872Y0.6494\nM30\n"));
    ASSERT_EQ(d.drill.Tools().size(), 1u);
    EXPECT_TRUE(d.drill.Param().inch);
    const cutils::TDrillData& hit = d.record(d.drill.Statements().size() - 2);
    EXPECT_EQ(hit.hit_kind, 2);
    EXPECT_EQ(hit.tool, 4);

    LoadedDrill no_end;
    ASSERT_TRUE(no_end.load("M48\nMETRIC,TZ\nT1C0.8\nX100Y200\n"));
    EXPECT_EQ(no_end.drill.Statements().back().hit_kind, 2);
}

TEST(DrillReader, BodyToolStatements) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT01C0.8\nT01C0.9\nT02X1Y2\nT03C0.5X1Y2\n"));
    ASSERT_EQ(d.drill.Tools().size(), 2u);
    EXPECT_DOUBLE_EQ(d.drill.Tools()[0].size1, 0.8); // the first definition stays
    EXPECT_EQ(d.drill.Tools()[1].number, 3);
    EXPECT_EQ(d.drill.CurrentTool(), 3);
    // T02X1Y2 selects tool 2 and records the hit; T03C0.5X1Y2 drops its coordinates.
    ASSERT_EQ(d.drill.Statements().size(), 1u);
    EXPECT_EQ(d.record(0).tool, 2);
    EXPECT_STREQ(d.record(0).x_text, "1");
}

TEST(DrillReader, CoordinateStatements) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT1\nX10Y20G85X30Y20\nX1Y1D03\nR3X10Y0\nY5\n"));
    ASSERT_EQ(d.drill.Statements().size(), 4u);
    const TDrillData& slot = d.record(0);
    EXPECT_TRUE(slot.has(TDrillData::kSlot));
    EXPECT_STREQ(slot.x2_text, "30");
    EXPECT_STREQ(slot.y2_text, "20");
    EXPECT_EQ(d.record(1).hit_kind, 2);
    EXPECT_EQ(d.record(2).repeat, 3);
    EXPECT_STREQ(d.record(3).x_text, ""); // absolute: an axis not given stays empty
    EXPECT_TRUE(d.drill.CoordinatesSeen());

    LoadedDrill incremental;
    ASSERT_TRUE(incremental.load("%\nG91\nX5\n"));
    EXPECT_FALSE(incremental.drill.Param().absolute);
    EXPECT_EQ(incremental.record(0).kind, cutils::kDrillG91);
    EXPECT_STREQ(incremental.record(1).y_text, "0");
}

TEST(DrillReader, CommentsDefineToolsUntilAToolDefinition) {
    LoadedDrill d;
    ASSERT_TRUE(d.load(";T3 Holesize =32.0 MILS\n;Holesize =1.5 \n;T3 Holesize= 32.0\n"
                       "T4C1.0\n;T5 Holesize =2.0 \n"));
    ASSERT_EQ(d.drill.Tools().size(), 3u);
    EXPECT_EQ(d.drill.Tools()[0].number, 3);
    EXPECT_DOUBLE_EQ(d.drill.Tools()[0].size1, 0.032);
    EXPECT_EQ(d.drill.Tools()[1].number, 0); // the first automatic number
    EXPECT_DOUBLE_EQ(d.drill.Tools()[1].size1, 1.5);
    EXPECT_EQ(d.drill.Tools()[2].number, 4);
    // Comments that define no tool are kept as comment records.
    EXPECT_TRUE(d.record(0).has(TDrillData::kComment));
    EXPECT_EQ(d.record(0).kind, TDrillData::kHeader);
}

TEST(DrillReader, StatementsEndAtCommentsAndAtTheEndOfTheFile) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT1\nX1Y1;first hole\r\nX2Y2"));
    ASSERT_EQ(d.drill.Statements().size(), 3u);
    EXPECT_STREQ(d.record(0).x_text, "1");
    EXPECT_STREQ(d.record(1).text, ";first hole");
    EXPECT_STREQ(d.record(2).x_text, "2");
    EXPECT_EQ(d.record(2).line, 4);
}

TEST(DrillReader, MovesAfterTheCannedCycleEndsMakeNoHoles) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nG90\nT01\nG81\nX1500Y2000\nG80\nX0Y0\nT00\nM02\n"));
    int hits = 0;
    for (const TDrillData& r : d.drill.Statements())
        hits += r.hit_kind == 2;
    EXPECT_EQ(hits, 1);
    EXPECT_NE(d.ignored.find("X0Y0"), std::string::npos) << d.ignored;
}

// The reasons the reader gives, as the English table and the reader's own texts word them.
constexpr const char* kUnreadable =
    "The statement holds a character or a code that drill data do not use.";
constexpr const char* kUnknownGCode = "The G code is not one that drill data use.";

TEST(DrillReader, ABadStatementStopsWithItsLineAndAddsNothing) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
        const char* statement;
    };
    const Case cases[] = {
        {"%\nT1\nX1Y1\n\nX1Y1D04\nX2Y2\n", 5, kUnreadable, "X1Y1D04"},
        {"%\nT1\nG85X1Y1\n", 3, kUnknownGCode, "G85X1Y1"},
        {"%\nX1Y1Z\n", 2, kUnreadable, "X1Y1Z"},
        {"%\nX1234567890123456789012\n", 2, kUnreadable, "X1234567890123456789012"},
        {"%\nG00X1Yq\n", 2, kUnreadable, "G00X1Yq"},
        {"%\nX1Y1\nR100001X1Y1\n", 3, kUnreadable, "R100001X1Y1"},
        {"%\nX1Y1A2\n", 2, kUnreadable, "X1Y1A2"}, // a radius belongs to G02 and G03 only
    };
    for (const Case& c : cases) {
        LoadedDrill d;
        EXPECT_FALSE(d.load(c.text)) << c.text;
        ASSERT_EQ(d.services.messages().size(), 1u) << c.text;
        const auto& box = d.services.messages().front();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, "Line " + std::to_string(c.line) +
                                " of the drill file cannot be read.\n" + c.reason + " (" +
                                c.statement + ")\n")
            << c.text;
        EXPECT_TRUE(d.drill.Statements().empty()) << c.text;
        EXPECT_TRUE(d.drill.Tools().empty()) << c.text;
        EXPECT_EQ(d.drill.CurrentTool(), -1) << c.text;
    }
}

// The failure reads in one language: the message table's entries of the user's language.
TEST(DrillReader, TheFailureTextComesFromTheMessageTableOfTheLanguage) {
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"mw_messages_e.def", "Line 2 of the drill file cannot be read.\n"
                              "The statement holds a character or a code that drill data do "
                              "not use. (X1Y1Z)\n"},
        {"mw_messages_j.def", "ドリルファイルの 2 行目を読み込めません。\n"
                              "ドリルデータでは使わない文字またはコードがあります。 (X1Y1Z)\n"},
    };
    for (const Case& c : cases) {
        mware::TPublicMessages table;
        ASSERT_TRUE(
            table.LoadDefinitionFile(QX_TEST_DATA_DIR "/../../data/" + std::string(c.file)));
        mware::publish_messages(&table);
        LoadedDrill d;
        EXPECT_FALSE(d.load("%\nX1Y1Z\n"));
        mware::publish_messages(nullptr);
        EXPECT_EQ(d.message(), c.text) << c.file;
    }
}

TEST(DrillReader, EmptyAndMissingFilesAreReported) {
    LoadedDrill empty;
    EXPECT_FALSE(empty.load(""));
    EXPECT_EQ(empty.message(), "ファイルが空です");

    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    cutils::TNCDrill drill;
    std::string ignored;
    EXPECT_FALSE(drill.LoadFromFile("/nonexistent/board.drl", ignored));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("/nonexistent/board.drl"), std::string::npos);
}

TEST(DrillReader, ProgressReachesHalfAndACancelLeavesTheDataSetAsItWas) {
    testing_support::TempDir folder;
    const std::string path = folder.file("big.drl");
    std::string text = "%\nT1\n";
    for (int i = 0; i < 2000; ++i)
        text += "X" + std::to_string(i) + "Y" + std::to_string(i) + "\n";
    std::ofstream(path, std::ios::binary) << text;

    cutils::TNCDrill drill;
    std::string ignored;
    std::vector<int> reported;
    ASSERT_TRUE(drill.LoadFromFile(
        path, ignored, [&](std::string&, int percent, bool&) { reported.push_back(percent); }));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 50);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

    cutils::TNCDrill cancelled;
    EXPECT_FALSE(cancelled.LoadFromFile(
        path, ignored, [&](std::string&, int percent, bool& stop) { stop = percent >= 20; }));
    EXPECT_TRUE(cancelled.Statements().empty());
}

// Every prefix of a real file and random bytes: the reader answers and never crashes.
TEST(DrillReader, TruncatedAndGarbageFilesNeverCrash) {
    const std::string corpus_file = std::string(QX_CORPUS_DIR) +
                                    "/kicad/pic_programmer/drill_mm_decimal/pic_programmer-PTH.drl";
    std::string real;
    if (!platform::read_file(corpus_file, real))
        real = "M48\nMETRIC,TZ\nT1C0.8\n%\nG90\nT1\nX10Y20G85X30Y20\nR3X1Y1\nM30\n";
    std::mt19937 random(7);
    std::vector<std::string> inputs;
    for (std::size_t n = 0; n < real.size(); n += 1 + real.size() / 150)
        inputs.push_back(real.substr(0, n));
    for (int i = 0; i < 100; ++i) {
        std::string garbage(1 + random() % 300, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random() % 256);
        inputs.push_back(garbage);
        std::string mutated = real;
        for (int k = 0; k < 10; ++k)
            mutated[random() % mutated.size()] = "XYTRGMCD;%*.-0\n\r"[random() % 17];
        inputs.push_back(mutated);
    }
    int loaded = 0;
    testing_support::TempDir folder;
    for (const std::string& input : inputs) {
        LoadedDrill d;
        if (!d.load(input, folder.file("damaged.drl")))
            continue;
        ++loaded;
        try {
            d.drill.ConvertCoordinates();
        } catch (const EConvertError&) {
            continue;
        }
        std::vector<cutils::TGeometricDatasComposite> layers;
        std::vector<cutils::TAperture> tools;
        d.drill.MakeDrillLayer(1.0, layers, false, false, tools);
        double x0, y0, x1, y1;
        d.drill.GetHitExtents(x0, y0, x1, y1);
    }
    EXPECT_GT(loaded, 0);
}

} // namespace
