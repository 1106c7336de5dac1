#include "Usrvcl/stroke_font.h"

#include <algorithm>

namespace Usrvcl {

const StrokeGlyph* FindStrokeGlyph(std::uint16_t key) {
    const StrokeGlyph* end = kStrokeGlyphs + kStrokeGlyphCount;
    const StrokeGlyph* it = std::lower_bound(
        kStrokeGlyphs, end, key, [](const StrokeGlyph& g, std::uint16_t k) { return g.key < k; });
    return it != end && it->key == key ? it : nullptr;
}

void RunStrokeGlyph(const char* commands, int bx, const std::function<void(int, int)>& move,
                    const std::function<void(int, int)>& line) {
    int x = 0;
    int y = 0;
    bool has_point = false;
    auto move_to = [&] {
        move(bx + x, y);
        has_point = true;
    };
    auto line_to = [&] {
        if (!has_point) {
            move(bx, 0);
            has_point = true;
        }
        line(bx + x, y);
    };
    for (const char* p = commands; *p; ++p) {
        const int b = static_cast<unsigned char>(*p);
        if (b >= 33 && b <= 38) {
            x = b - 33;
            move_to();
        } else if (b >= 40 && b <= 63) {
            x = b - 34;
            move_to();
        } else if (b >= 64 && b <= 91) {
            x = b - 64;
            line_to();
        } else if (b >= 94 && b <= 95) {
            x = b - 66;
            line_to();
        } else if (b >= 96 && b <= 125) {
            x = b - 96;
        } else if (b == 126) {
            y = 0;
            move_to();
        } else if (b >= 161 && b <= 191) {
            y = b - 160;
            move_to();
        } else if (b >= 192 && b <= 223) {
            y = b - 192;
            line_to();
        }
    }
}

std::uint16_t ShiftJisToJis(unsigned char lead, unsigned char trail) {
    int row = lead >= 0xE0 ? lead - 0xC1 : lead - 0x81;
    int j1 = row * 2 + 0x21;
    int j2;
    if (trail >= 0x9F) {
        ++j1;
        j2 = trail - 0x7E;
    } else {
        j2 = trail - (trail >= 0x80 ? 0x20 : 0x1F);
    }
    return static_cast<std::uint16_t>((j1 & 0xFF) << 8 | (j2 & 0xFF));
}

bool IsShiftJisLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace Usrvcl
