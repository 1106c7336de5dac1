// Drill merging on a large drill layer: holes on a 2.54 mm pitch with every tenth hole
// repeated and every twentieth holding a smaller hole inside. The grid keeps the pass near
// linear in the number of holes.

#include "Utils/drill_merging.h"

#include <benchmark/benchmark.h>

namespace {

mware::drills_type board(int count) {
    mware::drills_type drills;
    drills.reserve(static_cast<std::size_t>(count));
    for (int i = 0; static_cast<int>(drills.size()) < count; ++i) {
        mware::drill_type d;
        d.position = usrcl::geometric::dpoint2((i % 400) * 2.54, (i / 400) * 2.54);
        d.radius = 0.4 + 0.1 * (i % 3);
        d.handle = i;
        drills.push_back(d);
        if (i % 10 == 0)
            drills.push_back(d);
        if (i % 20 == 0) {
            d.radius = 0.2;
            drills.push_back(d);
        }
    }
    drills.resize(static_cast<std::size_t>(count));
    return drills;
}

void BM_MarkCoveredDrills(benchmark::State& state) {
    const mware::drills_type drills = board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mware::drills_type work = drills;
        mware::MarkCoveredDrills(work);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MarkCoveredDrills)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
