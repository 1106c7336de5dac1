// Merging of the drill layer on real drill files: each drill file named on the command line
// (decimal millimetres, as KiCad writes them) is put onto the drill layer of a drill board
// twice, and the merge deletes the second copy. Reports milliseconds per merge, the hits
// looked at and the hits deleted.

#include "bench/support/bench_main.h"
#include "mware/drill_hole_merging.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "tests/support/metric_drill_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using figure = mware::db_cad2::figure_type;

// A document whose drill board holds the file's hits twice on its drill layer.
struct drill_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
    std::size_t hits = 0;

    void build(const testing_support::decoded_drill_file& decoded) {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        int drill = 0, layer = 0;
        db.AddArtworkBoard(decoded.tools, cutils::TGerber274Param(), {}, "drill", mware::tbDrill,
                           props, drill);
        db.AddLayerToBoard(drill, "Holes", layer, props);
        for (mware::Prop_Board& board : props.boards)
            if (board.handle == drill)
                board.layer_props.front().layer_type = mware::tcDrill;
        db.ApplyProps(props);
        for (int copy = 0; copy < 2; ++copy) {
            std::list<mware::db_cad2::pattern_type> patterns;
            for (const auto& f : decoded.lists.front().figures) {
                mware::Prop_Pattern prop;
                prop.SetKind(mware::psKindFlash);
                patterns.emplace_back(figure(f.third.flash()), static_cast<std::uint32_t>(f.first), prop);
            }
            hits += patterns.size();
            db.RegisterLayerPatterns(drill, layer, patterns, false);
        }
    }
};

void register_file(const std::string& file) {
    auto decoded = std::make_shared<testing_support::decoded_drill_file>();
    if (!testing_support::decode_metric_drill_file(file, *decoded)) {
        std::fprintf(stderr, "%s: not read, or without holes\n", file.c_str());
        return;
    }
    benchmark::RegisterBenchmark(("MergeDrills/" + file).c_str(),
                                 [decoded](benchmark::State& state) {
                                     std::size_t hits = 0;
                                     int deleted = 0;
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         auto doc = std::make_unique<drill_document>();
                                         doc->build(*decoded);
                                         hits = doc->hits;
                                         state.ResumeTiming();
                                         deleted = mware::MergeDrills(doc->db, doc->props);
                                         state.PauseTiming();
                                         doc.reset();
                                         state.ResumeTiming();
                                     }
                                     state.counters["hits"] = static_cast<double>(hits);
                                     state.counters["deleted"] = static_cast<double>(deleted);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, register_file);
}
