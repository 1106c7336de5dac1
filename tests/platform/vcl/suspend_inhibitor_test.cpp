// The suspend lock of the login manager: taken over a private message bus on which a stand-in
// login manager answers "Inhibit" with one end of a pipe, so that the test sees the lock held
// while the other end stays open and released when it closes; without a bus it fails with a
// reason and holds nothing.

#include <gtest/gtest.h>

#include "platform/vcl/suspend_inhibitor.h"
#include "support/temp_dir.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

// Answers Inhibit with the write end of its pipe and keeps the arguments it got.
class FakeLoginManager : public QDBusVirtualObject {
public:
    FakeLoginManager() {
        // Not inherited by the bus daemon, which would keep the pipe open.
        if (::pipe2(pipe_, O_CLOEXEC) != 0)
            pipe_[0] = pipe_[1] = -1;
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    }
    ~FakeLoginManager() override {
        for (int fd : pipe_)
            if (fd >= 0)
                ::close(fd);
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "Inhibit")
            return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const QVariant& argument : message.arguments())
                arguments_ << argument.toString();
        }
        QDBusMessage reply =
            message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(pipe_[1])));
        connection.send(reply);
        return true;
    }
    // The write end is given away: from now on only the lock keeps the pipe open.
    void CloseOwnEnd() {
        ::close(pipe_[1]);
        pipe_[1] = -1;
    }
    // True when every write end is closed, waiting up to a few seconds for the bus to drop its
    // copies.
    bool PipeClosed() const {
        pollfd fd{pipe_[0], POLLIN, 0};
        for (int i = 0; i < 50; ++i) {
            char byte = 0;
            if (::poll(&fd, 1, 100) > 0 && ::read(pipe_[0], &byte, 1) == 0)
                return true;
        }
        return false;
    }
    bool PipeOpen() const {
        char byte = 0;
        return ::read(pipe_[0], &byte, 1) < 0 && errno == EAGAIN;
    }
    QStringList Arguments() {
        std::lock_guard<std::mutex> lock(mutex_);
        return arguments_;
    }

private:
    int pipe_[2] = {-1, -1};
    std::mutex mutex_;
    QStringList arguments_;
};

class SuspendInhibitor : public ::testing::Test {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed: no private bus for the test";
        address_ = "unix:path=" + dir_.path() + "/bus";
        bus_.start(daemon, {"--session", "--nofork", "--nopidfile",
                            QString::fromStdString("--address=" + address_)});
        ASSERT_TRUE(bus_.waitForStarted());
        // The daemon listens once its socket exists.
        for (int i = 0;
             i < 100 && !QDBusConnection::connectToBus(QString::fromStdString(address_), "probe")
                             .isConnected();
             ++i) {
            QDBusConnection::disconnectFromBus("probe");
            QThread::msleep(50);
        }
        QDBusConnection::disconnectFromBus("probe");
        service_ = QDBusConnection::connectToBus(QString::fromStdString(address_), "login1");
        ASSERT_TRUE(service_.isConnected());
        manager_.moveToThread(&thread_);
        thread_.start();
        ASSERT_TRUE(service_.registerVirtualObject("/org/freedesktop/login1", &manager_));
        ASSERT_TRUE(service_.registerService("org.freedesktop.login1"));
    }
    void TearDown() override {
        if (thread_.isRunning()) {
            service_.unregisterObject("/org/freedesktop/login1");
            QDBusConnection::disconnectFromBus("login1");
            thread_.quit();
            thread_.wait();
        }
        if (bus_.state() != QProcess::NotRunning) {
            bus_.terminate();
            bus_.waitForFinished();
        }
    }

    testing_support::TempDir dir_;
    std::string address_;
    QProcess bus_;
    QThread thread_;
    FakeLoginManager manager_;
    QDBusConnection service_{QString()};
};

TEST_F(SuspendInhibitor, HoldsTheLoginManagersLockForSleepAndShutdownUntilReleased) {
    platform::LogindSuspendInhibitor lock("QX Path", address_);
    std::string error;
    ASSERT_TRUE(lock.Acquire("The machine is working", error)) << error;
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(manager_.Arguments(),
              (QStringList{"sleep:shutdown", "QX Path", "The machine is working", "block"}));
    EXPECT_TRUE(lock.Acquire("again", error)) << "a held lock is kept";
    EXPECT_EQ(manager_.Arguments().size(), 4) << "and not asked for twice";
    manager_.CloseOwnEnd();
    EXPECT_TRUE(manager_.PipeOpen()) << "the lock's descriptor keeps it";
    lock.Release();
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(manager_.PipeClosed());
}

TEST(SuspendInhibitorWithoutBus, FailsWithAReasonAndHoldsNothing) {
    testing_support::TempDir dir;
    platform::LogindSuspendInhibitor lock("QX Path", "unix:path=" + dir.path() + "/no-bus");
    std::string error;
    EXPECT_FALSE(lock.Acquire("The machine is working", error));
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(error.find("no system bus"), std::string::npos) << error;
    lock.Release(); // nothing to release
    EXPECT_FALSE(lock.Held());
}

} // namespace
