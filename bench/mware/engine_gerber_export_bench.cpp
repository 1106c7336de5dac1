// The export of a copper side for the contour engine: for each Gerber file named on the command
// line, a document whose etch layer holds the file's artwork, its side gathered as the isolation
// contours gather it (outside the measured loop); each iteration turns the side's patterns into
// exchange paths and writes them as the engine's temporary Gerber file.

#include "bench/support/bench_main.h"
#include "bench/support/command_sandbox.h"
#include "mware/contour_sources.h"
#include "mware/engine_gerber_export.h"
#include "platform/system_info.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The document and its gathered side, made once per file.
struct side_source {
    mware::mware_basis db;
    mware::TProp_Cad props;
    mware::TContourSides sides;
};

std::shared_ptr<side_source> gathered(const std::string& file) {
    auto source = std::make_shared<side_source>();
    std::vector<mware::TCadFolder> templates;
    source->db.InitDatabase(source->props, templates, platform::LANG_ENGLISH);
    const int board = testing_support::add_gerber_board(source->db, source->props, file);
    testing_support::set_board_layer_kinds(source->db, source->props, board, mware::tcEtchTop);
    if (mware::PrepareContourSides(source->db, source->props, false, source->sides) !=
            mware::ContourSourceStatus::Ready ||
        source->sides.size() != 1)
        return nullptr;
    return source;
}

void export_side(benchmark::State& state, const std::shared_ptr<side_source>& source,
                 const std::string& out_path) {
    const mware::TContourSides& sides = source->sides;
    std::size_t paths = 0;
    for (auto _ : state) {
        const std::vector<cutils::TGeomStructure1> copper =
            mware::EnginePathList(sides.sides[0].second);
        mware::TEngineGerberSource out;
        out.paths = &copper;
        out.apertures = &sides.apertures[0];
        out.macros = &sides.macros[0];
        out.param = mware::EngineGerberParam(sides.params[0], 4, 7);
        out.shift_x = sides.shifts[0].first;
        out.shift_y = sides.shifts[0].second;
        std::string error;
        if (!mware::WriteEngineGerber(out_path, out, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        paths = copper.size();
    }
    state.counters["paths"] = static_cast<double>(paths);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out_path));
}

} // namespace

int main(int argc, char** argv) {
    bench_support::CommandSandbox sandbox;
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty() || !bench_support::all_files_exist(arguments.files)) {
        std::fprintf(stderr, "usage: %s file.gbr ...\n", argv[0]);
        return 1;
    }
    const std::string out_path = sandbox.documents.path() + "/side.gbr";
    for (const std::string& file : arguments.files) {
        const std::shared_ptr<side_source> source = gathered(file);
        if (!source) {
            std::fprintf(stderr, "%s: no copper side\n", file.c_str());
            continue;
        }
        benchmark::RegisterBenchmark(("EngineGerberExport/" + file).c_str(), export_side, source,
                                     out_path)
            ->Unit(benchmark::kMillisecond);
    }
    return bench_support::run_benchmarks(arguments.options);
}
