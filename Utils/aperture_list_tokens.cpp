/*
 * Cuts one report line into tokens, numbers, tool codes and table cells. Most readers are built on
 * aplist_token and then convert the token as a whole; aplist_tool_and_diameter and
 * aplist_box_field scan the line themselves. The compound readers work on a copy of the cursor and
 * assign it back after the last check, so a caller can try another reader from the same position
 * after a failure. The cursor is the only state carried from one call to the next.
 */
#include "Utils/aperture_list_tokens.h"
#include "Utils/inch_factor.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cutils {

namespace {

// Unlike isspace this does not depend on the locale, so no byte of a two-byte character is ever
// taken for white space.
bool is_white(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_delimiter(unsigned char c, const char* delimiters) {
    // The test for '\0' is needed because strchr also finds the terminator of the delimiter
    // string.
    return c != '\0' && delimiters != nullptr && std::strchr(delimiters, c) != nullptr;
}

bool full_width_space_at(std::string_view line, std::size_t pos) {
    return pos + 1 < line.size() && is_sjis_space(static_cast<unsigned char>(line[pos]),
                                                  static_cast<unsigned char>(line[pos + 1]));
}

// Only white space from pos to the end.
bool blank_from(std::string_view text, std::size_t pos) {
    for (; pos < text.size(); ++pos) {
        if (!is_white(static_cast<unsigned char>(text[pos])))
            return false;
    }
    return true;
}

// A base-10 integer making up the whole text (white space after it allowed).
bool whole_int(std::string_view text, int& value) {
    // The copy supplies the terminating zero that strtol relies on and a string_view does not
    // promise.
    const std::string s(text);
    // strtol would skip leading white space by itself, so it has to be refused beforehand.
    if (s.empty() || is_white(static_cast<unsigned char>(s[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // ERANGE catches values beyond long, the comparisons those beyond int where long is wider. "12
    // " gives 12; "12x" fails at the blank check that follows.
    if (end == s.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    if (!blank_from(s, static_cast<std::size_t>(end - s.c_str())))
        return false;
    value = static_cast<int>(v);
    return true;
}

// A finite floating-point number at the start of the text; `used` is how many bytes it took.
bool leading_double(std::string_view text, double& value, std::size_t& used) {
    const std::string s(text);
    if (s.empty() || is_white(static_cast<unsigned char>(s[0])))
        return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan" and returns infinity on overflow; isfinite turns all of
    // these down. "0.25mm" yields 0.25 with 4 bytes used, leaving the unit to the caller.
    if (end == s.c_str() || !std::isfinite(v))
        return false;
    value = v;
    used = static_cast<std::size_t>(end - s.c_str());
    return true;
}

bool whole_double(std::string_view text, double& value) {
    std::size_t used = 0;
    double v = 0;
    if (!leading_double(text, v, used) || !blank_from(text, used))
        return false;
    value = v;
    return true;
}

// A letter code: one of the prefixes followed by a whole integer of 0 or more.
bool code_token(TAplistCursor& cursor, const char* delimiters, bool full_width_space,
                std::initializer_list<std::string_view> prefixes, int& number) {
    TAplistCursor probe = cursor;
    std::string token;
    if (!aplist_token(probe, delimiters, full_width_space, token) || token.empty())
        return false;
    // The prefixes are tried in order and compared with their exact case. With "D" and "G54D", the
    // token "G54D12" fails on the first, matches the second and gives 12. "D" alone fails because
    // no digits are left, and "D-1" because the value is negative.
    for (const std::string_view prefix : prefixes) {
        int value = 0;
        if (token.compare(0, prefix.size(), prefix) == 0 &&
            whole_int(std::string_view(token).substr(prefix.size()), value) && value >= 0) {
            number = value;
            cursor = probe;
            return true;
        }
    }
    return false;
}

} // namespace

bool is_sjis_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool is_sjis_space(unsigned char first, unsigned char second) {
    return first == 0x81 && second == 0x40;
}

void skip_spaces(TAplistCursor& cursor, bool full_width_space) {
    while (!cursor.at_end()) {
        if (is_white(static_cast<unsigned char>(cursor.line[cursor.pos])))
            ++cursor.pos;
        else if (full_width_space && full_width_space_at(cursor.line, cursor.pos))
            cursor.pos += 2;
        else
            break;
    }
}

bool aplist_token(TAplistCursor& cursor, const char* delimiters, bool full_width_space,
                  std::string& out) {
    TAplistCursor c = cursor;
    skip_spaces(c, full_width_space);
    const std::string_view line = c.line;
    std::string token;
    if (!c.at_end() && line[c.pos] == '"') {
        const std::size_t start = ++c.pos;
        while (!c.at_end() && line[c.pos] != '"') {
            const unsigned char b = static_cast<unsigned char>(line[c.pos]);
            // A control character, a tab included, makes a quoted token fail, while it merely ends
            // an unquoted one. Delimiters and spaces inside the quotes belong to the token.
            if (b < 0x20)
                return false;
            c.pos += is_sjis_lead_byte(b) && c.pos + 1 < line.size() ? 2 : 1;
        }
        if (c.at_end())
            return false;
        token.assign(line.substr(start, c.pos - start));
        ++c.pos;
    } else {
        const std::size_t start = c.pos;
        while (!c.at_end()) {
            const unsigned char b = static_cast<unsigned char>(line[c.pos]);
            if (b < 0x20 || is_white(b) || is_delimiter(b, delimiters) ||
                (full_width_space && full_width_space_at(line, c.pos)))
                break;
            // Stepping over both bytes matters because a second byte can equal a delimiter: 0x7C
            // is also '|'. A lead byte at the very end of the line counts as one byte, so the
            // position never passes the end.
            c.pos += is_sjis_lead_byte(b) && c.pos + 1 < line.size() ? 2 : 1;
        }
        token.assign(line.substr(start, c.pos - start));
    }
    skip_spaces(c, full_width_space);
    // Only one delimiter is taken, so "a,,b" split at commas gives "a", an empty token and "b". An
    // empty token counts as success, also at the end of the line, so callers that need text must
    // test for it.
    if (!c.at_end() && is_delimiter(static_cast<unsigned char>(line[c.pos]), delimiters))
        ++c.pos;
    out = std::move(token);
    cursor = c;
    return true;
}

bool aplist_int(TAplistCursor& cursor, const char* delimiters, int& value, bool full_width_space) {
    TAplistCursor probe = cursor;
    std::string token;
    if (!aplist_token(probe, delimiters, full_width_space, token) || !whole_int(token, value))
        return false;
    cursor = probe;
    return true;
}

bool aplist_double(TAplistCursor& cursor, const char* delimiters, double& value,
                   bool full_width_space) {
    TAplistCursor probe = cursor;
    std::string token;
    if (!aplist_token(probe, delimiters, full_width_space, token) || !whole_double(token, value))
        return false;
    cursor = probe;
    return true;
}

bool aplist_d_code(TAplistCursor& cursor, const char* delimiters, int& number,
                   bool full_width_space) {
    return code_token(cursor, delimiters, full_width_space, {"D", "G54D"}, number);
}

bool aplist_t_code(TAplistCursor& cursor, const char* delimiters, int& number,
                   bool full_width_space) {
    return code_token(cursor, delimiters, full_width_space, {"T"}, number);
}

bool aplist_t_or_d_code(TAplistCursor& cursor, const char* delimiters, int& number) {
    return code_token(cursor, delimiters, false, {"T", "D"}, number);
}

bool aplist_tool_and_diameter(TAplistCursor& cursor, int& number, double& diameter) {
    TAplistCursor c = cursor;
    skip_spaces(c, false);
    const std::string_view line = c.line;
    if (c.at_end() || line[c.pos] != 'T')
        return false;
    // In "T01C0.035" pos becomes 1 and end stops at 3, on the C. The number starts at 4 and takes
    // 5 bytes, so the cursor ends at 9. Whatever follows the number is left for the caller.
    std::size_t end = ++c.pos;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    int tool = 0;
    if (end == c.pos || end >= line.size() || line[end] != 'C' ||
        !whole_int(line.substr(c.pos, end - c.pos), tool))
        return false;
    double value = 0;
    std::size_t used = 0;
    if (!leading_double(line.substr(end + 1), value, used))
        return false;
    number = tool;
    diameter = value;
    c.pos = end + 1 + used;
    cursor = c;
    return true;
}

bool aplist_size_pair(TAplistCursor& cursor, const char* delimiters, double& first,
                      double& second) {
    TAplistCursor probe = cursor;
    std::string token;
    if (!aplist_token(probe, delimiters, false, token))
        return false;
    // Splits at the first colon; a second one would stay in the right half and make its conversion
    // fail, as does an empty half.
    const std::size_t colon = token.find(':');
    double a = 0;
    double b = 0;
    if (colon == std::string::npos || !whole_double(token.substr(0, colon), a) ||
        !whole_double(token.substr(colon + 1), b))
        return false;
    first = a;
    second = b;
    cursor = probe;
    return true;
}

bool aplist_value_with_unit(TAplistCursor& cursor, const char* delimiters, double factor,
                            double& value) {
    TAplistCursor probe = cursor;
    std::string token;
    double v = 0;
    std::size_t used = 0;
    if (!aplist_token(probe, delimiters, false, token) || !leading_double(token, v, used) || v == 0)
        return false;
    // What follows the number within the same token is the unit, so number and unit have to be
    // written without a space between them.
    if (factor <= 0 && token.substr(used) != "mm")
        v *= kMillimetresPerInch;
    value = v;
    cursor = probe;
    return true;
}

bool aplist_pair_with_unit(TAplistCursor& cursor, const char* delimiters, double factor,
                           double& first, double& second) {
    TAplistCursor probe = cursor;
    std::string x;
    double a = 0;
    double b = 0;
    // The "x" must be a token of its own, as in "0.5mm x 0.8mm"; written without spaces the whole
    // text would be a single token.
    if (!aplist_value_with_unit(probe, delimiters, factor, a) ||
        !aplist_token(probe, delimiters, false, x) || x != "x" ||
        !aplist_value_with_unit(probe, delimiters, factor, b))
        return false;
    first = a;
    second = b;
    cursor = probe;
    return true;
}

bool aplist_box_field(TAplistCursor& cursor, std::string& out) {
    TAplistCursor c = cursor;
    skip_spaces(c, false);
    const std::string_view line = c.line;
    const std::size_t start = c.pos;
    while (!c.at_end()) {
        const unsigned char b = static_cast<unsigned char>(line[c.pos]);
        // The loop moves by whole characters, so these two bytes are matched only where a
        // character begins, not across the second byte of one and the first of the next.
        if (b == 0x84 && c.pos + 1 < line.size() &&
            static_cast<unsigned char>(line[c.pos + 1]) == 0xA0) {
            std::size_t end = c.pos;
            // Walking back bytewise cannot cut a two-byte character, since second bytes start at
            // 0x40, above all the white space codes.
            while (end > start && is_white(static_cast<unsigned char>(line[end - 1])))
                --end;
            out.assign(line.substr(start, end - start));
            // Continues after the vertical line, so a row that begins with one yields an empty
            // first cell.
            cursor.pos = c.pos + 2;
            return true;
        }
        c.pos += is_sjis_lead_byte(b) && c.pos + 1 < line.size() ? 2 : 1;
    }
    return false;
}

void aplist_add_or_replace(std::vector<TAperture>& list, const TAperture& record) {
    // The search is linear and compares numbers only; the new record replaces the old one
    // entirely, with no merging of fields.
    for (TAperture& entry : list) {
        if (entry.number == record.number) {
            entry = record;
            return;
        }
    }
    list.push_back(record);
}

} // namespace cutils
