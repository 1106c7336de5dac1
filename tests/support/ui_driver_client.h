#pragma once

// The test's end of the user-interface driver's line protocol (platform/ui_driver/README.md):
// one JSON request a line out, one JSON answer a line back, over the program's local socket.
// Plain POSIX sockets with poll, so that it runs on any thread, with or without a Qt event
// loop, and never waits past its time-out.

#include <QByteArray>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

class UiDriverClient {
public:
    // Long enough for a sanitizer build that is busy starting a program.
    static constexpr int kAnswerMs = 120000;

    UiDriverClient() = default;
    ~UiDriverClient() { Close(); }
    UiDriverClient(const UiDriverClient&) = delete;
    UiDriverClient& operator=(const UiDriverClient&) = delete;

    // Connects, trying again until the program listens or the time is up.
    bool Connect(const std::string& path, int timeout_ms) {
        Close();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (TryConnect(path))
                return true;
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    bool Connected() const { return fd_ >= 0; }

    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        pending_.clear();
    }

    // Sends the request and waits for its answer; a lost link or a time-out answers with
    // "ok": false and the reason, like a refused request.
    QJsonObject Call(const QJsonObject& request, int timeout_ms = kAnswerMs) {
        if (fd_ < 0)
            return Failure("not connected to the program");
        const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
        if (!SendAll(line))
            return Failure(std::string("the program's socket is closed: ") + std::strerror(errno));
        QByteArray answer;
        if (!ReadLine(answer, timeout_ms))
            return Failure("no answer to " + line.trimmed().toStdString() + " within " +
                           std::to_string(timeout_ms / 1000) + " s");
        const QJsonDocument document = QJsonDocument::fromJson(answer);
        if (!document.isObject())
            return Failure("an answer that is no JSON object: " + answer.toStdString());
        return document.object();
    }

    static QJsonObject Failure(const std::string& why) {
        return QJsonObject{{"ok", false}, {"error", QString::fromStdString(why)}};
    }

private:
    bool TryConnect(const std::string& path) {
        sockaddr_un address{};
        if (path.size() >= sizeof address.sun_path)
            return false;
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return false;
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        Close();
        return false;
    }

    bool SendAll(const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n =
                ::send(fd_, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    bool ReadLine(QByteArray& line, int timeout_ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            const qsizetype end = pending_.indexOf('\n');
            if (end >= 0) {
                line = pending_.left(end);
                pending_.remove(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{fd_, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            pending_.append(buffer, n);
        }
    }

    int fd_ = -1;
    QByteArray pending_;
};

// For a driver in the test's own process: runs the script with a client connected to the
// socket on a thread of its own while this thread runs the Qt event loop that the driver
// answers on (and the modal loops the script's clicks open). False when no connection was made.
inline bool DriveFromThread(const std::string& path,
                            const std::function<void(UiDriverClient&)>& script) {
    std::atomic<bool> done{false};
    std::atomic<bool> connected{false};
    std::thread client([&] {
        UiDriverClient connection;
        connected = connection.Connect(path, 10000);
        if (connected)
            script(connection);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    client.join();
    return connected;
}

} // namespace testing_support
