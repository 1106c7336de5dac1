// One isolation offset through the engine bridge, end to end: the Gerber files named on the
// command line (copper layers) are handed to the engine, outlined with a 0.2 mm offset, saved
// and read back as figures. Without files, the largest copper layer of the corpus is used.

#include "mware/contora_offsets.h"

#include <benchmark/benchmark.h>

#include <cstring>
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
    std::vector<char*> options{argv[0]};
    bool any_file = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0) {
            options.push_back(argv[i]);
        } else {
            register_file(argv[i]);
            any_file = true;
        }
    }
    const std::string corpus_layer =
        std::string(QX_CORPUS_DIR) + "/kicad/microwave/rs274x/microwave-F_Cu.gbr";
    if (!any_file && std::filesystem::exists(corpus_layer))
        register_file(corpus_layer);
    int count = static_cast<int>(options.size());
    benchmark::Initialize(&count, options.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
