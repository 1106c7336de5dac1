#include "platform/ui_driver/driver_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "platform/ui_driver/driver_requests.h"

namespace ui_driver {

namespace {

// A request longer than this is no request of the protocol: the connection is closed.
constexpr qint64 kLongestRequest = 1 << 20;
// How long a check for another program on the socket waits for its answer.
constexpr int kProbeMs = 200;

void write_answer(QLocalSocket& socket, QJsonObject answer, const QJsonValue& id) {
    if (!id.isUndefined())
        answer.insert("id", id);
    socket.write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
}

} // namespace

DriverServer::DriverServer(QObject* parent)
    : QObject(parent), server_(std::make_unique<QLocalServer>()) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &DriverServer::Accept);
}

DriverServer::~DriverServer() = default;

bool DriverServer::Listen(const QString& path, QString& error) {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kProbeMs)) {
        error = "another program listens on " + path;
        return false;
    }
    QLocalServer::removeServer(path);
    if (server_->listen(path))
        return true;
    error = "cannot listen on " + path + ": " + server_->errorString();
    return false;
}

QString DriverServer::Path() const {
    return server_->fullServerName();
}

void DriverServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void DriverServer::Read(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError parse{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &parse);
        if (!document.isObject()) {
            write_answer(*socket,
                         {{"ok", false},
                          {"error", "a request is one JSON object a line: " + parse.errorString()}},
                         QJsonValue::Undefined);
            continue;
        }
        const QJsonObject request = document.object();
        QPointer<QLocalSocket> kept(socket);
        const QJsonValue id = request.value("id");
        AnswerRequest(request, [kept, id](const QJsonObject& answer) {
            if (kept)
                write_answer(*kept, answer, id);
        });
        // A request may have run events (none does today); the socket may be gone then.
        if (!kept)
            return;
    }
    if (socket->bytesAvailable() > kLongestRequest)
        socket->disconnectFromServer();
}

} // namespace ui_driver
