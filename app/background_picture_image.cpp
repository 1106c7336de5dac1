#include "app/background_picture_image.h"

#include <QImage>

#include <cstring>

bool TakeBackgroundPixels(const QImage& source, mware::TBackgroundPicture& picture) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.assign(static_cast<std::size_t>(image.width()) * image.height(), 0);
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(row) * image.width()],
                    image.constScanLine(row), static_cast<std::size_t>(image.width()) * 4);
    return true;
}
