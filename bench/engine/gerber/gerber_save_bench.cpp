// The engine's Gerber save of the layers named on the command line:
//
//   gerber_save_bench [--outline [--offset mm] [--smooth]] [-r repeats] [--keep folder]
//                     file.gbr ...
//
// Each file is loaded into layer 1. Without --outline that layer is saved; with it, the layer is
// first outlined into layer 2 as the program's isolation contour makes a pass (the offset folded
// in, 0.1 mm unless given; with --smooth its loops smoothed as the first pass smooths them), and
// the outline is saved: the file each pass of a contour run writes and the program reads back.
// The save writes millimetres with six whole and five decimal digits, the program's format for
// a pass's result. Per file the bench prints the saved bytes, the best and the median of the
// repeats' wall milliseconds (7 unless given), the rate of the best and a 64-bit FNV-1a digest of
// the saved bytes, so that two builds can be compared bit for bit. With --keep the last save
// stays in the folder under its file's name.

#include "bench/engine/outline/outline_host.h"
#include "bench/support/file_digest.h"
#include "bench/support/measures.h"
#include "engine/base/messages.h"
#include "engine/commands/commands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The format of a contour pass's result file.
constexpr int32_t PASS_INT_DIGITS = 6;
constexpr int32_t PASS_DECIMALS = 5;

struct options_t {
    bool outline = false;
    bool smooth = false;
    double offset = 0.1;
    int repeats = 7;
    std::string keep;
    std::vector<std::string> files;
};

// The layer the file's save is timed on: 1 as loaded, 2 when outlined; 0 when the outline
// failed.
int32_t prepared_layer(const options_t& options, msg_list_t* messages) {
    if (!options.outline)
        return 1;
    plexam_outline_t outline{};
    plexam_offset_t off{};
    outline_bench_support::outline_records(0.001, options.offset, &outline, &off);
    if (options.smooth)
        outline_bench_support::smooth_as_first_pass(&outline);
    int32_t target = 2;
    return cmd_outline(1, &target, &off, &outline, messages) == 0 ? target : 0;
}

void save_file(const std::string& path, const options_t& options, const std::string& out) {
    if (engine_init() != 0)
        std::abort(); // nothing can be measured without the engine
    msg_list_t messages{};
    msg_list_init(&messages);
    outline_bench_support::load_layer(path, &messages);
    const int32_t layer = prepared_layer(options, &messages);
    plexam_format_t format{};
    format_init(&format);
    format.int_digits = PASS_INT_DIGITS;
    format.dec_digits = PASS_DECIMALS;
    std::vector<double> ms;
    int32_t status = layer == 0 ? -1 : 0;
    for (int r = 0; r < options.repeats && status == 0; ++r) {
        const auto start = bench_support::Clock::now();
        status = cmd_save_gerber(layer, out.c_str(), &format);
        ms.push_back(1e3 * bench_support::seconds_since(start));
    }
    const std::string saved = status == 0 ? bench_support::file_bytes(out) : std::string();
    std::sort(ms.begin(), ms.end());
    const double best = ms.empty() ? 0.0 : ms.front();
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    const double mb = static_cast<double>(saved.size()) / (1024.0 * 1024.0);
    std::printf("%s\n  %s%10zu bytes saved  best %8.3f ms  median %8.3f ms  %7.1f MB/s  "
                "digest %016llx  status %d\n",
                path.c_str(), options.outline ? "outlined, " : "", saved.size(), best, median,
                best > 0 ? mb / (best / 1e3) : 0.0,
                static_cast<unsigned long long>(bench_support::fnv1a(saved)), status);
    std::fflush(stdout);
    if (!options.keep.empty() && status == 0) {
        std::error_code error;
        std::filesystem::copy_file(
            out, std::filesystem::path(options.keep) / std::filesystem::path(path).filename(),
            std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            std::fprintf(stderr, "%s: not kept: %s\n", path.c_str(), error.message().c_str());
    }
    msg_list_clear(&messages);
    engine_term();
}

bool parse(int argc, char** argv, options_t* options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--outline") == 0)
            options->outline = true;
        else if (std::strcmp(argv[i], "--smooth") == 0)
            options->smooth = true;
        else if (std::strcmp(argv[i], "--offset") == 0 && i + 1 < argc)
            options->offset = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc)
            options->repeats = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            options->keep = argv[++i];
        else
            options->files.push_back(argv[i]);
    }
    return !options->files.empty() && options->repeats >= 1;
}

} // namespace

int main(int argc, char** argv) {
    options_t options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: gerber_save_bench [--outline [--offset mm] [--smooth]] "
                             "[-r repeats (at least 1)] [--keep folder] file.gbr ...\n");
        return 2;
    }
    for (const std::string& f : options.files) {
        if (!std::filesystem::exists(f)) {
            std::fprintf(stderr, "%s: not found\n", f.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::string folder =
        (std::filesystem::temp_directory_path(error) / "gerber_save_bench.XXXXXX").string();
    if (error || !::mkdtemp(folder.data())) {
        std::perror("gerber_save_bench: a folder for the saved files");
        return 1;
    }
    const std::string out = folder + "/saved.gbr";
    for (const std::string& f : options.files)
        save_file(f, options, out);
    std::filesystem::remove_all(folder, error);
    return 0;
}
