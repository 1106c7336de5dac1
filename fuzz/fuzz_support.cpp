#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace fuzz {

namespace {

// Where the private folder goes: the folder TMPDIR names when it is set (scripts/fuzz.sh names
// one in memory of its own and removes it at the end, with what workers killed by libFuzzer left
// behind), else a memory file system when there is one, else the temporary folder. The writers
// under test replace their files safely, syncing each to its disk before the rename; on a disk
// that sync costs milliseconds and would dominate every run of a target that writes files,
// while in memory it costs nothing and the files are still real files.
std::filesystem::path folder_root() {
    std::error_code error;
    if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen &&
                                                    std::filesystem::is_directory(chosen, error))
        return chosen;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

// The private folder, removed when the process ends.
struct private_folder {
    std::string path;
    private_folder() : path((folder_root() / ("qx_fuzz_" + std::to_string(::getpid()))).string()) {
        std::filesystem::create_directories(path);
    }
    ~private_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::string work_folder() {
    static const private_folder folder;
    return folder.path;
}

// The file is overwritten in place and then cut to the input's length, not emptied first: on a
// memory file system emptying a file frees its pages and the write allocates them again, which
// cost the readers of small files a good part of each run. The file is opened by name on every
// input, so a target whose writer replaced it by a rename still writes the file the reader opens.
std::string input_file(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::string path = work_folder() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    check(fd >= 0, "the input file can be opened");
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::pwrite(fd, data + written, size - written,
                                   static_cast<off_t>(written));
        check(n > 0, "the input file can be written");
        written += static_cast<std::size_t>(n);
    }
    check(::ftruncate(fd, static_cast<off_t>(size)) == 0, "the input file can be cut");
    ::close(fd);
    return path;
}

void check(bool ok, const char* what) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
