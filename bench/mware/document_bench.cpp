// Throughput of the document file: a model of 200 000 patterns saved and loaded through the
// file, and its body encoded and decoded in memory.

#include "large_document.h"

#include "mware/document_file.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using mware_bench::large_model;

// Measures the file path and the in-memory codec apart, so that the cost of the file itself can be
// told from that of encoding and decoding. The two file benchmarks fill the bench_database, work
// on a temporary path and delete it when done, so neither needs the other to have run first. The
// two body benchmarks run write_body and read_body on a plain string. Each sets a byte total for
// the rate: the file's size in the first pair, the body's in the second.
class bench_database : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

std::string temporary_document() {
    // The process id keeps two runs going at once from writing the same file. Within one run both
    // file benchmarks get the same name, which works because each removes its file before it
    // returns.
    return (std::filesystem::temp_directory_path() /
            ("qx_document_bench_" + std::to_string(::getpid()) + ".vlt"))
        .string();
}

void BM_SaveDocument(benchmark::State& state) {
    bench_database db;
    db.main_model = large_model();
    const std::string path = temporary_document();
    for (auto _ : state) {
        if (mware::SaveDocumentFile(path, mware::TCadFileHeader(), db) != mware::save_ok)
            state.SkipWithError("save failed");
    }
    // The counter takes the total over the run, hence the product: 10 iterations on a file of 30
    // MB count as 300 MB. The size must be read before the file is removed.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
    bench_database db;
    db.main_model = large_model();
    const std::string path = temporary_document();
    // The input is written once, ahead of the timed loop. The loads then go into the same db,
    // which already holds the large model, so dealing with the old contents is part of the time.
    mware::SaveDocumentFile(path, mware::TCadFileHeader(), db);
    for (auto _ : state) {
        mware::TCadFileHeader header;
        if (mware::LoadDocumentFile(path, header, db) != mware::load_ok)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_EncodeBody(benchmark::State& state) {
    const mware::db_cad2 model = large_model();
    std::size_t size = 0;
    for (auto _ : state) {
        // A new string for each iteration makes the growth of the buffer part of the measured
        // time; the size is kept outside because the string dies with the iteration.
        std::string bytes;
        mware::body_writer w(bytes);
        mware::write_body(w, model);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_EncodeBody)->Unit(benchmark::kMillisecond);

void BM_DecodeBody(benchmark::State& state) {
    std::string bytes;
    mware::body_writer w(bytes);
    mware::write_body(w, large_model());
    for (auto _ : state) {
        // The model lives on the heap so that it can be freed at a chosen point, with the clock
        // stopped.
        auto model = std::make_unique<mware::db_cad2>();
        mware::body_reader r(bytes);
        if (!mware::read_body(r, *model))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(model->boards().data());
        // Freeing the decoded model is no part of decoding it.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeBody)->Unit(benchmark::kMillisecond);

} // namespace
