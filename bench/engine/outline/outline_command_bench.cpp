// The outline command on the copper layers named on the command line, as a host runs it:
//
//   outline_command_bench [--offset mm] [--grid mm] [--smooth] [--exact | --no-area]
//                         [--save folder] file.gbr ...
//
// Each file is loaded into layer 1 and outlined into layer 2 with the offset folded in (no loop
// pass, no smoothing; defaults: the command's grid of 0.001 mm and an offset of 0.1 mm). With
// --smooth the outlined loops are smoothed as the program's isolation contour smooths its first
// pass: lines within 0.001 mm, arcs within 0.00001 mm, the other tolerances the engine's. Per file
// the bench prints the Gerber's bytes, the command's wall and processor seconds (and the same in
// milliseconds to two decimals, for a small board whose command takes a few of them, with the
// page faults it took: its first touches of fresh memory), the peak
// resident memory while it ran (the process's high-water mark, reset after the load, and its rise
// over the resident size then: memory freed by an earlier file stays resident, so run one file per
// process for its own peak), the memory bound of ten times the Gerber's bytes plus 64 MB, and the
// regions stored with their net area (dark regions less clear ones, every repeat of an array
// counted; --exact prints the area to 17 significant digits, so two builds can be compared bit
// for bit; --no-area counts the regions without measuring them, so that a whole-process timing of
// a small board counts the command and the load, not the bench's own check of the result). The
// heap in use before and after the command tells the loaded layer and the stored regions apart
// from what the command held only while it ran. --save writes each outlined layer into the
// folder under its file's name, at a tenth of a nanometre, so that a script can hold the rings'
// corners against where they belong (grown_corners.py).

#include "bench/engine/outline/outline_host.h"
#include "bench/support/measures.h"
#include "engine/base/messages.h"
#include "engine/commands/commands.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "platform/processor_count.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The page faults the process has taken so far (minor and major): a command's first touches of
// fresh memory.
long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The bench's own reads and writes of /proc go through plain system calls: a file stream's
// buffers and locale are work a host running the command does not have, and on a small board
// timed as a whole process they were a visible part of what is not the command.

// Up to size - 1 bytes of a /proc file, ended with a zero; 0 where it does not open.
size_t read_proc(const char* path, char* out, size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t used = 0;
    ssize_t got = 0;
    while (used + 1 < size && (got = ::read(fd, out + used, size - 1 - used)) > 0)
        used += static_cast<size_t>(got);
    ::close(fd);
    out[used] = '\0';
    return used;
}

// Starts the process's resident high-water mark afresh (Linux: "5" into clear_refs).
void reset_peak() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)!::write(fd, "5", 1); // where it is refused the peak is the process's own
    ::close(fd);
}

