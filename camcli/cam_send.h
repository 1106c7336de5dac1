#pragma once

// qxpath-cam --send PORT FILE.nc: a G-code program streamed to the GRBL controller on the port
// with the link's character counting, a progress line as the controller acknowledges the
// lines, a pause at each M0 until the user presses Enter, and Ctrl-C as a feed hold followed
// by a soft reset. An error or an alarm stops the stream with GRBL's text and the line.

#include "gcode/cli/cam_options.h"

#include <ostream>
#include <string>

namespace cam_cli {

// `input` is the descriptor Enter is read from (the standard input). Returns 0 when every line
// ran, 1 on a file, link or controller failure, kExitStopped when the user stopped it.
int RunSend(const TCamOptions& options, int input, std::ostream& out, std::ostream& errors);

// Whether the line (as sent: no spaces or comments) holds M0, GRBL's program pause.
bool IsProgramPause(const std::string& line);

} // namespace cam_cli
