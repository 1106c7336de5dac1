#pragma once

// A message between two programs of the same user, as a registered window message sent with
// SendMessage is on Windows: the receiver listens on a local socket named after the message in
// the user's runtime folder (private to the user); a sender connects, sends wParam and lParam,
// and waits until the receiver's handler has run and acknowledged.
//
// Wire form: the request is 16 bytes, wParam and lParam as 64-bit little-endian integers; the
// acknowledgement is one byte 1, written after the handler returns.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace camera_link {

// The socket path of a message name: the runtime folder + "/" + name; empty when the runtime
// folder is not private to the user (platform::check_runtime_folder), and then no channel of
// that name is served or reached.
std::string message_channel_path(const std::string& name);

// The receiving side, on the Qt event loop of its thread.
class MessageChannelServer : public QObject {
public:
    using Handler = std::function<void(std::uint64_t wParam, std::int64_t lParam)>;

    MessageChannelServer(std::string name, Handler handler, QObject* parent = nullptr);
    ~MessageChannelServer() override;

    // Starts listening, only for this user. A socket file left by a receiver that no longer
    // runs is replaced; a receiver that runs keeps its channel and this gives false, as does a
    // runtime folder that is not private to the user (Path() is then empty).
    bool Listen();
    bool IsListening() const;
    const std::string& Path() const { return path_; }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    std::string path_;
    Handler handler_;
    std::unique_ptr<QLocalServer> server_;
};

enum class SendResult {
    Handled,    // the receiver's handler ran and acknowledged
    NoReceiver, // nobody listens on the channel
    NoAnswer,   // the receiver took the request but did not acknowledge in time
};

// Sends one message and waits up to timeout_ms for the acknowledgement. Blocking: it runs no
// event loop, as SendMessage keeps the sender's window waiting.
SendResult send_channel_message(const std::string& name, std::uint64_t wParam, std::int64_t lParam,
                                int timeout_ms = 5000);

// True when a receiver listens on the channel (a connection is made and closed at once).
bool channel_has_receiver(const std::string& name);

} // namespace camera_link
