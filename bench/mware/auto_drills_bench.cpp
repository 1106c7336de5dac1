// The automatic drill assignment on real drill files: each metric drill file named on the
// command line (decimal numbers, as KiCad writes them) is loaded as drill artwork, and its holes
// become hits of a drill board with a typical machine's eleven tools, holes above 3 mm circles
// of a second layer. Reports milliseconds per assignment and the hits made.

#include "bench/support/bench_main.h"
#include "mware/auto_drills.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "tests/support/metric_drill_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document with the drill artwork (source) and its "Large" layer marked, and a drill board.
struct drill_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
    // Handles written by build() through the out parameters of the add calls; the benchmark needs
    // both afterwards to ask for the hits on the layer that was filled.
    int drill = 0, holes = 0;

    // Returns false when the decoded figures cannot be loaded; the document is then only half
    // built, without the drill board, and must not be measured.
    bool build(const testing_support::decoded_drill_file& decoded) {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        int artwork = 0, large = 0;
        db.AddArtworkBoard(decoded.tools, decoded.param, {}, "artwork", mware::tbDrillArtwork,
                           props, artwork);
        if (!db.LoadArtworkLayers(decoded.lists, {}, artwork, props, nullptr))
            return false;
        // Added after the decoded layers are loaded, because the marking below takes the board's
        // last layer as the target for large holes.
        db.AddLayerToBoard(artwork, "Large", large, props);
        std::vector<cutils::TAperture> machine;
        // The largest tool, 3.0 mm, equals the limit passed to MakeAutoDrills below, so the two
        // should change together.
        for (const double d : {0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.5, 2.0, 3.0}) {
            cutils::TAperture tool;
            tool.kind = cutils::apCircle;
            tool.size1 = d;
            machine.push_back(tool);
        }
        db.AddArtworkBoard(machine, cutils::TGerber274Param(), {}, "drill", mware::tbDrill, props,
                           drill);
        db.AddLayerToBoard(drill, "Holes", holes, props);
        // The layer types are set in the property snapshot, not in the database, and the board is
        // found by its handle rather than by its position.
        for (mware::Prop_Board& board : props.boards)
            if (board.handle == artwork) {
                board.layer_props.front().layer_type = mware::tcDrillSource;
                board.layer_props.back().layer_type = mware::tcLargeHoleTarget;
            }
        // Carries the edited layer types from the snapshot into the database; without it the marks
        // would exist only in props.
        db.ApplyProps(props);
        return true;
    }
};

void register_file(const std::string& file) {
    // Shared ownership keeps the decoded file alive in the lambda's copy, since the benchmark runs
    // after this function has returned.
    auto decoded = std::make_shared<testing_support::decoded_drill_file>();
    if (!testing_support::decode_metric_drill_file(file, *decoded)) {
        std::fprintf(stderr, "%s: not read, or without holes\n", file.c_str());
        return;
    }
    benchmark::RegisterBenchmark(("MakeAutoDrills/" + file).c_str(),
                                 [decoded](benchmark::State& state) {
                                     std::size_t hits = 0;
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         // Each iteration needs a fresh document, as the
                                         // assignment changes the one it works on. It is held by
                                         // pointer so that it can be destroyed at a chosen moment.
                                         auto doc = std::make_unique<drill_document>();
                                         if (!doc->build(*decoded)) {
                                             state.SkipWithError("not loaded");
                                             return;
                                         }
                                         state.ResumeTiming();
                                         // The undo step encloses both the assignment and the
                                         // deletion that follows, so the time of recording them is
                                         // measured as well.
                                         doc->db.UndoStart();
                                         mware::MakeAutoDrills(doc->db, 0.03, 0.03, 3.0, true,
                                                               doc->props);
                                         doc->db.DeleteListedGeoms(false);
                                         doc->db.UndoStop();
                                         state.PauseTiming();
                                         int count = 0;
                                         doc->db.GetLayerObjectNum(doc->drill, doc->holes, count);
                                         // Overwritten in each iteration, so the counter shows the
                                         // hits of the last run and not a sum over the runs.
                                         hits = static_cast<std::size_t>(count);
                                         // Destroyed while the timer is stopped; left to the end
                                         // of the loop body, freeing the document would count as
                                         // assignment time.
                                         doc.reset();
                                         state.ResumeTiming();
                                     }
                                     state.counters["hits"] = static_cast<double>(hits);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, register_file);
}
