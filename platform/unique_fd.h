#pragma once

// An open file descriptor that is closed with the object, for the code that calls the system
// directly (files replaced atomically, the install script's logs, a camera's controls).

#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

class UniqueFd {
public:
    // Opens the path with the flags, close-on-exec, and for a file it creates the mode; fd() is
    // negative (errno set) when the open failed.
    UniqueFd(const std::string& path, int flags, mode_t mode = 0)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    ~UniqueFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace platform
