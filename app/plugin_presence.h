#pragma once

// A plug-in that is not installed is no fault: Lumora runs without it, offers its commands all
// the same and has them tell the user when they are run. A plug-in is not installed when its
// file, named plainly, is absent from the plug-in folder; a name that points elsewhere or a
// file that is no plug-in is refused instead (PluginModule::Load).

#include <string>

#include "app/definition_records.h"

bool PluginFileNotInstalled(const std::string& plugin_folder, const std::string& file_name);

// The same for a command list as the definition reader left it.
bool PluginNotInstalled(const std::string& plugin_folder, const TCommandList& list);
