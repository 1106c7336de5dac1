// The content reader of the file kind detection and the order of its examinations: line and
// word splitting, the limits of what is read, and the DXF, text and binary decisions.

#include "Utils/file_content_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using cutils::TDetectionLine;

// Reads from memory, so that a case can hold exact line ends and unprintable bytes.
cutils::TDetectionContent read(const std::string& bytes) {
    std::istringstream in(bytes);
    return cutils::ReadDetectionContent(in);
}

// Content without lines is settled here as empty, so ExamineContent is called with at least one
// line.
cutils::TFileKind kind_of(const std::string& bytes) {
    const cutils::TDetectionContent content = read(bytes);
    if (content.lines.empty())
        return cutils::kFileKindEmpty;
    return cutils::ExamineContent(content.lines, content.joined);
}

// DXF lines, each ended by CR LF.
std::string dxf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Every case is shorter than the reading limits, so the bytes read must equal the whole input.
TEST(DetectionContent, LinesAndWordsAreCutAsTheFileEndsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<TDetectionLine> lines;
    };
    // A CR ends a line even when nothing precedes it, whereas a bare LF with nothing before it
    // adds no line. That is why "a\r\r\nb" keeps an empty line in the middle and "a\n\nb" does
    // not. Blanks and commas ended by LF give one line without words, but give no line at all if
    // the file stops there. A line starting with % keeps its commas, so a Gerber parameter stays
    // one word.
    const Case cases[] = {
        {"CR LF", "a b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"CR alone", "a\rb\r", {{"a"}, {"b"}}},
        {"LF alone", "a\nb", {{"a"}, {"b"}}},
        {"empty CR line kept", "a\r\r\nb\r\n", {{"a"}, {}, {"b"}}},
        {"empty LF line dropped", "a\n\nb\n", {{"a"}, {"b"}}},
        {"mixed ends", "a\r\nb\r\nc\nd\n", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"commas split", "INCH,LZ\r\n", {{"INCH", "LZ"}}},
        {"commas kept after %", "%ADD10C,0.5*%\r\n", {{"%ADD10C,0.5*%"}}},
        {"tabs are word characters", "a\tb c\r\n", {{"a\tb", "c"}}},
        {"no line end", "G01*X1Y1D02*", {{"G01*X1Y1D02*"}}},
        {"blank line ended by LF", " , \n", {{}}},
        {"blanks and commas only", " , , ", {}},
        {"LF only", "\n\n\n", {}},
    };
    for (const Case& c : cases) {
        const cutils::TDetectionContent content = read(c.bytes);
        EXPECT_EQ(content.lines, c.lines) << c.name;
        EXPECT_EQ(content.read, c.bytes) << c.name;
        // The joined text loses only CR and LF; blanks and commas stay in it even where they split
        // words.
        std::string joined = c.bytes;
        joined.erase(std::remove_if(joined.begin(), joined.end(),
                                    [](char ch) { return ch == '\r' || ch == '\n'; }),
                     joined.end());
        EXPECT_EQ(content.joined, joined) << c.name;
    }
}

TEST(DetectionContent, ReadingStopsAfterElevenLinesOrAThousandWordCharacters) {
    std::string many;
    for (int i = 0; i < 20; ++i)
        many += "line" + std::to_string(i) + "\r\n";
    // Lines count from line0, so the eleventh and last is line10.
    const cutils::TDetectionContent content = read(many);
    ASSERT_EQ(content.lines.size(), 11u);
    EXPECT_EQ(content.lines.back(), TDetectionLine{"line10"});
    // The 11th line's CR is the last byte read.
    EXPECT_EQ(content.read, many.substr(0, many.find("line11") - 1));

    // The limit acts only once it is passed: the 1001st character is still stored and then ends
    // the reading. The cut word counts as a line, and "next" is never reached.
    const std::string long_line = std::string(1500, 'x') + "\r\nnext\r\n";
    const cutils::TDetectionContent cut = read(long_line);
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.lines[0][0].size(), 1001u);
    EXPECT_EQ(cut.read.size(), 1001u);
}

