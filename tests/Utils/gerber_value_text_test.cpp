// The packed coordinate text of a block record: every length up to its capacity reads back as
// written, whether packed a character at a time or by code, and what does not fit or is no
// value character is refused without changing the text. A packed value decodes to the same
// number as its plain text, which is the sum of its digits in doubles under the format.

#include "Utils/gerber274x.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using cutils::TValueText;

// Every character of the value set, in an order that puts each at odd and even places.
const std::string kValueCharacters = "0123456789+-.E9876543210.-+E";

TEST(GerberValueText, EveryLengthReadsBackAsWritten) {
    for (std::size_t length = 0; length <= TValueText::kCapacity; ++length) {
        const std::string text = kValueCharacters.substr(0, length);
        TValueText by_character;
        TValueText by_code;
        // Left over from a longer value, as a reused record's text is.
        by_code.assign("99999999999999999999");
        by_code.clear();
        for (char c : text) {
            ASSERT_TRUE(by_character.push_back(c)) << text;
            ASSERT_TRUE(by_code.push_code(TValueText::code_of(c))) << text;
        }
        EXPECT_EQ(std::string(by_character.unpacked().view()), text);
        EXPECT_EQ(std::string(by_code.unpacked().view()), text);
        EXPECT_EQ(by_code.str(), text);
        EXPECT_EQ(by_character.size(), length);
        for (std::size_t k = 0; k < length; ++k)
            EXPECT_EQ(by_code.at(k), text[k]) << text << " at " << k;
    }
}

TEST(GerberValueText, WhatDoesNotFitOrIsNoValueCharacterIsRefused) {
    TValueText full;
    full.assign("12345678901234567890");
    EXPECT_FALSE(full.push_back('1'));
    EXPECT_FALSE(full.push_code(TValueText::code_of('1')));
    EXPECT_EQ(full.str(), "12345678901234567890");

    TValueText value;
    value.assign("12");
    for (char c : {'X', ' ', '*', 'd'})
        EXPECT_FALSE(value.push_back(c)) << c;
    EXPECT_EQ(TValueText::code_of('X'), -1);
    EXPECT_EQ(value.str(), "12");
}

TEST(GerberValueText, CodesAreTheCharactersCodesAtEveryLength) {
    for (std::size_t length = 0; length <= TValueText::kCapacity; ++length) {
        const std::string text = kValueCharacters.substr(0, length);
        TValueText value;
        value.assign("99999999999999999999");
        value.assign(text);
        std::uint8_t codes[TValueText::kCapacity];
        ASSERT_EQ(value.codes(codes), length) << text;
        for (std::size_t k = 0; k < length; ++k)
            EXPECT_EQ(codes[k], TValueText::code_of(text[k])) << text << " at " << k;
    }
}

