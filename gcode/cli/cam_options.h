#pragma once

// The command line of qxpath-cam:
//   qxpath-cam [--dialect grbl|linuxcnc|ngc] [--side front|back] [--conditions FILE]
//              [--passes N] [--tool MM] [--depth MM] [--document FILE.vlt] -o OUT.nc FILE...
// Every option may also be written "--name=value"; "--" ends the options.

#include "gcode/dialect.h"
#include "gcode/gcode_conditions.h"

#include <optional>
#include <string>
#include <vector>

namespace cam_cli {

struct TCamOptions {
    bool help = false;
    bool version = false;
    std::optional<gcode::TDialect> dialect;
    gcode::TBoardSide side = gcode::TBoardSide::Front;
    std::string conditions;
    std::optional<int> passes;
    std::optional<double> tool;
    std::optional<double> depth;
    std::string document;
    std::string output;
    std::vector<std::string> files;
};

struct TParsedOptions {
    TCamOptions options;
    // Empty when the command line is usable; else what is wrong with it.
    std::string error;
};

TParsedOptions ParseOptions(const std::vector<std::string>& arguments);

} // namespace cam_cli
