// Throughput of the passes that tidy traced loops, on loops of tens of thousands of pieces:
// smoothing of a stair-stepped circle with the clean-up switched on, the short-piece clean-up
// on its own, and spike removal on a loop full of nested spikes; in pieces per second. Each
// pass walks its loop a fixed number of times, so the time per piece must stay flat.

#include "engine/element/loop.h"
#include "engine/kernel/point_list.h"
#include "engine/text/loop_smooth.h"
#include "engine/text/loop_spikes.h"
#include "engine/text/seg_cleanup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The closed stair-step outline of a circle on a 0.002 grid in about `pieces` steps.
std::vector<pt_t> staircase_circle(int pieces) {
    const double pixel = 0.002;
    const int n = pieces / 4;
    const double radius = n / 2 * pixel;
    std::vector<pt_t> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        const pt_t p{std::round(radius * std::cos(a) / pixel) * pixel,
                     std::round(radius * std::sin(a) / pixel) * pixel};
        if (!pts.empty() && p.x != pts.back().x && p.y != pts.back().y)
            pts.push_back({p.x, pts.back().y}); // the step's corner
        if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y)
            pts.push_back(p);
    }
    return pts;
}

// A loop of lines through the points, the last back to the first.
void fill_loop(const std::vector<pt_t>& pts, loop_t* loop) {
    (void)loop_init(loop); // the bench's loop is never null
    for (size_t i = 0; i < pts.size(); ++i) {
        line_t line{pts[i], pts[(i + 1) % pts.size()]};
        const elem_t e{ELEM_LINE, &line};
        (void)loop_add_seg(loop, &e, nullptr); // out of memory is recorded as the last status
    }
}

void BM_LoopSmoothWithCleanup(benchmark::State& state) {
    const std::vector<pt_t> pts = staircase_circle(static_cast<int>(state.range(0)));
    tol_t tol;
    (void)tol_init(&tol); // a local record is never null
    tol.flat_arc_max = 0.001;
    tol.step_max = 0.002;
    tol.short_max = 0.001;
    loop_t in;
    fill_loop(pts, &in);
    for (auto _ : state) {
        loop_t out;
        if (loop_smooth(&tol, &in, &out) != 0) {
            state.SkipWithError("the loop cannot be smoothed");
            break;
        }
        benchmark::DoNotOptimize(out.count);
        state.counters["segments"] = out.count;
        (void)loop_clear(&out); // a local loop is never null
    }
    (void)loop_clear(&in); // a local loop is never null
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
    state.counters["pieces"] = static_cast<double>(pts.size());
}

// A square whose sides alternate long pieces and pieces short enough to be removed.
std::vector<pt_t> square_with_short_pieces(int pieces) {
    std::vector<pt_t> pts;
    const int per_side = pieces / 4;
    const double side = per_side * 0.1;
    const pt_t corners[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (int c = 0; c < 4; ++c) {
        const pt_t a = corners[c];
        const pt_t b = corners[(c + 1) % 4];
        for (int i = 0; i < per_side; ++i) {
            const double t = (i + (i % 2 ? 0.0 : 0.995)) / per_side;
            pts.push_back({a.x + (b.x - a.x) * (i / static_cast<double>(per_side)),
                           a.y + (b.y - a.y) * (i / static_cast<double>(per_side))});
            if (i % 2 == 0)
                pts.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return pts;
}

// Times `pass` on a fresh loop through the points each iteration; building and freeing the loop
// are not timed.
template <typename Pass>
void time_on_fresh_loops(benchmark::State& state, const std::vector<pt_t>& pts, Pass pass) {
    for (auto _ : state) {
        state.PauseTiming();
        loop_t loop;
        fill_loop(pts, &loop);
        state.ResumeTiming();
        pass(&loop);
        benchmark::DoNotOptimize(loop.count);
        state.PauseTiming();
        state.counters["segments"] = loop.count;
        (void)loop_clear(&loop); // a local loop is never null
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pts.size()));
}

void BM_LoopJoinShortPieces(benchmark::State& state) {
    time_on_fresh_loops(state, square_with_short_pieces(static_cast<int>(state.range(0))),
                        [](loop_t* loop) {
                            (void)loop_join_short_pieces(loop, 0.001); // a fresh loop, never null
                        });
}

// A comb: every tooth runs up and back down the same line, three spikes nested in each, so each
// repair exposes the next spike behind it.
std::vector<pt_t> comb(int pieces) {
    std::vector<pt_t> pts;
    const int teeth = pieces / 6;
    for (int i = 0; i < teeth; ++i) {
        const double x = i * 1.0;
        pts.push_back({x, 0});
        pts.push_back({x + 0.5, 0});
        pts.push_back({x + 0.5, 3});
        pts.push_back({x + 0.5, 1});
        pts.push_back({x + 0.5, 2});
        pts.push_back({x + 0.5, 0.5});
    }
    pts.push_back({static_cast<double>(teeth), 0});
    pts.push_back({static_cast<double>(teeth), -1});
    pts.push_back({0, -1});
    return pts;
}

void BM_LoopCutSpikes(benchmark::State& state) {
    time_on_fresh_loops(state, comb(static_cast<int>(state.range(0))), [](loop_t* loop) {
        ptlist_t cuts;
        ptlist_init(&cuts);
        loop_drop_spikes(loop, &cuts);
        ptlist_free(&cuts);
    });
}

BENCHMARK(BM_LoopSmoothWithCleanup)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopJoinShortPieces)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopCutSpikes)->Arg(6000)->Arg(24000)->Arg(96000)->Unit(benchmark::kMillisecond);

} // namespace
