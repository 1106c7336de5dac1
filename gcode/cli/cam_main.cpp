// qxpath-cam: a board's Gerber and drill files into a G-code program, without a window (see
// cam_run.h and the manual page qxpath-cam.1).

#include "gcode/cli/cam_run.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return cam_cli::RunCam(arguments, std::cout, std::cerr);
}
