// Speed of the file kind detection: each file named on the command line (else every file of the
// corpus) is judged repeatedly for at least a twentieth of a second. Prints per file the kind
// code, its name, the bytes the detection read and the processor seconds of one detection (steady
// on a loaded machine, unlike the wall clock), then the counts per kind.

#include "mware/file_kind_detection.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* kind_name(int kind) {
    static const char* const kNames[] = {"unknown",   "DXF",  "Gerber", "drill", "document",
                                         "TRACE/PAD", "text", "empty",  "binary"};
    return kind >= 0 && kind <= 8 ? kNames[kind] : "?";
}

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::string> corpus_files() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(QX_CORPUS_DIR, error))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files = corpus_files();
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s file...\n", argv[0]);
        return 2;
    }
    std::map<int, int> per_kind;
    double total_seconds = 0;
    for (const std::string& file : files) {
        std::string read;
        int kind = 0;
        int runs = 0;
        const double start = cpu_seconds();
        double seconds = 0;
        do {
            kind = mware::AutoDetermineFileKind(file, read);
            ++runs;
            seconds = cpu_seconds() - start;
        } while (seconds < 0.05);
        const double per_run = seconds / runs;
        total_seconds += per_run;
        ++per_kind[kind];
        std::printf("%d %-9s %8zu %10.6f %s\n", kind, kind_name(kind), read.size(), per_run,
                    file.c_str());
    }
    std::printf("files %zu, detection cpu s %.6f in all\n", files.size(), total_seconds);
    for (const auto& [kind, count] : per_kind)
        std::printf("  %-9s %d\n", kind_name(kind), count);
    return 0;
}
