#pragma once

// The main function of the bench programs that take a user's files on their command line: every
// argument that is not an option of the benchmark library names a file, handed to register_file
// before the benchmarks run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

inline int run_file_benchmarks(int argc, char** argv,
                               const std::function<void(const std::string&)>& register_file) {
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

} // namespace bench_support
