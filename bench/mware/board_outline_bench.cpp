// The board outline conversion of real boards, from the loaded outline layer to the routing
// lines with their holding gaps: each file named on the command line (default: the Edge_Cuts
// export of every corpus board) becomes the outline layer of a document with a routing board,
// and each iteration repairs and copies it, offsets it through the engine with a 2 mm outer and
// a 1 mm inner tool and cuts the gaps. The counters split the time into the three phases.

#include "bench/support/bench_main.h"
#include "mware/board_outline_run.h"
#include "mware/contora_contoure.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr mware::TCadBoardType tbRouting = 3;

// Gives an empty list when the corpus folder is absent, in which case main registers no benchmark.
// Boards without an rs274x folder are passed over.
std::vector<std::string> default_files() {
    std::vector<std::string> files;
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        return files;
    for (const auto& board : fs::directory_iterator(root)) {
        const fs::path folder = board.path() / "rs274x";
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // The suffix has 13 characters. The size test comes first so that the subtraction
            // cannot wrap around, and it also leaves out a file named by the suffix alone. For
            // "demo-Edge_Cuts.gbr", 18 characters long, the comparison starts at position 5.
            if (name.size() > 13 && name.compare(name.size() - 13, 13, "Edge_Cuts.gbr") == 0)
                files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the benchmarks in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// A document with the routing board (pens 0: 2 mm, 1: 1 mm) and the file as outline layer.
void make_document(mware::mware_basis& db, mware::TProp_Cad& props, const std::string& file) {
    std::vector<mware::TCadFolder> templates;
    db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    // The order of the tools gives the pen numbers, and convert() passes 0 and 1 for them, so
    // swapping the two would swap the outer and inner tool.
    std::vector<cutils::TAperture> tools(2);
    tools[0].kind = tools[1].kind = cutils::apCircle;
    tools[0].size1 = 2.0;
    tools[1].size1 = 1.0;
    cutils::TGerber274Param param;
    param.inch = false;
    int routing = 0, layer = 0;
    db.AddArtworkBoard(tools, param, cutils::macro_table(), "Routing", tbRouting, props, routing);
    db.AddLayerToBoard(routing, "Routing", layer, props);
    // Marks the layers of the routing board in the snapshot, to be applied below. convert() later
    // finds the finished lines by this same layer type.
    for (mware::Prop_Board& b : props.boards)
        if (b.handle == routing)
            for (mware::Prop_Layer& l : b.layer_props)
                l.SetLayerType(mware::tcRouting);
    db.ApplyProps(props);
    // The outline gets a board of its own; the returned handle limits the marking as outline
    // source to its layers and leaves the routing board alone.
    const int outline = testing_support::add_gerber_board(db, props, file);
    testing_support::set_board_layer_kinds(db, props, outline, mware::tcOutlineSource);
}

// Times each phase with its own clock, next to the benchmark's total. A phase that fails ends the
// run at once, before the counters are set, since the next phase needs its result.
void convert(benchmark::State& state, const std::string& file) {
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed(user);
    // Holds the files exchanged with the engine. It is declared outside the loop, so the
    // iterations share one folder and use the same four names in it.
    testing_support::TempDir folder;
    double prepare_s = 0, engine_s = 0, gaps_s = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Built anew in each iteration, because the conversion adds its results to the document.
        mware::mware_basis db;
        mware::TProp_Cad props;
        make_document(db, props, file);
        mware::ContoraContoure bridge;
        for (auto& set : bridge.params)
            set.loop = false;
        bridge.params[1].offset = true;
        mware::TOutlineJob job;
        // Each radius is 0.001 mm below half the tool diameter set in make_document: 2.0 / 2 -
        // 0.001 = 0.999 and 1.0 / 2 - 0.001 = 0.499. A change of the tools there has to be
        // followed here.
        job.pass_radius[0] = 0.999;
        job.pass_radius[1] = 0.499;
        job.gerber_in_1 = folder.file("gb_in_1.gbr");
        job.gerber_out_1 = folder.file("gb_out_1.gbr");
        job.gerber_in_2 = folder.file("gb_in_2.gbr");
        job.gerber_out_2 = folder.file("gb_out_2.gbr");
        std::ostringstream log;
        state.ResumeTiming();

        auto start = clock_type::now();
        // Filled by the preparation and handed on to the engine phase, which ties the two calls to
        // this order.
        mware::TOutlineSources sources;
        if (mware::PrepareOutlineSources(db, props, mware::RepairOutlineLoops,
                                         cutils::TGerber274Param(), 0, 1,
                                         sources) != mware::OutlineStatus::Done) {
            state.SkipWithError("the outline could not be prepared");
            return;
        }
        prepare_s += seconds_since(start);
        // Restarted after the sum is taken, so that each phase counts only its own time.
        start = clock_type::now();
        if (mware::RunOutlineEntries(db, props, bridge, log, sources, job) !=
            mware::OutlineStatus::Done) {
            state.SkipWithError("the engine failed");
            return;
        }
        engine_s += seconds_since(start);
        start = clock_type::now();
        if (mware::CutRoutingGaps(db, props, 200.0, 0.5) != mware::OutlineStatus::Done) {
            state.SkipWithError("no gaps were cut");
            return;
        }
        gaps_s += seconds_since(start);
        // Cleared in each iteration, so the counter gives the pieces of the last document alone,
        // summed over all its routing layers.
        pieces = 0;
        for (const auto& board : props.boards)
            for (const auto& layer : board.layer_props)
                if (layer.layer_type == mware::tcRouting)
                    pieces += static_cast<std::size_t>(layer.live_pattern_count);
    }
    // The sums become averages per iteration: 0.6 s in total over 3 iterations would show as 0.2.
    // With the single iteration set in main they are the plain times.
    const double n = static_cast<double>(state.iterations());
    state.counters["prepare_s"] = prepare_s / n;
    state.counters["engine_s"] = engine_s / n;
    state.counters["gaps_s"] = gaps_s / n;
    state.counters["pieces"] = static_cast<double>(pieces);
}

} // namespace

int main(int argc, char** argv) {
    // Declared before the environment variable that points to it, so the folder is removed only
    // after that object is gone.
    testing_support::TempDir documents;
    testing_support::ScopedEnv documents_env("QXPATH_COMMON_DOCUMENTS", documents.path());
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    // Checked before anything is registered, so one missing file ends the program with code 1 and
    // nothing is measured.
    if (!bench_support::all_files_exist(arguments.files))
        return 1;
    // The stem drops folder and extension, so files of the same name from different folders appear
    // under the same benchmark name.
    for (const std::string& file : arguments.files)
        benchmark::RegisterBenchmark(("BoardOutline/" + fs::path(file).stem().string()).c_str(),
                                     convert, file)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return bench_support::run_benchmarks(arguments.options);
}
