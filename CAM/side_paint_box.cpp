/*
 * Draws a clickable box for the value of Side and reports left clicks through OnClick. It neither
 * changes Side nor repaints itself after a click; that is left to the owner.
 */
#include "CAM/side_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarsis {

namespace {

constexpr int kBand = 10;

} // namespace

TSidePaintBox::TSidePaintBox(QWidget* parent) : QWidget(parent) {
    setObjectName("PaintBox1");
    setMinimumSize(80, 40);
}

void TSidePaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, palette().window());
    const bool bottom = Side == 1;
    const QRect band = bottom ? QRect(0, box.height() - kBand, box.width(), kBand)
                              : QRect(0, 0, box.width(), kBand);
    painter.fillRect(band, bottom ? QColor(255, 0, 255) : QColor(0, 255, 0));
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel pen would otherwise put the right and bottom edges just outside the widget.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, bottom ? "BOTTOM" : "TOP");
}

void TSidePaintBox::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the box cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        OnClick();
}

} // namespace tarsis