TEST(ExamineContent, EachKindFromItsContent) {
    struct Case {
        const char* name;
        std::string bytes;
        cutils::TFileKind kind;
    };
    // HEADER is followed at once by ENDSEC, so there is no variable to check, and the file must
    // still be taken as DXF.
    const std::string empty_header_dxf = dxf({"0", "SECTION", "2", "HEADER", "0", "ENDSEC", "0",
                                              "SECTION", "2", "ENTITIES", "0", "LINE"});
    // A lone CR LF is unknown, not empty, because its CR leaves an empty line behind. Plain words
    // on a single line are unknown too, while several lines of them are text. The DXF check is
    // strict: it wants a HEADER section first, known variable names, one word per value and a
    // number where the group code calls for one. A file of nine lines is too short for it, and
    // each such failure falls back to text. Leading blanks before a group code do no harm, as word
    // splitting drops them. A form feed or bytes above ASCII, as in Shift-JIS, make the content
    // binary.
    const Case cases[] = {
        {"empty", "", cutils::kFileKindEmpty},
        {"blanks", " , ", cutils::kFileKindEmpty},
        {"line ends", "\n\n", cutils::kFileKindEmpty},
        {"CR LF only", "\r\n", cutils::kFileKindUnknown},
        {"one line of text", "hello world", cutils::kFileKindUnknown},
        {"one line of Gerber", "G01*X1Y1D02*X2Y2D01*M02*", cutils::kFileKindGerber},
        {"one line of drill", "M48*T01C0.8*%*T01*X1Y1*M30*", cutils::kFileKindDrill},
        {"Gerber", "%FSLAX24Y24*%\r\n%MOIN*%\r\nG01*\r\nX1Y1D02*\r\nM02*\r\n",
         cutils::kFileKindGerber},
        {"drill", "M48\r\nMETRIC,TZ\r\nT1C0.8\r\n%\r\nT1\r\nX1Y1\r\nM30\r\n",
         cutils::kFileKindDrill},
        // A G36 region whose blocks run across line ends: mostly Gerber by lines, Gerber as one
        // text.
        {"Gerber blocks across lines",
         "G01*\r\nD10*\r\nX1Y1D02*\r\nX2Y2\r\nD01*\r\nX3Y3D01*\r\nM02*\r\n",
         cutils::kFileKindGerber},
        {"DXF",
         dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "9", "$DWGCODEPAGE",
              "3", "ANSI_1252"}),
         cutils::kFileKindDxf},
        {"DXF with an empty header", empty_header_dxf, cutils::kFileKindDxf},
        {"DXF with an angle first",
         dxf({"  0", "SECTION", "  2", "HEADER", "  9", "$ANGBASE", "  50", "0.0", "  9", "$ANGDIR",
              "  70", "1"}),
         cutils::kFileKindDxf},
        {"DXF starting with TABLES",
         dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "1", "0", "LAYER"}),
         cutils::kFileKindText},
        {"DXF of nine lines",
         dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0"}),
         cutils::kFileKindText},
        {"DXF value of two words",
         dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC 1009", "9", "$DWGCODEPAGE",
              "3", "ANSI_1252"}),
         cutils::kFileKindText},
        {"DXF unknown header variable",
         dxf({"0", "SECTION", "2", "HEADER", "9", "$NOSUCHVAR", "1", "AC1009", "9", "$DWGCODEPAGE",
              "3", "ANSI_1252"}),
         cutils::kFileKindText},
        {"DXF real that is no number",
         dxf({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "zero", "20", "0.0", "30",
              "0.0"}),
         cutils::kFileKindText},
        {"text", "Dear reader,\r\nthis is a letter.\r\n", cutils::kFileKindText},
        {"text with a form feed", "page one\r\n\x0cpage two\r\n", cutils::kFileKindBinary},
        {"first byte 0xFF", "\xff\xfe some\r\nbytes\r\n", cutils::kFileKindBinary},
        {"Shift-JIS text", "\x83\x65\x83\x58\x83\x67\r\nline\r\n", cutils::kFileKindBinary},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kind_of(c.bytes), c.kind) << c.name;
}

// Group code 70 is the eleventh line and "not read" the twelfth. As a value of two words it would
// spoil the DXF decision if it were looked at.
TEST(ExamineContent, OnlyTheFirstElevenLinesOfADxfFileAreJudged) {
    // Past line 11 anything may follow.
    std::string text = dxf({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9",
                            "$ACADMAINTVER", "70", "not read"});
    EXPECT_EQ(kind_of(text), cutils::kFileKindDxf);
    EXPECT_TRUE(cutils::IsDxfHeaderVariable("$HYPERLINKBASE"));
    // Variable names are matched with their case, so the lower-case spelling is not found.
    EXPECT_FALSE(cutils::IsDxfHeaderVariable("$acadver"));
}

} // namespace
