// The ellipse search on the picture files named on the command line: one line per ellipse found
// (file name, centre x, centre y, larger diameter, smaller diameter in pixels, angle in degrees,
// blank-separated), then the time per picture, the file read and decoded included, as a
// benchmark of each file.
//
//   bench_viewer [benchmark options] PICTURE...

#include "viewer/ellipses/find_ellipses.h"

#include "bench/support/bench_main.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kCapacity = 100;

std::vector<ellipse_t> search(const std::string& file) {
    std::vector<ellipse_t> records(kCapacity);
    int count = 0;
    FindEllipses(file.c_str(), 70, 1.2, 6.0, 1000.0, kCapacity, records.data(), &count);
    records.resize(static_cast<size_t>(count));
    return records;
}

void print_ellipses(const std::string& file) {
    for (const ellipse_t& e : search(file))
        std::printf("%s %.3f %.3f %.3f %.3f %.2f\n", file.c_str(), e.x, e.y, e.maxDiameter,
                    e.minDiameter, e.angle);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, [](const std::string& file) {
        print_ellipses(file);
        benchmark::RegisterBenchmark(("FindEllipses/" + file).c_str(),
                                     [file](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(search(file));
                                         state.SetItemsProcessed(state.iterations());
                                     })
            ->Unit(benchmark::kMillisecond);
    });
}
