// The RS-274X reader: tokenising, block records, parameters and its messages.

#include "gerber_test_support.h"

#include "Utils/gerber274x.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using cutils::TGerber274x;
using cutils::TGerberData;

class GerberReader : public ::testing::Test {
protected:
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope{services};
    TGerber274x set;

    bool read(const std::string& text) { return set.LoadFromBytes(text, "/boards/top.gbr"); }
    const std::vector<TGerberData>& blocks() const { return set.Layers().back().blocks; }
    std::string last_message() const {
        return services.messages().empty() ? std::string() : services.messages().back().text;
    }
};

TEST_F(GerberReader, EmptyFileIsRefusedBeforeParsing) {
    EXPECT_FALSE(read(""));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "ファイルが空です");
    EXPECT_TRUE(set.Layers().empty());
}

// Old systems pad a file to the end of its disk sector with NUL bytes: the padding ends the
// data; a NUL inside it, or a file of nothing but NULs, is no Gerber text.
TEST_F(GerberReader, NulPaddingAtTheEndEndsTheData) {
    const std::string data = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X10000Y0D03*M02*\n";
    ASSERT_TRUE(read(data + std::string(300, '\0')));
    EXPECT_TRUE(services.messages().empty()) << last_message();
    ASSERT_FALSE(blocks().empty());
    EXPECT_EQ(set.Apertures().size(), 1u);

    TGerber274x inside, only_nul;
    EXPECT_FALSE(
        inside.LoadFromBytes(data.substr(0, 20) + std::string(1, '\0') + data.substr(20), "a.gbr"));
    EXPECT_NE(last_message().find("not Gerber text"), std::string::npos) << last_message();
    EXPECT_FALSE(only_nul.LoadFromBytes(std::string(16, '\0'), "b.gbr"));
    EXPECT_NE(last_message().find("not Gerber text"), std::string::npos) << last_message();
}

// The padding is cut off where the data lies, not from a copy: every ending reads, records and
// line numbers, as it does without the NULs, whatever their count; the progress still runs to
// its end.
TEST_F(GerberReader, NulPaddedDataReadsAsTheDataAlone) {
    const std::string head = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X10000Y0D03*\n";
    const struct Case {
        const char* ending;
        bool complete;
    } cases[] = {
        {"M02*\n", true},       // the usual end
        {"X20000Y0D01*", true}, // no line break and no program end
        {"M02", true},          // an old program end without its "*"
        {"X300", false},        // cut in the middle of a block
    };
    const auto record_texts = [](const TGerber274x& s) {
        std::vector<std::string> out;
        for (const TGerberData& r : s.Layers().back().blocks)
            out.push_back(r.text.str() + "|" + r.x_text.str() + "|" + r.y_text.str() + "|" +
                          std::to_string(r.kind) + "|" + std::to_string(r.line));
        return out;
    };
    for (const Case& c : cases) {
        const std::string data = head + c.ending;
        TGerber274x plain;
        EXPECT_EQ(plain.LoadFromBytes(data, "a.gbr"), c.complete) << c.ending;
        const std::string plain_message = last_message();
        for (std::size_t nul : {1, 15, 16, 4096}) {
            TGerber274x padded;
            static int percent;
            percent = 0;
            EXPECT_EQ(padded.LoadFromBytes(data + std::string(nul, '\0'), "a.gbr",
                                           [](const std::string&, int p, bool&) { percent = p; }),
                      c.complete)
                << c.ending << " + " << nul;
            EXPECT_EQ(record_texts(padded), record_texts(plain)) << c.ending << " + " << nul;
            EXPECT_EQ(last_message(), plain_message) << c.ending << " + " << nul;
            if (c.complete) {
                EXPECT_EQ(percent, 100) << c.ending << " + " << nul;
            }
        }
    }
}

