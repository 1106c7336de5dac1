// One isolation offset through the engine bridge, end to end: the Gerber files named on the
// command line (copper layers) are handed to the engine, outlined with a 0.2 mm offset, saved
// and read back as figures. Without files, the largest copper layer of the corpus is used.

#include "bench/support/bench_main.h"
#include "mware/contora_offsets.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void register_file(const std::string& file) {
    benchmark::RegisterBenchmark(("IsolationOffset/" + file).c_str(), [file](
                                                                          benchmark::State& state) {
        mware::ContoraOffsetRequest request;
        request.first_distance = 0.2;
        request.min_x = request.min_y = -2000.0;
        request.max_x = request.max_y = 2000.0;
        std::size_t figures = 0;
        for (auto _ : state) {
            std::vector<mware::ContoraOffsetResult> results;
            const auto status = mware::CreateOffsetByContora(
                request,
                [&](const std::string& path, double, double) {
                    std::error_code error;
                    return std::filesystem::copy_file(file, path, error);
                },
                results);
            if (status != mware::ContoraOffsetStatus::Done || results.empty()) {
                state.SkipWithError("the engine run failed");
                return;
            }
            figures = 0;
            for (const auto& layer : results.front().figures)
                figures += layer.figures.size();
        }
        state.counters["contours"] = static_cast<double>(figures);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    const std::string corpus_layer =
        std::string(QX_CORPUS_DIR) + "/kicad/microwave/rs274x/microwave-F_Cu.gbr";
    if (arguments.files.empty() && std::filesystem::exists(corpus_layer))
        arguments.files.push_back(corpus_layer);
    for (const std::string& file : arguments.files)
        register_file(file);
    return bench_support::run_benchmarks(arguments.options);
}
