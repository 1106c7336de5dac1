#pragma once

// Keeps the computer from sleeping or shutting down while the program drives a machine: an
// interrupted job spoils the board. On Linux this is a lock of the login manager (logind),
// taken over the system bus for "sleep" and "shutdown" in block mode and held as long as the
// file descriptor it hands out stays open. A computer without a system bus or a login manager
// has nothing that suspends it on its own: taking the lock fails there with a reason, and the
// caller carries on.

#include <string>

namespace platform {

class SuspendInhibitor {
public:
    virtual ~SuspendInhibitor() = default;
    // Takes the lock for `why` (shown by the desktop's power dialogs); true when it is held.
    // On failure `error` says why; a lock already held is kept.
    virtual bool Acquire(const std::string& why, std::string& error) = 0;
    virtual void Release() = 0;
    virtual bool Held() const = 0;
};

// The login manager's lock over a D-Bus connection: the system bus, or the bus at `address`
// (a D-Bus address text) when one is given.
class LogindSuspendInhibitor : public SuspendInhibitor {
public:
    explicit LogindSuspendInhibitor(std::string who, std::string address = {});
    ~LogindSuspendInhibitor() override;
    LogindSuspendInhibitor(const LogindSuspendInhibitor&) = delete;
    LogindSuspendInhibitor& operator=(const LogindSuspendInhibitor&) = delete;

    bool Acquire(const std::string& why, std::string& error) override;
    void Release() override;
    bool Held() const override { return fd_ >= 0; }

private:
    std::string who_;
    std::string address_;
    int fd_ = -1;
};

} // namespace platform
