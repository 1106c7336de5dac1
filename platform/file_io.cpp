#include "platform/file_io.h"

#include "platform/sysutils.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

bool read_file(const std::string& path, std::string& bytes) {
    // Read with the system's calls into one buffer of the file's size: a stream with its own
    // buffer and a growing copy cost small files several times the read itself, and settings,
    // tables and lists are read many times. Not blocking on the open keeps a named pipe from
    // hanging the read; it, a folder or a device is no file and reads as none.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string read;
    read.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == read.size())
            read.resize(read.size() * 2); // the file grew since it was measured
        const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    read.resize(done);
    bytes = std::move(read);
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

[[noreturn]] void fail_write(const std::string& path, int error) {
    throw EInOutError("Cannot write file \"" + path + "\": " + std::strerror(error));
}

// The file a write to path must replace: through symbolic links, the file they lead to (which
// may not exist yet), so that the rename replaces the file the user keeps elsewhere rather than
// the link. A link that cannot be read, or a loop of links, is replaced itself.
std::string replaced_file(const std::string& path) {
    constexpr int kMostLinks = 40; // as the kernel allows in one path
    fs::path file = path;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return file.string();
        const fs::path next = fs::read_symlink(file, error);
        if (error)
            return path;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return path;
}

} // namespace

namespace {

write_fault_hook g_fault_hook = nullptr;

// The error a test hook injects before the step, 0 when the step may run.
int injected(write_step step) {
    return g_fault_hook ? g_fault_hook(step) : 0;
}

// errno after a failed call; a short write can leave it unset.
int last_error() {
    return errno != 0 ? errno : EIO;
}

bool failed(write_failure& failure, write_step step, int error) {
    failure.step = step;
    failure.error = error;
    return false;
}

} // namespace

void set_write_fault_hook(write_fault_hook hook) {
    g_fault_hook = hook;
}

namespace {

// The permissions a replacement takes.
struct ReplacementMode {
    mode_t mode;             // less the umask
    bool keep_existing_mode; // the replaced file's own, where there is one
};

void set_replacement_mode(int fd, const std::string& path, ReplacementMode wanted) {
    struct stat old_status {};
    if (wanted.keep_existing_mode && ::stat(path.c_str(), &old_status) == 0) {
        ::fchmod(fd, old_status.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, wanted.mode & ~mask);
    }
}

// Copies the whole of one descriptor to the other; false (errno set) when a read or a write
// fails.
bool copy_all(int from, int to) {
    constexpr std::size_t kBlock = 1 << 20;
    std::string block(kBlock, '\0');
    for (;;) {
        const ssize_t n = ::read(from, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        block.resize(static_cast<std::size_t>(n));
        if (!write_all(to, block))
            return false;
        block.resize(kBlock);
    }
}

// The replacement's steps around a fill of the temporary file: each step runs only when the
// ones before it succeeded, and the temporary goes on any failure.
template <class Fill>
bool replace_through_temporary(const std::string& name, ReplacementMode mode, Fill fill,
                               write_failure& failure) {
    const std::string path = replaced_file(name);
    std::string temporary = path + ".XXXXXX";
    if (const int error = injected(write_step::create))
        return failed(failure, write_step::create, error);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failed(failure, write_step::create, last_error());
    set_replacement_mode(fd, path, mode);

    write_step step = write_step::write;
    int error = injected(step);
    if (error == 0 && !fill(fd))
        error = last_error();
    if (error == 0 && (error = injected(step = write_step::sync)) == 0 && ::fsync(fd) != 0)
        error = last_error();
    if (error == 0)
        error = injected(step = write_step::close);
    if (::close(fd) != 0 && error == 0)
        error = last_error();
    if (error == 0 && (error = injected(step = write_step::rename)) == 0 &&
        ::rename(temporary.c_str(), path.c_str()) != 0)
        error = last_error();
    if (error == 0)
        return true;
    ::unlink(temporary.c_str());
    return failed(failure, step, error);
}

} // namespace

bool write_file_atomically(const std::string& name, const std::string& bytes,
                           write_failure& failure) {
    return replace_through_temporary(
        name, ReplacementMode{0666, true}, [&bytes](int fd) { return write_all(fd, bytes); },
        failure);
}

namespace {

// Pieces waiting for the writer at most: the producer is held up beyond them, so a slow disk
// costs no more memory than this many pieces.
constexpr std::size_t kMostQueuedPieces = 2;

} // namespace

// The writer's side of a replacement_stream: a thread appending the queued pieces in order.
struct replacement_stream::writer {
    explicit writer(int fd) : fd(fd), thread([this] { write_queued(); }) {}

