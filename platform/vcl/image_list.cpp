#include "platform/vcl/image_list.h"

#include "platform/vcl/exceptions.h"

int TImageList::AddMasked(const QImage& image, TColor mask) {
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = 0xFF000000u | ColorToRGB32(mask);
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((line[x] | 0xFF000000u) == transparent)
                line[x] = 0;
    }
    images_.push_back(std::move(copy));
    return Count() - 1;
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    images_.erase(images_.begin() + index);
}

QImage TImageList::Image(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return images_[static_cast<std::size_t>(index)];
}
