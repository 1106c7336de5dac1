#pragma once

// The driver's end of the line protocol: a local socket, private to the user, that takes one
// JSON request a line and writes one JSON answer a line, on the program's event loop (and so
// inside its modal loops too, where a test drives a dialog that is shown modally).

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace ui_driver {

class DriverServer : public QObject {
public:
    explicit DriverServer(QObject* parent = nullptr);
    ~DriverServer() override;

    // Listens at the socket path; a socket file that nobody listens on any more is replaced,
    // one that another program serves is left to it. False with the reason.
    bool Listen(const QString& path, QString& error);
    QString Path() const;

private:
    void Accept();
    void Read(QLocalSocket* socket);

    std::unique_ptr<QLocalServer> server_;
};

} // namespace ui_driver
