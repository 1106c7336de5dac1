// The folder, registry, settings-file and version helpers, answered from the platform layer.

#include "Utils/stringutils.h"

#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"

#include <unistd.h>

namespace cutils {

namespace {

// Written without a leading backslash, since ReadRegistryString strips those from the caller's key
// before comparing.
const char* const kAppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\qxpath.exe";

// "a.ini" gives ".", "/a.ini" gives "/" and "/x/a.ini" gives "/x", so the result is never empty
// for a path like these and can go straight to access().
std::string folder_of(const std::string& file_name) {
    const std::size_t slash = file_name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file_name.substr(0, slash);
}

std::string base_name(const std::string& file_name) {
    const std::size_t slash = file_name.rfind('/');
    return slash == std::string::npos ? file_name : file_name.substr(slash + 1);
}

// Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only dot comes first, such
// as ".profile", stays whole.
std::string stem(const std::string& file_name) {
    const std::string name = base_name(file_name);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::string GetCommonDocumentsFolder() {
    return platform::common_documents_folder();
}

// Answers one key from the install folder; its values other than Path read as empty, with true.
// For other keys `create` decides: true clears out and succeeds, false fails and leaves out as it
// was, as does a root out of range.
bool ReadRegistryString(int root, const std::string& key, const std::string& value_name,
                        std::string& out, bool create) {
    if (root < HKEY_CLASSES_ROOT_INDEX || root > HKEY_CURRENT_CONFIG_INDEX)
        return false;
    std::string trimmed_key = key;
    while (!trimmed_key.empty() && trimmed_key.front() == '\\')
        trimmed_key.erase(0, 1);
    if (EqualText(trimmed_key, kAppPathsKey, true)) {
        out = EqualText(value_name, "Path", true) ? platform::install_folder() : std::string();
        return true;
    }
    if (!create)
        return false;
    out.clear();
    return true;
}

namespace detail {

// A missing file counts as writable here; its folder is tested when save_settings_file creates it.
bool settings_file_writable(const std::string& file_name) {
    return !platform::file_exists(file_name) || ::access(file_name.c_str(), W_OK) == 0;
}

void save_settings_file(const TMemIniFile& ini, bool existed) {
    if (!existed) {
        const std::string folder = folder_of(ini.FileName());
        // Creating a file needs write and search permission on the folder. Without them the
        // settings are dropped silently.
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return;
    }
    ini.UpdateFile();
}

} // namespace detail

bool GetFileVersionStrings(const std::string& file_name, std::vector<std::string>& versions) {
    if (platform::file_exists(file_name)) {
        const std::string version = platform::suite_version();
        const std::string none = "-";
        // Appends twelve entries whose positions carry the meaning, with "-" as filler. The
        // version is the suite's, not read from the file.
        versions.insert(versions.end(),
                        {none, stem(file_name), "QX Path", "Veltris Software", none, version,
                         stem(file_name), none, none, version, base_name(file_name), none});
    }
    return !versions.empty();
}

} // namespace cutils
