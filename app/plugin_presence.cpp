#include "app/plugin_presence.h"

#include "platform/file_io.h"
#include "platform/folders.h"

bool PluginFileNotInstalled(const std::string& plugin_folder, const std::string& file_name) {
    return !plugin_folder.empty() && IsPlainFileName(file_name) &&
           !platform::file_exists(platform::join_path(plugin_folder, file_name));
}

bool PluginNotInstalled(const std::string& plugin_folder, const TCommandList& list) {
    if (list.Module || plugin_folder.empty())
        return false;
    // The reader joined the plug-in folder and the name as written.
    const std::string prefix = plugin_folder.back() == '/' ? plugin_folder : plugin_folder + "/";
    if (list.ModulePath.compare(0, prefix.size(), prefix) != 0)
        return false;
    return PluginFileNotInstalled(plugin_folder, list.ModulePath.substr(prefix.size()));
}
