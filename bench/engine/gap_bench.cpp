// Throughput of the GAPFile reader and writers on large generated aperture lists: version 1
// rows, and version 3 library rows of which a third become custom apertures with generated
// shapes; the version 0.0 dump of a list with many custom apertures.

#include "engine/layers/apt_content.h"
#include "engine/layers/gap_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 50000;

// A generated file in /tmp, removed at the end of the benchmark.
class GeneratedFile {
public:
    explicit GeneratedFile(const std::string& text) {
        const int fd = ::mkstemp(path_);
        if (fd < 0)
            return;
        ::close(fd);
        std::ofstream(path_, std::ios::binary) << text;
        size_ = static_cast<int64_t>(text.size());
    }
    ~GeneratedFile() { std::remove(path_); }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;

    const char* path() const { return path_; }
    int64_t size() const { return size_; }

private:
    char path_[32] = "/tmp/qx_gap_bench_XXXXXX";
    int64_t size_ = 0;
};

std::string version1_text() {
    std::string text = "! GAPFile Version 1.0\n!\nGAPFile   Version 1.0\n";
    char row[160];
    for (int i = 0; i < kRows; ++i) {
        const double mm = 0.1 + (i % 500) * 0.01;
        std::snprintf(row, sizeof row,
                      "D%d %-9s %6.2f %6.3f %6.2f %6.3f   0   0.00  0.00  D%d    0   0.00  0.00 "
                      "D0\n\n",
                      10 + i, i % 3 ? "ROUND" : "RECTANGLE", mm / 0.0254, mm, mm / 0.0508, mm / 2,
                      10 + i);
        text += row;
    }
    return text;
}

std::string library_text() {
    std::string text = "! GAPFile Version 3.0\n!\nUnits: Millimeters\n*APERTURES2\n";
    char row[160];
    for (int i = 0; i < kRows; ++i) {
        const double w = 0.5 + (i % 100) * 0.01;
        switch (i % 6) {
        case 0:
            std::snprintf(row, sizeof row, "%d Round d:%.3f\n", 10 + i, w);
            break;
        case 1:
            std::snprintf(row, sizeof row, "%d Rectangle Sq a:0 w:%.3f h:%.3f\n", 10 + i, w, w / 2);
            break;
        case 2:
            std::snprintf(row, sizeof row,
                          "%d Rectangle Rnd a:30 w:%.3f h:%.3f r:0.1 ur:1 ul:1 ll:1 lr:1\n", 10 + i,
                          w, w / 2);
            break;
        case 3:
            std::snprintf(row, sizeof row, "%d Octagon Reg w:%.3f a:22.5\n", 10 + i, w);
            break;
        case 4:
            std::snprintf(row, sizeof row, "%d Thermal Simple a:0 sa:45 od:%.3f id:%.3f\n", 10 + i,
                          w, w / 2);
            break;
        default:
            std::snprintf(row, sizeof row, "%d Oblong a:0 w:%.3f h:%.3f\n", 10 + i, w, w / 3);
            break;
        }
        text += row;
    }
    return text + "*END_APERTURES\n";
}

void load_file(benchmark::State& state, const std::string& text) {
    const GeneratedFile file(text);
    if (file.size() == 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        apt_list_t list{};
        // A file that cannot be read gives an empty list, counted as such.
        (void)gap_load(file.path(), &list);
        benchmark::DoNotOptimize(list.count);
        (void)aptcontent_clear(&list); // cannot fail: the list is not null
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_GapLoadVersion1(benchmark::State& state) {
    load_file(state, version1_text());
}
BENCHMARK(BM_GapLoadVersion1)->Unit(benchmark::kMillisecond);

void BM_GapLoadLibrary(benchmark::State& state) {
    load_file(state, library_text());
}
BENCHMARK(BM_GapLoadLibrary)->Unit(benchmark::kMillisecond);

// The version 0.0 dump looks every custom aperture's shape up by name.
void BM_GapDumpVersion0(benchmark::State& state) {
    const GeneratedFile source(library_text());
    apt_list_t list{};
    (void)gap_load(source.path(), &list); // a file that cannot be read gives an empty list
    std::string text;
    for (auto _ : state) {
        (void)gap_text_v0(&list, &text); // cannot fail: the list and the text are given
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * list.count);
    (void)aptcontent_clear(&list); // cannot fail: the list is not null
}
BENCHMARK(BM_GapDumpVersion0)->Unit(benchmark::kMillisecond);

} // namespace
