#pragma once

// Whether the bytes of an outside file are text: the readers of text formats (Gerber, NC
// drill) refuse a file of another kind that merely carries their name, instead of reading its
// bytes as words.

#include <cstddef>
#include <string>
#include <string_view>

namespace cutils {

// The first byte that no text holds before the 0xFF end mark some old systems write: a control
// character other than tab, the line breaks, form feed and the old end-of-file mark (0x1A), or
// DEL; NUL too unless nul_is_text (a reader that skips it). npos for text.
std::size_t FirstBinaryByte(std::string_view bytes, bool nul_is_text = false);

// "byte N (counted from 0) holds the binary value V" for the byte found.
std::string BinaryByteText(std::string_view bytes, std::size_t at);

} // namespace cutils
