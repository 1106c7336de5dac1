#include "engine/gerber/gbr_table_text.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The character that an 0xHH at p stands for; 0 when p holds none.
long escaped_code(const char* p) {
    if (!(p[0] == '0' && p[1] == 'x' && is_hex(p[2]) && is_hex(p[3])))
        return 0;
    const char digits[3] = {p[2], p[3], '\0'};
    return std::strtol(digits, nullptr, 16);
}

// Blanks and controls, the quote and the comma that the table forms use as delimiters, and a
// '0' that starts "0x" are written as 0xHH, so every text reads back exactly as it was.
bool needs_escape(const char* p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    return c <= ' ' || c == '"' || c == ',' || (c == '0' && p[1] == 'x');
}

} // namespace

std::string gbr_table_escape(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (needs_escape(p)) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02x", c);
            out += code;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string gbr_table_unescape(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p;) {
        const long code = escaped_code(p);
        // 0x00 stays as it stands: the texts are C strings, which a NUL would cut short.
        if (code != 0) {
            out += static_cast<char>(code);
            p += 4;
        } else {
            out += *p++;
        }
    }
    return out;
}
