/*
 * Paints the two layer-tree pictures in memory and fills an empty image list with them.
 * AddTreePictures adds one entry per index up to the root's, so the order of adding decides which
 * index a picture gets.
 */
#include "app/tree_pictures.h"

#include <QImage>
#include <QPainter>

#include "platform/vcl/image_list.h"

namespace {

QImage blank_picture(const TImageList& images) {
    QImage image(images.Width, images.Height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    return image;
}

// A green board with a copper track between two pads.
QImage board_picture(const TImageList& images) {
    QImage image = blank_picture(images);
    QPainter p(&image);
    p.setPen(QColor(0x10, 0x40, 0x10));
    p.setBrush(QColor(0x20, 0x90, 0x30));
    p.drawRect(1, 3, 13, 10);
    p.setPen(QPen(QColor(0xD0, 0xA0, 0x20), 2));
    p.drawLine(4, 8, 11, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.drawEllipse(QPoint(4, 8), 2, 2);
    p.drawEllipse(QPoint(11, 8), 2, 2);
    return image;
}

// Three layers lying on each other.
QImage stack_picture(const TImageList& images) {
    QImage image = blank_picture(images);
    QPainter p(&image);
    const QColor colours[] = {QColor(0x30, 0x60, 0xD0), QColor(0x20, 0xA0, 0x40),
                              QColor(0xD0, 0x40, 0x30)};
    for (int i = 0; i < 3; ++i) {
        // The sheets are painted from the bottom up, each over the last: y is 10, 6, 2, covering
        // rows 8 to 12, 4 to 8 and 0 to 4.
        const int y = 10 - 4 * i;
        const QPoint sheet[] = {{1, y + 2}, {9, y + 2}, {14, y - 2}, {6, y - 2}};
        p.setPen(colours[i].darker(160));
        p.setBrush(colours[i]);
        p.drawPolygon(sheet, 4);
    }
    return image;
}

} // namespace

void AddTreePictures(TImageList& images) {
    // A filled list stays as it is, so a repeated call cannot shift indexes.
    if (images.Count() != 0)
        return;
    for (int i = 0; i <= kTreeRootPicture; ++i) {
        const QImage picture = i == kTreeBoardPicture  ? board_picture(images)
                               : i == kTreeRootPicture ? stack_picture(images)
                                                       : QImage();
        images.AddMasked(picture, clFuchsia); // a colour the pictures do not use
    }
}
