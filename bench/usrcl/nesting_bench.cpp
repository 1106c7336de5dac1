// Nesting depths of many closed outlines: a grid of squares, each with a hole. Only outlines
// whose boxes overlap are compared, so the cost grows with the outlines, not with their pairs.
// The same holds for grouping outlines that touch, and for the edges two outlines compare.

#include "usrcl/geometric2/nesting.h"
#include "usrcl/geometric2/reduce2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace usrcl::geometric;

dpolyarc2 square(double x0, double y0, double side) {
    dpolyarc2 c(corner(dpoint2(x0, y0)), true, true, false);
    c.arcs.push_back(corner(dpoint2(x0 + side, y0)));
    c.arcs.push_back(corner(dpoint2(x0 + side, y0 + side)));
    c.arcs.push_back(corner(dpoint2(x0, y0 + side)));
    return c;
}

void BM_NestingOfOutlinesWithHoles(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<dpolyarc2> chains;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            chains.push_back(square(3.0 * i, 3.0 * j, 2));
            chains.push_back(square(3.0 * i + 0.5, 3.0 * j + 0.5, 1));
        }
    }
    nesting_result out;
    for (auto _ : state) {
        nesting(chains, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chains.size()));
}

// Grouped nesting of a sheet of overlapping squares, as pads of a connector field drawn over
// each other: every square touches its neighbours, so all of them end in one group.
void BM_GroupedNestingOfTouchingSquares(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<dpolyarc2> chains;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j)
            chains.push_back(square(1.5 * i, 1.5 * j, 2));
    }
    nesting_result out;
    for (auto _ : state) {
        nesting_grouped(chains, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chains.size()));
}

// A circle of n chords about the origin.
dpolyarc2 chorded_circle(int n, double radius) {
    dpolyarc2 chain;
    chain.closed = true;
    for (int i = 0; i < n; ++i)
        chain.arcs.push_back(
            corner(polar_point(dpoint2(0, 0), radius, 2 * 3.141592653589793 * i / n)));
    return chain;
}

// Whether a round pad outline and its clearance ring touch: they do not, so every pair of edges
// whose reaches meet is tried before the answer is known.
void BM_TouchOfConcentricRings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const dpolyarc2 pad = chorded_circle(n, 50.0);
    const dpolyarc2 ring = chorded_circle(n, 50.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(touches(pad, ring));
    state.SetItemsProcessed(state.iterations() * n);
}

// A circle approximated by short chords, reduced back to few edges.
void BM_ReduceChordedCircle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const dpolyarc2 chain = chorded_circle(n, 50.0);
    dpolyarc2 out;
    for (auto _ : state) {
        reduce2(chain, 0.01, 1.0, out);
        benchmark::DoNotOptimize(out.arcs.begin());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The stair-stepped edge of a traced bitmap: steps of 0.1 mm, far above the tolerance, so no
// chord spans more than one step.
void BM_ReduceStaircase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    dpolyarc2 chain;
    for (int i = 0; i <= n; ++i)
        chain.arcs.push_back(corner(dpoint2(0.1 * ((i + 1) / 2), 0.1 * (i / 2))));
    dpolyarc2 out;
    for (auto _ : state) {
        reduce2(chain, 0.01, 1.0, out);
        benchmark::DoNotOptimize(out.arcs.begin());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_NestingOfOutlinesWithHoles)->Arg(4)->Arg(16)->Arg(32);
BENCHMARK(BM_GroupedNestingOfTouchingSquares)->Arg(16)->Arg(64)->Arg(128);
BENCHMARK(BM_TouchOfConcentricRings)->Arg(256)->Arg(2048)->Arg(8192);
BENCHMARK(BM_ReduceChordedCircle)->Arg(256)->Arg(2048);
BENCHMARK(BM_ReduceStaircase)->Arg(256)->Arg(2048)->Arg(8192);

} // namespace
