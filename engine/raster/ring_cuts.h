#pragma once

// Where a long ring's rebuild may be cut into parts, each rebuilt on a thread of its own and
// joined in order into the loop the whole ring's rebuild makes, bit for bit. The rebuild works
// in three passes, and each carries state from point to point or piece to piece only through
// some places:
// - the corners (rbld_corners) move a point only where the source changes and look back only
//   over points on one cell: within a run of one source they carry nothing, so their steps may
//   be cut inside such a run;
// - the pieces (one per run of points along one source) start afresh wherever the source
//   changes;
// - the pieces' corners (each piece's ends moved onto its neighbours' intersection, then its
//   element cut there) chain from piece to piece: a piece's cut end is read by the next corner.
//   The chain breaks only where no intersection can be taken (the two traced ends too far apart,
//   or a piece without element), and the loop's path then continues by its last vertex alone.

#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <functional>
#include <vector>

// A part holds at least this many points: fewer are rebuilt sooner than a thread is woken.
constexpr size_t RCUT_PART_POINTS = 512;

// Up to parts - 1 places in [1, count - 1), ascending, each the first place at or after an even
// share of count (and after the place before it) where `fits` holds; none where no place fits.
std::vector<size_t> rcut_pick(size_t count, size_t parts, const std::function<bool(size_t)>& fits);

// Whether the corners' steps may be cut before the point at `at` (steps before it on one thread,
// from it on another): the points at-1 .. at+2 share their source, so that the three steps
// about the cut move nothing, and the points at and at+1 lie on different cells, so that the
// later steps look back no farther than them.
bool rcut_corners_at(const std::vector<rtov_cell_t>& list, size_t at);

// The ring's points walked from `start`: whether the walk may be cut before its point at `at`
// (the source changes there, so a piece begins).
bool rcut_source_changes_at(const std::vector<rtov_cell_t>& list, size_t start, size_t at);
