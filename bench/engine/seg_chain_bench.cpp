// Throughput of the segment chain on long traced outlines: a rounded rectangle whose sides come
// in short collinear pieces and whose corners come as one-degree chords, smoothed with the two
// passes of the outline command; in pieces per second.

#include "engine/text/seg_chain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The outline's points, counter-clockwise; `scale` multiplies the side lengths.
std::vector<pt_t> rounded_rectangle(int scale) {
    const double side = 5.0 * scale;
    const double r = 1.0;
    const double piece = 0.01;
    std::vector<pt_t> pts;
    const pt_t centres[4] = {{side, 0}, {side, side}, {0, side}, {0, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        const pt_t c = centres[corner];
        const double a0 = corner * 90.0 - 90.0;
        const pt_t from{c.x + r * std::cos(a0 * kPi / 180.0), c.y + r * std::sin(a0 * kPi / 180.0)};
        const pt_t before = pts.empty() ? pt_t{0, -r} : pts.back();
        const int n =
            static_cast<int>(std::lround(std::hypot(from.x - before.x, from.y - before.y) / piece));
        for (int i = 1; i < n; ++i) // the side before the corner, in short pieces
            pts.push_back(
                {before.x + (from.x - before.x) * i / n, before.y + (from.y - before.y) * i / n});
        for (int d = 0; d <= 90; ++d)
            pts.push_back({c.x + r * std::cos((a0 + d) * kPi / 180.0),
                           c.y + r * std::sin((a0 + d) * kPi / 180.0)});
    }
    return pts;
}

void BM_SegChainSmoothOutline(benchmark::State& state) {
    const std::vector<pt_t> pts = rounded_rectangle(static_cast<int>(state.range(0)));
    tol_t tol;
    tol_init(&tol);
    schain_t chain;
    schain_init(&chain);
    for (auto _ : state) {
        for (size_t i = 0; i < pts.size(); ++i) {
            line_t line{pts[i], pts[(i + 1) % pts.size()]};
            const elem_t e{ELEM_LINE, &line};
            schain_add(&chain, &e, nullptr);
        }
        schain_fit(&chain, &tol, 2);
        int items = 0;
        for (schain_node_t* n = schain_first(&chain); n; n = schain_next(&chain))
            ++items;
        benchmark::DoNotOptimize(items);
        schain_reset(&chain);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
    state.counters["pieces"] = static_cast<double>(pts.size());
}

BENCHMARK(BM_SegChainSmoothOutline)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
