#pragma once

// A window's picture as the user sees it, saved as a PNG file: what the screenshots of the
// documentation are made of, offscreen as on a screen.

#include <QSize>
#include <QString>

class QWidget;

namespace ui_driver {

// Renders the window with its children into the file (an absolute path whose folder exists),
// replacing it; false with the reason when the path is not absolute or the file cannot be
// written. `size` receives the picture's size in pixels.
bool SaveWindowPicture(QWidget& window, const QString& file, QSize& size, QString& error);

} // namespace ui_driver
