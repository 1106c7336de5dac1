#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Utf8ValidityRejectsMalformedSequences) {
    EXPECT_TRUE(platform::is_valid_utf8(""));
    EXPECT_TRUE(platform::is_valid_utf8("plain ascii"));
    EXPECT_TRUE(platform::is_valid_utf8("日本語 Ω 😀"));
    for (const char* bad : {"\x93\xfa", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xE6\x97", "\x80"})
        EXPECT_FALSE(platform::is_valid_utf8(bad)) << bad;
}

TEST(TextEncoding, ShiftJisConvertsToUtf8AndBack) {
    // "日本語テキスト" and a half-width katakana, as files written on Windows hold them.
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67\xb1";
    EXPECT_EQ(platform::shift_jis_to_utf8(sjis), "日本語テキストｱ");
    EXPECT_EQ(platform::utf8_to_shift_jis("日本語テキストｱ"), sjis);
    // NEC extension: circled digit one.
    EXPECT_EQ(platform::shift_jis_to_utf8("\x87\x40"), "①");
}

TEST(TextEncoding, BrokenShiftJisBecomesReplacementCharacters) {
    const std::string converted = platform::shift_jis_to_utf8("ok\x93");
    EXPECT_TRUE(platform::is_valid_utf8(converted));
    EXPECT_EQ(converted, "ok\xEF\xBF\xBD");
    EXPECT_EQ(platform::utf8_to_shift_jis("a😀b"), "a?b");
}

TEST(TextEncoding, TextFromWindowsKeepsUtf8AndConvertsTheRest) {
    EXPECT_EQ(platform::text_from_windows("日本"), "日本");
    EXPECT_EQ(platform::text_from_windows("\x93\xfa\x96\x7b"), "日本");
}

TEST(TextEncoding, CharacterLengthsWalkUtf8) {
    const std::string text = "a日😀";
    EXPECT_EQ(platform::utf8_char_length(text, 0), 1u);
    EXPECT_EQ(platform::utf8_char_length(text, 1), 3u);
    EXPECT_EQ(platform::utf8_char_length(text, 4), 4u);
    EXPECT_EQ(platform::utf8_char_length("\x93\xfa", 0), 1u);
}

} // namespace