// The rule for digits without point: with leading zeros omitted (mode 1) the last `decimals`
// digits are the fraction; else the first `integers` are the whole part, missing digits are
// zeros and digits beyond integers + decimals + 1 are dropped. The digits are summed in doubles.
bool digits_by_rule(const std::string& text, int zero_mode, int integers, int decimals,
                    double& value) {
    std::size_t pos = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    const std::size_t digits = text.size() - pos;
    if (digits == 0)
        return false;
    for (std::size_t k = pos; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    const std::size_t keep =
        zero_mode == 1 ? digits : std::min<std::size_t>(digits, integers + decimals + 1);
    double v = 0.0;
    for (std::size_t k = 0; k < keep; ++k)
        v = v * 10.0 + (text[pos + k] - '0');
    if (zero_mode == 1)
        v /= std::pow(10.0, decimals);
    else if (keep >= static_cast<std::size_t>(integers))
        v /= std::pow(10.0, static_cast<double>(keep - integers));
    else
        v *= std::pow(10.0, static_cast<double>(integers - keep));
    value = text[0] == '-' ? -v : v;
    return true;
}

TEST(GerberValueText, PackedValuesDecodeAsTheirTextAndTheRule) {
    // Short and long digit runs (past the fifteen a whole number sums exactly), signs, and
    // texts that are no plain value.
    const char* texts[] = {"0",     "7",     "-25",   "+0042",  "123456",
                           "-999999999",    "123456789012345",  "1234567890123456",
                           "98765432109876543210",  "-1234567890123456789",
                           "+",     "-",     "1-2",   "12+",    "--1",
                           // A sign among the digits a format drops, at an odd and an even place.
                           "12345678+9", "-123456789-"};
    struct Format {
        int zero_mode, integers, decimals;
    };
    const Format formats[] = {{1, 2, 4}, {1, 3, 5}, {2, 2, 4}, {2, 3, 6}, {2, 9, 9}, {1, 0, 9}};
    for (const char* text : texts) {
        TValueText packed;
        packed.assign(text);
        ASSERT_EQ(packed.str(), text);
        for (const Format& f : formats) {
            double expected = 0, plain = 0, from_packed = 0;
            const bool valid = digits_by_rule(text, f.zero_mode, f.integers, f.decimals, expected);
            const bool plain_ok = cutils::DecodeGerberCoordinate(
                text, false, f.zero_mode, f.integers, f.decimals, plain);
            const bool packed_ok = cutils::DecodeGerberCoordinate(
                packed, false, f.zero_mode, f.integers, f.decimals, from_packed);
            EXPECT_EQ(plain_ok, valid) << text;
            EXPECT_EQ(packed_ok, valid) << text;
            if (valid && plain_ok && packed_ok) {
                EXPECT_EQ(plain, expected) << text << " mode " << f.zero_mode;
                EXPECT_EQ(from_packed, expected) << text << " mode " << f.zero_mode;
            }
        }
    }
}

// The whole number of any range of places is the number its digits make, read a cell at a
// time from an odd or an even place; a range that holds any other code is refused, value kept.
TEST(GerberValueText, DigitsOfEveryRangeMakeTheirNumber) {
    const std::string digits = "98765432101234567890";
    TValueText all;
    all.assign(digits);
    for (std::size_t from = 0; from <= digits.size(); ++from) {
        for (std::size_t to = from; to <= digits.size() && to - from <= 19; ++to) {
            std::uint64_t value = 7;
            ASSERT_TRUE(all.digits_value(from, to, value)) << from << ".." << to;
            const std::string part = digits.substr(from, to - from);
            EXPECT_EQ(value, part.empty() ? 0u : std::stoull(part)) << from << ".." << to;
        }
    }
    const std::string mixed = "12-45.78E01+3";
    TValueText text;
    text.assign(mixed);
    for (std::size_t from = 0; from < mixed.size(); ++from) {
        for (std::size_t to = from + 1; to <= mixed.size(); ++to) {
            const std::string part = mixed.substr(from, to - from);
            const bool plain = part.find_first_not_of("0123456789") == std::string::npos;
            std::uint64_t value = 7;
            EXPECT_EQ(text.digits_value(from, to, value), plain) << part;
            EXPECT_EQ(value, plain ? std::stoull(part) : 7u) << part;
        }
        EXPECT_EQ(text.code_at(from), TValueText::code_of(mixed[from])) << from;
    }
}

TEST(GerberValueText, ValuesWithPointOrExponentAreReadAsNumbers) {
    for (const char* text : {"1.5", "-0.25", "2.5E2", "12."}) {
        TValueText packed;
        packed.assign(text);
        double plain = 0, from_packed = 0;
        ASSERT_TRUE(cutils::DecodeGerberCoordinate(text, false, 2, 2, 4, plain)) << text;
        ASSERT_TRUE(cutils::DecodeGerberCoordinate(packed, false, 2, 2, 4, from_packed)) << text;
        EXPECT_EQ(plain, std::strtod(text, nullptr)) << text;
        EXPECT_EQ(from_packed, plain) << text;
    }
}

// The packed value is read by the plain text's rule whatever it holds: tried as digits first,
// then as a number when it has a point or an exponent, or always as a number when the file
// states no format.
TEST(GerberValueText, PackedAndPlainValuesAgreeOnEveryKindOfText) {
    const char* texts[] = {"125", "-0042", "+", "1.5", ".5", "-.5", "12.", "2.5E2", "E", "1E",
                           "+.", "1.2.3", "1-2", "-E1", "00000000000000000001"};
    for (const char* text : texts) {
        TValueText packed;
        packed.assign(text);
        for (const bool decimal : {false, true}) {
            double plain = -1, from_packed = -1;
            const bool plain_ok = cutils::DecodeGerberCoordinate(text, decimal, 2, 2, 4, plain);
            const bool packed_ok =
                cutils::DecodeGerberCoordinate(packed, decimal, 2, 2, 4, from_packed);
            EXPECT_EQ(packed_ok, plain_ok) << text << " decimal " << decimal;
            if (plain_ok && packed_ok) {
                EXPECT_EQ(from_packed, plain) << text << " decimal " << decimal;
            }
        }
    }
}

// A run of value characters read at once is the text a character at a time would give: at
// every length, ended by a letter, by "e" (no value character in a block) or by the end of
// the range, with where it ended, whether it kept a point, and nothing for a 21st character.
TEST(GerberValueText, RunReadAtOnceIsTheRunReadACharacterAtATime) {
    const auto code_of = [](char c) { return c == 'e' ? -1 : TValueText::code_of(c); };
    const std::string runs[] = {kValueCharacters, "12345678901234567890.", "-0000.5"};
    for (const std::string& characters : runs) {
        for (std::size_t length = 0; length <= characters.size(); ++length) {
            for (const char* after : {"Y1", "e", ""}) {
                const std::string text = characters.substr(0, length) + after;
                TValueText by_character;
                bool char_point = false;
                std::size_t taken = 0;
                bool fits = true;
                for (; taken < text.size() && code_of(text[taken]) >= 0; ++taken) {
                    if (!by_character.push_back(text[taken])) {
                        fits = false;
                        break;
                    }
                    char_point |= text[taken] == '.';
                }
                TValueText at_once;
                at_once.assign("99999999999999999999");
                bool point = false;
                const char* end = text.data() + text.size();
                const char* stop = at_once.assign_run(text.data(), end, code_of, point);
                SCOPED_TRACE(text);
                EXPECT_EQ(at_once.str(), by_character.str());
                EXPECT_EQ(point, char_point);
                if (fits) {
                    ASSERT_NE(stop, nullptr);
                    EXPECT_EQ(static_cast<std::size_t>(stop - text.data()), taken);
                } else {
                    EXPECT_EQ(stop, nullptr);
                }
            }
        }
    }
}

} // namespace
