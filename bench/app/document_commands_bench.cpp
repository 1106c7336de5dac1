// The document commands on a real board: the Gerber files named on the command line go into
// one document (a board per file), which the Save command writes over its file and the Load
// command reads back, as the user runs them. Prints milliseconds a command and megabytes a
// second of document file.
//
//   document_commands_bench [--benchmark_...] file.gbr ...

#include "app/main_window.h"
#include "bench/support/bench_main.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A board of the file's apertures with one layer of its figures; false when it is no Gerber.
bool add_gerber_board(TForm1& form, const std::string& file) {
    testing_support::decoded_gerber decoded;
    return testing_support::decode_gerber_file(file, decoded) &&
           testing_support::add_gerber_board(form.CadBasis, decoded,
                                             fs::path(file).filename().string()) != 0;
}

void register_commands(TForm1& form, const std::string& document) {
    benchmark::RegisterBenchmark("SaveDocument", [&form, document](benchmark::State& state) {
        for (auto _ : state) {
            form.DocumentPath = document;
            DocumentModified = true;
            form.RunAction(form.Action("FileOut"));
        }
        state.SetBytesProcessed(state.iterations() *
                                static_cast<std::int64_t>(fs::file_size(document)));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadDocument", [&form, document](benchmark::State& state) {
        for (auto _ : state) {
            form.PendingOpenFileName = document;
            form.RunAction(form.Action("FileLoad"));
        }
        form.PendingOpenFileName.clear();
        state.SetBytesProcessed(state.iterations() *
                                static_cast<std::int64_t>(fs::file_size(document)));
        state.counters["patterns"] = form.CadBasis.CountPatterns(0);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        fs::temp_directory_path() / ("document_commands_bench." + std::to_string(::getpid()));
    fs::create_directories(folder);
    ::setenv("QXPATH_COMMON_DOCUMENTS", folder.c_str(), 1);
    Application->Initialize(argc, argv);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int result = 1;
    {
        TForm1 form(nullptr);
        if (form.FirstShow()) {
            const bench_support::FileArguments arguments =
                bench_support::split_file_arguments(argc, argv);
            std::size_t boards = 0;
            for (const std::string& file : arguments.files) {
                if (add_gerber_board(form, file))
                    ++boards;
                else
                    std::fprintf(stderr, "%s: not read as Gerber\n", file.c_str());
            }
            if (boards == 0) {
                std::fprintf(stderr, "usage: %s file.gbr ...\n", argv[0]);
            } else {
                const std::string document = (folder / "bench.vlt").string();
                form.DocumentPath = document;
                form.RunAction(form.Action("FileOut"));
                register_commands(form, document);
                result = bench_support::run_benchmarks(arguments.options);
            }
        }
    }
    Application->Finalize();
    fs::remove_all(folder);
    return result;
}
