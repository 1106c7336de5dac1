#pragma once

// The user-interface driver of the suite's programs, for tests that walk a user's road through
// an installed program. It runs only when the environment asks for it:
//
//   QXPATH_UI_DRIVER=<name>   a socket of that name in the user's runtime folder
//   QXPATH_UI_DRIVER=<path>   a socket at that absolute path, in a folder only the user reaches
//
// Unset, nothing listens and nothing in the program changes.

#include <QString>

namespace ui_driver {

inline constexpr const char* kDriverVariable = "QXPATH_UI_DRIVER";

// The socket path for the variable's value; empty with the reason when it is refused (a path
// in a folder that others can reach, a relative path, no runtime folder).
QString DriverSocketPath(const QString& value, QString& error);

// Starts the driver when the variable is set and a Qt application exists; once per program.
// True when it listens; a refusal is printed on standard error and the program goes on.
bool StartIfAsked();

} // namespace ui_driver
