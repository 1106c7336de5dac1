#include "board_picture_source.h"

#include <QPainter>

namespace oculon_testing {

QImage BoardPictureSource::Draw(const machine::TPoint& head) const {
    QImage frame(mode_.width, mode_.height, QImage::Format_RGB32);
    frame.fill(QColor(205, 150, 95)); // copper
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 30, 25));
    for (const BoardHole& hole : holes_) {
        // The picture's y runs downwards.
        const QPointF centre(mode_.width / 2.0 + (hole.x - head.x) / scale_,
                             mode_.height / 2.0 - (hole.y - head.y) / scale_);
        const double radius = hole.diameter / 2 / scale_;
        painter.drawEllipse(centre, radius, radius);
    }
    return frame;
}

} // namespace oculon_testing
