// The aperture and drill lists of the fourteen CAD systems, each read from a small list in the
// system's format (Shift-JIS, as written on Windows), with lines that do not fit among them.

#include "Utils/aperture_list_tokens.h"
#include "Utils/aperture_lists.h"

#include "platform/sysutils.h"
#include "platform/text_encoding.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

namespace {

using cutils::TAperture;

// Inch sizes are multiplied by this value, not by 25.4. For 0.01 inch the two results differ by
// about 1.4e-7, far more than the tolerance of 1e-12 in expect_list, so the readers must use the
// same factor.
constexpr double kInch = 25.39998628;

// Sizes are those after scaling. A circle has size2 either equal to size1 or 0, depending on the
// format, and the tests hold each reader to its own habit.
struct Expected {
    int number, kind;
    double size1, size2;
};

// One list with what must be read from it. The lines deliberately mix valid entries with headings,
// unknown shapes and bad numbers, so expected is usually shorter than lines.
struct ListCase {
    const char* name;
    int cad;
    bool drill;
    // Handed to the reader as it is. Most formats multiply their sizes by it; for EAGLE and PCB_E
    // a 0 means that the units in the list decide, and some drill lists take no notice of it.
    double factor;
    std::vector<const char*> lines; // UTF-8 here, written in Shift-JIS
    std::vector<Expected> expected;
};

constexpr int kCircle = cutils::apCircle;
constexpr int kRect = cutils::apRectangle;
constexpr int kOblong = cutils::apOblong;

// Every call overwrites the same list.txt in the folder, so a list has to be read before the next
// one is written. Pass false for shift_jis to leave the text in UTF-8.
std::string write_list(const testing_support::TempDir& folder,
                       const std::vector<const char*>& lines, bool shift_jis = true) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    const std::string path = folder.file("list.txt");
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete when its path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << (shift_jis ? platform::utf8_to_shift_jis(text) : text);
    return path;
}

void read(const ListCase& c, const std::string& path, std::vector<TAperture>& list) {
    if (c.drill)
        cutils::read_drill_list(c.cad, path, c.factor, list);
    else
        cutils::read_aperture_list(c.cad, path, c.factor, list);
}

void expect_list(const std::vector<TAperture>& list, const std::vector<Expected>& expected,
                 const std::string& what) {
    // Stops here when the counts differ, as the loop below indexes both lists by the length of
    // expected. It leaves this helper only; the calling test continues with its next case.
    ASSERT_EQ(list.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].number, expected[i].number) << what << " #" << i;
        EXPECT_EQ(list[i].kind, expected[i].kind) << what << " #" << i;
        // The tolerance allows for rounding in the products with the factor, and for nothing
        // larger.
        EXPECT_NEAR(list[i].size1, expected[i].size1, 1e-12) << what << " #" << i;
        EXPECT_NEAR(list[i].size2, expected[i].size2, 1e-12) << what << " #" << i;
    }
}

