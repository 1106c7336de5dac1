#include "camera_link/message_channel.h"

#include "platform/folders.h"
#include "platform/single_instance.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>

namespace camera_link {

namespace {

constexpr int kRequestSize = 16;
constexpr char kAcknowledgement = 1;

void put_le64(QByteArray& bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t get_le64(const QByteArray& bytes, int at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// A socket that connects within the time, or null.
std::unique_ptr<QLocalSocket> connect_to(const std::string& path, int timeout_ms) {
    if (path.empty())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(path));
    if (!socket->waitForConnected(timeout_ms))
        return nullptr;
    return socket;
}

} // namespace

std::string message_channel_path(const std::string& name) {
    const std::string folder = platform::runtime_folder();
    return folder.empty() ? std::string() : platform::join_path(folder, name);
}

MessageChannelServer::MessageChannelServer(std::string name, Handler handler, QObject* parent)
    : QObject(parent), path_(message_channel_path(name)), handler_(std::move(handler)),
      server_(std::make_unique<QLocalServer>()) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &MessageChannelServer::Accept);
}

MessageChannelServer::~MessageChannelServer() = default;

bool MessageChannelServer::Listen() {
    if (server_->isListening())
        return true;
    // Without a private runtime folder there is no place only this user can reach; a bare name
    // would put the socket into the shared temporary folder.
    if (path_.empty())
        return false;
    if (connect_to(path_, 200))
        return false;
    QLocalServer::removeServer(QString::fromStdString(path_));
    return server_->listen(QString::fromStdString(path_));
}

bool MessageChannelServer::IsListening() const {
    return server_->isListening();
}

void MessageChannelServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void MessageChannelServer::Read(QLocalSocket* socket) {
    while (socket->bytesAvailable() >= kRequestSize) {
        const QByteArray request = socket->read(kRequestSize);
        const std::uint64_t wParam = get_le64(request, 0);
        const auto lParam = static_cast<std::int64_t>(get_le64(request, 8));
        handler_(wParam, lParam);
        socket->write(&kAcknowledgement, 1);
        socket->flush();
    }
}

SendResult send_channel_message(const std::string& name, std::uint64_t wParam, std::int64_t lParam,
                                int timeout_ms) {
    std::unique_ptr<QLocalSocket> socket = connect_to(message_channel_path(name), timeout_ms);
    if (!socket)
        return SendResult::NoReceiver;
    QByteArray request;
    put_le64(request, wParam);
    put_le64(request, static_cast<std::uint64_t>(lParam));
    socket->write(request);
    if (!socket->waitForBytesWritten(timeout_ms))
        return SendResult::NoAnswer;
    while (socket->bytesAvailable() < 1)
        if (!socket->waitForReadyRead(timeout_ms))
            return SendResult::NoAnswer;
    char answer = 0;
    socket->read(&answer, 1);
    socket->disconnectFromServer();
    return answer == kAcknowledgement ? SendResult::Handled : SendResult::NoAnswer;
}

bool channel_has_receiver(const std::string& name) {
    std::unique_ptr<QLocalSocket> socket = connect_to(message_channel_path(name), 1000);
    if (!socket)
        return false;
    socket->disconnectFromServer();
    return true;
}

} // namespace camera_link
