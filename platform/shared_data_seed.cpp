#include "platform/shared_data_seed.h"

#include <filesystem>
#include <system_error>

#include "platform/folders.h"

namespace platform {

namespace fs = std::filesystem;

bool seed_folder(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!fs::is_directory(from, error))
        return true;
    bool complete = true;
    fs::recursive_directory_iterator walk(from, fs::directory_options::follow_directory_symlink,
                                          error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        // Lexically: a linked folder keeps its own name under `to`.
        const fs::path target = fs::path(to) / walk->path().lexically_relative(from);
        if (walk->is_directory(error)) {
            fs::create_directories(target, error);
        } else if (walk->is_regular_file(error) && !fs::exists(fs::symlink_status(target))) {
            fs::copy_file(walk->path(), target, error);
        }
        if (error) {
            complete = false;
            error.clear();
        }
    }
    return complete && !error;
}

bool seed_shared_data_folder() {
    if (!ensure_shared_data_folder())
        return false;
    return seed_folder(join_path(install_folder(), "shared"), shared_data_folder());
}

} // namespace platform
