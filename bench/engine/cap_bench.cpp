// Throughput of the custom aperture file: a large generated file of rounds, cut squares,
// thermals and CUSTOM bodies read into an aperture list with its generated shapes, and the
// table written back.

#include "engine/layers/apt_content.h"
#include "engine/layers/cap_apertures.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRecords = 20000;

// A file in /tmp, removed at the end of the benchmark.
class TempFile {
public:
    TempFile() {
        const int fd = ::mkstemp(path_);
        if (fd >= 0)
            ::close(fd);
    }
    ~TempFile() { std::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return path_; }

private:
    char path_[32] = "/tmp/qx_cap_bench_XXXXXX";
};

std::string generated_text() {
    std::string text = "################\nVersionNo.  V1.1\nAP_UNIT 1MICRON\n\n";
    char record[256];
    for (int i = 0; i < kRecords; ++i) {
        const int code = 10 + i;
        const int size = 200 + (i % 400) * 5;
        switch (i % 4) {
        case 0:
            std::snprintf(record, sizeof record, "No %-4d ROUND      %d\n", code, size);
            break;
        case 1:
            std::snprintf(record, sizeof record, "No %-4d CUTSQR     %d %d\n", code, size,
                          size / 5);
            break;
        case 2:
            std::snprintf(record, sizeof record, "No %-4d THERMAL1   %d %d 100 45\n", code,
                          2 * size, size);
            break;
        default:
            std::snprintf(record, sizeof record,
                          "No %-4d CUSTOM     %d\n        Flash {\n"
                          "                LINE      100      0      0   %d      0\n"
                          "                CIRF*       0      0    %d\n        }\n",
                          code, size, size, size / 4);
            break;
        }
        text += record;
    }
    return text;
}

void BM_CapFileLoad(benchmark::State& state) {
    TempFile file;
    const std::string text = generated_text();
    std::ofstream(file.path(), std::ios::binary) << text;
    for (auto _ : state) {
        apt_list_t list{};
        // A file that cannot be read gives an empty list, counted as such.
        (void)cap_file_load(file.path(), &list);
        benchmark::DoNotOptimize(list.count);
        (void)aptcontent_clear(&list); // cannot fail: the list is not null
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CapFileLoad)->Unit(benchmark::kMillisecond);

void BM_CapFileSave(benchmark::State& state) {
    TempFile in;
    TempFile out;
    std::ofstream(in.path(), std::ios::binary) << generated_text();
    cap_table_t table;
    (void)cap_read_file(in.path(), &table); // a file that cannot be read gives an empty table
    for (auto _ : state)
        benchmark::DoNotOptimize(cap_save_file(out.path(), &table));
    state.SetItemsProcessed(state.iterations() * table.count);
    (void)cap_table_clear(&table); // cannot fail: the table is not null
}
BENCHMARK(BM_CapFileSave)->Unit(benchmark::kMillisecond);

} // namespace
