#pragma once

// Whole-file reading and the safe replacement of a user's file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Reads the whole file into bytes; false when it cannot be opened or read.
bool read_file(const std::string& path, std::string& bytes);

// Writes all bytes to the descriptor, going on after interruptions and short writes; false
// (errno set) when a write fails.
bool write_all(int fd, std::string_view bytes);

// Replaces the file with bytes through a temporary file in the same folder and a rename, so a
// crash or a full disk leaves the old file whole. Raises EInOutError, naming the file, when the
// file cannot be written; the old file is then untouched.
void write_file_atomically(const std::string& path, const std::string& bytes);

// The temporary file of a replacement written in pieces (stream_file_atomically). The pieces
// are written by a thread of their own while the producer makes the next ones, and the system
// starts writing each to the disk as soon as it has it, so the fsync before the rename waits
// for the last pieces only: a large file is made durable while the rest of it is still being
// produced.
class replacement_stream {
public:
    // Raises std::system_error when no thread can be started for the writer.
    explicit replacement_stream(int fd);
    ~replacement_stream();
    replacement_stream(const replacement_stream&) = delete;
    replacement_stream& operator=(const replacement_stream&) = delete;

    // Hands a copy of the bytes on to be appended; false (errno set) when an earlier piece
    // could not be written.
    bool write(std::string_view bytes);
    // Waits until every piece is in the file; false (errno set) when one could not be written.
    bool finish();

private:
    struct writer; // the thread and the pieces queued for it
    std::unique_ptr<writer> writer_;
};

// The steps of a replacement, in order.
enum class write_step { create, write, sync, close, rename };

// Where a replacement failed, and the system's error number there.
struct write_failure {
    write_step step = write_step::create;
    int error = 0;
};

// The same replacement reporting instead of raising: false, with the step that failed, when the
// file cannot be written; the old file is then untouched and no temporary file is left.
bool write_file_atomically(const std::string& path, const std::string& bytes,
                           write_failure& failure);

// The same replacement with the bytes produced by `fill`, which writes them to the stream it is
// given and returns false when it cannot produce them all (errno set where a write failed):
// then the old file is untouched and no temporary file is left, as for any failed step.
bool stream_file_atomically(const std::string& path,
                            const std::function<bool(replacement_stream&)>& fill,
                            write_failure& failure);

// Replaces the file `to` with a copy of the regular file `from`, streamed through a temporary
// file beside `to` and a rename, in the same steps (a source that cannot be read fails at the
// write step). The copy takes the permissions of `from` less the umask.
bool copy_file_atomically(const std::string& from, const std::string& to, write_failure& failure);

// Moves the file `from` over `to`: a rename where both lie on one file system, else a whole
// copy beside `to` renamed over it (copy_file_atomically), and `from` removed only then. On
// failure `to` is as it was, and so is `from`.
bool move_file_atomically(const std::string& from, const std::string& to, write_failure& failure);

// For tests of the callers' failure paths: the hook runs before each step of every replacement,
// and a result other than 0 makes that step fail with it as the error number. Null removes it.
using write_fault_hook = int (*)(write_step step);
void set_write_fault_hook(write_fault_hook hook);

bool file_exists(const std::string& path);
// A regular file that this process may read.
bool file_readable(const std::string& path);
bool directory_exists(const std::string& path);

// Creates the folder and its missing parents; false when that fails.
bool make_directories(const std::string& path);

} // namespace platform