TEST_F(GerberReader, CoordinateFormatsDecodeAsTheStatementSays) {
    struct Case {
        const char* format;
        const char* value;
        double expected;
    } cases[] = {
        {"%FSLAX24Y24*%", "X12500", 1.25}, {"%FSTAX24Y24*%", "X125", 12.5},
        {"%FSLAX24Y24*%", "X1.25", 1.25},  {"%FSTAX24Y24*%", "X1.25", 1.25},
        {"%FSLAX43Y43*%", "X-0500", -0.5}, {"%FSLAX46Y46*%", "X123456789012", 123456.789012},
    };
    for (const Case& c : cases) {
        TGerber274x s;
        ASSERT_TRUE(s.LoadFromBytes(std::string(c.format) + "%MOMM*%D10*" + c.value + "Y0D03*M02*",
                                    "a.gbr"));
        s.ConvertGData();
        const TGerberData* found = nullptr;
        for (const TGerberData& b : s.Layers()[0].blocks)
            if (b.has_coordinates())
                found = &b;
        ASSERT_NE(found, nullptr) << c.format << c.value;
        EXPECT_DOUBLE_EQ(found->x, c.expected) << c.format << c.value;
    }
}

// The block cutting looks at sixteen bytes at once: blocks read the same wherever their
// characters and the characters that end them fall against those blocks of bytes, short or
// longer than sixteen, run together or one to a line.
TEST_F(GerberReader, BlocksReadTheSameWhereverTheyStandInTheFile) {
    const std::vector<std::string> words = {"X1Y2D02", "X123456789Y-98765D01", "X5D01",
                                            "Y123456789012345678D01", "D03", "X7Y8D03"};
    const auto records_of = [this](const std::string& text) {
        std::vector<std::string> out;
        EXPECT_TRUE(read(text)) << text;
        for (const TGerberData& r : blocks())
            out.push_back(r.x_text.str() + "|" + r.y_text.str() + "|" +
                          std::to_string(r.operation) + "|" + std::to_string(r.kind));
        return out;
    };
    const std::string head = "%FSLAX46Y46*%%MOMM*%%ADD10C,0.1*%D10*";
    std::string one_a_line = head + "\n";
    for (const std::string& w : words)
        one_a_line += w + "*\n";
    const std::vector<std::string> expected = records_of(one_a_line + "M02*\n");
    // The parameters' records, then one for each block and the M02.
    ASSERT_GE(expected.size(), words.size() + 1);
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [](const std::string& r) { return r.rfind("123456789|-98765|", 0) == 0; }),
              1);
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [](const std::string& r) { return r.rfind("|123456789012345678|", 0) == 0; }),
              1);
    for (std::size_t padding = 0; padding <= 17; ++padding) {
        std::string text = head + std::string(padding, ' ');
        for (const std::string& w : words)
            text += w + "*";
        EXPECT_EQ(records_of(text + "M02*"), expected) << "padding " << padding;
    }
}

// The records get their room at once, from the count of the "*" that end the blocks: the count
// is exact however the marks lie in the file (every place of the sixteen bytes counted
// together, past the 255 rounds after which the counts are summed, and in the bytes after the
// last whole sixteen), and no record moves to a larger room while the file is read. (Layers of
// these sizes stay below the large-page rounding, so the room is the count and the spare 16.)
TEST_F(GerberReader, RecordsAreReservedForEveryBlockAtOnce) {
    const std::string head = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*G04 a * in a comment*";
    for (const std::size_t draws : {std::size_t(0), std::size_t(1), std::size_t(300),
                                    std::size_t(520), std::size_t(2900)}) {
        for (std::size_t padding = 0; padding <= 17; padding += 3) {
            std::string text = head + std::string(padding, '\n');
            for (std::size_t k = 0; k < draws; ++k)
                text += "X" + std::to_string(k % 97) + "Y" + std::to_string(k % 13) + "D01*";
            text += "M02*";
            text += std::string(padding % 5, ' ');
            ASSERT_TRUE(read(text)) << draws << " draws, padding " << padding;
            const std::size_t marks =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '*'));
            EXPECT_LE(blocks().size(), marks) << draws << " draws, padding " << padding;
            EXPECT_EQ(blocks().capacity(), marks + 16) << draws << " draws, padding " << padding;
            set = TGerber274x();
        }
    }
}

TEST_F(GerberReader, LinesAreCountedForUnixAndWindowsLineEnds) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        TGerber274x s;
        const std::string text = std::string("%FSLAX24Y24*%") + eol + "G01*" + eol + "G04 c*" +
                                 eol + "X100Y100D02*" + eol + "G99*" + eol;
        EXPECT_FALSE(s.LoadFromBytes(text, "a.gbr"));
        EXPECT_NE(last_message().find("Line number : 5\n"), std::string::npos) << last_message();
        EXPECT_NE(last_message().find("found illegal G code() data at 5"), std::string::npos)
            << last_message();
    }
}

