#include "platform/vcl/tint_table.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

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

TintTable TintTable::Kept(QRgb colour, int alpha, Way way) {
    // A view shows a few layer colours at one opacity; a drawing that keeps changing them
    // starts the tables afresh past this many.
    constexpr std::size_t kMaxKept = 64;
    using Key = std::tuple<QRgb, int, Way>;
    static std::mutex lock;
    static std::map<Key, TintTable> kept;
    const Key key(colour | 0xFF000000u, std::clamp(alpha, 0, 255), way);
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto found = kept.find(key); found != kept.end())
            return found->second;
    }
    // Learnt outside the lock: two threads learning the same table learn the same values.
    const TintTable table(colour, alpha, way);
    const std::lock_guard<std::mutex> hold(lock);
    if (kept.size() >= kMaxKept)
        kept.clear();
    kept.emplace(key, table);
    return table;
}
