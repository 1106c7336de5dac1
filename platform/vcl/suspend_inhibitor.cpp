/*
 * Asks logind over D-Bus for a lock and keeps the file descriptor it returns; that descriptor is
 * the only record of whether the lock is held. Acquire leaves it at -1 on failure, so a later call
 * can try again.
 */
#include "platform/vcl/suspend_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

const char* const kService = "org.freedesktop.login1";
const char* const kPath = "/org/freedesktop/login1";
const char* const kInterface = "org.freedesktop.login1.Manager";
const char* const kConnectionName = "qxpath-suspend-inhibitor";

// An empty address selects Qt's shared system bus connection; otherwise a connection is opened
// under a fixed name, which the destructor uses to close it.
QDBusConnection bus_at(const std::string& address) {
    if (address.empty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(QString::fromStdString(address), kConnectionName);
}

} // namespace

LogindSuspendInhibitor::LogindSuspendInhibitor(std::string who, std::string address)
    : who_(std::move(who)), address_(std::move(address)) {}

LogindSuspendInhibitor::~LogindSuspendInhibitor() {
    Release();
    // Only the named connection is closed, because the shared system bus may serve other code in
    // the process.
    if (!address_.empty())
        QDBusConnection::disconnectFromBus(kConnectionName);
}

// While a lock is held, a new reason is ignored and no second descriptor is taken.
bool LogindSuspendInhibitor::Acquire(const std::string& why, std::string& error) {
    if (Held())
        return true;
    QDBusConnection bus = bus_at(address_);
    if (!bus.isConnected()) {
        error = "no system bus: " + bus.lastError().message().toStdString();
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
    call << QString("sleep:shutdown") << QString::fromStdString(who_) << QString::fromStdString(why)
         << QString("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call);
    if (!reply.isValid()) {
        error = "the login manager refused the lock: " + reply.error().message().toStdString();
        return false;
    }
    // The reply's descriptor closes with it: the lock lives in a copy of our own, which no
    // program started meanwhile inherits (it would keep the lock after the release).
    fd_ = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) {
        error = "the lock's descriptor could not be kept";
        return false;
    }
    return true;
}

// Closing the descriptor gives up the lock. Resetting it to -1 makes repeated calls harmless.
void LogindSuspendInhibitor::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace platform
