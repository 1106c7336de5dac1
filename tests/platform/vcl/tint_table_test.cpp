#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <random>

#include "platform/vcl/tint_table.h"

namespace {

// Random pixels tinted by Qt's painter, as a filled path and as a laid image, against the
// table of the same colour, opacity and way: every pixel alike, in spans of every length.
TEST(TintTable, TintsAsQtsPainterDoes) {
    std::mt19937 random(3);
    const QRgb colours[] = {0xFF00FF00u, 0xFFC0DCC0u, 0xFF123456u, 0xFF808000u};
    int checked = 0, differing = 0;
    for (const QRgb colour : colours) {
        for (const int alpha : {128, 1, 77, 254}) {
            for (const TintTable::Way way : {TintTable::Way::fill, TintTable::Way::image}) {
                const TintTable tint(colour, alpha, way);
                QImage under(40, 8, QImage::Format_RGB32);
                for (int y = 0; y < under.height(); ++y)
                    for (int x = 0; x < under.width(); ++x)
                        under.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
                QImage tinted = under;
                {
                    QPainter painter(&tinted);
                    painter.setOpacity(alpha / 255.0);
                    for (int y = 0; y < under.height(); ++y) {
                        const QRect span(y, y, 1 + 4 * y, 1);
                        if (way == TintTable::Way::fill) {
                            QPainterPath path;
                            path.addRect(span);
                            painter.fillPath(path, QColor::fromRgb(colour));
                        } else {
                            QImage layer(span.size(), QImage::Format_ARGB32_Premultiplied);
                            layer.fill(colour);
                            painter.drawImage(span.topLeft(), layer);
                        }
                    }
                }
                for (int y = 0; y < under.height(); ++y) {
                    for (int x = y; x < y + 1 + 4 * y; ++x) {
                        ++checked;
                        differing += tint(under.pixel(x, y)) != tinted.pixel(x, y);
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 3000);
    EXPECT_EQ(differing, 0);
}

// The two ways differ for some colours: a table learnt the other way would tint wrongly.
TEST(TintTable, AFilledPathAndALaidImageTintSomePixelsApart) {
    const TintTable fill(0xFF123456u, 77, TintTable::Way::fill);
    const TintTable image(0xFF123456u, 77, TintTable::Way::image);
    int apart = 0;
    for (int grey = 0; grey < 256; ++grey)
        apart += fill(qRgb(grey, grey, grey)) != image(qRgb(grey, grey, grey));
    EXPECT_GT(apart, 0);
}

// A kept table is the one learnt for its colour, opacity and way, also after more tables than
// are kept were asked for.
TEST(TintTable, AKeptTableTintsAsOneLearntAnew) {
    const auto same = [](const TintTable& a, const TintTable& b) {
        for (int grey = 0; grey < 256; ++grey)
            if (a(qRgb(grey, 255 - grey, grey / 2)) != b(qRgb(grey, 255 - grey, grey / 2)))
                return false;
        return true;
    };
    for (int round = 0; round < 2; ++round) {
        for (int alpha = 0; alpha < 100; alpha += 3) {
            const QRgb colour = qRgb(alpha * 2, 50, 255 - alpha);
            for (const TintTable::Way way : {TintTable::Way::fill, TintTable::Way::image})
                EXPECT_TRUE(
                    same(TintTable::Kept(colour, alpha, way), TintTable(colour, alpha, way)))
                    << alpha;
        }
    }
}

} // namespace
