// cam_send_bench FILE [speed]
//
// Streams the G-code file (short segments show the streamer's cost best) to the simulated GRBL
// controller twice, its moves `speed` times faster than real time (1000 unless told): once
// through the link in this process, which is as fast as the controller takes lines, and once
// with qxpath-cam --send as a user runs it. Prints both in lines per second and their ratio.

#include "bench/support/program_lines.h"
#include "grbl/grbl_link.h"
#include "machine/simulator_process.h"
#include "platform/child_process.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The link streaming the program in process; seconds, or a negative number on a failure.
double stream_in_process(const std::vector<std::string>& program, const std::string& speed) {
    machine::TSimulatedMachineTransport transport(QX_GRBL_SIM, {"--speed", speed});
    grbl::TGrblLink link(transport);
    if (!link.Connect()) {
        std::fprintf(stderr, "%s\n", link.LastError().c_str());
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!link.Stream(program)) {
        std::fprintf(stderr, "%s\n", link.LastError().c_str());
        return -1;
    }
    return seconds_since(start);
}

// qxpath-cam --send on its own controller; seconds, or a negative number on a failure.
double stream_with_program(const std::string& file, const std::string& speed) {
    machine::TSimulatorProcess controller;
    if (controller.Start(QX_GRBL_SIM, {"--speed", speed}, 5000) != 0) {
        std::fprintf(stderr, "the simulated controller did not start\n");
        return -1;
    }
    platform::ChildStart start;
    start.arguments = {QX_CAM_PROGRAM, "--send", controller.TerminalPath(), file};
    start.output = ::open("/dev/null", O_WRONLY);
    const auto began = std::chrono::steady_clock::now();
    const platform::ChildOutcome outcome = platform::run_child(start);
    const double seconds = seconds_since(began);
    ::close(start.output);
    if (!outcome.exited || outcome.exit_code != 0) {
        std::fprintf(stderr, "qxpath-cam --send failed (exit %d)\n", outcome.exit_code);
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cam_send_bench FILE [speed]\n");
        return 2;
    }
    std::vector<std::string> program;
    if (!bench_support::read_program_lines(argv[1], program))
        return 1;
    const std::string speed = argc > 2 ? argv[2] : "1000";
    const double limit = stream_in_process(program, speed);
    const double sent = stream_with_program(argv[1], speed);
    if (limit <= 0 || sent <= 0)
        return 1;
    const double lines = static_cast<double>(program.size());
    std::printf("link in process: %.0f lines in %.3f s: %.0f lines/s\n", lines, limit,
                lines / limit);
    std::printf("qxpath-cam --send: %.0f lines in %.3f s: %.0f lines/s (%.0f%% of the link)\n",
                lines, sent, lines / sent, 100 * limit / sent);
    return 0;
}
