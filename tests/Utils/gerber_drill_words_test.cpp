// Reading the first lines of a file as Gerber or as NC drill data: the item rules with their
// marks, the two passes over lines and the pass over one text without line ends.

#include "Utils/gerber_drill_words.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using cutils::TDetectionLine;

class CollectedLog : public cutils::TDetectionLog {
public:
    void Write(const std::string& text) override { entries.push_back(text); }
    bool has(const std::string& text) const {
        return std::find(entries.begin(), entries.end(), text) != entries.end();
    }
    std::vector<std::string> entries;
};

// Lines of words as the content reader gives them: blanks separate words, and so do commas
// outside lines that start with "%".
std::vector<TDetectionLine> lines_of(const std::vector<std::string>& texts) {
    std::vector<TDetectionLine> lines;
    for (const std::string& text : texts) {
        std::string spaced = text;
        if (text.empty() || text[0] != '%')
            std::replace(spaced.begin(), spaced.end(), ',', ' ');
        std::istringstream in(spaced);
        TDetectionLine words;
        for (std::string word; in >> word;)
            words.push_back(word);
        lines.push_back(words);
    }
    return lines;
}

int examine(const std::vector<std::string>& texts, int* gerber = nullptr, int* drill = nullptr) {
    int g = -1, d = -1;
    const int result = cutils::ExamineGerberOrDrillLines(lines_of(texts), g, d);
    if (gerber)
        *gerber = g;
    if (drill)
        *drill = d;
    return result;
}

