// Building and copying line-and-arc chains: chains of up to four vertices stay inside their
// owner, longer ones move to the heap once.

#include "usrcl/geometric2/polyarc2.h"

#include <benchmark/benchmark.h>

namespace {

using namespace usrcl::geometric;

dpolyarc2 build_chain(int vertices) {
    dpolyarc2 chain;
    for (int i = 0; i < vertices; ++i)
        chain.arcs.push_back(darc2(dpoint2(i, i), 0.5, 0, 1));
    chain.closed = true;
    return chain;
}

void BM_BuildChain(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dpolyarc2 chain = build_chain(vertices);
        benchmark::DoNotOptimize(chain.arcs.begin());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CopyChain(benchmark::State& state) {
    const dpolyarc2 source = build_chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dpolyarc2 copy(source);
        benchmark::DoNotOptimize(copy.arcs.begin());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AssignChain(benchmark::State& state) {
    const dpolyarc2 source = build_chain(static_cast<int>(state.range(0)));
    dpolyarc2 target;
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target.arcs.begin());
    }
    state.SetItemsProcessed(state.iterations());
}

// 1 to 4 vertices stay inline; 5 switches to the heap; 64 and 1024 are long outlines.
BENCHMARK(BM_BuildChain)->Arg(1)->Arg(4)->Arg(5)->Arg(64)->Arg(1024);
BENCHMARK(BM_CopyChain)->Arg(1)->Arg(4)->Arg(5)->Arg(64)->Arg(1024);
BENCHMARK(BM_AssignChain)->Arg(4)->Arg(5)->Arg(1024);

} // namespace
