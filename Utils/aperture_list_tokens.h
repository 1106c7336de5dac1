#pragma once

// Tokens of the aperture and drill-size reports of other CAD systems. The reports are
// Shift-JIS text: a lead byte (0x81 to 0x9F, 0xE0 to 0xFC) always takes its second byte with
// it, so the second byte of a two-byte character never ends a token, and the full-width space
// (0x81 0x40) can count as white space. Every operation advances the cursor only on success.

#include "Utils/aperture.h"

#include <string>
#include <string_view>
#include <vector>

namespace cutils {

// A position in one line of a report.
struct TAplistCursor {
    std::string_view line;
    std::size_t pos = 0;

    explicit TAplistCursor(std::string_view line) : line(line) {}
    bool at_end() const { return pos >= line.size(); }
};

bool is_sjis_lead_byte(unsigned char c);
bool is_sjis_space(unsigned char first, unsigned char second);
// Skips white space (space, tab, line feed, vertical tab, form feed, carriage return) and,
// with the flag, full-width spaces.
void skip_spaces(TAplistCursor& cursor, bool full_width_space);

// A token: a text in double quotes (without them), or the run of characters up to white space,
// a control character or one of the delimiters (which may be empty). White space after it and
// one delimiter are passed over.
bool aplist_token(TAplistCursor& cursor, const char* delimiters, bool full_width_space,
                  std::string& out);
// A whole token as a base-10 integer, or as a C-library floating-point number (finite). With
// the flag, full-width spaces separate tokens here too.
bool aplist_int(TAplistCursor& cursor, const char* delimiters, int& value,
                bool full_width_space = false);
bool aplist_double(TAplistCursor& cursor, const char* delimiters, double& value,
                   bool full_width_space = false);
// "D" + integer or "G54D" + integer; "T" + integer; "T" or "D" + integer (0 or more).
bool aplist_d_code(TAplistCursor& cursor, const char* delimiters, int& number,
                   bool full_width_space = false);
bool aplist_t_code(TAplistCursor& cursor, const char* delimiters, int& number,
                   bool full_width_space = false);
bool aplist_t_or_d_code(TAplistCursor& cursor, const char* delimiters, int& number);
// "T01C0.035" read without tokens: optional white space, T, an integer, C, a number.
bool aplist_tool_and_diameter(TAplistCursor& cursor, int& number, double& diameter);
// "1.2:0.8": one token holding two numbers separated by a colon.
bool aplist_size_pair(TAplistCursor& cursor, const char* delimiters, double& first, double& second);
// A number followed by a unit ("0.25mm", "10mil"); 0 fails. With a factor not above 0, a unit
// other than "mm" is taken for inch and the value becomes millimetres; the factor itself is
// never applied.
bool aplist_value_with_unit(TAplistCursor& cursor, const char* delimiters, double factor,
                            double& value);
// Two such values joined by the token "x".
bool aplist_pair_with_unit(TAplistCursor& cursor, const char* delimiters, double factor,
                           double& first, double& second);
// The text of a box-drawn table cell up to the next vertical line "│" (Shift-JIS 0x84 0xA0),
// without the white space around it; fails when no vertical line follows.
bool aplist_box_field(TAplistCursor& cursor, std::string& out);

// Replaces the record of the same number in place, else appends it, so the last line for a
// number wins and the list keeps the order of first appearance.
void aplist_add_or_replace(std::vector<TAperture>& list, const TAperture& record);

} // namespace cutils
