// Reading speed of NC drill files: each file named on the command line (else every drill file
// of the corpus's KiCad boards) is loaded, its coordinates converted with the format its header
// gives and its holes listed, repeatedly for at least a fifth of a second. Prints per file the
// bytes, the processor seconds of one read (steady on a loaded machine, unlike the wall
// clock), the throughput, the holes and the tools.

#include "Utils/inch_factor.h"
#include "Utils/nc_drill.h"

#include "platform/sysutils.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ReadResult {
    bool ok = false;
    std::size_t holes = 0;
    std::size_t tools = 0;
};

ReadResult read_once(const std::string& path) {
    ReadResult result;
    cutils::TNCDrill drill;
    std::string ignored;
    if (!drill.LoadFromFile(path, ignored))
        return result;
    try {
        drill.ConvertCoordinates();
    } catch (const EConvertError& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return result;
    }
    std::vector<cutils::TDrillPoint> holes;
    drill.GetHitPositions(cutils::MillimetreFactor(drill.Param().inch), holes);
    result.ok = true;
    result.holes = holes.size();
    result.tools = drill.Tools().size();
    return result;
}

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::string> corpus_files() {
    std::vector<std::string> files;
    const fs::path corpus = fs::path(QX_CORPUS_DIR) / "kicad";
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(corpus, error)) {
        if (entry.path().extension() == ".drl")
            files.push_back(entry.path().string());
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files = corpus_files();
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s drill-file...\n", argv[0]);
        return 2;
    }
    std::printf("%-70s %10s %12s %10s %8s %6s\n", "file", "bytes", "cpu s", "MB/s", "holes",
                "tools");
    std::uintmax_t total_bytes = 0;
    double total_seconds = 0;
    std::size_t total_holes = 0;
    int failed = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(file, error);
        const double start = cpu_seconds();
        ReadResult result;
        int reads = 0;
        double seconds = 0;
        do {
            result = read_once(file);
            ++reads;
            seconds = cpu_seconds() - start;
        } while (result.ok && seconds < 0.2);
        if (!result.ok) {
            std::printf("%-70s not read\n", file.c_str());
            ++failed;
            continue;
        }
        const double per_read = seconds / reads;
        std::printf("%-70s %10ju %12.6f %10.1f %8zu %6zu\n", file.c_str(), error ? 0 : bytes,
                    per_read, static_cast<double>(bytes) / per_read / 1e6, result.holes,
                    result.tools);
        total_bytes += bytes;
        total_seconds += per_read;
        total_holes += result.holes;
    }
    std::printf("%-70s %10ju %12.6f %10.1f %8zu\n", "total", total_bytes, total_seconds,
                total_seconds > 0 ? static_cast<double>(total_bytes) / total_seconds / 1e6 : 0.0,
                total_holes);
    return failed == 0 ? 0 : 1;
}
