#pragma once

// A long chain's fitting pass in stretches that no run can cross, fitted side by side.
//
// A pass grows each run of pieces from a piece, back and forward, as long as the run fits one
// line or one arc; a run's test asks every piece's middle and end. At a corner where two long
// lines meet at a turn that no line within the tolerance and no arc within it can follow, no run
// of the pass holds both: the corner is a barrier. Between barriers the pass's runs, and so its
// result, depend on the pieces there alone, taken in the chain's order. The chain is cut at
// barriers into stretches, each fitted as an open chain of its own (the stretch that holds a
// closed chain's end and head begins its pass at the head, as the whole chain's pass does), and
// the stretches are joined again: the result is the whole chain's pass, bit for bit.

#include "engine/text/seg_chain.h"
#include "engine/text/tol_set.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// One stretch of a chain: its pieces first .. last along the chain (round the end of a closed
// one), and the piece its pass begins at: `first`, or the chain's head in the stretch that holds
// a closed chain's last and first pieces.
struct schain_stretch_t {
    schain_node_t* first;
    schain_node_t* last;
    schain_node_t* start;
    uint32_t count;
};

// Whether no run of a pass under `tol` can hold both `before` and `after` (after's start being
// before's end): both are lines at least a hundred times the larger tolerance long; no strip
// twice that tolerance wide holds all three of before's middle, the corner and after's middle
// (every line run keeps them within the line tolerance of its chord, and an arc run whose three
// points fit no circle within the arc tolerance); and they turn by more
// than any circle that keeps each line's ends and middle within the arc tolerance can.
[[nodiscard]] bool schain_barrier(const schain_node_t& before, const schain_node_t& after,
                                  const tol_t& tol);

// The chain cut at barriers into at most `most` stretches of about equal counts of pieces, in
// the chain's order; none when it holds fewer than two (no cut, or a closed chain cut once).
[[nodiscard]] std::vector<schain_stretch_t> schain_stretches(const schain_t& chain,
                                                             const tol_t& tol, size_t most);

// `pass(view, start)` run for every stretch, each as an open chain of its own whose pieces are
// the stretch's and whose merged elements are its own, on `helpers` kept threads beside the
// calling one; then the chain joined again, the stretches' merged elements appended to its own in
// the stretches' order. The first failure of a pass in the stretches' order (or of a helper
// that held one), or 0.
[[nodiscard]] int32_t
schain_pass_in_stretches(schain_t* chain, const std::vector<schain_stretch_t>& stretches,
                         size_t helpers,
                         const std::function<int32_t(schain_t*, schain_node_t*)>& pass);
