#pragma once

// The escaped form of the texts of a Gerber table: control characters and blanks as "0x%02x",
// so that an end-of-block text of a newline or a blank stays one word of its line.

#include <string>

std::string gbr_table_escape(const char* text);
// "0x" with two hex digits becomes that character; anything else stays as it is.
std::string gbr_table_unescape(const char* text);
