#include "platform/ui_driver/painted_items.h"

namespace ui_driver {

namespace {

PaintedItemSource& installed_source() {
    static PaintedItemSource source;
    return source;
}

} // namespace

void SetPaintedItemSource(PaintedItemSource source) {
    installed_source() = std::move(source);
}

std::vector<PaintedItem> PaintedItemsOf(const QWidget& widget) {
    const PaintedItemSource& source = installed_source();
    return source ? source(widget) : std::vector<PaintedItem>();
}

} // namespace ui_driver