TEST(GerberWords, ItemsAreJudgedByTheirFirstCharacterAndTheMarks) {
    struct Case {
        const char* item;
        bool block, macro; // marks before
        bool recognised;
        bool block_after, macro_after;
    };
    const Case cases[] = {
        {"", false, false, false, false, false},
        {"\x1a", false, false, true, false, false},
        {"%FSLAX24Y24", false, false, true, true, false},
        {"%MOIN", false, false, true, true, false},
        {"%MOCM", false, false, false, false, false},
        {"%IPPOS", false, false, true, true, false},
        {"%IPNOT", false, false, false, false, false},
        {"%IR90", false, false, true, true, false},
        {"%IRx", false, false, false, false, false},
        {"%LPC", false, false, true, true, false},
        {"%LPX", false, false, false, false, false},
        {"%MIA0B1", false, false, true, true, false},
        {"%MIB1", false, false, true, true, false},
        {"%MIC0", false, false, false, false, false},
        {"%AMOC8", false, false, true, true, true},
        {"%TF.FileFunction,Copper,L1,Top", false, false, true, true, false},
        {"%XY12", false, false, false, false, false},
        {"%XY12", true, false, true, true, false},
        {"%", true, false, true, false, false},
        {"%XY12", false, true, true, false, false},
        {"D03", false, false, true, false, false},
        {"D2", false, false, true, false, false},
        {"D10", false, false, true, false, false},
        {"Dx", false, false, false, false, false},
        {"Dx", true, false, true, true, false},
        {"G", false, false, true, false, false},
        {"G01", false, false, true, false, false},
        {"G04 comment", false, false, true, true, false},
        {"G99", false, false, false, false, false},
        {"G99", true, false, true, true, false},
        {"X100Y-200D01", false, false, true, false, false},
        {"X1.5Y2I0.5J-0.5D1", false, false, true, false, false},
        {"X1Y2D10", false, false, false, false, false},
        {"X1Y2D10", true, false, true, true, false},
        {"X1Y2D10", false, true, true, false, true},
        {"X1Z2", false, false, false, false, false},
        {"M02", false, false, true, false, false},
        {"M30", false, false, false, false, false},
        {"1.5", false, false, true, false, false},
        {"Hello", false, false, false, false, false},
        {"Hello", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        bool block = c.block, macro = c.macro;
        const std::string verdict = cutils::AnalyzeGerberWord(c.item, block, macro);
        EXPECT_EQ(verdict, c.recognised ? std::string(c.item) : std::string()) << c.item;
        EXPECT_EQ(block, c.block_after) << c.item;
        EXPECT_EQ(macro, c.macro_after) << c.item;
    }
}

TEST(DrillWords, ItemsAreJudgedByTheirFirstCharacterAndTheMarks) {
    struct Case {
        const char* item;
        bool header, tool; // marks before
        bool recognised;
        bool header_after, tool_after;
    };
    const Case cases[] = {
        {"", false, false, false, false, false},
        {"M48", false, false, true, false, false},
        {"M30", false, true, true, false, false},
        {"M71", false, false, true, true, false},
        {"M72", false, false, true, true, false},
        {"M97", false, false, false, false, false},
        {"M97", true, false, true, true, false},
        {"; a comment", false, true, true, true, false},
        {"T01C0.0280", false, false, true, false, true},
        {"T1C0.8F200S65", false, false, true, false, true},
        {"T01C0.8.8", false, false, false, false, false},
        {"T01C0.8.8", true, false, true, true, true},
        {"G05", false, false, true, false, false},
        {"G81", false, true, true, false, false},
        {"G00X1Y2", false, false, true, false, false},
        {"G01Xq", false, false, false, false, false},
        {"G77", false, false, false, false, false},
        {"G77", true, false, true, true, false},
        {"X012345Y012345", false, true, true, false, false},
        {"X1.5Y-2.5", false, false, true, false, false},
        {"R5X1", false, false, true, false, false},
        {"X1Y2G85X3Y2", false, false, true, false, false},
        {"X1Y2M99", false, false, false, false, false},
        {"INCH", false, false, true, true, false},
        {"METRIC,TZ", false, false, true, true, false},
        {"FMAT", false, false, true, true, false},
        {"LZ", false, false, false, false, false},
        {"LZ", true, false, true, true, false},
        {"LZ", false, true, true, false, true},
        {"%", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        bool header = c.header, tool = c.tool;
        const std::string verdict = cutils::AnalyzeDrillWord(c.item, header, tool);
        EXPECT_EQ(verdict, c.recognised ? std::string(c.item) : std::string()) << c.item;
        EXPECT_EQ(header, c.header_after) << c.item;
        EXPECT_EQ(tool, c.tool_after) << c.item;
    }
}

TEST(DrillWords, DataWordsAcceptOnlyTheirCodesAndHeaderWordsTheirNames) {
    CollectedLog log;
    EXPECT_TRUE(cutils::AnalyzeDrillDataWord("M30", &log));
    EXPECT_TRUE(cutils::AnalyzeDrillDataWord("M48", &log));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(cutils::AnalyzeDrillDataWord("M71", &log));
    EXPECT_TRUE(log.has("Auto Determin Function\nin Drill data analize part\n"
                        "undefined drill item name = M71\n"));
    EXPECT_TRUE(cutils::AnalyzeDrillHeaderWord("M71"));
    EXPECT_TRUE(cutils::AnalyzeDrillHeaderWord("VER,1"));
    EXPECT_FALSE(cutils::AnalyzeDrillHeaderWord("VERSION,1", &log));
    EXPECT_TRUE(log.has("Auto Determin Function\nin Drill Header analize part\n"
                        "undefined drill Header = VERSION,1\n"));
    // A number before any tool letter names no field.
    EXPECT_FALSE(cutils::AnalyzeDrillTCodeWord("5T1", &log));
    EXPECT_TRUE(log.has("Auto Determin Function\nin Drill TCode analize part\n"
                        "undefined drill TCode = 5T1\n"));
}

TEST(GerberOrDrillLines, FilesOfEachKindPassTheirOwnPass) {
    // A parameter block on the first line opens everything to the next lone "%".
    EXPECT_EQ(examine({"%FSLAX24Y24*%", "anything at all", "X1Y1D02*"}), cutils::kReadsAsGerber);
    // A G04 comment opens it too.
    EXPECT_EQ(examine({"G04 made by hand, on a Sunday*", "%FSLAX24Y24*%", "X1Y2D10*"}),
              cutils::kReadsAsGerber);
    // RS-274-D data without parameters.
    EXPECT_EQ(examine({"G01*", "D10*", "X100Y200D02*", "X300Y200D01*", "M02*"}),
              cutils::kReadsAsGerber);

    int gerber = 0, drill = 0;
    EXPECT_EQ(examine({"M48", "; drill file", "INCH,LZ", "T01C0.0280", "%", "T01", "X012345Y012345",
                       "M30"},
                      &gerber, &drill),
              cutils::kReadsAsDrill);
    EXPECT_LT(gerber, 100);
    EXPECT_EQ(drill, 100);
    // The header commands of an M48 header are header text on every line to its end.
    EXPECT_EQ(examine({"M48", "T01C.864", "R,H", "/", "%", "T01", "X1Y1", "M30"}),
              cutils::kReadsAsDrill);
    EXPECT_EQ(examine({"T01C.864", "R,H", "/", "T01", "X1Y1", "M30"}),
              cutils::kNeitherGerberNorDrill);
    // A slot routed with G85.
    EXPECT_EQ(
        examine({"M48", "INCH", "T4C0.05", "G05", "T4", "X2.0872Y0.6494G85X2.1463Y0.6494", "M30"}),
        cutils::kReadsAsDrill);

    EXPECT_EQ(examine({"Dear reader,", "this is a letter.", "Regards"}, &gerber, &drill),
              cutils::kNeitherGerberNorDrill);
    EXPECT_EQ(gerber, 0);
    EXPECT_EQ(drill, 0);
}

TEST(GerberOrDrillLines, EmptyLinesCountAsRecognisedAndAsteriskWordsAsNothing) {
    int gerber = 0, drill = 0;
    // 2 of 4 items: the empty line and "D10" are recognised, "Hello" and "World" not.
    EXPECT_EQ(examine({"", "Hello World", "D10*", "***"}, &gerber, &drill),
              cutils::kNeitherGerberNorDrill);
    EXPECT_EQ(gerber, 50);
    EXPECT_EQ(drill, 25);
}

TEST(GerberOrDrillLines, TheLogHoldsEveryItemAndTheSummary) {
    CollectedLog log;
    int gerber = 0, drill = 0;
    cutils::ExamineGerberOrDrillLines(lines_of({"%FSLAX24Y24*%", "X1Y1D02*"}), gerber, drill, &log);
    const std::vector<std::string> expected = {
        " Gerber Examin -----------------------------------------",
        "  %FSLAX24Y24 -> %FSLAX24Y24",
        "  X1Y1D02 -> X1Y1D02 \u2191",
        "  ===================",
        " num of source words = 2 ::: num of analyzed words = 2",
    };
    EXPECT_EQ(log.entries, expected);
}

TEST(GerberOrDrillStream, TheLastItemIsUnfinishedAndOneMissTakesOnlyTheGerberVerdict) {
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("G01*X1Y1D02*X2Y2D01*M02*"),
              cutils::kReadsAsGerber);
    // The unfinished last item is never looked at.
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("G01*X1Y1D02*garbage"), cutils::kReadsAsGerber);
    // A text cut right after a coordinate letter loses that letter and the one before it.
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("G01*X1Y1D02*Hello*X"), cutils::kReadsAsGerber);
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("G01*X1Y1D02*Hello*A"),
              cutils::kNeitherGerberNorDrill);
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("G01*"), cutils::kNeitherGerberNorDrill);
    // Attributes outside a block are Gerber parameters too.
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("%TF.Part,Single*%%FSLAX46Y46*%G01*X1Y1D02*"),
              cutils::kReadsAsGerber);
    // One unrecognised item still reads as drill data, two do not.
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("T01*X1Y1*Hello*X2Y2*M30*"),
              cutils::kReadsAsDrill);
    EXPECT_EQ(cutils::ExamineGerberOrDrillStream("T01*X1Y1*Hello*World*X2Y2*M30*"),
              cutils::kNeitherGerberNorDrill);
}

} // namespace
