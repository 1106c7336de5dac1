#include "mware/result_reduction.h"

#include "mware/loop_results.h"
#include "mware/program_ini.h"

#include "usrcl/geometric2/reduce2.h"
#include "usrcl/utility/shared_runs.h"

#include <algorithm>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr const char* section = "ContourInfo";

// Fewer vertices in all than this are reduced on the calling thread alone; the most threads a
// reduction takes, and the runs each of them gets on average.
constexpr std::size_t kSharedReductionVertices = 16384;
constexpr int kMostReductionThreads = 8;
constexpr std::size_t kRunsPerThread = 8;

bool has_arc(const geo::dpolyarc2& chain) {
    geo::edge_list<double> edges;
    geo::edges(chain, edges);
    for (const geo::edge2<double>& edge : edges)
        if (geo::reduce2_detail::as_arc(edge) != nullptr)
            return true;
    return false;
}

} // namespace

TResultReduction ReadResultReduction() {
    TResultReduction r;
    GetIniValueInteger(section, "CONTOUR_REDUCE_ORDER", r.order);
    GetIniValueDouble(section, "CONTOUR_LINE_REDUCE_THRESHOLD", r.line_threshold);
    GetIniValueInteger(section, "CONTOUR_LINE_REDUCE", r.line_reduce);
    GetIniValueDouble(section, "CONTOUR_ARC_REDUCE_THRESHOLD", r.arc_threshold);
    GetIniValueInteger(section, "CONTOUR_ARC_REDUCE_METHOD", r.arc_reduce_method);
    return r;
}

void ReduceChainLines(const geo::dpolyarc2& chain, double line_tolerance, double arc_tolerance,
                      geo::dpolyarc2& out) {
    geo::reduce2(chain, line_tolerance, arc_tolerance, out);
}

bool ReduceChainArcs(const geo::dpolyarc2& chain, double arc_tolerance, geo::dpolyarc2& out) {
    if (!has_arc(chain))
        return false;
    geo::dpolyarc2 merged;
    reduce_chain_arcs(chain, arc_tolerance, merged);
    if (merged.arcs.empty())
        return false;
    out = std::move(merged);
    return true;
}

void ReduceResultChain(geo::dpolyarc2& chain, const TResultReduction& r) {
    const bool lines = r.line_reduce != 0;
    const bool arcs = r.arc_reduce_method != 0;
    // Arcs merged within the arc threshold (0.1 mm by default) can move a contour that far into
    // the clearance the tool keeps from the copper: the merge keeps to the line threshold.
    const double arc_tolerance = std::min(r.arc_threshold, r.line_threshold);
    if (r.order == 1) {
        if (lines)
            ReduceChainLines(chain, r.line_threshold, r.arc_threshold, chain);
        if (arcs)
            ReduceChainArcs(chain, arc_tolerance, chain);
    } else if (r.order == 2) {
        // The line reduction runs on the arc-reduced chain, or on the chain itself when the arc
        // reduction failed.
        if (arcs)
            ReduceChainArcs(chain, arc_tolerance, chain);
        if (lines)
            ReduceChainLines(chain, r.line_threshold, r.arc_threshold, chain);
    }
}

void ReduceResultChains(std::vector<geo::dpolyarc2>& chains, const TResultReduction& reduction,
                        int helpers) {
    std::size_t vertices = 0;
    for (const geo::dpolyarc2& chain : chains)
        vertices += chain.arcs.size();
    const int count = helpers >= 0 ? helpers
                                   : usrcl::utility::helpers_for(vertices, kSharedReductionVertices,
                                                                 kMostReductionThreads);
    const std::size_t runs = static_cast<std::size_t>(count + 1) * kRunsPerThread;
    usrcl::utility::work_runs_shared(usrcl::utility::even_runs(chains.size(), runs), count,
                                     [&](std::size_t first, std::size_t end) {
                                         for (std::size_t k = first; k < end; ++k)
                                             ReduceResultChain(chains[k], reduction);
                                     });
}

} // namespace mware
