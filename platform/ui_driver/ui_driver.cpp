#include "platform/ui_driver/ui_driver.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/ui_driver/driver_server.h"

namespace ui_driver {

QString DriverSocketPath(const QString& value, QString& error) {
    if (value.isEmpty()) {
        error = "no socket named";
        return {};
    }
    if (!value.contains('/')) {
        const std::string folder = platform::runtime_folder();
        if (folder.empty()) {
            error = "no private runtime folder for the socket";
            return {};
        }
        return QString::fromStdString(platform::join_path(folder, value.toStdString()));
    }
    if (!value.startsWith('/')) {
        error = "the socket path " + value + " is not absolute";
        return {};
    }
    // Whoever reaches the socket drives the program: its folder must be the user's alone.
    const QString folder = QFileInfo(value).absolutePath();
    if (!platform::is_private_folder(folder.toStdString())) {
        error = "the folder " + folder + " of the socket is not private to the user (mode 0700)";
        return {};
    }
    return value;
}

bool StartIfAsked() {
    static bool started = false;
    const char* asked = std::getenv(kDriverVariable);
    if (started || !asked || !*asked || !QCoreApplication::instance())
        return started;
    QString error;
    const QString path = DriverSocketPath(QString::fromLocal8Bit(asked), error);
    auto* server = new DriverServer(QCoreApplication::instance());
    if (path.isEmpty() || !server->Listen(path, error)) {
        delete server;
        std::fprintf(stderr, "%s: %s\n", kDriverVariable, error.toLocal8Bit().constData());
        return false;
    }
    started = true;
    return true;
}

} // namespace ui_driver
