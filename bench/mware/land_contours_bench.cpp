// Land contours and lining of a whole board: the copper files named on the command line
// (default: the top and bottom copper of the largest corpus board) are converted once into three
// contour passes through the engine; each iteration then clips a copy of the contour layers of
// both sides, later passes at the first pass (land contours) or the first pass by the second
// (lining, duplicate edges removed).

#include "bench/support/bench_main.h"
#include "bench/support/command_sandbox.h"
#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/land_contours.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"
#include "platform/system_info.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> default_files() {
    const std::string base =
        std::string(QX_CORPUS_DIR) + "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/";
    return {base + "kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
            base + "kit-dev-coldfire-xilinx_5213-B_Cu.gbr"};
}

// The document with the contours of the files, made once.
struct contoured_board {
    mware::mware_basis db;
    mware::TProp_Cad props;
    bool ready = false;
};

std::unique_ptr<contoured_board> make_contours(const std::vector<std::string>& files) {
    auto b = std::make_unique<contoured_board>();
    std::vector<mware::TCadFolder> templates;
    b->db.InitDatabase(b->props, templates, platform::LANG_ENGLISH);
    testing_support::add_cam_board(b->db, b->props, {0.2, 0.3, 0.4});
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int board = testing_support::add_gerber_board(b->db, b->props, files[i]);
        testing_support::set_board_layer_kinds(b->db, b->props, board,
                                               i % 2 == 0 ? mware::tcEtchTop : mware::tcEtchBottom);
    }
    mware::TIsolationContourJob job;
    job.plan.repeat_number = 3;
    job.plan.pass_tools = {0, 1, 2};
    job.plan.pass_radii = {0.1, 0.15, 0.2};
    mware::TContourSides sides;
    mware::PrepareContourSides(b->db, b->props, false, sides);
    mware::ContoraContoure bridge;
    mware::PrepareContourBridge(bridge, 0.1, true, true);
    std::ostringstream log;
    b->ready = mware::RunIsolationContours(b->db, b->props, bridge, log, sides, job) ==
               mware::IsolationContourStatus::Done;
    return b;
}

std::size_t live_patterns(const mware::db_cad2& model) {
    std::size_t n = 0;
    for (const auto& board : model.boards())
        if (board.prop().board_type == mware::tbProcsCont)
            for (const auto& layer : board.layers())
                for (const auto& p : layer.patterns())
                    n += mware::is_live(p.prop()) ? 1 : 0;
    return n;
}

void clip(benchmark::State& state, const contoured_board* board, bool lining) {
    if (!board->ready) {
        state.SkipWithError("the contour conversion failed");
        return;
    }
    std::size_t before = live_patterns(board->db.main_model), after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mware::db_cad2 model = board->db.main_model;
        state.ResumeTiming();
        if (lining)
            mware::make_lining(2, model, {});
        else
            mware::make_land_contours(2, model, {});
        state.PauseTiming();
        after = live_patterns(model);
        state.ResumeTiming();
    }
    state.counters["patterns_in"] = static_cast<double>(before);
    state.counters["patterns_out"] = static_cast<double>(after);
}

} // namespace

int main(int argc, char** argv) {
    bench_support::CommandSandbox sandbox;
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    if (!bench_support::all_files_exist(arguments.files))
        return 1;
    const std::string settings = sandbox.documents.path() + "/qxpath.ini";
    std::ofstream(settings) << "[Study]\nLINING_DO_SIMPLIFY=1\n";
    mware::SetProgramIniFile(settings);
    const std::unique_ptr<contoured_board> board = make_contours(arguments.files);
    benchmark::RegisterBenchmark("LandContours", clip, board.get(), false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Lining", clip, board.get(), true)->Unit(benchmark::kMillisecond);
    return bench_support::run_benchmarks(arguments.options);
}