// A mode code and the next word in one block, as older writers write them: the word is read
// as a block of its own, so the circle of "G75G03I150J0X3550Y1701D01" is drawn.
TEST_F(GerberReader, AWordAfterAModeCodeIsABlockOfItsOwn) {
    ASSERT_TRUE(read("%FSLAX23Y23*%%MOIN*%%ADD10C,0.01*%G54D10*X3550Y1700D02*"
                     "G75G03I150J0X3550Y1701D01*G01*G90X100Y100D02*G70D01*M02*"));
    std::vector<std::pair<int, int>> records; // kind, operation of the records with coordinates
    std::vector<int> modes;
    for (const TGerberData& b : blocks()) {
        if (b.has_coordinates())
            records.emplace_back(b.kind, b.operation);
        else if (b.kind == cutils::gkG75 || b.kind == cutils::gkG90 || b.kind == cutils::gkG70)
            modes.push_back(b.kind);
    }
    EXPECT_EQ(modes, (std::vector<int>{cutils::gkG75, cutils::gkG90, cutils::gkG70}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1],
              std::make_pair(static_cast<int>(cutils::gkG03), static_cast<int>(cutils::goDraw)));
    EXPECT_EQ(records[2].second, cutils::goMove);
    const auto arc = std::find_if(blocks().begin(), blocks().end(),
                                  [](const TGerberData& b) { return b.kind == cutils::gkG03; });
    ASSERT_NE(arc, blocks().end());
    EXPECT_EQ(arc->i_text, "150");
    EXPECT_EQ(arc->y_text, "1701");
}

TEST_F(GerberReader, ArcModeFollowsTheLastLetterOfTheBlock) {
    ASSERT_TRUE(read("%FSLAX24Y24*%G02*X100Y200I0J50D01*X300Y200D01*G03*I0J50X100Y200D01*M02*"));
    std::vector<int> kinds;
    for (const TGerberData& b : blocks())
        if (b.has_coordinates())
            kinds.push_back(b.kind);
    // G02 and its coordinates share one record; X300Y200 without I or J is a line; a block
    // whose last letter is Y leaves arc mode.
    EXPECT_EQ(kinds, (std::vector<int>{cutils::gkG02, cutils::gkG01, cutils::gkG01}));
}

TEST_F(GerberReader, ShortGCodeBlockKeepsItsCoordinate) {
    ASSERT_TRUE(read("%FSLAX24Y24*%G1X1*M02*"));
    ASSERT_GE(blocks().size(), 2u);
    EXPECT_EQ(blocks()[1].kind, cutils::gkG01);
    EXPECT_EQ(blocks()[1].x_text.str(), "1");
}

TEST_F(GerberReader, DataErrorsStopWithTheLineAndTheEarlierHeaderError) {
    EXPECT_FALSE(read("%FSLAX24Y24*%\n%XX12*%\nD10*\nX100Y200D10*\n"));
    const std::string m = last_message();
    EXPECT_NE(m.find("Line number : 4"), std::string::npos) << m;
    EXPECT_NE(m.find("Read erro at 4"), std::string::npos) << m;
    EXPECT_EQ(services.messages().back().caption, "Error");
    // The record read before the error stays.
    EXPECT_FALSE(set.Layers().empty());
}

TEST_F(GerberReader, RejectedParameterIsQuietUntilALaterError) {
    EXPECT_FALSE(read("%FSLAX24Y24*%\n%XX12*%\nG0X100*\n"));
    EXPECT_NE(last_message().find("found illegal G code("), std::string::npos) << last_message();
    TGerber274x quiet;
    EXPECT_TRUE(quiet.LoadFromBytes("%FSLAX24Y24*%\n%XX12*%\nD10*\nX1Y1D03*\nM02*\n", "q.gbr"));
    EXPECT_EQ(services.messages().size(), 1u);
}

TEST_F(GerberReader, ForbiddenCharactersInDataAreErrors) {
    EXPECT_FALSE(read("%FSLAX24Y24*%\nX100;Y100D01*\n"));
    EXPECT_NE(last_message().find("Line number : 2"), std::string::npos);
    // Inside parameters they are plain characters.
    TGerber274x s;
    EXPECT_TRUE(s.LoadFromBytes("%FSLAX24Y24*%%TF.Part,a;b:c[*%M02*", "s.gbr"));
}

