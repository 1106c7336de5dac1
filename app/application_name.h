#pragma once

// The application name: the last line of "qxpath.app" in the install folder, "Lumora" when the
// file names none. It names the single-instance lock and tells the Rectiform kind of the
// program ("Rectiform") from Lumora.

#include <string>

inline constexpr const char* kApplicationNameFile = "qxpath.app";

// Fills name from the file; a missing or unreadable file leaves name as it was.
void ReadApplicationName(std::string& name);
// The same for a given install folder.
void ReadApplicationName(const std::string& install_folder, std::string& name);
