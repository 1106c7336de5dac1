#include "platform/vcl/color_dialog.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/vcl/canvas.h"

namespace {

bool qt_chooser(TColor& color) {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), QApplication::activeWindow());
    if (!chosen.isValid())
        return false;
    color = FromQColor(chosen);
    return true;
}

TColorChooser& chooser() {
    static TColorChooser installed = qt_chooser;
    return installed;
}

} // namespace

TColorChooser SetColorChooser(TColorChooser next) {
    TColorChooser previous = chooser();
    chooser() = next ? std::move(next) : TColorChooser(qt_chooser);
    return previous;
}

bool TColorDialog::Execute() {
    TColor chosen = Color;
    if (!chooser()(chosen))
        return false;
    Color = chosen;
    return true;
}
