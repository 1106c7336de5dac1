// The closed-loop correction of whole drawings: for each RS-274X file named on the command line,
// its figures as one drawing layer of a new board, corrected with the loop-check command's
// defaults (the file is read and converted once; building the document stays out of the
// measured time). Items are the edges of the layer's open and closed figures, so items per second
// are edges per second of the whole correction.

#include "bench/support/bench_main.h"
#include "mware/contour_nets.h"
#include "mware/layer_walk.h"
#include "mware/loop_correction_driver.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "platform/user_services.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using decoded_file = testing_support::decoded_gerber;

// A document holding the file's figures on layers marked for the correction.
std::unique_ptr<mware::mware_basis> document_of(const decoded_file& file, mware::TProp_Cad& props) {
    auto db = std::make_unique<mware::mware_basis>();
    std::vector<mware::TCadFolder> templates;
    db->InitDatabase(props, templates, platform::LANG_ENGLISH);
    testing_support::add_gerber_board(*db, props, file, "bench");
    for (auto& layer : db->main_model.boards().front().layers())
        layer.prop().SetLayerType(mware::tcLoopCorrection);
    return db;
}

std::size_t net_edges(mware::mware_basis& db) {
    std::size_t edges = 0;
    for (const auto& layer : db.main_model.boards().front().layers()) {
        mware::correction_input input;
        mware::collect_layer_figures(layer, false, input);
        mware::RectiformNet net;
        mware::tagged_figures leftovers;
        input.open.insert(input.open.end(), input.loops.begin(), input.loops.end());
        mware::build_net_from_figures(input.open, net, leftovers);
        edges += net.edges().size();
    }
    return edges;
}

void register_file(const std::string& name) {
    auto file = std::make_shared<decoded_file>();
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    if (!testing_support::decode_gerber_file(name, *file)) {
        std::fprintf(stderr, "%s: not read\n", name.c_str());
        return;
    }
    mware::TProp_Cad props;
    const std::size_t edges = net_edges(*document_of(*file, props));
    benchmark::RegisterBenchmark(("CorrectLoops/" + name).c_str(), [file, edges](
                                                                       benchmark::State& state) {
        platform::ScriptedUserServices quiet;
        platform::ScopedUserServices scope(quiet);
        for (auto _ : state) {
            state.PauseTiming();
            mware::TProp_Cad props;
            auto db = document_of(*file, props);
            state.ResumeTiming();
            benchmark::DoNotOptimize(db->CorrectLoopErrors(mware::correction_switches(), props));
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(edges));
        state.counters["edges"] = static_cast<double>(edges);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, register_file);
}
