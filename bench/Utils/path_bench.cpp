// Chaining and linking many loose segments: tracks of a board cut into short pieces and shuffled,
// as the tool-path code hands them over. Both passes find neighbours through an end point grid,
// so the time grows with the number of segments, not with its square.

#include "Utils/path_building.h"
#include "Utils/path_sorting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using cutils::TutilsLine;

// `count` segments forming tracks of 20 pieces each, laid out on a grid, in random order.
std::vector<TutilsLine> shuffled_tracks(int count) {
    std::vector<TutilsLine> lines;
    lines.reserve(count);
    const int pieces = 20;
    for (int i = 0; i < count; ++i) {
        const int track = i / pieces;
        const int piece = i % pieces;
        const double x = (track % 100) * 30.0 + piece;
        const double y = (track / 100) * 2.0;
        lines.emplace_back(x, y, x + 1.0, y + (piece % 2 == 0 ? 0.5 : -0.5));
    }
    std::mt19937 random(42);
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

void BM_ChainByEnds(benchmark::State& state) {
    const std::vector<TutilsLine> lines = shuffled_tracks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<TutilsLine> out;
        cutils::chain_lines_by_ends(lines, 0.001, 0.1, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LinkHeadToTail(benchmark::State& state) {
    const std::vector<TutilsLine> lines = shuffled_tracks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<cutils::TIndexedPath> paths;
        cutils::link_lines_to_paths(lines, 0.001, 0, 1, paths);
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ToolPaths(benchmark::State& state) {
    const std::vector<TutilsLine> lines = shuffled_tracks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<cutils::TIndexedPath> paths;
        cutils::lines_to_tool_paths(lines, 1, 0.2, 0.001, 0.1, 0, paths);
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ChainByEnds)->Range(1 << 8, 1 << 16);
BENCHMARK(BM_LinkHeadToTail)->Range(1 << 8, 1 << 16);
BENCHMARK(BM_ToolPaths)->Range(1 << 8, 1 << 14);

} // namespace
