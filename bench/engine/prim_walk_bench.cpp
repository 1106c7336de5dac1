// The primitive walk lies under every raster, contour merge and Gerber write: walking an item of
// n parts must take time in proportion to n and allocate nothing per part. These benchmarks walk
// one large compact path and one large vertex path in both forms; the reported complexity
// should come out as O(N).

#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/prim_walk.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kStep = 1000; // a millimetre in millionths

// A zigzag of n records: lines (code 12) and, every fourth record, a counter-clockwise arc about
// a centre a step below its end (code 31), after a move to the origin.
gitem_t* coded_item(int32_t n) {
    std::vector<ipath_step_t> steps;
    std::vector<int32_t> values;
    values.reserve(4 * static_cast<size_t>(n) + 2);
    std::vector<size_t> at;
    steps.push_back({11, nullptr});
    at.push_back(values.size());
    values.insert(values.end(), {0, 0});
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t x = i * kStep;
        const int32_t y = (i % 2) * kStep;
        at.push_back(values.size());
        if (i % 4 == 0) {
            steps.push_back({31, nullptr});
            values.insert(values.end(), {x, y - kStep, x, y});
        } else {
            steps.push_back({12, nullptr});
            values.insert(values.end(), {x, y});
        }
    }
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i].values = values.data() + at[i];
    ipath_t* path = ipath_new();
    (void)ipath_copy(static_cast<int32_t>(steps.size()), steps.data(),
                     path); // out of memory leaves a shorter path, which the walk only reads
    gitem_t* item = gitem_new();
    gitem_put_ipath(item, path);
    return item;
}

// A vertex path of n lines zigzagging along x.
gitem_t* vertex_item(int32_t n) {
    ivpath_t* path = ivpath_new();
    // The bench's paths are small: out of memory would be recorded as the last error.
    (void)ivpath_vertex(path, {0, 0}, IV_START);
    for (int32_t i = 1; i <= n; ++i)
        (void)ivpath_vertex(path, {i * kStep, (i % 2) * kStep}, IV_LINE);
    (void)ivpath_finish(path);
    gitem_t* item = gitem_new();
    gitem_put_ivpath(item, path);
    return item;
}

void walk(benchmark::State& state, gitem_t* item, bool micro) {
    auto* first = micro ? gitem_first_prim_micro : gitem_first_prim;
    auto* next = micro ? gitem_next_prim_micro : gitem_next_prim;
    int64_t parts = 0;
    for (auto _ : state) {
        gitem_iter_t it;
        for (elem_t* e = first(item, &it); e; e = next(&it)) {
            benchmark::DoNotOptimize(e->data);
            ++parts;
        }
    }
    state.SetItemsProcessed(parts);
    state.SetComplexityN(state.range(0));
    gitem_free(item);
}

void BM_PrimWalkCodedPath(benchmark::State& state) {
    walk(state, coded_item(static_cast<int32_t>(state.range(0))), false);
}

void BM_PrimWalkCodedPathMicro(benchmark::State& state) {
    walk(state, coded_item(static_cast<int32_t>(state.range(0))), true);
}

void BM_PrimWalkVertexPath(benchmark::State& state) {
    walk(state, vertex_item(static_cast<int32_t>(state.range(0))), false);
}

void BM_PrimWalkVertexPathMicro(benchmark::State& state) {
    walk(state, vertex_item(static_cast<int32_t>(state.range(0))), true);
}

} // namespace

BENCHMARK(BM_PrimWalkCodedPath)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimWalkCodedPathMicro)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimWalkVertexPath)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimWalkVertexPathMicro)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