TEST_F(GerberReader, BlockOfMoreThan8191CharactersIsRefused) {
    EXPECT_TRUE(read("%FSLAX24Y24*%D10*X" + std::string(8190, '1').substr(0, 19) + "D03*"));
    TGerber274x s;
    EXPECT_FALSE(s.LoadFromBytes("%FSLAX24Y24*%%IN" + std::string(8192, 'A') + "*%", "s.gbr"));
    EXPECT_NE(last_message().find("There is error data\nLine number : 1\n ("), std::string::npos);
    TGerber274x fits;
    EXPECT_TRUE(fits.LoadFromBytes("%FSLAX24Y24*%%IN" + std::string(8189, 'A') + "*%", "s.gbr"));
}

TEST_F(GerberReader, ValueOfMoreThanTwentyCharactersIsAnError) {
    EXPECT_FALSE(read("%FSLAX24Y24*%D10*X" + std::string(21, '1') + "Y0D03*"));
    EXPECT_NE(last_message().find("Ellegal charcter or D code"), std::string::npos);
    EXPECT_TRUE(set.LoadFromBytes("%FSLAX24Y24*%D10*X" + std::string(20, '1') + "Y0D03*", "b"));
}

// Each letter's value is the run of value characters after it, a later same letter's run
// replacing it; the block says it has a decimal point when any value keeps one.
TEST_F(GerberReader, CoordinateValuesAreTheRunsAfterTheirLetters) {
    const struct Case {
        const char* block;
        const char* x;
        const char* y;
        const char* i;
        const char* j;
        bool point;
    } cases[] = {
        {"X1.5Y-2D01", "1.5", "-2", "", "", true},
        {"X15Y2D01", "15", "2", "", "", false},
        {"XY1D02", "", "1", "", "", false},
        {"X100Y200I-3J.5D01", "100", "200", "-3", ".5", true},
        {"Y+2.5E2X1", "1", "+2.5E2", "", "", true},
        {"X1X22D02", "22", "", "", "", false},
        {"X12345678901234567890Y0D03", "12345678901234567890", "0", "", "", false},
    };
    for (const Case& c : cases) {
        TGerber274x s;
        const std::string text = std::string("%FSLAX24Y24*%D10*") + c.block + "*M02*";
        ASSERT_TRUE(s.LoadFromBytes(text, "v.gbr")) << c.block << ": " << last_message();
        const std::vector<TGerberData>& records = s.Layers().back().blocks;
        ASSERT_GE(records.size(), 2u) << c.block;
        const TGerberData& r = records[records.size() - 2];
        EXPECT_EQ(r.x_text.str(), c.x) << c.block;
        EXPECT_EQ(r.y_text.str(), c.y) << c.block;
        EXPECT_EQ(r.i_text.str(), c.i) << c.block;
        EXPECT_EQ(r.j_text.str(), c.j) << c.block;
        EXPECT_EQ((r.flags & cutils::gfDecimalPoint) != 0, c.point) << c.block;
        EXPECT_NE(r.flags & cutils::gfCoordinates, 0) << c.block;
    }
}

// The D value of a coordinate block names its operation in one or two characters; any other
// value is an error, and a block without one keeps the operation of the last draw or move.
TEST_F(GerberReader, CoordinateBlockOperationIsItsDValue) {
    const struct Case {
        const char* block;
        bool read;
        int operation;
        bool move_flag; // the block itself says move
    } cases[] = {
        {"X1Y1D01", true, cutils::goDraw, false},  {"X1Y1D1", true, cutils::goDraw, false},
        {"X1Y1D02", true, cutils::goMove, true},   {"X1Y1D2", true, cutils::goMove, true},
        {"X1Y1D03", true, cutils::goFlash, false}, {"X1Y1D3", true, cutils::goFlash, false},
        {"X1Y1D", true, cutils::goMove, false},    {"X1Y1", true, cutils::goMove, false},
        {"X1Y1D001", false, 0, false},             {"X1Y1D00", false, 0, false},
        {"X1Y1D0", false, 0, false},               {"X1Y1D04", false, 0, false},
        {"X1Y1D13", false, 0, false},              {"X1Y1D+1", false, 0, false},
        {"X1Y1D1.", false, 0, false},              {"X1Y1D11", false, 0, false},
    };
    for (const Case& c : cases) {
        TGerber274x s;
        // The block follows a move, whose state a block without a D value keeps.
        const std::string text = std::string("%FSLAX24Y24*%D10*X0Y0D02*") + c.block + "*M02*";
        EXPECT_EQ(s.LoadFromBytes(text, "d.gbr"), c.read) << c.block;
        if (!c.read) {
            EXPECT_NE(last_message().find("Ellegal charcter or D code"), std::string::npos)
                << c.block << ": " << last_message();
            continue;
        }
        const std::vector<TGerberData>& records = s.Layers().back().blocks;
        ASSERT_GE(records.size(), 2u) << c.block;
        const TGerberData& r = records[records.size() - 2];
        EXPECT_EQ(r.operation, c.operation) << c.block;
        EXPECT_EQ((r.flags & cutils::gfMove) != 0, c.move_flag) << c.block;
    }
}

