#pragma once

// What the segment chain's own source files share: making a node and one fitting pass.

#include "engine/text/seg_chain.h"

#include <cstddef>

// A node holding a deep copy of the element (and its ends, middle and length) and the tag.
// No memory: 0x1001.
[[nodiscard]] int32_t schain_node_make(uint32_t flags, const void* data, void* tag,
                                       schain_node_t** out);
void schain_node_free(schain_node_t* node);

// One fitting pass over the chain's pieces: continuity and closure, straight-run merging within
// tol.line_tol, then arc fitting within tol.arc_tol. Returns 0, SCHAIN_FLAT or ST_CHAIN_GAP
// (nothing merged in the last two cases), or 0x1001.
[[nodiscard]] int32_t schain_fit_pass(schain_t* chain, const tol_t& tol);

// For tests only: with true, every grown run is tested whole, piece by piece and candidate by
// candidate, instead of through the bounds that spare most of that work; the results must be
// the same either way.
void schain_set_whole_run_tests(bool on);

// For tests only: with true, arc runs grow one step at a time however long they get and every
// candidate middle point is scored, instead of growing long runs by doubling leaps and scoring
// a sample of candidates.
void schain_set_stepwise_growth(bool on);

// For tests only: with a count above 0, every pass is cut into that many stretches at most
// (seg_chain_stretches.h) whatever the chain's length, fitted side by side on the threads the
// processors allow (on the calling thread alone where there is one); 0 again: only a long
// chain's passes are cut.
void schain_set_stretches(size_t count);
