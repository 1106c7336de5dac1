/*
 * Builds the paths of the two run logs and owns the private folder of one engine run. The
 * constructor either fills path_ or leaves it empty with the reason in error_, and the destructor
 * and the file names work from path_ alone.
 */
#include "mware/contora_run_folder.h"

#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace mware {

namespace {

// Bounds the destructor's removal loop. A file numbered above this would stay behind and make
// rmdir fail, since it removes only empty folders.
constexpr int kTemporaryFileSets = 3;

std::string numbered(const std::string& folder, const char* stem, int n) {
    return platform::join_path(folder, std::string(stem) + std::to_string(n) + ".gbr");
}

} // namespace

std::string ContoraLogPath() {
    return platform::join_path(platform::shared_data_folder(), "contora_log.log");
}

std::string ContoraOutlineLogPath() {
    return platform::join_path(platform::shared_data_folder(), "contora_outline.log");
}

ContoraRunFolder::ContoraRunFolder() {
    if (!platform::ensure_shared_data_folder()) {
        error_ = "cannot create " + platform::temp_folder();
        return;
    }
    // mkdtemp makes a fresh folder of a unique name with mode 0700.
    std::string pattern = platform::join_path(platform::temp_folder(), "contora-XXXXXX");
    // mkdtemp writes the unique name over the X characters in place, so it needs a writable,
    // null-terminated array.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        error_ =
            "cannot create a folder in " + platform::temp_folder() + ": " + std::strerror(errno);
        return;
    }
    path_ = buffer.data();
}

ContoraRunFolder::~ContoraRunFolder() {
    if (path_.empty())
        return;
    // Only the files the run names are removed, so the folder is never emptied blindly.
    for (int n = 1; n <= kTemporaryFileSets; ++n) {
        ::unlink(GerberIn(n).c_str());
        ::unlink(GerberOut(n).c_str());
    }
    ::rmdir(path_.c_str());
}

std::string ContoraRunFolder::GerberIn(int n) const {
    return numbered(path_, "gb_in_", n);
}

std::string ContoraRunFolder::GerberOut(int n) const {
    return numbered(path_, "gb_out_", n);
}

} // namespace mware
