#pragma once

// Names that a file gives for other files (a Gerber include file) are outside input: they may
// name only files in the folder of the file that gives them, or below it.

#include <string>

namespace platform {

// The path of the file `name` names relative to `folder`, when it stays inside the folder: a
// relative name (slashes or backslashes between its parts) whose ".." never climbs above the
// folder and which, once symbolic links are followed, still lies in the folder. Empty for an
// empty or absolute name, or one that leaves the folder. A file that does not exist keeps its
// path: opening it fails and says so.
std::string path_inside_folder(const std::string& folder, const std::string& name);

} // namespace platform
