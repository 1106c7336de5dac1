// Read and write times of machine process files (PROC.SYS) and machining-condition files
// (.PRC): the files named on the command line, or a full one (the bounds, 300 drills and 30
// tools of each milling table) written first.

#include "bench/support/measures.h"
#include "mware/machine_tool_file.h"
#include "platform/sysutils.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench_support::seconds_since;

mware::TMachineToolTables full_tables() {
    mware::TMachineToolTables t;
    for (std::size_t i = 0; i < t.RinkTool.size(); ++i) {
        t.RinkTool[i] = {120.5 + i, 30000, 0.1 + i / 100.0, 1, 0, 0, 1, "contour tool"};
        t.GaiTool[i] = {200.25, 20000, 1.7, 2, 1, 50, 0, "outline tool"};
    }
    for (std::size_t i = 0; i < t.HoleTool.size(); ++i)
        t.HoleTool[i] = {25000, 1.8 + i / 1000.0, 3, 0, 0.5, 1, "drill"};
    t.Limits = {1000, 60000, 30000, 50000, 1.0, 10, 2000, 1, 20, 0.05, 3.0};
    return t;
}

// Runs the step for about half a second: milliseconds per run, false when a run failed.
template <class Step> bool time_runs(Step step, double& ms) {
    const auto start = std::chrono::steady_clock::now();
    int runs = 0;
    try {
        do {
            step();
            ++runs;
        } while (seconds_since(start) < 0.5);
    } catch (const Exception& error) {
        std::printf("  %s\n", error.what());
        return false;
    }
    ms = seconds_since(start) * 1000 / runs;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    const fs::path sample = fs::temp_directory_path() / "qx_machine_tool_bench.PRC";
    if (files.empty()) {
        mware::WriteToolTablesFile(sample.string(), full_tables(), mware::kToolFileParts);
        files.push_back(sample.string());
    }
    std::printf("%-60s %10s %12s %12s\n", "file", "bytes", "read ms", "write ms");
    const fs::path copy = fs::temp_directory_path() / "qx_machine_tool_bench_copy.PRC";
    int failed = 0;
    for (const std::string& file : files) {
        auto tables = std::make_unique<mware::TMachineToolTables>();
        double read_ms = 0, write_ms = 0;
        std::error_code ignored;
        const bool ok =
            time_runs([&] { mware::ReadToolTablesFile(file, *tables); }, read_ms) &&
            time_runs(
                [&] {
                    fs::remove(copy, ignored);
                    mware::WriteToolTablesFile(copy.string(), *tables, mware::kToolFileParts);
                },
                write_ms);
        if (!ok) {
            std::printf("%-60s not read or written\n", file.c_str());
            ++failed;
            continue;
        }
        std::printf("%-60s %10ju %12.3f %12.3f\n", file.c_str(), fs::file_size(file, ignored),
                    read_ms, write_ms);
    }
    std::error_code ignored;
    fs::remove(sample, ignored);
    fs::remove(copy, ignored);
    return failed == 0 ? 0 : 1;
}
