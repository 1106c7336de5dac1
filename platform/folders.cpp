#include "platform/folders.h"

#include "platform/file_io.h"
#include "qx_version.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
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

} // namespace

std::string file_extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

std::string join_path(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    const bool folder_ends = folder.back() == '/';
    const bool name_starts = name.front() == '/';
    if (folder_ends && name_starts)
        return folder + name.substr(1);
    if (folder_ends || name_starts)
        return folder + name;
    return folder + "/" + name;
}

std::string path_from_windows(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string common_documents_folder() {
    std::string folder = environment("QXPATH_COMMON_DOCUMENTS");
    if (folder.empty())
        folder = environment("XDG_DATA_HOME");
    if (folder.empty())
        folder = join_path(home_folder(), ".local/share");
    return without_trailing_separator(folder);
}

std::string shared_data_folder() {
    return join_path(common_documents_folder(), "Veltris Software/QX Path");
}

std::string temp_folder() {
    return join_path(shared_data_folder(), "Temp");
}

bool ensure_shared_data_folder() {
    const std::string data = shared_data_folder();
    if (!directory_exists(data)) {
        if (!make_directories(data))
            return false;
        ::chmod(data.c_str(), 0700);
    }
    const std::string temp = temp_folder();
    if (!directory_exists(temp)) {
        if (!make_directories(temp))
            return false;
        ::chmod(temp.c_str(), 0700);
    }
    return true;
}

std::string executable_folder() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

std::string install_folder() {
    const std::string configured = environment("QXPATH_INSTALL_DIR");
    if (!configured.empty())
        return without_trailing_separator(configured);
    // bin/<program> beside share/qxpath in an installed tree.
    const std::string installed =
        join_path(executable_folder(), std::string("../") + QX_INSTALL_DATA_SUBDIR);
    if (directory_exists(installed))
        return installed;
    return QX_SOURCE_DATA_DIR;
}

// Fixed beside the program: neither the current folder nor the linker's search path decides
// which code the programs load.
std::string library_folder() {
    return join_path(executable_folder(), std::string("../") + QX_INSTALL_LIB_SUBDIR);
}

std::string plugin_folder() {
    const std::string configured = environment("QXPATH_PLUGIN_DIR");
    if (!configured.empty())
        return without_trailing_separator(configured);
    return join_path(executable_folder(), std::string("../") + QX_INSTALL_PLUGIN_SUBDIR);
}

} // namespace platform
