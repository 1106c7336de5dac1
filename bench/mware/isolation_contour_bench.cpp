// The isolation-contour conversion of a board from the loaded document to the contour layers:
// the copper files named on the command line (default: the top and bottom copper of the largest
// corpus board) become the etch layers of a document with a CAM board, and each iteration
// converts them with three passes through the engine. The counters split the time into the
// export of the temporary Gerber files, the engine's calls and the import of the results.

#include "bench/support/bench_main.h"
#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<double> kTools = {0.2, 0.3, 0.4};

std::vector<std::string> default_files() {
    const std::string base =
        std::string(QX_CORPUS_DIR) + "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/";
    return {base + "kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
            base + "kit-dev-coldfire-xilinx_5213-B_Cu.gbr"};
}

void convert(benchmark::State& state, const std::vector<std::string>& files) {
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed(user);
    double export_s = 0, engine_s = 0, import_s = 0;
    std::size_t contours = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mware::mware_basis db;
        mware::TProp_Cad props;
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        const auto cam = testing_support::add_cam_board(db, props, kTools);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const int board = testing_support::add_gerber_board(db, props, files[i]);
            testing_support::set_board_layer_kinds(
                db, props, board, i % 2 == 0 ? mware::tcEtchTop : mware::tcEtchBottom);
        }
        mware::TIsolationContourJob job;
        job.plan.repeat_number = 3;
        job.plan.pass_tools = {0, 1, 2};
        job.plan.pass_radii = {0.1, 0.15, 0.2};
        state.ResumeTiming();

        mware::TContourSides sides;
        mware::PrepareContourSides(db, props, false, sides);
        mware::ContoraContoure bridge;
        mware::PrepareContourBridge(bridge, 0.1, true, true);
        std::ostringstream log;
        mware::TContourPhaseTimes times;
        if (mware::RunIsolationContours(db, props, bridge, log, sides, job, &times) !=
            mware::IsolationContourStatus::Done) {
            state.SkipWithError("the conversion failed");
            return;
        }
        export_s += times.export_seconds;
        engine_s += times.engine_seconds;
        import_s += times.import_seconds;
        contours = 0;
        for (const auto& board : props.boards)
            if (board.handle == cam.board)
                for (const auto& layer : board.layer_props)
                    contours += static_cast<std::size_t>(layer.live_pattern_count);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["export_s"] = export_s / n;
    state.counters["engine_s"] = engine_s / n;
    state.counters["import_s"] = import_s / n;
    state.counters["contours"] = static_cast<double>(contours);
}

} // namespace

int main(int argc, char** argv) {
    testing_support::TempDir documents;
    testing_support::ScopedEnv documents_env("QXPATH_COMMON_DOCUMENTS", documents.path());
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    if (!bench_support::all_files_exist(arguments.files))
        return 1;
    benchmark::RegisterBenchmark("IsolationContours", convert, arguments.files)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    return bench_support::run_benchmarks(arguments.options);
}
