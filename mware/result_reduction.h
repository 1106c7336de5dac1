#pragma once

// The simplification of the engine's result loops before the result loader puts them into a
// layer: the engine writes its smoothed outlines as many short lines and arc pieces, which the
// line reduction fits with fewer chords and arcs and the arc reduction merges where consecutive
// arcs lie on one circle. The settings of section ContourInfo choose the order and tolerances.

#include "usrcl/geometric2/polyarc2.h"

#include <vector>

namespace mware {

struct TResultReduction {
    int order = 1;                // CONTOUR_REDUCE_ORDER: 0 none, 1 lines then arcs, 2 arcs then lines
    double line_threshold = 0.005; // CONTOUR_LINE_REDUCE_THRESHOLD (mm)
    int line_reduce = 1;           // CONTOUR_LINE_REDUCE: 0 skips the line reduction
    double arc_threshold = 0.1;    // CONTOUR_ARC_REDUCE_THRESHOLD (mm), also the line reduction's
                                   // longest flat arc
    int arc_reduce_method = 1;     // CONTOUR_ARC_REDUCE_METHOD: 0 skips the arc reduction
};

// The five keys of the program settings read now over the defaults.
TResultReduction ReadResultReduction();

// The line reduction: short pieces fitted with chords and arcs within the line tolerance, arcs
// up to the arc tolerance long that are nearly flat taken as chords. out may be the chain.
void ReduceChainLines(const usrcl::geometric::dpolyarc2& chain, double line_tolerance,
                      double arc_tolerance, usrcl::geometric::dpolyarc2& out);

// The arc reduction: runs of arcs on one circle (within the tolerance) merged, lines kept. False,
// out untouched, when the chain has no arc or the reduction leaves nothing of it.
bool ReduceChainArcs(const usrcl::geometric::dpolyarc2& chain, double arc_tolerance,
                     usrcl::geometric::dpolyarc2& out);

// The chain simplified in the order of the settings; an arc reduction that fails leaves the
// chain as it was before it, an order other than 1 or 2 leaves it untouched. The arc reduction
// merges within the smaller of the two thresholds, so that no loop moves by more than the line
// threshold toward the copper it isolates.
void ReduceResultChain(usrcl::geometric::dpolyarc2& chain, const TResultReduction& reduction);

// ReduceResultChain of every chain; many vertices in all are shared by the calling thread and
// helper threads (each chain by one), with the same results.
void ReduceResultChains(std::vector<usrcl::geometric::dpolyarc2>& chains,
                        const TResultReduction& reduction, int helpers = -1);

} // namespace mware
