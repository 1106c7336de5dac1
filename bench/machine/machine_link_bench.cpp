// machine_link_bench [moves] [simulator program]
//
// Connects to the simulated machine through the serial transport, as the simulation mode
// does, sends relative moves back and forth (10 000 unless told) and prints the commands per
// second, then the round trip of a position read ("RP"): mean, median and slowest of 1000.

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/link_settings.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string simulator = argc > 2 ? argv[2] : QX_MACHINE_SIM;
    if (moves <= 0) {
        std::fprintf(stderr, "usage: machine_link_bench [moves] [simulator program]\n");
        return 2;
    }
    const std::string folder =
        (std::filesystem::temp_directory_path() / "qx_machine_bench").string();
    std::filesystem::create_directories(folder);

    Mach_LoadSettings(2, 1, folder);
    machine::MachineState().Proc.SIMMODE = 1;
    machine::LinkSettings().Simulator = simulator;
    if (Mach_Open() != 0) {
        std::fprintf(stderr, "cannot connect to the simulated machine %s\n", simulator.c_str());
        return 1;
    }

    const auto start = Clock::now();
    for (int n = 0; n < moves; ++n) {
        if (Cmd_M(n % 2 == 0 ? 10 : -10, n % 2 == 0 ? 5 : -5) != 0) {
            std::fprintf(stderr, "move %d failed\n", n);
            return 1;
        }
    }
    const double elapsed = seconds_since(start);
    std::printf("%d relative moves in %.3f s: %.0f commands/s\n", moves, elapsed, moves / elapsed);

    std::vector<double> trips;
    for (int n = 0; n < 1000; ++n) {
        const auto sent = Clock::now();
        if (Cmd_RP() != 0)
            return 1;
        trips.push_back(seconds_since(sent) * 1e6);
    }
    std::sort(trips.begin(), trips.end());
    double sum = 0;
    for (double t : trips)
        sum += t;
    std::printf("round trip of RP: mean %.0f us, median %.0f us, slowest %.0f us\n",
                sum / trips.size(), trips[trips.size() / 2], trips.back());
    Mach_Close();
    std::filesystem::remove_all(folder);
    return 0;
}
