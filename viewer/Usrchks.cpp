#include "viewer/Usrchks.h"

#include <QPainter>

namespace Usrvcl {

namespace {

// Rows 3 to 9 of the 13 x 13 glyphs; the others are empty.
constexpr unsigned kCheckMark[13] = {
    0,       0,       0, 1u << 9, 3u << 8, (1u << 3) | (7u << 7), (3u << 3) | (7u << 6), 31u << 3,
    7u << 4, 1u << 5, 0, 0,       0};
constexpr unsigned kDot[13] = {0, 0, 0, 0, 3u << 6, 15u << 5, 15u << 5, 3u << 6, 0, 0, 0, 0, 0};

} // namespace

bool glyph_pixel(CheckGlyph glyph, int row, int column) {
    if (row < 0 || row >= 13 || column < 0 || column >= 13)
        return false;
    const unsigned bits = glyph == CheckGlyph::CheckMark ? kCheckMark[row] : kDot[row];
    return (bits >> column) & 1u;
}

template <class Base, CheckGlyph Glyph>
void TColorCheck<Base, Glyph>::paintEvent(QPaintEvent* event) {
    Base::paintEvent(event);
    if (!this->isChecked())
        return;
    QPainter painter(this);
    const QPoint origin = GlyphOrigin();
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column)
            if (glyph_pixel(Glyph, row, column))
                painter.fillRect(origin.x() + column, origin.y() + row, 1, 1, checkColor_);
}

template class TColorCheck<QCheckBox, CheckGlyph::CheckMark>;
template class TColorCheck<QRadioButton, CheckGlyph::Dot>;

} // namespace Usrvcl
