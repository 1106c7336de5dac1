#pragma once

// The main function of the bench programs that take a user's files on their command line: every
// argument that is not an option of the benchmark library names a file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

struct FileArguments {
    std::vector<char*> options; // the program name and the benchmark library's options
    std::vector<std::string> files;
};

inline FileArguments split_file_arguments(int argc, char** argv) {
    FileArguments arguments;
    arguments.options.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0)
            arguments.options.push_back(argv[i]);
        else
            arguments.files.emplace_back(argv[i]);
    }
    return arguments;
}

// Names every file that does not exist on standard error; true when all exist.
inline bool all_files_exist(const std::vector<std::string>& files) {
    bool all = true;
    for (const std::string& file : files)
        if (!std::filesystem::exists(file)) {
            std::fprintf(stderr, "%s: not found\n", file.c_str());
            all = false;
        }
    return all;
}

// Runs the registered benchmarks with the library's options.
inline int run_benchmarks(std::vector<char*> options) {
    int count = static_cast<int>(options.size());
    benchmark::Initialize(&count, options.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int run_file_benchmarks(int argc, char** argv,
                               const std::function<void(const std::string&)>& register_file) {
    FileArguments arguments = split_file_arguments(argc, argv);
    for (const std::string& file : arguments.files)
        register_file(file);
    return run_benchmarks(arguments.options);
}

} // namespace bench_support