TEST_F(GerberReader, ApertureNumbersInCoordinateBlocksAreErrors) {
    EXPECT_FALSE(read("%FSLAX24Y24*%X100Y200D10*"));
    TGerber274x s;
    ASSERT_TRUE(s.LoadFromBytes("%FSLAX24Y24*%D10*D10G04*M02*", "s.gbr"));
    EXPECT_EQ(s.Layers()[0].blocks[1].aperture, 10);
    EXPECT_EQ(s.Layers()[0].blocks[2].aperture, -1);
}

TEST_F(GerberReader, ParametersFillTheFormatBlock) {
    ASSERT_TRUE(read("%ASAYBX*%%FSLAX25Y25*%%MOmm*%%IPNEG*%%IR90*%%OFA1.5B-2*%%MIA1B0*%"
                     "%SFA2B3*%%SRX2Y3I15J20*%%INname*%%KOtext*%%PFfilm*%%IJA1B2*%%IFother.gbr*%"
                     "%LNcopper*%%RO45*%M02*"));
    const cutils::TGerber274Param& p = set.Param();
    EXPECT_EQ(p.axis_a, 'Y');
    EXPECT_FALSE(p.inch);
    EXPECT_TRUE(p.mo_given);
    EXPECT_FALSE(p.positive);
    EXPECT_DOUBLE_EQ(p.image_rotation, 90.0);
    // A is the Y axis here.
    EXPECT_DOUBLE_EQ(p.offset_x, -2.0);
    EXPECT_DOUBLE_EQ(p.offset_y, 1.5);
    EXPECT_FALSE(p.mirror_x);
    EXPECT_TRUE(p.mirror_y);
    EXPECT_DOUBLE_EQ(p.scale_x, 3.0);
    EXPECT_DOUBLE_EQ(p.scale_y, 2.0);
    EXPECT_DOUBLE_EQ(p.sr_x, 2.0);
    EXPECT_DOUBLE_EQ(p.sr_j, 20.0);
    EXPECT_EQ(p.image_name, "name");
    EXPECT_EQ(p.knockout, "text");
    EXPECT_EQ(p.plotter_film, "film");
    EXPECT_EQ(p.ij_a, "1");
    ASSERT_EQ(p.include_files.size(), 1u);
    EXPECT_EQ(p.reserved_text, "copper");
    // The record is named at the end of the file, whatever LN said.
    EXPECT_EQ(set.Layers()[0].name, "gerber_layer1");
    // The user is told once which image parameters the figures do not follow.
    EXPECT_EQ(set.UnappliedParameters().size(), 6u);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].caption, "Info");
    for (const char* code : {"AS", "IJ", "IP", "IR", "KO", "IF"})
        EXPECT_NE(services.messages()[0].text.find(std::string("\n") + code + " ("),
                  std::string::npos)
            << code;
}

TEST_F(GerberReader, StepValuesWithAPointAreRejected) {
    ASSERT_TRUE(read("%SRX2Y3I1.5J2.0*%M02*"));
    EXPECT_FALSE(set.Param().sr_given);
}

TEST_F(GerberReader, X2AttributesAreAcceptedQuietly) {
    ASSERT_FALSE(read("%TF.GenerationSoftware,KiCad*%%FSLAX46Y46*%%MOMM*%"
                      "%TA.AperFunction,ComponentPad*%%ADD10C,1.0*%%TD*%D10*"
                      "%TO.P,R1,1*%X0Y0D03*%TD*%G99*"));
    // The only error text is that of the bad G code: no attribute was rejected before it.
    EXPECT_EQ(last_message().find("illegal header"), std::string::npos) << last_message();
}

