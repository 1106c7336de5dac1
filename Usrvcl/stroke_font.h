#pragma once

// The built-in stroke font: glyphs keyed by character code (single-byte codes, and JIS X 0208
// codes for double-byte characters), each a string of one-byte drawing commands ended by a
// zero byte. A single-byte glyph fills a cell 16 units wide, a double-byte one 32; rows run
// 0 to 31 upward, 32 units being the text height.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Usrvcl {

struct StrokeGlyph {
    std::uint16_t key;
    const char* commands;
};

// Sorted by key; generated from a public-domain vector font at build time.
extern const StrokeGlyph kStrokeGlyphs[];
extern const std::size_t kStrokeGlyphCount;

// The glyph of a key, or null.
const StrokeGlyph* FindStrokeGlyph(std::uint16_t key);

// Runs a glyph's commands with the cell's left edge at bx: move(x, y) and line(x, y) receive
// the points; a line with no current point first moves to (bx, 0).
void RunStrokeGlyph(const char* commands, int bx, const std::function<void(int, int)>& move,
                    const std::function<void(int, int)>& line);

// The JIS X 0208 code of a Shift-JIS double-byte character.
std::uint16_t ShiftJisToJis(unsigned char lead, unsigned char trail);
// True for the lead bytes of Shift-JIS double-byte characters (0x81-0x9F, 0xE0-0xFC).
bool IsShiftJisLeadByte(unsigned char byte);

} // namespace Usrvcl
