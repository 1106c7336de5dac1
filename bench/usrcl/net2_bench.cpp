// Planar nets on generated board-like geometry: 50 000 edges of tracks, pad outlines and round
// pads, built into a net, cut at their collisions and traced into closed loops. Reports edges
// per second.

#include "usrcl/geometric2/net2_types.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Net = mware::RectiformNet;
using Edge = Net::edge_type;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;

constexpr double kPi = 3.141592653589793;

// Square pad outlines (four lines), round pads (two half circles) and short straight tracks at
// random places, until `count` edges exist. The board grows with the count (250 mm square for
// 50 000 edges), so the density and the collisions per edge stay alike across sizes. The same
// seed gives the same board every run.
Net::edges_type generate_board(std::size_t count) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> place(0.0, 250.0 * std::sqrt(count / 50000.0));
    std::uniform_real_distribution<double> size(0.4, 1.6);
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi);
    std::uniform_int_distribution<int> kind(0, 2);
    Net::edges_type edges;
    edges.reserve(count + 4);
    int tag = 0;
    while (edges.size() < count) {
        const dpoint2 at(place(random), place(random));
        const double s = size(random);
        switch (kind(random)) {
        case 0: {
            const dpoint2 c[4] = {at, at + dpoint2(s, 0), at + dpoint2(s, s), at + dpoint2(0, s)};
            for (int k = 0; k < 4; ++k)
                edges.push_back(Edge(c[k], c[(k + 1) % 4], tag));
            break;
        }
        case 1:
            edges.push_back(Edge(darc2(at, s / 2, 0, kPi), tag));
            edges.push_back(Edge(darc2(at, s / 2, kPi, 2 * kPi), tag));
            break;
        default: {
            const double a = turn(random);
            edges.push_back(Edge(at, at + dpoint2(std::cos(a), std::sin(a)) * (2 * s), tag));
            break;
        }
        }
        ++tag;
    }
    return edges;
}

const Net::edges_type& board() {
    static const Net::edges_type edges = generate_board(50000);
    return edges;
}

void BM_Net2BuildIncidence(benchmark::State& state) {
    for (auto _ : state) {
        Net net(board());
        benchmark::DoNotOptimize(net.pathss().size());
    }
    state.SetItemsProcessed(state.iterations() * board().size());
}

void BM_Net2FindCollisions(benchmark::State& state) {
    const Net net(board());
    std::vector<Net::collision_type> found;
    for (auto _ : state) {
        net.find_collisions(0.001, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["collisions"] = static_cast<double>(found.size());
    state.SetItemsProcessed(state.iterations() * board().size());
}

// The contour path of the program: cut at every collision, then extract the closed loops. The
// sizes show how the cost grows with the board.
void BM_Net2CutAndExtractLoops(benchmark::State& state) {
    const Net::edges_type edges = generate_board(static_cast<std::size_t>(state.range(0)));
    std::size_t loops_found = 0, pieces = 0;
    for (auto _ : state) {
        Net net(edges);
        net.split_collisions(0.001, net);
        std::vector<Net::polyarc_type> loops;
        Net marked, work, leftovers;
        net.extract_loops(loops, marked, work, leftovers);
        loops_found = loops.size();
        pieces = net.edges().size();
        benchmark::DoNotOptimize(loops.data());
    }
    state.counters["loops"] = static_cast<double>(loops_found);
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetItemsProcessed(state.iterations() * edges.size());
}

void BM_Net2ClosedPathWalks(benchmark::State& state) {
    Net net(board());
    net.split_collisions(0.001, net);
    for (auto _ : state) {
        std::vector<Net::polyarc_type> outlines;
        Net rest;
        net.trace_closed_paths(outlines, rest);
        benchmark::DoNotOptimize(outlines.data());
    }
    state.SetItemsProcessed(state.iterations() * net.edges().size());
}

// Auxiliary figures laid over the board: the outlines of every fifth square pad, each a figure
// of its own, as a board's keep-out and milling marks would be. Reports edges per second.
void BM_Net2AuxOverlyings(benchmark::State& state) {
    const Net net(board());
    Net::figure_list figures;
    const Net::edges_type& edges = board();
    int pad = 0;
    for (std::size_t i = 0; i + 3 < edges.size(); ++i) {
        const Edge& e = edges[i];
        if (!e.line() || edges[i + 3].data() != e.data() || !edges[i + 3].line())
            continue;
        if (pad++ % 5 == 0) {
            Net::polyarc_type outline;
            for (std::size_t k = 0; k < 4; ++k)
                outline.arcs.push_back(usrcl::geometric::corner(edges[i + k].line()->point0()));
            outline.closed = true;
            figures.emplace_back(Net::composite_type(outline), e.data());
        }
        i += 3;
    }
    std::vector<Net::overlying_type> found;
    for (auto _ : state) {
        net.find_aux_overlyings(0.001, figures, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["figures"] = static_cast<double>(figures.size());
    state.counters["found"] = static_cast<double>(found.size());
    state.SetItemsProcessed(state.iterations() * board().size());
}

BENCHMARK(BM_Net2BuildIncidence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Net2AuxOverlyings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Net2FindCollisions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Net2CutAndExtractLoops)
    ->Arg(12500)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Net2ClosedPathWalks)->Unit(benchmark::kMillisecond);

} // namespace
