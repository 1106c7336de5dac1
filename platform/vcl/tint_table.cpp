#include "platform/vcl/tint_table.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TintTable::TintTable(QRgb colour, int alpha, Way way) {
    QImage ramp(256, 1, QImage::Format_RGB32);
    for (int grey = 0; grey < 256; ++grey)
        ramp.setPixel(grey, 0, qRgb(grey, grey, grey));
    {
        QPainter painter(&ramp);
        painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
        const QColor opaque = QColor::fromRgb(colour | 0xFF000000u);
        if (way == Way::fill) {
            QPainterPath all;
            all.addRect(0, 0, 256, 1);
            painter.fillPath(all, opaque);
        } else {
            QImage tint(256, 1, QImage::Format_ARGB32_Premultiplied);
            tint.fill(opaque);
            painter.drawImage(0, 0, tint);
        }
    }
    for (int grey = 0; grey < 256; ++grey) {
        const QRgb tinted = ramp.pixel(grey, 0);
        red_[grey] = static_cast<std::uint8_t>(qRed(tinted));
        green_[grey] = static_cast<std::uint8_t>(qGreen(tinted));
        blue_[grey] = static_cast<std::uint8_t>(qBlue(tinted));
    }
}
