// grbl_stream_bench FILE [speed] [simulator program]
//
// Starts the simulated GRBL controller (its moves run `speed` times faster than real time,
// 1000 unless told), connects the link, streams the G-code file and prints the lines per
// second and the receive buffer's fill: mean and lowest of the samples taken while lines
// were waiting to be sent, so a streamer that waits line by line shows at once.

#include "bench/support/program_lines.h"
#include "grbl/grbl_link.h"
#include "machine/simulator_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: grbl_stream_bench FILE [speed] [simulator program]\n");
        return 2;
    }
    std::vector<std::string> program;
    if (!bench_support::read_program_lines(argv[1], program))
        return 1;
    const std::string speed = argc > 2 ? argv[2] : "1000";
    const std::string simulator = argc > 3 ? argv[3] : QX_GRBL_SIM;

    machine::TSimulatedMachineTransport transport(simulator, {"--speed", speed});
    grbl::TGrblLink link(transport);
    if (!link.Connect()) {
        std::fprintf(stderr, "%s\n", link.LastError().c_str());
        return 1;
    }
    double fill_sum = 0;
    std::size_t fill_min = grbl::kReceiveBufferSize, samples = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool streamed = link.Stream(program, [&](const grbl::TStreamProgress& p) {
        if (link.Streamer().Sent() < p.Total) {
            fill_sum += static_cast<double>(p.BytesInFlight);
            fill_min = std::min(fill_min, p.BytesInFlight);
            ++samples;
        }
        return true;
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!streamed) {
        std::fprintf(stderr, "%s\n", link.LastError().c_str());
        return 1;
    }
    const std::size_t lines = link.Streamer().Total();
    std::printf("%zu lines in %.3f s: %.0f lines/s\n", lines, seconds, lines / seconds);
    if (samples > 0)
        std::printf("receive buffer while lines waited: mean %.1f of %zu bytes, lowest %zu "
                    "(%zu samples)\n",
                    fill_sum / static_cast<double>(samples), grbl::kReceiveBufferSize, fill_min,
                    samples);
    return 0;
}
