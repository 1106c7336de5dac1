#include "engine/base/code_pages.h"
#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/settings_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string corpus_gerber =
    std::string(QX_CORPUS_DIR) + "/kicad/flat_hierarchy/rs274x/flat_hierarchy-F_Cu.gbr";

std::string read_corpus_file(benchmark::State& state) {
    std::ifstream in(corpus_gerber, std::ios::binary);
    if (!in)
        state.SkipWithError("corpus Gerber file not found");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An empty file of its own in /tmp for one benchmark, removed afterwards; the benchmark is
// skipped when none can be made.
class TemporaryFile {
public:
    explicit TemporaryFile(benchmark::State& state) {
        const int fd = ::mkstemp(path_);
        made_ = fd >= 0;
        if (made_)
            ::close(fd);
        else
            state.SkipWithError("no temporary file");
    }
    ~TemporaryFile() {
        if (made_)
            std::remove(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return made_; }
    const char* path() const { return path_; }

private:
    char path_[32] = "/tmp/qx_engine_bench_XXXXXX";
    bool made_ = false;
};

// Coordinates as the engine writes them into its files.
void BM_TxtReal(benchmark::State& state) {
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(txt_real(x));
        x += 0.0123456;
        if (x > 1500.0)
            x = -1500.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TxtReal);

void BM_EbcdicRoundTrip(benchmark::State& state) {
    const std::string gerber = read_corpus_file(state);
    std::string coded(gerber.size(), '\0');
    for (auto _ : state) {
        cp_to_ebcdic_n(gerber.data(), static_cast<int32_t>(gerber.size()), coded.data());
        cp_from_ebcdic_inplace(coded.data(), static_cast<int32_t>(coded.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gerber.size()));
}
BENCHMARK(BM_EbcdicRoundTrip);

void BM_DetectCode(benchmark::State& state) {
    read_corpus_file(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(cp_detect(corpus_gerber.c_str()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectCode);

void BM_WordsOfALine(benchmark::State& state) {
    const char* line = "12 -0.5 \"quoted text\" 2 TWFu_ 2024|01|31|3|14|05|09 7 8 9";
    std::string word;
    for (auto _ : state) {
        const int32_t n = fld_word_count(line);
        for (int32_t i = 0; i < n; ++i)
            (void)fld_word(line, i, &word); // every word exists: counted above
        benchmark::DoNotOptimize(word.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WordsOfALine);

// A long comma list (a selection of numbers) read whole: grows linearly with its length.
void BM_ItemsOfALongList(benchmark::State& state) {
    std::string list;
    for (int64_t i = 0; i < state.range(0); ++i)
        list += std::to_string(i) + ",";
    for (auto _ : state) {
        const std::vector<std::string> items = fld_items(list.c_str(), ',');
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(fld_item_count(list.c_str(), ','));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ItemsOfALongList)->Arg(100)->Arg(10000);

// Reading a settings file of 10 000 items in one section.
void BM_SettingsRead(benchmark::State& state) {
    const TemporaryFile file(state);
    if (!file.made())
        return;
    const char* path = file.path();
    setf_t* out = nullptr;
    if (setf_open(path, "w", &out) != 0) {
        state.SkipWithError("the settings file cannot be written");
        return;
    }
    setf_begin_section(out, 4, "qvs-setup-bench");
    for (int i = 0; i < 10000; ++i)
        setf_printf(out, 100 + i % 900, "%d %s", i, txt_real(i * 0.25));
    setf_end_section(out, 4, "qvs-setup-bench");
    if (setf_close(out) != 0) {
        state.SkipWithError("the settings file cannot be written");
        return;
    }
    int64_t bytes = 0;
    for (auto _ : state) {
        setf_t* in = nullptr;
        if (setf_open(path, "r", &in) != 0) {
            state.SkipWithError("the settings file cannot be read");
            return;
        }
        setf_line_t line;
        // The section is entered as the readers enter it; a missing one reads nothing.
        (void)setf_enter(in, 4, "qvs-setup-bench");
        (void)setf_find(in, 4, "qvs-setup-bench");
        while (setf_read(in, &line) == 0)
            bytes += static_cast<int64_t>(std::char_traits<char>::length(line.text));
        (void)setf_close(in); // the file was only read
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SettingsRead);

// Reading a whole file of n MiB into one engine block, as the Gerber readers take their input.
void BM_ReadWholeFile(benchmark::State& state) {
    const TemporaryFile file(state);
    if (!file.made())
        return;
    const char* path = file.path();
    const std::string line = "X012345Y067890D01*\n";
    {
        std::ofstream out(path, std::ios::binary);
        for (int64_t written = 0; written < state.range(0) << 20; written += line.size())
            out << line;
    }
    for (auto _ : state) {
        char* text = file_read_all(path);
        benchmark::DoNotOptimize(text);
        mem_release(text);
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_ReadWholeFile)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace
