#pragma once

// The full-width form of a text, as Japanese texts are laid out: printable ASCII and the space
// become their full-width forms, everything else stays. Its length in the Shift-JIS code page
// counts two bytes per character.

#include "platform/text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace usrcl::geometric {

inline std::string to_full_width(std::string_view text) {
    std::string out;
    out.reserve(3 * text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::utf8_char_length(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 1 && c >= 0x20 && c <= 0x7e) {
            // U+3000 for the space, U+FF01..U+FF5E for '!'..'~', all three bytes in UTF-8.
            const unsigned code = c == 0x20 ? 0x3000u : 0xff01u + (c - 0x21u);
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

// Length of a full-width text in bytes of the double-byte code page: two per character.
inline std::size_t full_width_length(std::string_view full_width) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < full_width.size(); i += platform::utf8_char_length(full_width, i))
        ++characters;
    return 2 * characters;
}

} // namespace usrcl::geometric
