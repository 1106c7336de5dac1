#include "platform/ui_driver/window_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

namespace ui_driver {

bool SaveWindowPicture(QWidget& window, const QString& file, QSize& size, QString& error) {
    if (!QDir::isAbsolutePath(file)) {
        error = "the picture's file \"" + file + "\" is no absolute path";
        return false;
    }
    const QPixmap picture = window.grab();
    // Written beside the target and renamed over it: a reader never sees half a picture.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "PNG") || !out.commit()) {
        error = "cannot write the picture \"" + file + "\": " + out.errorString();
        return false;
    }
    size = picture.size();
    return true;
}

} // namespace ui_driver
