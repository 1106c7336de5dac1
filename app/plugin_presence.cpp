#include "app/plugin_presence.h"

#include "platform/file_io.h"
#include "platform/folders.h"

bool PluginFileNotInstalled(const std::string& install_folder, const std::string& file_name) {
    return !install_folder.empty() && IsPlainFileName(file_name) &&
           !platform::file_exists(platform::join_path(install_folder, file_name));
}

bool PluginNotInstalled(const std::string& install_folder, const TCommandList& list) {
    if (list.Module || install_folder.empty())
        return false;
    // The reader joined the install folder and the name as written.
    const std::string prefix =
        install_folder.back() == '/' ? install_folder : install_folder + "/";
    if (list.ModulePath.compare(0, prefix.size(), prefix) != 0)
        return false;
    return PluginFileNotInstalled(install_folder, list.ModulePath.substr(prefix.size()));
}