// Also supplies the raw material for the garbage test, so a format added here is tried there in
// damaged form as well.
const std::vector<ListCase>& aperture_cases() {
    // One thousandth of an inch in millimetres: a size of 10 becomes 0.254.
    static const double f = 0.0254;
    // The order matters, because the UTF-8 test picks the ZUKEN case by its index 3. Some rows fix
    // a rule: in ORCAD the second D10 replaces the first and keeps its place, giving 12 and not
    // 10. In PROTEL, ROUNDED 60 by 60.00005 still counts as a circle, while 60 by 40 is an oblong.
    // In AXCEL an ellipse of 1 by 1 is a circle with size2 0, and one of 0 by 2 becomes an oblong
    // of 2 by 2.
    static const std::vector<ListCase> cases = {
        {"ORCAD",
         cutils::cadOrcad,
         false,
         f,
         {"Aperture list", "D10 Round 10 10", "D11 Square 20 20", "D12 Rectangle 30 15",
          "D13 Oblong 40 20", "D14 Triangle 1 1", "D15 Round ten 10", "D10 Round 12 12"},
         {{10, kCircle, 12 * f, 12 * f},
          {11, kRect, 20 * f, 20 * f},
          {12, kRect, 30 * f, 15 * f},
          {13, kOblong, 40 * f, 20 * f}}},
        {"ORCADR103",
         cutils::cadOrcadR103,
         false,
         f,
         {"CIRCLE 10 D10", "SQUARE 20 S D11", "RECTANGLE 30 15 R D12", "OBLONG 40 20 O D13",
          "LINE 5 D14", "CIRCLE ten D15", "RECTANGLE 30 D16"},
         {{10, kCircle, 10 * f, 0},
          {11, kRect, 20 * f, 20 * f},
          {12, kRect, 30 * f, 15 * f},
          {13, kOblong, 40 * f, 20 * f},
          {14, kCircle, 5 * f, 0}}},
        {"ORCADR103 again",
         cutils::cadOrcadR103Again,
         false,
         1.0,
         {"CIRCLE 10 D10"},
         {{10, kCircle, 10, 0}}},
        // The second byte of ポ is "|": it must not end the token.
        {"ZUKEN",
         cutils::cadZuken,
         false,
         1.0,
         {"| No | Dコード | 形状 | サイズ |", "| 1 | D10 | 円形 | 0.2 |",
          "| 2 | D11 | 角形 | 0.5 |", "| 3 | D12 | ポ形 | 0.5 |", "| 4 | D13 | 円形 | x |"},
         {{10, kCircle, 0.2, 0.2}, {11, kRect, 0.5, 0.5}}},
        {"ZUKENBD",
         cutils::cadZukenBd,
         false,
         2.0,
         {"│No│Dコード│用途│形状│サイズ│サイズ２│", "│1│D10│ランド│CI 円│0.2│---│",
          "│2│D11│ランド│RE 矩形│0.5│0.3│", "│3│D12│ランド│XX│0.5│-│", "│4│D13│ランド│SQ│0.5│"},
         {{10, kCircle, 0.4, 0.4}, {11, kRect, 1.0, 0.6}}},
        {"PROTEL",
         cutils::cadProtel,
         false,
         f,
         {"D10 ROUNDED 60 60", "D12 ROUNDED 60 40", "D13 ROUNDED 60 60.00005",
          "D14 RECTANGULAR 50 30", "D15 OCTAGONAL 20 20", "D16 ROUND 20 20"},
         {{10, kCircle, 60 * f, 60 * f},
          {12, kOblong, 60 * f, 40 * f},
          {13, kCircle, 60 * f, 60.00005 * f},
          {14, kRect, 50 * f, 30 * f},
          {15, kCircle, 20 * f, 20 * f}}},
        {"PADDS",
         cutils::cadPadds,
         false,
         f,
         {"15 40 40 SQR", "16 30 30 RND", "17 60 30 OVAL", "18 60 30 RECT", "-1 40 40 SQR",
          "19 60 30 HEX"},
         {{15, kRect, 40 * f, 40 * f},
          {16, kCircle, 30 * f, 0},
          {17, kOblong, 60 * f, 30 * f},
          {18, kRect, 60 * f, 30 * f}}},
        {"AXCEL",
         cutils::cadAxcel,
         false,
         f,
         {"Dcode,Shape,X,Y", "D10,Ellipse,1,1", "D11,Ellipse,0,2", "D12,Rectangle,2,1",
          "D13,Rounded Rectangle,3,1", "D14,Ellipse,3,1"},
         {{10, kCircle, 1 * f, 0},
          {11, kOblong, 2 * f, 2 * f},
          {12, kRect, 2 * f, 1 * f},
          {13, kRect, 3 * f, 1 * f},
          {14, kOblong, 3 * f, 1 * f}}},
        {"TRUCS",
         cutils::cadTrucs,
         false,
         f,
         {"D10 Circular 10 10", "D11 Rectangular 20 10", "D12 RoundRect 5 5", "D13 Oval 5 5"},
         {{10, kCircle, 10 * f, 10 * f}, {11, kRect, 20 * f, 10 * f}, {12, kRect, 5 * f, 5 * f}}},
        {"EWB",
         cutils::cadEwb,
         false,
         f,
         {"D10,Round,10,10", "D11,Rectangle,20,10", "D12,ObLong,30,10", "D13,Oval,1,1"},
         {{10, kCircle, 10 * f, 10 * f},
          {11, kRect, 20 * f, 10 * f},
          {12, kOblong, 30 * f, 10 * f}}},
        {"EAGLE",
         cutils::cadEagle,
         false,
         0.0,
         {"D10 round 0.01", "D11 round 0.25mm", "D12 round 0", "D13 square 0.5mm",
          "D14 oval 0.5mm x 1.0mm", "D15 rectangle 0.02in x 0.04in", "D16 draw 0.01in",
          "D17 oval 0.5mm 1.0mm"},
         {{10, kCircle, 0.01 * kInch, 0},
          {11, kCircle, 0.25, 0},
          {13, kRect, 0.5, 0.5},
          {14, kOblong, 0.5, 1.0},
          {15, kRect, 0.02 * kInch, 0.04 * kInch},
          {16, kCircle, 0.01 * kInch, 0}}},
        {"EAGLE with a factor",
         cutils::cadEagle,
         false,
         0.0254,
         {"D10 round 0.01"},
         {{10, kCircle, 0.01, 0}}},
        {"PCB_E",
         cutils::cadPcbE,
         false,
         0.0,
         {"丸アパーチャー　ライン用　D10　:φ　0.2　mm", "角アパーチャー ライン用 D11 :□ 0.01 inch",
          "丸アパーチャー パッド用 D12 :φ 0.2 mm", "星アパーチャー ライン用 D13 :φ 0.2 mm"},
         {{10, kCircle, 0.2, 0.2}, {11, kRect, 0.01 * kInch, 0.01 * kInch}}},
        {"PCB_E with a factor",
         cutils::cadPcbE,
         false,
         2.0,
         {"丸アパーチャー ライン用 D10 :φ 0.2"},
         {{10, kCircle, 0.4, 0.4}}},
        {"OPUSER",
         cutils::cadOpuser,
         false,
         f,
         {"D10*,Line\",x,10", "D11*,Sqr.Pad\",x,20", "D12*,Rnd.Pad\",x,30", "D13*,Oct.Pad\",x,20",
          "D14,Line\",x,10"},
         {{10, kCircle, 10 * f, 0}, {11, kRect, 20 * f, 20 * f}, {12, kCircle, 30 * f, 0}}},
        {"WINPCB",
         cutils::cadWinPcb,
         false,
         f,
         {"D10 CIRCLE 10:10", "D11 RECT 20:10", "D12 RECT 20", "D13 RECT 20:10:5"},
         {{10, kCircle, 10 * f, 10 * f}, {11, kRect, 20 * f, 10 * f}}},
        {"CADLUS",
         cutils::cadCadlus,
         false,
         1.0,
         {"D10 円 0.3", "D11 四角 0.5:0.3", "D12 円 0.3:0.2", "D13 三角 1"},
         {{10, kCircle, 0.3, 0}, {11, kRect, 0.5, 0.3}}},
    };
    // In the EAGLE rows a size without a unit is in inches when the factor is 0, so 0.01 becomes
    // 0.01 * kInch; with a factor of 0.0254 the same 0.01 stays 0.01 and is not multiplied. PCB_E
    // does multiply: 0.2 with a factor of 2 gives 0.4.
    return cases;
}

