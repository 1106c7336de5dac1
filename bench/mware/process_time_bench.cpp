// The process-time estimate on real boards: each RS-274X file named on the command line (else
// the copper layers of the corpus KiCad boards) is loaded as a board of one layer, and each
// iteration computes that layer's machining paths tool by tool with their times, as the tool
// list and the run do. Reports boards per second, paths and the estimated machining time.

#include "bench/support/bench_main.h"
#include "mware/mware_basis.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"

#include "platform/system_info.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> corpus_copper_files() {
    std::vector<std::string> files;
    const std::filesystem::path kicad = std::filesystem::path(QX_CORPUS_DIR) / "kicad";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kicad, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".gbr" &&
            name.find("_Cu") != std::string::npos)
            files.push_back(entry.path().string());
    }
    return files;
}

struct board_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
    int board = 0, layer = 0;
};

void register_file(const std::string& file) {
    auto doc = std::make_shared<board_document>();
    std::vector<mware::TCadFolder> templates;
    doc->db.InitDatabase(doc->props, templates, platform::LANG_ENGLISH);
    doc->board = testing_support::add_gerber_board(doc->db, doc->props, file);
    if (doc->board == 0) {
        std::fprintf(stderr, "%s: not read, or empty\n", file.c_str());
        return;
    }
    for (const mware::Prop_Board& board : doc->props.boards)
        if (board.handle == doc->board && !board.layer_props.empty())
            doc->layer = board.layer_props.front().handle;
    benchmark::RegisterBenchmark(("ProcessTime/" + file).c_str(), [doc](benchmark::State& state) {
        std::size_t paths = 0;
        double seconds = 0;
        for (auto _ : state) {
            std::vector<mware::TToolPInfo> records;
            mware::ComputeToolPaths(doc->db, doc->board, doc->layer, false, records);
            benchmark::DoNotOptimize(records.data());
            paths = 0;
            for (const mware::TToolPInfo& record : records)
                paths += record.paths.size();
            seconds = mware::TotalProcessTime(records);
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
        state.counters["paths"] = static_cast<double>(paths);
        state.counters["estimate_min"] = seconds / 60;
    });
}

} // namespace

int main(int argc, char** argv) {
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = corpus_copper_files();
    if (arguments.files.empty() || !bench_support::all_files_exist(arguments.files))
        return 1;
    for (const std::string& file : arguments.files)
        register_file(file);
    return bench_support::run_benchmarks(arguments.options);
}
