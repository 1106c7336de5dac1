// Throughput of the segment chain on long traced outlines, in pieces per second:
// - a rounded rectangle whose sides come in short collinear pieces and whose corners come as
//   one-degree chords, smoothed with the two passes of the outline command;
// - a square whose four sides are very long runs of tiny collinear pieces;
// - a circle of tiny chords, one long circular run;
// - circles of chords of one length whose radius grows with their number, so that the whole
//   circle stays one run of arcs however many chords it has (the growth of the arc fitting);
// - a pixel staircase along a shallow circle, as raster tracing leaves it;
// - a long zigzag whose points lie alternately 0.45e-4 to either side of a line, within the
//   line tolerance of every chord along it.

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

// A square of side 10 whose sides are cut into `pieces` / 4 pieces each, starting in the
// middle of its bottom side so that one run wraps round the end of the chain.
std::vector<pt_t> pieced_square(int pieces) {
    const int per_side = pieces / 4;
    const pt_t corners[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::vector<pt_t> pts;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < per_side; ++i) {
            const double t = static_cast<double>(i) / per_side;
            const pt_t a = corners[side];
            const pt_t b = corners[side + 1];
            pts.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    std::vector<pt_t> rotated(pts.begin() + per_side / 2, pts.end());
    rotated.insert(rotated.end(), pts.begin(), pts.begin() + per_side / 2);
    return rotated;
}

// A circle of the radius in `pieces` chords.
std::vector<pt_t> pieced_circle(int pieces, double radius = 10.0) {
    std::vector<pt_t> pts;
    for (int i = 0; i < pieces; ++i) {
        const double a = 2.0 * kPi * i / pieces;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

// The stair-step outline of a quarter circle on a 0.002 grid, about `pieces` steps: the grid
// corners lie within 0.0015 of the circle, inside the arc tolerance, outside the line one.
std::vector<pt_t> staircase_quarter(int pieces) {
    const double pixel = 0.002;
    const long cells = pieces / 2;
    const double radius = cells * pixel;
    std::vector<pt_t> pts;
    long gx = cells;
    long gy = 0;
    pts.push_back({gx * pixel, 0.0});
    while (gx > 0) {
        // Step up while the next row still lies inside the circle, else step left.
        if (std::hypot(gx * pixel, (gy + 1) * pixel) <= radius)
            ++gy;
        else
            --gx;
        pts.push_back({gx * pixel, gy * pixel});
    }
    return pts;
}

// `pieces` pieces of 0.01 along a slanted line, their ends alternately off it to either side.
std::vector<pt_t> zigzag(int pieces) {
    const pt_t u{0.8, 0.6};
    std::vector<pt_t> pts;
    for (int i = 0; i <= pieces; ++i) {
        const double along = 0.01 * i;
        const double off = i % 2 ? 0.45e-4 : -0.45e-4;
        pts.push_back({along * u.x - off * u.y, along * u.y + off * u.x});
    }
    return pts;
}

void smooth(benchmark::State& state, const std::vector<pt_t>& pts, bool closed) {
    tol_t tol;
    (void)tol_init(&tol); // a local record is never null
    schain_t chain;
    (void)schain_init(&chain); // a local chain is never null
    const size_t count = closed ? pts.size() : pts.size() - 1;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            line_t line{pts[i], pts[(i + 1) % pts.size()]};
            const elem_t e{ELEM_LINE, &line};
            if (schain_add(&chain, &e, nullptr) != 0) {
                state.SkipWithError("the chain cannot take a piece");
                return;
            }
        }
        (void)schain_fit(&chain, &tol, 2); // a flat or broken chain is measured as it comes out
        int items = 0;
        for (schain_node_t* n = schain_first(&chain); n; n = schain_next(&chain))
            ++items;
        benchmark::DoNotOptimize(items);
        state.counters["items"] = items;
        (void)schain_reset(&chain); // a local chain is never null
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
    state.counters["pieces"] = static_cast<double>(count);
}

void BM_SegChainSmoothOutline(benchmark::State& state) {
    smooth(state, rounded_rectangle(static_cast<int>(state.range(0))), true);
}

void BM_SegChainStraightRuns(benchmark::State& state) {
    smooth(state, pieced_square(static_cast<int>(state.range(0))), true);
}

void BM_SegChainCircleRun(benchmark::State& state) {
    smooth(state, pieced_circle(static_cast<int>(state.range(0))), true);
}

void BM_SegChainWideCircleRun(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    smooth(state, pieced_circle(pieces, pieces / 100.0), true); // chords of about 0.063
}

void BM_SegChainStaircase(benchmark::State& state) {
    smooth(state, staircase_quarter(static_cast<int>(state.range(0))), false);
}

void BM_SegChainZigzag(benchmark::State& state) {
    smooth(state, zigzag(static_cast<int>(state.range(0))), false);
}

BENCHMARK(BM_SegChainSmoothOutline)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegChainStraightRuns)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegChainCircleRun)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegChainWideCircleRun)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegChainStaircase)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SegChainZigzag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
