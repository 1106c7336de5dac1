// The scan for a byte no text holds, which readers ask of a whole file before reading it: the
// byte is found wherever it stands against the blocks the scan looks at together, and the end
// mark and NUL are read as the rule says.

#include "Utils/text_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rule byte by byte, as the scan must answer it.
std::size_t first_binary_byte_by_rule(const std::string& bytes, bool nul_is_text) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[k]);
        if (c == 0xFF)
            return std::string::npos;
        if (c == 0 && nul_is_text)
            continue;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) ||
            c == 0x7F)
            return k;
    }
    return std::string::npos;
}

// Gerber-like text with every text control character in it.
std::string text_of(std::size_t size) {
    const std::string line = "X1524Y-1016D01*\r\n\tG04 x\f\x1A*\n";
    std::string text;
    while (text.size() < size)
        text += line;
    text.resize(size);
    return text;
}

TEST(TextBytes, EachSpecialByteIsFoundWhereverItStands) {
    struct Case {
        unsigned char byte;
        const char* what;
    };
    const Case cases[] = {{0x01, "control"}, {0x1B, "escape"},   {0x7F, "DEL"},
                          {0x00, "NUL"},     {0xFF, "end mark"}, {0x80, "high byte"}};
    for (const Case& c : cases) {
        for (std::size_t size : {1u, 15u, 16u, 17u, 33u, 100u}) {
            for (std::size_t at = 0; at < size; ++at) {
                std::string bytes = text_of(size);
                bytes[at] = static_cast<char>(c.byte);
                // A control byte after the special one: the end mark hides it, NUL taken as
                // text does not.
                bytes += "ab\x02";
                for (bool nul_is_text : {false, true})
                    EXPECT_EQ(cutils::FirstBinaryByte(bytes, nul_is_text),
                              first_binary_byte_by_rule(bytes, nul_is_text))
                        << c.what << " at " << at << " of " << size
                        << (nul_is_text ? ", NUL as text" : "");
            }
        }
    }
}

// Every byte value, inside a block the scan compares whole and in the tail it reads byte by
// byte, is classed as the rule classes it.
TEST(TextBytes, EveryByteValueIsClassedAsTheRuleSays) {
    for (int value = 0; value < 256; ++value) {
        for (std::size_t at : {0u, 7u, 15u, 16u, 40u}) {
            std::string bytes = text_of(41);
            bytes[at] = static_cast<char>(value);
            for (bool nul_is_text : {false, true})
                EXPECT_EQ(cutils::FirstBinaryByte(bytes, nul_is_text),
                          first_binary_byte_by_rule(bytes, nul_is_text))
                    << "byte " << value << " at " << at << (nul_is_text ? ", NUL as text" : "");
        }
    }
}

TEST(TextBytes, PlainTextHasNoBinaryByte) {
    for (std::size_t size : {0u, 1u, 16u, 4096u, 4099u})
        EXPECT_EQ(cutils::FirstBinaryByte(text_of(size)), std::string::npos) << size;
}

} // namespace
