// Speed of the older program's files: each TRACE/PAD board file (".pcb"), DOS condition table
// (".tbl") or DOS board data file named on the command line is read into a document with its
// five boards; without files, a board file of 50 000 drill holes and 50 000 milling lines is
// written from a document (the export) and read back (the import).

#include "TraceFile/db_build.h"
#include "TraceFile/dos_board_data.h"
#include "TraceFile/dos_condition_tables.h"
#include "TraceFile/tracepad_export.h"
#include "TraceFile/tracepad_import.h"
#include "bench/support/bench_main.h"
#include "fuzz/tracepad_document.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads one file into a fresh document by its kind.
void read_file(const std::string& file) {
    fuzz::TracePadDocument document;
    tracefile::DbBuild_Begin(document.host);
    const std::string extension = fs::path(file).extension().string();
    if (extension == ".tbl" || extension == ".TBL") {
        std::string block;
        if (tracefile::DosTable_ReadBlock(file, 0, block) == 0)
            tracefile::DosTable_Load(tracefile::DosTable_Convert(block));
    } else if (tracefile::DosBoard_IsBoardFile(file)) {
        tracefile::DosBoard_Read(file, 1000000);
    } else {
        tracefile::TracePad_ReadFile(file);
    }
    tracefile::DbBuild_End();
}

// A document of holes and milling lines, written once as a board file.
std::string generated_board(int count) {
    static const std::string path = (fs::temp_directory_path() / "tracepad_bench.pcb").string();
    fuzz::TracePadDocument document;
    tracefile::DbBuild_Begin(document.host);
    for (int i = 0; i < count; ++i) {
        tracefile::DbBuild_Flash(2, 0, i * 0.01, (i % 100) * 2.54, 0.0);
        tracefile::DbBuild_Line(3, 0, i * 0.01, 0.0, i * 0.01, 1.0);
    }
    tracefile::DbBuild_End();
    tracefile::TracePad_WriteFile(document.db, path, 1000000);
    return path;
}

void register_file(const std::string& file) {
    benchmark::RegisterBenchmark(("Read/" + file).c_str(), [file](benchmark::State& state) {
        for (auto _ : state)
            read_file(file);
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
    })->Unit(benchmark::kMillisecond);
}

void register_generated() {
    const std::string file = generated_board(50000);
    benchmark::RegisterBenchmark("Export/100000 records", [](benchmark::State& state) {
        fuzz::TracePadDocument document;
        tracefile::DbBuild_Begin(document.host);
        tracefile::TracePad_ReadFile((fs::temp_directory_path() / "tracepad_bench.pcb").string());
        tracefile::DbBuild_End();
        const std::string out = (fs::temp_directory_path() / "tracepad_bench_out.pcb").string();
        for (auto _ : state)
            benchmark::DoNotOptimize(tracefile::TracePad_WriteFile(document.db, out, 1000000));
    })->Unit(benchmark::kMillisecond);
    register_file(file);
}

} // namespace

int main(int argc, char** argv) {
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (!bench_support::all_files_exist(arguments.files))
        return 2;
    if (arguments.files.empty())
        register_generated();
    for (const std::string& file : arguments.files)
        register_file(file);
    return bench_support::run_benchmarks(arguments.options);
}