// Every expected entry is a circle with size2 0, since a drill has one diameter. An INCH line in
// the ORCAD list affects only the tools after it: T01 stays 0.8, while T02 becomes 0.035 * kInch.
const std::vector<ListCase>& drill_cases() {
    static const std::vector<ListCase> cases = {
        {"ORCAD",
         cutils::cadOrcad,
         true,
         1.0,
         {"Tool,Size", "T01C0.8", "INCH", "T02C0.035,extra", "X01C0.5"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 0.035 * kInch, 0}}},
        {"ORCADR103", cutils::cadOrcadR103, true, 2.0, {"T01C0.8"}, {{1, kCircle, 1.6, 0}}},
        {"AXCEL",
         cutils::cadAxcel,
         true,
         1.0,
         {"INCH,TZ", "T3C0.04"},
         {{3, kCircle, 0.04 * kInch, 0}}},
        {"ZUKEN",
         cutils::cadZuken,
         true,
         1.0,
         {"| T1 | 0.8 |", "| D2 | 1.0 |", "| X3 | 1 |"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 1.0, 0}}},
        {"ZUKENBD",
         cutils::cadZukenBd,
         true,
         1.0,
         {"│No│ツール│a│b│径│", "│1│T1│a│b│0.8│", "│2│D2│a│b│0.8│"},
         {{1, kCircle, 0.8, 0}}},
        {"PROTEL",
         cutils::cadProtel,
         true,
         99.0,
         {"T1 0.032in (0.813mm)", "T2 1.000mm", "T3 0.04in", "T4 0.04in 1.0mm"},
         {{1, kCircle, 0.813, 0}, {2, kCircle, 1.0, 0}}},
        {"WINPCB",
         cutils::cadWinPcb,
         true,
         99.0,
         {"T1 0.032in (0.813mm)"},
         {{1, kCircle, 0.813, 0}}},
        {"PADDS",
         cutils::cadPadds,
         true,
         0.0254,
         {"Drill Sizes Report", "1 32", "-1 40", "x 3"},
         {{1, kCircle, 32 * 0.0254, 0}}},
        {"PADDS Japanese",
         cutils::cadPadds,
         true,
         1.0,
         {"ﾄﾞﾘﾙ形の大きさのﾚﾎﾟｰﾄ", "2 0.9"},
         {{2, kCircle, 0.9, 0}}},
        {"TRUCS",
         cutils::cadTrucs,
         true,
         1.0,
         {"T1 0.8", "--------", "T2 abc"},
         {{1, kCircle, 0.8, 0}}},
        {"EWB",
         cutils::cadEwb,
         true,
         1.0,
         {"TOOL,SIZE", "1,0.8", "2,1.0"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 1.0, 0}}},
        {"EAGLE",
         cutils::cadEagle,
         true,
         0.0,
         {"T01 0.8mm", "T02 0.035in", "T03 0"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 0.035 * kInch, 0}}},
        {"PCB_E",
         cutils::cadPcbE,
         true,
         0.0,
         {"T1 :φ 0.8 mm", "T2 :φ 0.04 inch", "T3 :□ 1 mm"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 0.04 * kInch, 0}}},
        {"PCB_E with a factor", cutils::cadPcbE, true, 2.0, {"T2 :φ 0.5"}, {{2, kCircle, 1.0, 0}}},
        {"OPUSER",
         cutils::cadOpuser,
         true,
         9.0,
         {"T1-0.8 / 0.8", "T2-1.0 / 1.02", "T3 / 1"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 1.02, 0}}},
        {"CADLUS",
         cutils::cadCadlus,
         true,
         1.0,
         {"T1,0.8", "T2 ,1.2", "3,1"},
         {{1, kCircle, 0.8, 0}, {2, kCircle, 1.2, 0}}},
    };
    // The factors 99 and 9 show that PROTEL, WINPCB and OPUSER drill lists ignore the factor: "T1
    // 0.032in (0.813mm)" gives 0.813. OPUSER takes the number after the slash, so "1.0 / 1.02"
    // gives 1.02. ZUKEN accepts both T and D codes, ZUKENBD only T.
    return cases;
}

