#include "app/extents_sketch.h"

#include <QLine>
#include <QPainter>

TExtentsSketch::TExtentsSketch(QWidget* parent) : QWidget(parent) {
    setObjectName("PaintBox1");
    setFixedSize(144, 129 + 2);
}

void TExtentsSketch::paintEvent(QPaintEvent*) {
    static const QLine kSegments[] = {
        {0, 20, 16, 20},     {0, 110, 16, 110},   // marks of the top and bottom edges
        {20, 20, 130, 20},   {20, 110, 130, 110}, // the box
        {20, 20, 20, 110},   {130, 20, 130, 110},
        {20, 114, 20, 130},  {130, 114, 130, 130}, // marks below the left and right edges
    };
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const QLine& segment : kSegments)
        painter.drawLine(segment);
}
