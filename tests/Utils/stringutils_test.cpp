#include "Utils/stringutils.h"

#include <gtest/gtest.h>

namespace {

using cutils::SplitText;
using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces expected;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, StoresTheNonEmptyPiecesInOrder) {
    const SplitCase& c = GetParam();
    Pieces pieces = {"left over"};
    EXPECT_EQ(SplitText(c.text, c.delimiter, pieces), static_cast<int>(c.expected.size()));
    EXPECT_EQ(pieces, c.expected);
    Pieces standard;
    EXPECT_EQ(cutils::SplitString(c.text, c.delimiter, standard),
              static_cast<int>(c.expected.size()));
    EXPECT_EQ(standard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Split,
    testing::Values(SplitCase{",a,,b,", ",", {"a", "b"}}, SplitCase{"", ",", {}},
                    SplitCase{"abc", ",", {"abc"}},
                    SplitCase{" 1.5  2 x", "", {"1.5", "2", "x"}}, // empty delimiter: blank
                    SplitCase{"a::b:c", "::", {"a", "b:c"}},       // longer delimiters work
                    SplitCase{"10*20/", "*", {"10", "20/"}}));

TEST(GetWord, SkipsRunsOfBlanksAndTabs) {
    const std::string text = "   first\tsecond  ";
    EXPECT_EQ(cutils::GetWord(text, 0), "first");
    EXPECT_EQ(cutils::GetWord(text, 1), "second");
    EXPECT_EQ(cutils::GetWord(text, 2), "");
    EXPECT_EQ(cutils::GetWord(text, -1), "");
    EXPECT_EQ(cutils::GetWord("", 0), "");
}

struct ReplaceCase {
    std::string search, text, replacement;
    bool ignore_case;
    std::string expected;
    int count;
};

class Replace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, ScansLeftToRightWithoutOverlaps) {
    const ReplaceCase& c = GetParam();
    std::string out = "untouched";
    EXPECT_EQ(cutils::ReplaceAllEx(c.search, c.text, c.replacement, out, c.ignore_case), c.count);
    EXPECT_EQ(out, c.expected);
    if (!c.ignore_case) {
        std::string plain = "untouched";
        EXPECT_EQ(cutils::ReplaceAll(c.search, c.text, c.replacement, plain), c.count);
        EXPECT_EQ(plain, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Replace,
                         testing::Values(ReplaceCase{"aa", "aaa", "b", false, "ba", 1},
                                         ReplaceCase{"", "abc", "x", false, "untouched", 0},
                                         ReplaceCase{"long", "lo", "x", false, "lo", 0},
                                         ReplaceCase{"Ab", "ab AB aB", "-", false, "ab AB aB", 0},
                                         ReplaceCase{"Ab", "ab AB aB", "-", true, "- - -", 3},
                                         ReplaceCase{".", "1.2.3", "", false, "123", 2}));

TEST(EqualText, ComparesLengthAndCharacters) {
    EXPECT_TRUE(cutils::EqualText("", "", false));
    EXPECT_TRUE(cutils::EqualText("Drill", "DRILL", true));
    EXPECT_FALSE(cutils::EqualText("Drill", "DRILL", false));
    EXPECT_FALSE(cutils::EqualText("Drill", "Drills", true));
}

struct TruncateCase {
    std::string text;
    int max_length;
    std::string expected;
};

class Truncate : public testing::TestWithParam<TruncateCase> {};

TEST_P(Truncate, KeepsHeadAndTail) {
    EXPECT_EQ(cutils::TruncateMiddle(GetParam().text, GetParam().max_length), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Truncate,
    testing::Values(TruncateCase{"abcdefghijklmnopqrst", 11, "abcd...qrst"},
                    TruncateCase{"abcdefghij", 4, "abcdefghij"},  // too little room
                    TruncateCase{"abcdefghij", 10, "abcdefghij"}, // fits
                    TruncateCase{"abcdefghij", 5, "ab...j"},      // six bytes for 5 and 6
                    TruncateCase{"abcdefghij", 6, "ab...j"},
                    // "日本語のファイル名" is three bytes a character: whole characters only.
                    TruncateCase{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x95", 11,
                                 "\xE6\x97\xA5\xE6\x9C\xAC...\xE3\x81\xAE\xE3\x83\x95"}));

TEST(RemoveDots, RemovesEveryDot) {
    std::string text = "1.2.3.";
    cutils::RemoveDots(text);
    EXPECT_EQ(text, "123");
    std::string empty;
    cutils::RemoveDots(empty);
    EXPECT_EQ(empty, "");
}

} // namespace
