#pragma once

// Inside the suite all 8-bit text is UTF-8. Files written on Windows may hold Shift-JIS
// (code page 932) text instead; those are recognised by not being valid UTF-8.

#include <string>
#include <string_view>

namespace platform {

bool is_valid_utf8(std::string_view text);

// Shift-JIS (code page 932, with its NEC and IBM extensions) to UTF-8. A byte sequence that is
// not Shift-JIS becomes U+FFFD, so the result is always valid UTF-8.
std::string shift_jis_to_utf8(std::string_view text);

// UTF-8 to Shift-JIS, for files that must be read on Windows; characters without a Shift-JIS
// form become '?'.
std::string utf8_to_shift_jis(std::string_view text);

// Text read from a file that may have been written on Windows: kept as it is when it is
// valid UTF-8, else taken as Shift-JIS and converted.
std::string text_from_windows(std::string_view text);

// Length in bytes of the character that starts at text[index] (1 to 4); 1 for a stray byte.
// Code that walks text character by character asks this instead of testing lead bytes.
std::size_t utf8_char_length(std::string_view text, std::size_t index);

} // namespace platform