TEST(ApertureLists, EveryFormatReadsItsLinesAndSkipsTheRest) {
    testing_support::TempDir folder;
    for (const auto* cases : {&aperture_cases(), &drill_cases()}) {
        for (const ListCase& c : *cases) {
            std::vector<TAperture> list(3); // whatever the list held is replaced
            read(c, write_list(folder, c.lines), list);
            expect_list(list, c.expected,
                        std::string(c.name) + (c.drill ? " drill list" : " aperture list"));
        }
    }
}

TEST(ApertureLists, UTF8ListsAreReadLikeShiftJISOnes) {
    testing_support::TempDir folder;
    // Index 3 is the ZUKEN list, whose shapes are Japanese words: 円形 and 角形 are recognised only if
    // the reader notices that the file is not in Shift-JIS.
    const ListCase& zuken = aperture_cases()[3];
    std::vector<TAperture> list;
    read(zuken, write_list(folder, zuken.lines, false), list);
    expect_list(list, zuken.expected, "UTF-8");
}

TEST(ApertureLists, FormatsThatKeepOrEmptyTheList) {
    testing_support::TempDir folder;
    // Two entries make the outcomes distinguishable: a size of 2 means the list was kept, 0 that
    // it was emptied.
    const std::vector<TAperture> before(2);
    auto read_into = [&](int cad, bool drill, std::vector<const char*> lines) {
        std::vector<TAperture> list = before;
        // The case only carries the system, the kind and the factor to read(); the lines are
        // written separately below.
        const ListCase c{"", cad, drill, 1.0, {}, {}};
        read(c, write_list(folder, lines), list);
        return list;
    };
    // An AXCEL aperture line of an unknown shape or without its sizes ends the list empty.
    EXPECT_TRUE(
        read_into(cutils::cadAxcel, false, {"D10,Ellipse,1,1", "D11,Triangle,1,1"}).empty());
    // The valid circle on the first line above does not survive the bad line after it, so AXCEL
    // fails as a whole where other formats skip a line. Here the second size is missing.
    EXPECT_TRUE(read_into(cutils::cadAxcel, false, {"D10,Rectangle,1"}).empty());
    // PADDS and TRUCS drill lists without their title or rule leave the list alone.
    EXPECT_EQ(read_into(cutils::cadPadds, true, {"1 32"}).size(), before.size());
    EXPECT_EQ(read_into(cutils::cadTrucs, true, {"T1 0.8"}).size(), before.size());
    // An EWB drill list without its TOOL heading gives nothing.
    EXPECT_TRUE(read_into(cutils::cadEwb, true, {"1,0.8"}).empty());
    // The heading is accepted in lower case and with a space in place of the comma.
    EXPECT_EQ(read_into(cutils::cadEwb, true, {"tool size", "1,0.8"}).size(), 1u);
}

