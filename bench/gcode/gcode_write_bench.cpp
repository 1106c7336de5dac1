// The G-code programs of whole boards, planned and written in memory in each dialect, from both
// sides: the documents named on the command line (converted boards, as qxpath-cam --document
// saves them), else the corpus's pic_programmer board converted once before the timing. The
// counters give the program's size, its lines and the paths written per second.

#include "bench/support/bench_main.h"
#include "gcode/cli/cam_run.h"
#include "gcode/machining_plan.h"
#include "gcode/program_writer.h"
#include "mware/cad_file_header.h"
#include "mware/document_file.h"
#include "mware/machine_tool_file.h"
#include "mware/mware_basis.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Board {
    std::unique_ptr<mware::mware_basis> db = std::make_unique<mware::mware_basis>();
    mware::TProp_Cad props;
};

bool load_board(const std::string& document, Board& board) {
    std::vector<mware::TCadFolder> templates;
    board.db->InitDatabase(board.props, templates, platform::LANG_ENGLISH);
    mware::TCadFileHeader header;
    if (mware::LoadDocumentFile(document, header, *board.db) != mware::load_ok)
        return false;
    board.db->CollectProps(board.props);
    return true;
}

// The corpus board through qxpath-cam's own conversion, saved as a document in `folder`.
std::string converted_corpus_board(const std::string& folder) {
    const std::string base = std::string(QX_CORPUS_DIR) + "/kicad/pic_programmer/";
    const std::string document = folder + "/pic_programmer.vlt";
    std::ostringstream out, errors;
    const int status = cam_cli::RunCam({"-o", folder + "/pic_programmer.nc", "--document", document,
                                        base + "rs274x/pic_programmer-F_Cu.gbr",
                                        base + "rs274x/pic_programmer-Edge_Cuts.gbr",
                                        base + "drill_mm_decimal/pic_programmer-PTH.drl"},
                                       out, errors);
    if (status != cam_cli::kExitWritten) {
        std::fprintf(stderr, "the corpus board was not converted:\n%s", errors.str().c_str());
        return "";
    }
    return document;
}

void write_programs(benchmark::State& state, const Board* board, gcode::TDialect dialect,
                    gcode::TBoardSide side) {
    mware::TMachineToolTables tables;
    const std::string tool_file = platform::join_path(platform::install_folder(), "qxpath_cam.cnd");
    if (!mware::ReadToolTablesFile(tool_file, tables)) {
        state.SkipWithError("no tool tables");
        return;
    }
    gcode::TProgramJob job;
    job.board_name = "bench";
    job.side = side;
    job.conditions.dialect = dialect;
    mware::FillToolParamSet(tables, job.params);
    job.layers = gcode::SideLayers(gcode::MachiningLayers(board->props), side);
    std::size_t bytes = 0, lines = 0, paths = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const gcode::TPlanResult result = gcode::WriteProgram(*board->db, job, out);
        if (result.status != gcode::TPlanStatus::Ready) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        const std::string text = out.str();
        bytes = text.size();
        lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        paths = 0;
        for (const gcode::TPlanTool& tool : result.plan.tools)
            paths += tool.paths.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["paths_per_s"] =
        benchmark::Counter(static_cast<double>(paths) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv) {
    testing_support::TempDir folder;
    testing_support::ScopedEnv documents_env("QXPATH_COMMON_DOCUMENTS", folder.path());
    testing_support::ScopedEnv install_env("QXPATH_INSTALL_DIR", std::string(QX_SOURCE_DATA_DIR));
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty()) {
        const std::string document = converted_corpus_board(folder.path());
        if (document.empty())
            return 1;
        arguments.files.push_back(document);
    }
    if (!bench_support::all_files_exist(arguments.files))
        return 1;
    std::vector<std::unique_ptr<Board>> boards;
    for (const std::string& file : arguments.files) {
        boards.push_back(std::make_unique<Board>());
        if (!load_board(file, *boards.back())) {
            std::fprintf(stderr, "%s: not a document that can be read\n", file.c_str());
            return 1;
        }
        for (const gcode::TDialect dialect : gcode::AllDialects())
            for (const gcode::TBoardSide side :
                 {gcode::TBoardSide::Front, gcode::TBoardSide::Back}) {
                const std::string name = "GcodeWrite/" + fs::path(file).stem().string() + "/" +
                                         gcode::DialectTraits(dialect).key +
                                         (side == gcode::TBoardSide::Front ? "/front" : "/back");
                benchmark::RegisterBenchmark(name.c_str(), write_programs, boards.back().get(),
                                             dialect, side)
                    ->Unit(benchmark::kMillisecond);
            }
    }
    return bench_support::run_benchmarks(arguments.options);
}
