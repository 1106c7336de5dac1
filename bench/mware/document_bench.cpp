// Throughput of the document file: a model of 200 000 patterns saved and loaded through the
// file, and its body encoded and decoded in memory.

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

namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;
using pattern = mware::db_cad2::pattern_type;
using point = geo::point2<double>;

constexpr int pattern_count = 200000;

// A model as artwork gives it: round and rectangular pens, and flashes, tracks, pads and
// outlines spread over two layers.
mware::db_cad2 large_model() {
    mware::db_cad2 model;
    mware::db_cad2::board_type board;
    board.prop() = mware::Prop_Board("Artwork");
    board.pens().push_back({geo::circle2<double>(point(0, 0), 0.1, true, false), {}});
    board.pens().push_back({geo::rect2<double>(-0.3, -0.2, 0.3, 0.2), {}});
    for (int l = 0; l < 2; ++l) {
        mware::Prop_Layer lp("layer " + std::to_string(l));
        mware::patterns_type patterns;
        patterns.reserve(pattern_count / 2);
        for (int i = 0; i < pattern_count / 2; ++i) {
            const double x = (i % 500) * 0.5, y = (i / 500) * 0.5;
            mware::Prop_Pattern prop;
            lp.AssignPatternId(prop);
            switch (i % 4) {
            case 0:
                patterns.push_back(
                    pattern(figure(figure::flush_type(point(x, y), 0, false)), i % 2, prop));
                break;
            case 1: {
                figure::polyarc_type::arcs_type arcs;
                arcs.push_back(geo::arc2<double>(point(x, y), 0, 0, 0));
                arcs.push_back(geo::arc2<double>(point(x + 1, y), 0, 0, 0));
                arcs.push_back(geo::arc2<double>(point(x + 1, y + 1), 0.5, 0, 1.5));
                figure::polyarc_type chain;
                chain.assign(arcs, false, false, false);
                patterns.push_back(pattern(figure(chain), 0, prop));
                break;
            }
            case 2:
                patterns.push_back(
                    pattern(figure(geo::circle2<double>(point(x, y), 0.4, true, false)), prop));
                break;
            default: {
                const point corners[] = {point(x, y), point(x + 0.4, y), point(x + 0.4, y + 0.4),
                                         point(x, y + 0.4)};
                patterns.push_back(pattern(
                    figure(figure::polygon_type(corners, corners + 4, true, true, false)), prop));
                break;
            }
            }
        }
        lp.pattern_count = static_cast<std::int32_t>(patterns.size());
        board.prop().layer_props.push_back(lp);
        board.layers().push_back(mware::db_cad2::layer_type(patterns, 0, false, lp));
    }
    model.boards().push_back(board);
    return model;
}

class bench_database : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

std::string temporary_document() {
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
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
    bench_database db;
    db.main_model = large_model();
    const std::string path = temporary_document();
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
