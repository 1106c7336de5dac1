#pragma once

// Where the suite keeps its files on Linux.
//
// - The common documents folder: $QXPATH_COMMON_DOCUMENTS, else $XDG_DATA_HOME, else
//   ~/.local/share.
// - The shared data folder: the common documents folder + "Veltris Software/QX Path", holding
//   the settings, the machine line folders and "Temp". It is private to the user.
// - The install folder (read-only program data: language folders, message files):
//   $QXPATH_INSTALL_DIR, else the installed share folder beside the executable, else the
//   source tree's data/ folder for a run from the build tree.
// - The suite's library folder (the engine library, private to the suite): the installed
//   "lib/<triplet>/qxpath" beside the executable's "bin" (lib/x86_64-linux-gnu/qxpath on amd64).
// - The plug-in folder (the command plug-ins Lumora loads): $QXPATH_PLUGIN_DIR, else "plugins"
//   in the suite's library folder. A build-tree run has no plug-ins unless the variable names
//   a folder of them.
//
// Folder names come back without a trailing separator.

#include <string>

namespace platform {

std::string common_documents_folder();
std::string shared_data_folder();
// The shared data folder's "Temp"; also the folder for every fixed temporary path used on
// Windows.
std::string temp_folder();
std::string install_folder();
std::string library_folder();
std::string plugin_folder();

// Creates the shared data folder and its "Temp" (mode 0700) when missing; false on failure.
bool ensure_shared_data_folder();

// Joins two path parts with one '/'.
std::string join_path(const std::string& folder, const std::string& name);

// The extension of the file name with its dot, letter case kept ("a/b.Gbr" gives ".Gbr"); empty
// when the name has no dot.
std::string file_extension(const std::string& path);

// A Windows path: its '\' separators become '/'.
std::string path_from_windows(const std::string& name);

// The folder of the running executable.
std::string executable_folder();

} // namespace platform
