// Reads the DXF drawings named on the command line and prints, per file, its size, the time
// the reader and the conversion took (best of five runs, so that a busy machine disturbs the
// figures less), entities per second and megabytes per second, the memory the first run added
// and what came out: entities, blocks and figures. Without files it reads the corpus's large
// grid drawing.
//
//   dxf_read_bench [file ...]

#include "Utils/dxf_import.h"
#include "bench/support/measures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_support::Clock;
using bench_support::resident_kb;
using bench_support::seconds_since;

constexpr int kRuns = 5;

struct Run {
    double read = 0, convert = 0;
    std::size_t entities = 0, blocks = 0, figures = 0;
    bool ok = false;
};

Run run_once(const std::string& path) {
    Run run;
    cutils::Tdxf_basis document;
    std::string trace;
    const auto start = Clock::now();
    run.ok = document.dxf_in(path, trace, nullptr);
    run.read = seconds_since(start);
    if (!run.ok)
        return run;
    run.entities = document.entities.entities.size();
    for (const auto& block : document.blocks.blocks)
        run.entities += block.entities.size();
    run.blocks = document.blocks.blocks.size();
    std::vector<cutils::TGeometricDatasComposite> groups;
    std::vector<cutils::TAperture> apertures;
    const auto converting = Clock::now();
    cutils::ConvertDXFDocument(document, groups, 1.0, apertures);
    run.convert = seconds_since(converting);
    for (const auto& group : groups)
        run.figures += group.figures.size();
    return run;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files.push_back((fs::path(QX_CORPUS_DIR) / "dxf" / "grid_large_AC1015.dxf").string());
    std::printf("%-40s %10s %9s %9s %12s %8s %9s %8s %8s %9s\n", "file", "bytes", "read s",
                "conv s", "entities/s", "MB/s", "+RSS kB", "entities", "blocks", "figures");
    for (const std::string& file : files) {
        if (!fs::exists(file)) {
            std::printf("%-40s missing\n", file.c_str());
            continue;
        }
        const long before = resident_kb();
        Run best = run_once(file);
        const long added = resident_kb() - before;
        for (int i = 1; i < kRuns && best.ok; ++i) {
            const Run again = run_once(file);
            best.read = std::min(best.read, again.read);
            best.convert = std::min(best.convert, again.convert);
        }
        if (!best.ok) {
            std::printf("%-40s not read\n", fs::path(file).filename().c_str());
            continue;
        }
        const double bytes = static_cast<double>(fs::file_size(file));
        const double total = best.read + best.convert;
        std::printf("%-40s %10.0f %9.4f %9.4f %12.0f %8.1f %9ld %8zu %8zu %9zu\n",
                    fs::path(file).filename().c_str(), bytes, best.read, best.convert,
                    static_cast<double>(best.entities) / total, bytes / best.read / 1e6, added,
                    best.entities, best.blocks, best.figures);
    }
    return 0;
}
