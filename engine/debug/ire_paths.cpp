#include "engine/debug/ire_paths.h"

#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = sys_getenv(name);
    return value ? value : "";
}

std::string without_trailing_separator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string home_folder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            home = entry->pw_dir;
    }
    return without_trailing_separator(home);
}

std::string common_documents_folder() {
    std::string folder = environment("QXPATH_COMMON_DOCUMENTS");
    if (folder.empty())
        folder = environment("XDG_DATA_HOME");
    if (folder.empty())
        folder = home_folder() + "/.local/share";
    return without_trailing_separator(folder);
}

bool has_drive_letter(const char* path) {
    return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Creates one folder private to the user when it is missing.
bool make_private_folder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    if (!fs::create_directories(folder, error) && !fs::is_directory(folder, error))
        return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

} // namespace

void ire_temp_folder(std::string* out) {
    *out = common_documents_folder() + "/Veltris Software/QX Path/Temp";
}

int32_t ire_path_for(const char* path, std::string* out) {
    out->clear();
    if (!path)
        return 0;
    std::string name;
    path_name(path, &name);
    if (has_drive_letter(path) || name == path) {
        ire_temp_folder(out);
        *out += "/" + name;
        return 1;
    }
    *out = path;
    std::replace(out->begin(), out->end(), '\\', '/');
    return 0;
}

int32_t ire_make_temp_folder() {
    std::string temp;
    ire_temp_folder(&temp);
    const fs::path folder(temp);
    if (!make_private_folder(folder.parent_path()) || !make_private_folder(folder))
        return err_raise(ST_WRITE_OPEN);
    return ST_OK;
}
