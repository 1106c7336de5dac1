#include "platform/single_instance.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/folders.h"

namespace platform {

namespace {

// Arguments a hand-over may carry at most, in bytes; the rest is dropped.
constexpr std::size_t kMaxMessage = 64 * 1024;

constexpr mode_t kPrivateFolderMode = 0700;

// Why the folder is no private folder of this user; empty when it is one.
std::string private_folder_problem(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return "not a folder";
    if (st.st_uid != ::getuid())
        return "owned by user " + std::to_string(st.st_uid);
    if ((st.st_mode & 07777) != kPrivateFolderMode) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("mode ") + mode + " instead of 0700";
    }
    return "";
}

std::string temporary_folder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

bool socket_address(const std::string& name, sockaddr_un& address) {
    const std::string folder = runtime_folder();
    if (folder.empty())
        return false;
    const std::string path = join_path(folder, name);
    if (path.size() >= sizeof address.sun_path)
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    return true;
}

} // namespace

bool is_private_folder(const std::string& path) {
    return private_folder_problem(path).empty();
}

RuntimeFolderCheck check_runtime_folder() {
    RuntimeFolderCheck check;
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
        check.candidate = dir;
    } else {
        check.candidate =
            join_path(temporary_folder(), "qxpath-runtime-" + std::to_string(::getuid()));
        // An existing folder is left as it is: the check below decides whether it is ours. A
        // folder made here gets its mode whatever the umask.
        if (::mkdir(check.candidate.c_str(), kPrivateFolderMode) == 0)
            ::chmod(check.candidate.c_str(), kPrivateFolderMode);
    }
    check.problem = private_folder_problem(check.candidate);
    if (check.problem.empty())
        check.path = check.candidate;
    return check;
}

std::string runtime_folder() {
    return check_runtime_folder().path;
}

InstanceLock::InstanceLock(const std::string& name) {
    const std::string folder = runtime_folder();
    if (!folder.empty())
        path_ = join_path(folder, name);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

InstanceLock::Result InstanceLock::Acquire() {
    if (held_)
        return Result::Acquired;
    if (path_.empty())
        return Result::Failed;
    if (fd_ < 0)
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return Result::Failed;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Result::HeldByOther : Result::Failed;
    held_ = true;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The lock holds even when the ID cannot be noted; the holder is then unknown.
    if (::ftruncate(fd_, 0) == 0) {
        const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
        (void)written;
    }
    return Result::Acquired;
}

InstanceLock::Result InstanceLock::AcquireWithin(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const Result result = Acquire();
        if (result != Result::HeldByOther || std::chrono::steady_clock::now() >= until)
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

pid_t InstanceLock::HolderPid() const {
    std::string text;
    if (path_.empty() || !read_file(path_, text))
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(text.c_str(), &end, 10);
    return pid > 0 && (*end == '\n' || *end == '\0') ? static_cast<pid_t>(pid) : 0;
}

std::unique_ptr<InstanceListener> InstanceListener::Listen(const std::string& name) {
    sockaddr_un address{};
    if (!socket_address(name, address))
        return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    // Only the lock holder listens, so a socket file left by a crashed run can go.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return nullptr;
    }
    ::chmod(address.sun_path, 0600);
    return std::unique_ptr<InstanceListener>(new InstanceListener(address.sun_path, fd));
}

InstanceListener::~InstanceListener() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

bool InstanceListener::Receive(std::vector<std::string>& arguments) {
    arguments.clear();
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return false;
    ucred peer{};
    socklen_t length = sizeof peer;
    const bool same_user = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
                           peer.uid == ::getuid();
    std::string message;
    if (same_user) {
        const timeval wait{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0 || message.size() + static_cast<std::size_t>(n) > kMaxMessage)
                break;
            message.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(client);
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\0', start);
        if (end == std::string::npos)
            end = message.size();
        if (end > start)
            arguments.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool SendToInstance(const std::string& name, const std::vector<std::string>& arguments) {
    sockaddr_un address{};
    if (!socket_address(name, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    for (const std::string& argument : arguments) {
        if (!sent)
            break;
        const std::string piece = argument + '\0';
        sent = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(piece.size());
    }
    ::close(fd);
    return sent;
}

} // namespace platform
