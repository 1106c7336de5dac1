#pragma once

// The outline command: the copper of one layer turned into closed contours, item by item (an
// item is one form of the layer's arrays). Each item is painted into a raster grid, traced back
// into loops of exact lines and arcs, offset by the tool distance when asked, and stored as
// regions of the target layer; when the target is the source layer itself, the painted source
// items are deleted so that the new regions take their place.
//
// The results of all items are stored only when the whole command has run: a cancel leaves the
// target layer (and the source layer) as they were.

#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/layers/array_forms.h"
#include "engine/outline/outline_run.h"

#include <cstdint>

// 0, -3 after a cancel; a missing source layer does nothing.
[[nodiscard]] int32_t ocmd_exec(ocmd_t* cmd);
// The command on a layer into itself, without fit and offset.
[[nodiscard]] int32_t ocmd_exec_plain(int32_t layer, double cell);
// One item traced: its loops are those of `packed` (taken as empty), then those of `out`
// (initialised by the caller). *folded is set to 1 when the outward offset was folded into the
// trace (one array: apertures grown by the distance).
[[nodiscard]] int32_t otr_trace_item(const ocmd_t* cmd, const arr_form_t* item, int32_t paint_share,
                                     int32_t trace_share, lpack_t* packed, loops_t* out,
                                     int32_t* folded);
