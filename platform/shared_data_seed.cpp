#include "platform/shared_data_seed.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCaption = "QX Path";

// Calls visit(source, relative path, is folder) for everything under `from`, folders before
// what they hold; links to folders are walked as folders. False when the walk broke off.
template <class Visit> bool walk_defaults(const std::string& from, Visit visit) {
    std::error_code error;
    if (!fs::is_directory(from, error))
        return true;
    fs::recursive_directory_iterator walk(from, fs::directory_options::follow_directory_symlink,
                                          error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        std::error_code kind_error;
        const bool folder = walk->is_directory(kind_error);
        if (!folder && !walk->is_regular_file(kind_error))
            continue;
        // Lexically: a linked folder keeps its own name under `to`.
        visit(walk->path(), walk->path().lexically_relative(from), folder);
    }
    return !error;
}

std::string reason(int error) {
    return std::strerror(error);
}

// Whether a byte of the file can be read: false for a file the system refuses or cannot read.
bool readable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char byte = 0;
    const bool read = ::read(fd, &byte, 1) >= 0;
    ::close(fd);
    return read;
}

bool japanese() {
    return GetUserPrimaryLangID() == LANG_JAPANESE;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

void tell_failures(const std::string& folder, const std::vector<std::string>& failures,
                   bool restoring) {
    const std::string head =
        japanese()
            ? (restoring ? "次の設定ファイルを既定の設定に戻せませんでした (" + folder + "):"
                         : "既定の設定を " + folder + " にすべてはコピーできませんでした:")
            : (restoring ? "These settings files in " + folder +
                               " could not be restored from the defaults:"
                         : "The default settings could not all be copied into " + folder + ":");
    const std::string tail =
        japanese() ? "\nこれらのファイルなしで続けます。次回の起動時にもう一度試みます。"
                   : "\nThe program goes on without them; the next start tries "
                     "again.";
    user_services().show_message(head + listed(failures) + tail, kCaption, MessageStyle::Warning);
}

bool restore_confirmed(const std::string& folder, const std::vector<std::string>& files) {
    const std::string text =
        japanese() ? folder + " の次の設定ファイルが空か、読み込めません:" + listed(files) +
                         "\nインストールされた既定の設定に戻しますか?"
                   : "These settings files in " + folder +
                         " are empty or cannot be read:" + listed(files) +
                         "\nRestore them from the installed defaults?";
    return user_services().message_box(text, kCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

bool seed_folder(const std::string& from, const std::string& to,
                 std::vector<std::string>* failures) {
    bool complete = true;
    const auto fail = [&](const fs::path& target, const std::string& why) {
        complete = false;
        if (failures)
            failures->push_back(target.string() + ": " + why);
    };
    const bool walked =
        walk_defaults(from, [&](const fs::path& source, const fs::path& relative, bool folder) {
            const fs::path target = fs::path(to) / relative;
            std::error_code error;
            if (folder) {
                fs::create_directories(target, error);
                if (error)
                    fail(target, error.message());
                return;
            }
            if (fs::exists(fs::symlink_status(target, error)))
                return;
            write_failure failure;
            if (!copy_file_atomically(source.string(), target.string(), failure))
                fail(target, reason(failure.error));
        });
    if (!walked)
        fail(from, "the folder could not be read to its end");
    return complete;
}

std::vector<std::string> damaged_seeded_files(const std::string& from, const std::string& to) {
    std::vector<std::string> damaged;
    walk_defaults(from, [&](const fs::path& source, const fs::path& relative, bool folder) {
        const fs::path target = fs::path(to) / relative;
        std::error_code error;
        if (folder || fs::file_size(source, error) == 0 || error)
            return;
        const fs::file_status status = fs::status(target, error);
        if (!fs::is_regular_file(status))
            return; // missing (seeding adds it) or no file at all (not ours to replace)
        if (fs::file_size(target, error) == 0 || error || !readable(target.string()))
            damaged.push_back(relative.string());
    });
    return damaged;
}

bool restore_seeded_files(const std::string& from, const std::string& to,
                          const std::vector<std::string>& files,
                          std::vector<std::string>* failures) {
    bool restored = true;
    for (const std::string& file : files) {
        write_failure failure;
        if (copy_file_atomically(join_path(from, file), join_path(to, file), failure))
            continue;
        restored = false;
        if (failures)
            failures->push_back(file + ": " + reason(failure.error));
    }
    return restored;
}

bool seed_shared_data_folder() {
    const std::string to = shared_data_folder();
    if (!ensure_shared_data_folder()) {
        tell_failures(to, {to}, false);
        return false;
    }
    const std::string from = join_path(install_folder(), "shared");
    std::vector<std::string> failures;
    bool whole = seed_folder(from, to, &failures);
    if (!failures.empty())
        tell_failures(to, failures, false);
    const std::vector<std::string> damaged = damaged_seeded_files(from, to);
    if (damaged.empty())
        return whole;
    if (!restore_confirmed(to, damaged))
        return false;
    failures.clear();
    if (!restore_seeded_files(from, to, damaged, &failures)) {
        tell_failures(to, failures, true);
        return false;
    }
    return whole;
}

} // namespace platform
