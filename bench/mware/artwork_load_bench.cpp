// Loading decoded Gerber artwork into the database: for each RS-274X file named on the command
// line, a new board with pens from its apertures and one layer filled with its figures (the
// file is read and converted once, outside the measured loop).

#include "bench/support/bench_main.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "platform/user_services.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void register_file(const std::string& file) {
    auto decoded = std::make_shared<testing_support::decoded_gerber>();
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    if (!testing_support::decode_gerber_file(file, *decoded)) {
        std::fprintf(stderr, "%s: not read\n", file.c_str());
        return;
    }
    benchmark::RegisterBenchmark(("LoadArtwork/" + file).c_str(), [decoded](
                                                                      benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            auto db = std::make_unique<mware::mware_basis>();
            mware::TProp_Cad props;
            std::vector<mware::TCadFolder> templates;
            db->InitDatabase(props, templates, platform::LANG_ENGLISH);
            state.ResumeTiming();
            benchmark::DoNotOptimize(
                testing_support::add_gerber_board(*db, props, *decoded, "bench"));
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(decoded->figures()));
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, register_file);
}
