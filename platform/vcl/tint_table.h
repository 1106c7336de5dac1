#pragma once

// What Qt's painter makes of a pixel when it lays an opaque colour over it at an opacity, so
// that a translucent area filled row by row (loop_spans.h) tints the pixels under it to the
// very values Qt's painter gives them. Qt blends each colour channel alone, by integer steps
// that differ between a filled path and a laid image; the table is learnt from the painter
// itself, by painting once over a ramp of every grey.

#include <QRgb>
#include <array>
#include <cstdint>

class TintTable {
public:
    // How the painter laid the colour: a path filled in it, or an image of it drawn on.
    enum class Way { fill, image };

    // The tint of colour (opaque) at opacity alpha (0 to 255) laid the way given.
    TintTable(QRgb colour, int alpha, Way way);
    // The same table, learnt once for the few colours a drawing tints with and kept: the
    // document drawing tints every layer in every band of every frame. Safe from any thread.
    static TintTable Kept(QRgb colour, int alpha, Way way);

    // The pixel under the tint, tinted (opaque, as the view's image holds it).
    QRgb operator()(QRgb under) const {
        return 0xFF000000u | (QRgb(red_[qRed(under)]) << 16) | (QRgb(green_[qGreen(under)]) << 8) |
               blue_[qBlue(under)];
    }

private:
    std::array<std::uint8_t, 256> red_{}, green_{}, blue_{};
};
