// Loading decoded Gerber artwork into the database: for each RS-274X file named on the command
// line, a new board with pens from its apertures and one layer filled with its figures (the
// file is read and converted once, outside the measured loop).

#include "Utils/gerber274x.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "platform/user_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct decoded_file {
    cutils::TGerber274x gerber;
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
    std::size_t figures = 0;
};

void register_file(const std::string& file) {
    auto decoded = std::make_shared<decoded_file>();
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    if (!decoded->gerber.LoadFromFile(file)) {
        std::fprintf(stderr, "%s: not read\n", file.c_str());
        return;
    }
    decoded->gerber.ConvertGData();
    decoded->gerber.BuildGeometry(decoded->gerber.Param().inch ? 25.39998628 : 1.0, decoded->lists,
                                  decoded->pairs, true);
    for (const auto& list : decoded->lists)
        decoded->figures += list.figures.size();
    benchmark::RegisterBenchmark(("LoadArtwork/" + file).c_str(), [decoded](
                                                                      benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            auto db = std::make_unique<mware::mware_basis>();
            mware::TProp_Cad props;
            std::vector<mware::TCadFolder> templates;
            db->InitDatabase(props, templates, platform::LANG_ENGLISH);
            state.ResumeTiming();
            int board = 0;
            db->AddArtworkBoard(decoded->gerber.Apertures(), decoded->gerber.Param(),
                                decoded->gerber.Macros(), "bench", mware::tbGerberArtwork, props,
                                board);
            benchmark::DoNotOptimize(
                db->LoadArtworkLayers(decoded->lists, decoded->pairs, board, props, nullptr));
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(decoded->figures));
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> options{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            options.push_back(argv[i]);
        else
            register_file(argv[i]);
    }
    int count = static_cast<int>(options.size());
    benchmark::Initialize(&count, options.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
