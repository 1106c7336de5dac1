#pragma once

// The region contour builder of the Gerber reader: one region contour collected element by
// element and split into closed loops that do not cross. It is the contour repair (contour
// repair.h) under the names the reader uses; its two option words are the repair's `mode` and
// `keep_spikes`, and its two fault marks the counts of the repair's turn and fold-back points.

#include "engine/merge/contour_repair.h"

using rgn_t = crep_t;

[[nodiscard]] int32_t rgn_new(rgn_t** out);
[[nodiscard]] int32_t rgn_add(rgn_t* builder, const elem_t* e, void* tag);
// The loops into *out (the caller frees them with crep_loops_free); null when the contour could
// not be split.
[[nodiscard]] int32_t rgn_split(rgn_t* builder, loops_t** out);
[[nodiscard]] int32_t rgn_free(rgn_t* builder);
// The fault marks after rgn_split: crossings resolved, fold-backs cut.
[[nodiscard]] int32_t rgn_turn_count(const rgn_t* builder);
[[nodiscard]] int32_t rgn_spike_count(const rgn_t* builder);