    // Appends one piece and starts its writing to the disk; the error number, 0 when written.
    int append(std::string_view piece) {
        if (!write_all(fd, piece))
            return last_error();
        // Only a hint: where the system cannot start the writing early, the fsync does it all.
        ::sync_file_range(fd, written, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
        written += static_cast<off_t>(piece.size());
        return 0;
    }

    void write_queued() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return !queued.empty() || finishing; });
            if (queued.empty())
                return;
            std::string piece = std::move(queued.front());
            queued.pop_front();
            if (error == 0) { // after a failure the rest is only dropped
                hold.unlock();
                const int failure = append(piece);
                hold.lock();
                error = error != 0 ? error : failure;
            }
            spare.push_back(std::move(piece));
            changed.notify_all();
        }
    }

    int fd;
    off_t written = 0;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> queued, spare;
    bool finishing = false;
    int error = 0;
    std::thread thread; // last: it starts once the rest is ready
};

replacement_stream::replacement_stream(int fd) : writer_(std::make_unique<writer>(fd)) {}

replacement_stream::~replacement_stream() {
    finish();
}

bool replacement_stream::write(std::string_view bytes) {
    writer& w = *writer_;
    std::unique_lock<std::mutex> hold(w.lock);
    w.changed.wait(hold, [&w] { return w.queued.size() < kMostQueuedPieces || w.error != 0; });
    if (w.error != 0) {
        errno = w.error;
        return false;
    }
    std::string piece;
    if (!w.spare.empty()) {
        piece.swap(w.spare.back());
        w.spare.pop_back();
    }
    piece.assign(bytes);
    w.queued.push_back(std::move(piece));
    w.changed.notify_all();
    return true;
}

bool replacement_stream::finish() {
    writer& w = *writer_;
    {
        const std::lock_guard<std::mutex> hold(w.lock);
        w.finishing = true;
    }
    w.changed.notify_all();
    if (w.thread.joinable())
        w.thread.join();
    if (w.error != 0) {
        errno = w.error;
        return false;
    }
    return true;
}

bool stream_file_atomically(const std::string& name,
                            const std::function<bool(replacement_stream&)>& fill,
                            write_failure& failure) {
    return replace_through_temporary(
        name, ReplacementMode{0666, true},
        [&fill](int fd) {
            errno = 0;
            try {
                replacement_stream stream(fd);
                const bool produced = fill(stream);
                const int error = errno;
                const bool written = stream.finish();
                if (!produced && written)
                    errno = error;
                return produced && written;
            } catch (...) {
                // No writer could be started or the producer ran out of memory; the stream has
                // waited for its writer, so the temporary file can go.
                errno = ENOMEM;
                return false;
            }
        },
        failure);
}

bool copy_file_atomically(const std::string& from, const std::string& to, write_failure& failure) {
    const UniqueFd source(from, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (source.fd() < 0 || ::fstat(source.fd(), &status) != 0)
        return failed(failure, write_step::write, last_error());
    if (!S_ISREG(status.st_mode))
        return failed(failure, write_step::write, EINVAL);
    return replace_through_temporary(
        to, ReplacementMode{static_cast<mode_t>(status.st_mode & 0777), false},
        [&source](int fd) { return copy_all(source.fd(), fd); }, failure);
}

bool move_file_atomically(const std::string& from, const std::string& to, write_failure& failure) {
    const std::string path = replaced_file(to);
    // Within one file system the rename alone replaces the file at once.
    if (const int error = injected(write_step::rename))
        return failed(failure, write_step::rename, error);
    if (::rename(from.c_str(), path.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return failed(failure, write_step::rename, last_error());
    // Across file systems: a whole copy beside the target first; the source goes only then.
    if (!copy_file_atomically(from, path, failure))
        return false;
    ::unlink(from.c_str());
    return true;
}

void write_file_atomically(const std::string& name, const std::string& bytes) {
    write_failure failure;
    if (!write_file_atomically(name, bytes, failure))
        fail_write(name, failure.error);
}

bool file_exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool file_readable(const std::string& path) {
    return file_exists(path) && ::access(path.c_str(), R_OK) == 0;
}

bool directory_exists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool make_directories(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return directory_exists(path);
}

} // namespace platform
