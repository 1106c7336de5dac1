/*
 * Draws each segment of up to kReach pixels each way on a small black image and records the pixels
 * that turned white, as offsets from the segment's start. The offsets of all segments lie end to
 * end in offsets_, and starts_ holds where each begins, so the order of the two outer loops must
 * stay the one Index computes. The constructor does all the work, on the first Get; later calls
 * only read the table.
 */
#include "platform/vcl/short_line_pixels.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

const ShortLinePixels& ShortLinePixels::Get() {
    static const ShortLinePixels table;
    return table;
}

ShortLinePixels::ShortLinePixels() {
    // The segment starts in the middle of an image with room for the margin all round, drawn
    // with the pen and call the canvas draws gathered segments with.
    const int centre = kReach + kMargin + 2;
    // With kReach 16 the centre is 19 and the side 39: an end at +16 lands on 35 and leaves three
    // pixels before the edge, enough to see a pixel past the margin.
    const int size = 2 * centre + 1;
    QImage image(size, size, QImage::Format_RGB32);
    QPen pen(Qt::white);
    pen.setWidth(0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    starts_.reserve((2 * kReach + 1) * (2 * kReach + 1) + 1);
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            starts_.push_back(static_cast<int>(offsets_.size()));
            image.fill(Qt::black);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(pen);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                const QLine line(centre, centre, centre + dx, centre + dy);
                p.drawLines(&line, 1);
            }
            for (int y = 0; y < size; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < size; ++x) {
                    // Format_RGB32 keeps the top byte at 0xFF, so black equals zero only once that
                    // byte is masked off.
                    if ((row[x] & 0xFFFFFF) == 0)
                        continue;
                    const QPoint offset(x - centre, y - centre);
                    if (offset.x() < std::min(0, dx) - kMargin ||
                        offset.x() > std::max(0, dx) + kMargin ||
                        offset.y() < std::min(0, dy) - kMargin ||
                        offset.y() > std::max(0, dy) + kMargin)
                        usable_ = false;
                    offsets_.push_back(offset);
                }
            }
        }
    }
    starts_.push_back(static_cast<int>(offsets_.size()));
}
