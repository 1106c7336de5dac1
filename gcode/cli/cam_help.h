#pragma once

// What qxpath-cam answers to --help and --version, in the form every program of the suite
// answers them (platform/command_line_help.h), so that its manual page and the package's
// checks read it as they read the others'.

#include "platform/command_line_help.h"

namespace cam_cli {

extern const platform::ProgramHelp kCamHelp;

} // namespace cam_cli