TEST(ApertureLists, UnreadableFilesAndUnknownSystemsRaiseAndKeepTheList) {
    std::vector<TAperture> list(2);
    try {
        cutils::read_aperture_list(cutils::cadOrcad, "/nonexistent/list.apt", 1.0, list);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message is the bare path, without any wording around it.
        EXPECT_STREQ(e.what(), "/nonexistent/list.apt");
    }
    // System numbers outside the known range raise the same error type as an unreadable file, both
    // above the range and below zero.
    EXPECT_THROW(cutils::read_drill_list(15, "/nonexistent/list.apt", 1.0, list), EConvertError);
    EXPECT_THROW(cutils::read_drill_list(-1, "/nonexistent/list.apt", 1.0, list), EConvertError);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(cutils::other_cad_section(cutils::cadPcbE), "PCB_E");
    // Number 14 shares the section name of ORCADR103; 15 is the first number without a section and
    // gives an empty string instead of raising.
    EXPECT_EQ(cutils::other_cad_section(14), "ORCADR103");
    EXPECT_EQ(cutils::other_cad_section(15), "");
}

TEST(ApertureListTokens, QuotesDelimitersAndShiftJIS) {
    const std::string line = platform::utf8_to_shift_jis("  \"Rounded Rect\" , ポ|ソ　next,\"open");
    cutils::TAplistCursor c(line);
    std::string token;
    // Blanks before the token are skipped and the quotes are dropped, while the space inside them
    // does not end the token.
    ASSERT_TRUE(cutils::aplist_token(c, ",", false, token));
    EXPECT_EQ(token, "Rounded Rect");
    ASSERT_TRUE(cutils::aplist_token(c, "|", true, token)); // ポ ends in the byte of "|"
    EXPECT_EQ(token, platform::utf8_to_shift_jis("ポ"));
    ASSERT_TRUE(cutils::aplist_token(c, ",", true, token)); // the full-width space ends it
    EXPECT_EQ(token, platform::utf8_to_shift_jis("ソ"));
    ASSERT_TRUE(cutils::aplist_token(c, ",", true, token));
    EXPECT_EQ(token, "next");
    // A failed read must leave the cursor where it was, so that the same text can still be read in
    // another way.
    const std::size_t before = c.pos;
    EXPECT_FALSE(cutils::aplist_token(c, ",", true, token)); // the quote is never closed
    EXPECT_EQ(c.pos, before);

    int n = 0;
    double a = 0, b = 0;
    cutils::TAplistCursor codes("G54D12 T7 D-1 1.5:2.5 T01C0.035");
    // The code is found behind the G54 prefix, so "G54D12" gives 12.
    EXPECT_TRUE(cutils::aplist_d_code(codes, "", n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(cutils::aplist_t_or_d_code(codes, "", n));
    EXPECT_EQ(n, 7);
    // A negative code is refused and the cursor stays in front of "D-1", which is why the token is
    // skipped by hand before the size pair is read.
    EXPECT_FALSE(cutils::aplist_d_code(codes, "", n));
    std::string skip;
    cutils::aplist_token(codes, "", false, skip);
    EXPECT_TRUE(cutils::aplist_size_pair(codes, "", a, b));
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 2.5);
    // Splits "T01C0.035" into tool 1 and diameter 0.035, with no delimiter between them.
    EXPECT_TRUE(cutils::aplist_tool_and_diameter(codes, n, a));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(a, 0.035);
    EXPECT_TRUE(codes.at_end());

    cutils::TAplistCursor numbers("12abc 1e999 nan");
    // The whole token has to be a number: "12abc" does not give 12.
    EXPECT_FALSE(cutils::aplist_int(numbers, "", n));
    cutils::aplist_token(numbers, "", false, skip);
    // 1e999 is too large for a double and would become infinite, so it is refused. This keeps such
    // sizes out of the lists.
    EXPECT_FALSE(cutils::aplist_double(numbers, "", a)); // not finite
}

} // namespace

