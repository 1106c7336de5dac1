#include "engine/base/code_pages.h"
#include "engine/base/memory.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

int32_t convert(void (*convert_char)(int32_t, int32_t*), int32_t code) {
    int32_t out = -1;
    convert_char(code, &out);
    return out;
}

TEST(CodePages, TableEntries) {
    const struct {
        const char* name;
        void (*convert_char)(int32_t, int32_t*);
        int32_t in;
        int32_t out;
    } cases[] = {
        {"G to EBCDIC", cp_to_ebcdic_char, 'G', 0xC7},
        {"G to ISO", cp_to_iso_char, 'G', 0x47},
        {"G to EIA", cp_to_eia_char, 'G', 0x67},
        {"CR to EBCDIC", cp_to_ebcdic_char, '\r', 0x0D},
        {"CR to ISO", cp_to_iso_char, '\r', 0x8D},
        {"CR to EIA", cp_to_eia_char, '\r', 0x80},
        {"a has no EIA code", cp_to_eia_char, 'a', 0x10},
        {"backslash has no EBCDIC code", cp_to_ebcdic_char, '\\', 0xFF},
        {"bracket exception", cp_to_ebcdic_char, '[', 0x4A},
        {"caret exception", cp_to_ebcdic_char, '^', 0x5F},
        {"ESC exception", cp_to_ebcdic_char, 0x1B, 0x22},
        {"high byte to EBCDIC", cp_to_ebcdic_char, 0x80, 0xFF},
        {"high byte to ISO", cp_to_iso_char, 0xC1, 0xA0},
        {"apostrophe to ISO", cp_to_iso_char, '\'', 0xAC},
        {"lower case to ISO", cp_to_iso_char, 'g', 0xA0},
        {"E0 from EBCDIC", cp_from_ebcdic_char, 0xE0, '\\'},
        {"00 from EBCDIC", cp_from_ebcdic_char, 0x00, ' '},
        {"3F from EBCDIC", cp_from_ebcdic_char, 0x3F, 0x1A},
        {"22 from EBCDIC", cp_from_ebcdic_char, 0x22, 0x1C},
        {"18 from EBCDIC", cp_from_ebcdic_char, 0x18, 0x18},
        {"AC from ISO", cp_from_iso_char, 0xAC, '\''},
        {"3B from EIA", cp_from_eia_char, 0x3B, ';'},
        {"7C from EIA", cp_from_eia_char, 0x7C, ')'},
        {"7A from EIA", cp_from_eia_char, 0x7A, ' '},
        {"2C from EIA", cp_from_eia_char, 0x2C, '('},
        {"5B from EIA", cp_from_eia_char, 0x5B, '$'},
        {"80 from EIA", cp_from_eia_char, 0x80, '\r'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert(c.convert_char, c.in), c.out) << c.name;
}

TEST(CodePages, GerberTextsRoundTrip) {
    const std::string gerber = "G01X-1250Y+300D01*\r\nM02*\r\n%FSLAX24Y24*%";
    char coded[64];
    char back[64];
    const auto n = static_cast<int32_t>(gerber.size());
    cp_to_ebcdic_n(gerber.data(), n, coded);
    cp_from_ebcdic_n(coded, n, back);
    EXPECT_EQ(std::string(back, gerber.size()), gerber);

    const std::string iso = "G01X-1250Y+300D01\r\nM02%/.&";
    const auto m = static_cast<int32_t>(iso.size());
    cp_to_iso_n(iso.data(), m, coded);
    cp_from_iso_inplace(coded, m);
    EXPECT_EQ(std::string(coded, iso.size()), iso);
    const std::string eia = "G01X-1250Y+300D01\rM02%/.&"; // tape code: no line feed
    const auto k = static_cast<int32_t>(eia.size());
    cp_to_eia_n(eia.data(), k, coded);
    cp_from_eia_n(coded, k, back);
    EXPECT_EQ(std::string(back, eia.size()), eia);
}

TEST(CodePages, EveryIsoCodeHasEvenParity) {
    for (int32_t c = 0; c < 128; ++c) {
        const int32_t code = convert(cp_to_iso_char, c);
        EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(code)) % 2, 0) << c;
    }
}

TEST(CodePages, ReadableControlCharacters) {
    EXPECT_STREQ(cp_visible("\r\n"), "<cr><lf>");
    EXPECT_STREQ(cp_visible("a\tb"), "a<ht>b");
    EXPECT_STREQ(cp_visible("Bohrung \xc3\xa9\r"), "Bohrung \xc3\xa9<cr>");
    EXPECT_STREQ(cp_from_visible(cp_visible("\xe6\x97\xa5<x>\x1b")), "\xe6\x97\xa5<x>\x1b");
    EXPECT_STREQ(cp_from_visible("<ht>x"), "\tx");
    EXPECT_STREQ(cp_from_visible("<zz>"), "<zz>");
    EXPECT_STREQ(cp_from_visible("0x0D0x41<lf>"), "\rA\n");
    std::string out;
    cp_visible_char(-3, &out);
    EXPECT_EQ(out, "<nul>");
    EXPECT_STREQ(txt_lf_to_crlf("a\nb"), "a\r\nb");
    EXPECT_STREQ(txt_strip_cr("a\r\nb"), "a\nb");
}

class Detection : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    testing_support::TempDir dir;
};

TEST_F(Detection, FindsTheCodeOfAFile) {
    std::string gerber;
    for (int i = 0; i < 40; ++i)
        gerber += "X" + std::to_string(i * 125) + "Y" + std::to_string(i * 75) + "D01*\r\n";
    EXPECT_EQ(cp_detect(file("ascii.gbr", gerber).c_str()), CP_ASCII);

    std::string ebcdic(gerber.size(), '\0');
    cp_to_ebcdic_n(gerber.data(), static_cast<int32_t>(gerber.size()), ebcdic.data());
    EXPECT_EQ(cp_detect(file("ebcdic.gbr", ebcdic).c_str()), CP_EBCDIC);

    EXPECT_EQ(cp_detect(file("empty.gbr", "").c_str()), CP_NONE);
    EXPECT_EQ(cp_detect(dir.file("missing.gbr").c_str()), CP_NONE);

    int32_t count = 0;
    char* head = cp_read_head(file("e.gbr", ebcdic).c_str(), CP_EBCDIC, 9, &count);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(count, 9);
    EXPECT_STREQ(head, gerber.substr(0, 9).c_str());
    mem_release(head);
}

TEST_F(Detection, RealGerberFilesAreAsciiAndTheirEbcdicCopiesEbcdic) {
    const std::string path =
        std::string(QX_CORPUS_DIR) + "/kicad/flat_hierarchy/rs274x/flat_hierarchy-F_Cu.gbr";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        GTEST_SKIP() << "corpus file not found: " << path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(cp_detect(path.c_str()), CP_ASCII);
    std::string ebcdic(bytes.size(), '\0');
    cp_to_ebcdic_n(bytes.data(), static_cast<int32_t>(bytes.size()), ebcdic.data());
    EXPECT_EQ(cp_detect(file("copy.gbr", ebcdic).c_str()), CP_EBCDIC);
}

} // namespace
