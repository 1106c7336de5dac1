// The packed coordinate text of a block record: every length up to its capacity reads back as
// written, whether packed a character at a time or by code, and what does not fit or is no
// value character is refused without changing the text.

#include "Utils/gerber274x.h"

#include <gtest/gtest.h>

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

} // namespace