namespace {

// Random bytes, lead bytes at line ends and damaged copies of the fixtures: every reader of
// both kinds answers without a crash.
TEST(ApertureLists, GarbageNeverCrashesAReader) {
    testing_support::TempDir folder;
    const std::string path = folder.file("garbage.txt");
    // A fixed seed makes the inputs the same on every run, so a failure can be repeated.
    std::mt19937 random(5);
    // Made up of characters that the formats use, which lets random strings get further into the
    // readers than arbitrary bytes would. The pick below uses the size less one to leave out the
    // closing zero.
    static const char kAlphabet[] = "DTGC0123456789.,:|-\" \t\r\nmmxRINCH\x81\x84\xa0\x40\xe0\xff";
    // Hand-picked edges: a lead byte with nothing after it, one cut off by a line end, a quote
    // that is never closed and a single zero byte.
    std::vector<std::string> inputs = {"\x81", "D10 Round 1 1\x81\n\x84", "\"", "|\x84\xa0|",
                                       std::string(1, '\0')};
    for (int i = 0; i < 60; ++i) {
        // Between 1 and 200 bytes; an empty input is not among them.
        std::string bytes(1 + random() % 200, '\0');
        for (char& c : bytes)
            c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        inputs.push_back(bytes);
    }
    for (const auto* cases : {&aperture_cases(), &drill_cases()}) {
        for (const ListCase& c : *cases) {
            std::string text;
            for (const char* line : c.lines)
                text += platform::utf8_to_shift_jis(line) + "\n";
            // Overwrites five bytes at random positions, possibly the same one twice. The check
            // for empty text guards the remainder against division by zero.
            for (int k = 0; k < 5 && !text.empty(); ++k)
                text[random() % text.size()] = static_cast<char>(random() % 256);
            inputs.push_back(text);
        }
    }
    for (const std::string& input : inputs) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
        // Each input goes to every system, not only to the one it was derived from, so the readers
        // also meet well-formed lines of foreign formats.
        for (int cad = 0; cad < cutils::kOtherCadCount; ++cad) {
            std::vector<TAperture> list;
            // Even system numbers get a factor of 0 and odd ones 1; the drill call below uses 0
            // for multiples of three and 2 otherwise. Number 0 thus gets 0 twice, and number 2
            // gets 0 and then 2.
            cutils::read_aperture_list(cad, path, cad % 2 == 0 ? 0.0 : 1.0, list);
            // Runs on the list the aperture reader has just filled, which PADDS and TRUCS keep
            // when their title or rule is missing.
            cutils::read_drill_list(cad, path, cad % 3 == 0 ? 0.0 : 2.0, list);
            // Whatever entries come out of the garbage, their sizes must be finite numbers.
            for (const TAperture& a : list)
                ASSERT_TRUE(std::isfinite(a.size1) && std::isfinite(a.size2));
        }
    }
}

} // namespace
