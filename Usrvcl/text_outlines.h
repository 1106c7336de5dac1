#pragma once

// Text figures as geometry that can be machined or hatched: closed, filled glyph outlines for
// texts in an outline font, open strokes for texts in the built-in stroke font
// ("(stroke_font)"). Outlines are chains of corner vertices in millimetres, y upward; holes of
// glyphs are negative.

#include <string>
#include <vector>

#include "Usrvcl/Usrpaths.h"
#include "Usrvcl/composite2_drawing.h"
#include "usrcl/geometric2/text2.h"

namespace Usrvcl::TextOutlines {

using text2 = usrcl::geometric::text2<double>;
using Usrgeoms3::arc2;
using Usrgeoms3::polyarc2;

// The font name of the built-in stroke font.
inline const char* const kStrokeFontName = "(stroke_font)";

// The document's font names, which a text's style indexes, and its current font.
struct TFontNames {
    std::vector<std::string> names;
    std::string current;
};

// The font of the text: the current font for a negative style, false past the end of the list
// or for an empty name.
bool GetTextFontName(const TFontNames& fonts, const text2& text, std::string& name);

// The outlines of the text in its font; out is left untouched when the font is unknown.
void TextToOutlines(const TFontNames& fonts, const text2& text, std::vector<polyarc2>& out);
void TrueTypeTextOutlines(const std::string& fontName, const text2& text,
                          std::vector<polyarc2>& out);
void StrokeTextOutlines(const text2& text, std::vector<polyarc2>& out);

// The path, flattened, as chains of corners at (sx x, sy y): one per figure, open, or closed
// and filled as asked with clockwise figures negative. Points other than moves and lines raise
// EConvertError "TransformPath<T,A,A2>".
void TransformPath(const Usrpaths::TPath& path, const point2& scale, bool closed,
                   std::vector<polyarc2>& out, bool filled);

} // namespace Usrvcl::TextOutlines