// The resident size now in kilobytes (the second figure of /proc/self/statm, in pages, which the
// kernel makes with far less work than the whole status page; 0 where /proc has none).
long resident_kb() {
    char text[128];
    long pages = 0;
    if (read_proc("/proc/self/statm", text, sizeof text) == 0 ||
        std::sscanf(text, "%*s %ld", &pages) != 1)
        return 0;
    return pages * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The resident high-water mark in kilobytes ("VmHWM:" of /proc/self/status; 0 where /proc has
// none).
long peak_kb() {
    constexpr size_t STATUS_BYTES = 8192; // the whole status page of a process
    char text[STATUS_BYTES];
    if (read_proc("/proc/self/status", text, sizeof text) == 0)
        return 0;
    const char* line = std::strstr(text, "\nVmHWM:");
    long value = 0;
    return line && std::sscanf(line + 7, "%ld", &value) == 1 ? value : 0;
}

// The heap in use now, in megabytes (the allocator's own count): the loaded layer before the
// command, the layer with the stored regions after it.
double heap_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct regions_t {
    int32_t count = 0;
    double area = 0;
};

// A stored region and how it counts: the repeats of its array, less for a clear one.
struct region_ref_t {
    litem_t* item;
    int32_t copies;
    double sign;
};

// The regions of a group and its sub-groups in order, each array's repeats counted.
void list_regions(const arr_group_t* group, std::vector<region_ref_t>* out) {
    for (const arr_t* a = group ? group->head : nullptr; a; a = a->next) {
        const int32_t copies = (a->nx > 1 ? a->nx : 1) * (a->ny > 1 ? a->ny : 1);
        const double sign = arr_is_clear(a) ? -1.0 : 1.0;
        for (litem_t* item = a->shape ? lshape_first(a->shape) : nullptr; item;
             item = litem_next(item)) {
            if (litem_is_region(item) && !(item->flags & 0x1))
                out->push_back({item, copies, sign});
        }
        list_regions(a->sub, out);
    }
}

// Regions below which one thread measures them all: starting the others would cost more.
constexpr size_t THREADED_REGIONS = 64;

// Threads that walk the regions' arcs into chords: on a dense board one thread walking them
// all took a tenth of the process. As many as the process may run at once, at most 8.
size_t area_threads() {
    return static_cast<size_t>(std::clamp(platform::cpu_usable_count(), 1, 8));
}

// The areas of the regions, dealt out in turn to the threads (each with its walk's own room);
// those only the one-thread walk measures are measured after them.
std::vector<double> region_areas(const std::vector<region_ref_t>& refs) {
    std::vector<double> areas(refs.size());
    std::vector<char> measured(refs.size(), 0);
    const size_t threads = refs.size() < THREADED_REGIONS ? 1 : area_threads();
    auto walk = [&](size_t first) {
        region_walk_t room;
        for (size_t i = first; i < refs.size(); i += threads)
            measured[i] = litem_region_area_in(refs[i].item, &room, &areas[i]);
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(walk, t);
    walk(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (size_t i = 0; i < refs.size(); ++i)
        if (!measured[i])
            (void)litem_region_area(refs[i].item, &areas[i]); // out is given
    return areas;
}

// What the bench reports of the stored regions.
enum class area_report { rounded, exact, none };

// The regions' count and, unless none is asked for, their net area, summed in the regions'
// order: the sum one walk gives.
regions_t count_regions(const arr_group_t* group, area_report report) {
    std::vector<region_ref_t> refs;
    list_regions(group, &refs);
    const std::vector<double> areas =
        report == area_report::none ? std::vector<double>(refs.size()) : region_areas(refs);
    regions_t out;
    for (size_t i = 0; i < refs.size(); ++i) {
        out.count += refs[i].copies;
        out.area += refs[i].sign * refs[i].copies * areas[i];
    }
    return out;
}

// The outlined layer written as a Gerber file in the folder, under the name of the file it was
// loaded from: coordinates to 1e-7 mm, finer than the grid's cell by far.
void save_outline(int32_t layer, const std::string& loaded, const std::string& folder) {
    constexpr int32_t SAVED_INT_DIGITS = 4; // boards up to 10 m
    constexpr int32_t SAVED_DECIMALS = 7;
    constexpr double SAVED_STEP = 1e-7;
    plexam_format_t format{};
    format_init(&format);
    format.int_digits = SAVED_INT_DIGITS;
    format.dec_digits = SAVED_DECIMALS;
    format.resolution = SAVED_STEP;
    const std::string out =
        (std::filesystem::path(folder) / std::filesystem::path(loaded).filename()).string();
    if (cmd_save_gerber(layer, out.c_str(), &format) != 0)
        std::fprintf(stderr, "%s: not saved\n", out.c_str());
}

void outline_file(const std::string& path, double grid, double offset, bool smooth,
                  area_report report, const std::string& save_folder) {
    if (engine_init() != 0)
        std::abort(); // nothing can be measured without the engine
    msg_list_t messages{};
    msg_list_init(&messages);
    outline_bench_support::load_layer(path, &messages);
    plexam_outline_t outline{};
    plexam_offset_t off{};
    outline_bench_support::outline_records(grid, offset, &outline, &off);
    if (smooth)
        outline_bench_support::smooth_as_first_pass(&outline);
    int32_t target = 2;
    reset_peak();
    const long resident_before = resident_kb();
    const double heap_before = heap_mb();
    const auto wall = bench_support::Clock::now();
    const long faults = page_faults();
    const double cpu = process_seconds();
    const int32_t status = cmd_outline(1, &target, &off, &outline, &messages);
    const double cpu_s = process_seconds() - cpu;
    const long faults_in = page_faults() - faults;
    const double wall_s = bench_support::seconds_since(wall);
    const long peak = peak_kb();
    const double heap_after = heap_mb();
    const double peak_mb = static_cast<double>(peak) / 1024.0;
    const double growth_mb = static_cast<double>(peak - resident_before) / 1024.0;
    layer_t* layer = nullptr;
    (void)layer_find(target, &layer); // a missing layer leaves it null
    const regions_t regions = layer ? count_regions(layer_root_group(layer), report) : regions_t{};
    if (!save_folder.empty())
        save_outline(target, path, save_folder);
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    const double kb = error ? 0.0 : static_cast<double>(bytes) / 1024.0;
    const double bound_mb = 10.0 * kb / 1024.0 + 64.0;
    std::printf("%s\n  %9.1f KB  outline %7.3f s wall %7.3f s cpu (%.2f ms wall, %.2f ms cpu, "
                "%ld page faults)  "
                "peak %8.1f MB (+%.1f MB in the command; bound %.1f MB)  heap %.1f MB loaded, "
                "%.1f MB with the results  status %d  %d regions",
                path.c_str(), kb, wall_s, cpu_s, 1e3 * wall_s, 1e3 * cpu_s, faults_in, peak_mb,
                growth_mb, bound_mb, heap_before, heap_after, status, regions.count);
    if (report != area_report::none)
        std::printf("  area %.4f mm2", regions.area);
    std::printf("\n");
    if (report == area_report::exact)
        std::printf("  exact area %.17g mm2\n", regions.area);
    std::fflush(stdout);
    msg_list_clear(&messages);
    engine_term();
}

} // namespace

int main(int argc, char** argv) {
    double grid = 0.001, offset = 0.1;
    bool smooth = false;
    area_report report = area_report::rounded;
    std::vector<std::string> files;
    std::string save_folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offset") == 0 && i + 1 < argc)
            offset = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--grid") == 0 && i + 1 < argc)
            grid = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--smooth") == 0)
            smooth = true;
        else if (std::strcmp(argv[i], "--exact") == 0)
            report = area_report::exact;
        else if (std::strcmp(argv[i], "--no-area") == 0)
            report = area_report::none;
        else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc)
            save_folder = argv[++i];
        else
            files.push_back(argv[i]);
    }
    if (files.empty() || grid < 1e-6) {
        std::fprintf(stderr, "usage: outline_command_bench [--offset mm] [--grid mm (at least "
                             "1e-6)] [--smooth] [--exact | --no-area] [--save folder] file.gbr "
                             "...\n");
        return 2;
    }
    for (const std::string& f : files) {
        if (!std::filesystem::exists(f)) {
            std::fprintf(stderr, "%s: not found\n", f.c_str());
            return 1;
        }
    }
    std::printf("grid %.4f mm, offset %.4f mm%s\n", grid, offset,
                smooth ? ", smoothed as the isolation contour's first pass" : "");
    for (const std::string& f : files)
        outline_file(f, grid, offset, smooth, report, save_folder);
    return 0;
}
