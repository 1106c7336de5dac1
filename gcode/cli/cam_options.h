#pragma once

// The command line of qxpath-cam:
//   qxpath-cam [--dialect grbl|linuxcnc|ngc] [--side front|back] [--conditions FILE]
//              [--passes N] [--tool MM] [--depth MM] [--document FILE.vlt]
//              [--height-map MAP] -o OUT.nc FILE...
//   qxpath-cam --send PORT FILE.nc
//   qxpath-cam --probe PORT --area X0,Y0,X1,Y1 [--spacing MM] [--margin MM] --out MAP
// Every option may also be written "--name=value"; "--" ends the options.

#include "gcode/dialect.h"
#include "gcode/gcode_conditions.h"

#include <array>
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
    // The height map the cuts follow.
    std::string height_map;
    // Streaming a program to a GRBL controller on the port instead of converting.
    std::string send_port;
    // Probing a height map over the area (x0, y0, x1, y1; any two opposite corners) with the
    // GRBL controller on the port, written to map_output.
    std::string probe_port;
    std::optional<std::array<double, 4>> area;
    std::optional<double> spacing;
    std::optional<double> margin;
    std::string map_output;
};

// What a command line asks for.
enum class TCamCommand { Convert, Send, Probe };
TCamCommand CommandOf(const TCamOptions& options);

struct TParsedOptions {
    TCamOptions options;
    // Empty when the command line is usable; else what is wrong with it.
    std::string error;
};

TParsedOptions ParseOptions(const std::vector<std::string>& arguments);

} // namespace cam_cli
