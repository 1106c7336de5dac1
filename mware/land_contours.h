#pragma once

// Post-processing of the contour passes on a process layer, one side at a time, each rebuilding
// the layer in place:
// - land contours: the later passes (story 2 and up) keep only what lies outside the region
//   the first pass (story 1) encloses, their ends pulled back to the first-pass strokes;
// - lining: the first pass keeps only what the strokes of the second pass do not cover, as
//   story-0 pieces for a thin tool, and every later pass moves down one story.
// A cancelled side leaves its layer exactly as it was.

#include "mware/artwork_loading.h"
#include "mware/db_cad2.h"

#include "Utils/band_clip.h"

namespace mware {

// Switches of the lining, read from section "Study" at every run.
struct lining_switches {
    band_clip_switches clip;
    bool simplify = false; // remove duplicate edges of the story-0 pieces
};

lining_switches read_lining_switches();

// kind 0 the top side, 1 the bottom side, 2 top and then, unless that was cancelled, bottom.
// A missing process board or layer raises std::logic_error naming the lookup.
void make_land_contours(int kind, db_cad2& model, const load_progress_callback& progress);
void make_lining(int kind, db_cad2& model, const load_progress_callback& progress);

// One side (0 or 1); nothing is done when `cancel` is already set, and a cancel through the
// progress callback sets it.
void make_land_contours_1(int side, db_cad2& model, const load_progress_callback& progress,
                          bool& cancel);
void make_lining_1(int side, const lining_switches& switches, db_cad2& model,
                   const load_progress_callback& progress, bool& cancel);

} // namespace mware
