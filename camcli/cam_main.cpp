// qxpath-cam: a board's Gerber and drill files into a G-code program, without a window (see
// gcode/cli/cam_run.h and the manual page qxpath-cam.1); with --send a program streamed to a
// GRBL controller (cam_send.h), with --probe a height map probed on one (cam_probe.h).

#include "camcli/cam_probe.h"
#include "camcli/cam_send.h"
#include "gcode/cli/cam_run.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cam_cli::TParsedOptions parsed = cam_cli::ParseOptions(arguments);
    // A command line with a fault, --help or --version is answered by the conversion's run,
    // which tells every command's usage.
    if (parsed.error.empty() && !parsed.options.help && !parsed.options.version) {
        switch (cam_cli::CommandOf(parsed.options)) {
        case cam_cli::TCamCommand::Send:
            return cam_cli::RunSend(parsed.options, STDIN_FILENO, std::cout, std::cerr);
        case cam_cli::TCamCommand::Probe:
            return cam_cli::RunProbe(parsed.options, std::cout, std::cerr);
        case cam_cli::TCamCommand::Convert:
            break;
        }
    }
    return cam_cli::RunCam(arguments, std::cout, std::cerr);
}
