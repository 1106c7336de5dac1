#pragma once

// One running instance of a program per user: a lock file held with flock in the user's runtime
// folder (the kernel releases it when the process ends, however it ends, so a crash never
// leaves a lock behind), and a local socket beside it through which a second start hands its
// arguments to the running instance.

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// A folder (not a link to one) that belongs to the user, of mode 0700: nobody else may enter
// it or put anything into it.
bool is_private_folder(const std::string& path);

// The user's runtime folder, where the locks and sockets of the programs live: $XDG_RUNTIME_DIR
// when it is set, else "qxpath-runtime-<uid>" in the temporary folder ($TMPDIR, else /tmp),
// made when missing. A folder is used only when it is a folder (no link), owned by this user
// and of mode 0700, as QStandardPaths checks its runtime location: a folder that another user
// made first, or that others may write into, would hand them the locks and sockets inside.
struct RuntimeFolderCheck {
    std::string candidate; // the folder looked at
    std::string path;      // the candidate when it passed, else empty
    std::string problem;   // why it did not pass
};
RuntimeFolderCheck check_runtime_folder();

// The checked folder's path; empty when it did not pass. Every user of the runtime folder
// (the instance lock, the hand-over socket, the message channels) goes through it.
std::string runtime_folder();

class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    // The lock of that name (a file name without folder) in the runtime folder.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting; once taken, the file holds this process's ID.
    Result Acquire();
    // Tries again until the lock is free or the time is up.
    Result AcquireWithin(int milliseconds);
    // The process ID the holder wrote into the lock file; 0 when unknown.
    pid_t HolderPid() const;
    const std::string& Path() const { return path_; }
    bool Held() const { return held_; }

private:
    std::string path_;
    int fd_ = -1;
    bool held_ = false;
};

// The listening end of the hand-over socket, owned by the running instance.
class InstanceListener {
public:
    // Listens on the socket of that name in the runtime folder (a stale socket file is
    // replaced); null when it cannot.
    static std::unique_ptr<InstanceListener> Listen(const std::string& name);
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // For the event loop to watch: readable when a second start connects.
    int Descriptor() const { return fd_; }
    // Accepts one connection and reads the arguments it sends. A peer of another user, or one
    // that sends nothing within a second, gives no arguments; false when nobody was waiting.
    bool Receive(std::vector<std::string>& arguments);

private:
    InstanceListener(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
};

// Sends the arguments to the instance that listens on the socket of that name; false when
// none answers.
bool SendToInstance(const std::string& name, const std::vector<std::string>& arguments);

} // namespace platform