TEST_F(GerberReader, FirstDefinitionOfADNumberStays) {
    ASSERT_TRUE(read("%FSLAX24Y24*%%ADD10C,0.5*%%ADD10R,1X1*%M02*"));
    ASSERT_EQ(set.Apertures().size(), 1u);
    EXPECT_EQ(set.Apertures()[0].kind, cutils::apCircle);
    EXPECT_TRUE(set.Param().ad_given);
}

TEST_F(GerberReader, UndefinedAperturesAreCompletedWithSmallCircles) {
    ASSERT_TRUE(read("%FSLAX24Y24*%%ADD10C,0.5*%D10*X0Y0D03*D11*X1Y1D03*D2000*X2Y2D03*M02*"));
    std::vector<cutils::TAperture> table;
    EXPECT_TRUE(set.CompleteApertures(1.0, table));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].number, 11);
    EXPECT_DOUBLE_EQ(table[1].size1, 0.0001);
    EXPECT_EQ(table[2].number, 2000);
    EXPECT_EQ(set.ApertureIndex(2000), 2);
}

TEST_F(GerberReader, TwoReadsGiveTwoLayerRecords) {
    ASSERT_TRUE(read("%FSLAX24Y24*%D10*X0Y0D03*M02*"));
    ASSERT_TRUE(read("%FSLAX24Y24*%D10*X0Y0D03*M02*"));
    ASSERT_EQ(set.Layers().size(), 2u);
    EXPECT_EQ(set.Layers()[0].name, "gerber_layer1");
    EXPECT_EQ(set.Layers()[1].name, "gerber_layer2");
}

TEST_F(GerberReader, PolarityParametersAreRecordedInOrder) {
    ASSERT_TRUE(read("%FSLAX24Y24*%%LPC*%%LPD*%M02*"));
    std::vector<std::string> texts;
    for (const TGerberData& b : blocks())
        if (b.kind == cutils::gkParameter)
            texts.push_back(b.text.str());
    EXPECT_EQ(texts, (std::vector<std::string>{"FSLAX24Y24", "LPC", "LPD"}));
}

TEST_F(GerberReader, MacroLinesAreKeptUnparsedUntilUsed) {
    ASSERT_TRUE(read("%AMBOX*0 comment*21,1,$1,$2,0,0,0*%%ADD10BOX,1X2*%M02*"));
    ASSERT_EQ(set.Macros().size(), 1u);
    EXPECT_EQ(set.Macros()[0].name, "BOX");
    EXPECT_EQ(set.Macros()[0].lines, (std::vector<std::string>{"21,1,$1,$2,0,0,0"}));
    ASSERT_EQ(set.Apertures().size(), 1u);
    EXPECT_EQ(set.Apertures()[0].polygons.size(), 1u);
}

TEST_F(GerberReader, BadInputNeverCrashesAndKeepsEarlierLayers) {
    ASSERT_TRUE(read("%FSLAX24Y24*%%ADD10C,1*%D10*X0Y0D03*M02*"));
    const std::size_t first = set.Layers()[0].blocks.size();
    std::string garbage;
    for (int k = 0; k < 4096; ++k)
        garbage.push_back(static_cast<char>((k * 7919 + 13) % 255));
    struct Case {
        std::string text;
        bool refused; // a message naming the line, result false
    } cases[] = {
        {garbage, false},
        {"%FSLAX24Y24*%%ADD10C,1*%D10*X0Y0D0", false},          // truncated: no block completes
        {"%FSLAX24Y24*%\n%AMM*1,1,1/0,0,0*%\n%ADD11M*%", true}, // division by zero
        {"%FSLAX24Y24*%\n%AMM*1,1," + std::string(200, '(') + "1" + std::string(200, ')') +
             ",0,0*%\n%ADD11M*%",
         true},                                                        // nesting too deep
        {"%FSLAX24Y24*%\nD10*\nX12345678901234567890123Y0D03*", true}, // too many digits
        {"%FSLAX24Y24*%\nX0Y0D02*\nD99999*\nX0Y0D03*", true},          // unreadable aperture number
    };
    for (const Case& c : cases) {
        const std::size_t shown = services.messages().size();
        const bool ok = set.LoadFromBytes(c.text, "bad.gbr");
        if (c.refused) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(services.messages().size(), shown + 1);
            EXPECT_NE(last_message().find("Line number : 3"), std::string::npos) << last_message();
        }
        ASSERT_GE(set.Layers().size(), 1u);
        EXPECT_EQ(set.Layers()[0].blocks.size(), first);
        try {
            gerber_test::convert(set);
        } catch (const std::runtime_error&) {
            // a value that is no number: the conversion names its line
        }
    }
}

} // namespace

namespace {

int g_progress_calls = 0;
int g_cancel_at = 1000;
void count_progress(const std::string& text, int percent, bool& cancel) {
    EXPECT_TRUE(text.empty());
    ++g_progress_calls;
    cancel = percent >= g_cancel_at;
}

std::string many_flashes(int count, int step) {
    std::string text = "%FSLAX24Y24*%%ADD10C,1*%D10*";
    for (int k = 0; k < count; ++k)
        text += "X" + std::to_string(1000 + k * step) + "Y500D03*\n";
    return text + "M02*";
}

TEST_F(GerberReader, ProgressReachesOneHundredAndCancelStops) {
    g_progress_calls = 0;
    g_cancel_at = 1000;
    ASSERT_TRUE(set.LoadFromBytes(many_flashes(500, 10), "p.gbr", count_progress));
    EXPECT_GT(g_progress_calls, 10);
    EXPECT_LE(g_progress_calls, 101);
    g_cancel_at = 50;
    EXPECT_FALSE(set.LoadFromBytes(many_flashes(500, 10), "p.gbr", count_progress));
}

TEST_F(GerberReader, SmallStepRatioTellsMillimetresFromInch) {
    // Steps of 12: the last two digits read backwards are 21, below 50.
    ASSERT_TRUE(read(many_flashes(25, 12)));
    EXPECT_DOUBLE_EQ(set.SmallStepRatio(50), 24.0 / 50.0);
    // Steps of 1000 end in 00 and never count; fewer than 20 blocks give 0.
    TGerber274x inch, short_file;
    ASSERT_TRUE(inch.LoadFromBytes(many_flashes(25, 1000), "i.gbr"));
    EXPECT_DOUBLE_EQ(inch.SmallStepRatio(50), 0.0);
    ASSERT_TRUE(short_file.LoadFromBytes(many_flashes(19, 12), "s.gbr"));
    EXPECT_DOUBLE_EQ(short_file.SmallStepRatio(50), 0.0);
}

} // namespace

namespace {

// Aperture definitions are bounded per file: a few bytes each must not add up to minutes of
// work and gigabytes of outlines. The definition that passes the bound stops the read with
// its line; a file just under it reads whole.
TEST_F(GerberReader, ApertureDefinitionsTooLargeTogetherAreRefusedWithTheirLine) {
    const auto polygons = [](int count) {
        std::string text = "%FSLAX24Y24*%\n";
        for (int d = 10; d < 10 + count; ++d)
            text += "%ADD" + std::to_string(d) + "P,1X1000*%\n";
        return text + "M02*\n";
    };
    EXPECT_TRUE(read(polygons(1000)));
    EXPECT_EQ(set.Apertures().size(), 1000u);
    TGerber274x over;
    EXPECT_FALSE(over.LoadFromBytes(polygons(1001), "over.gbr"));
    EXPECT_NE(last_message().find("Line number : 1002\n"), std::string::npos) << last_message();
    EXPECT_NE(last_message().find("too large"), std::string::npos) << last_message();
}

// A D number defined again keeps its first aperture and costs no macro evaluation.
TEST_F(GerberReader, RepeatedDefinitionsOfOneDNumberAreNotEvaluatedAgain) {
    std::string text = "%FSLAX24Y24*%%AMBIG*";
    for (int k = 0; k < 200; ++k)
        text += "1,1,1,0,0*";
    text += "%";
    for (int k = 0; k < 20000; ++k)
        text += "%ADD10BIG*%";
    EXPECT_TRUE(read(text + "M02*"));
    ASSERT_EQ(set.Apertures().size(), 1u);
    EXPECT_EQ(set.Apertures()[0].polygons.size(), 200u);
}

} // namespace
