#pragma once

// Glides: stretches of a band's rows where the sweep can leave rows out.
//
// Between two rows where a crossing edge enters or leaves the band's list, every crossing moves
// along a straight edge, so its real column is a linear function of the row. Where, over a
// stretch of such rows, every two neighbouring crossings stay at least a column apart, the
// union runs stay two columns apart and inside the grid, and each union run keeps overlapping
// its own run of the row before and no other one, every row of the stretch has the same union
// runs made by the same crossings with the same tags, and the tracer only extends each chain
// by a point of the source it already ends on (the point replacing the chain's last one). Each
// of those conditions is a linear function of the row that must stay above a margin, so it
// holds over the whole stretch when it holds at the stretch's two ends; the rows between need
// neither a sweep nor a trace.
//
// Two crossings of one direction that are the same (of edges with the same ends and rows, as
// where two tracks joined at their round ends share the arcs of those ends) lie at one column on
// every row: the union pass gives their column the later path's tag whichever comes first, so
// the glide takes them as one crossing while both keep such entries, and ends before the row
// where they part.
//
// A chained glide (rglide_chain_reach) also goes on where a crossing's entry goes on in one of
// another tag (a pad's arc ending into its side): inside a union run no run end shows the tag;
// at a union run's end the tracer's chain takes a point of the new source there, so the glide
// hands it the run end's column and tag on the row before the change and on the change's row.

#include "engine/raster/row_sweep.h"

#include <cstdint>

// The last absolute row R of r0 .. r1 such that the rows r0 .. R form a glide of the sweep's
// sorted active crossings (those of row r0, whose union runs the sweep made without painting),
// their entries unchanged over r0 .. r1; r0 - 1 where not even row r0 begins one. `ends` holds
// row r0's `count` run ends as the union pass made them (their places are found from them, not
// from the windings again); every one must carry a tag, and two crossings at one column must be
// the same (above). Each bound is checked over all the rows both its crossings keep their
// entries (a reach found between a bound's two ends is checked on its own row), so that
// rglide_chain_reach checks only the bounds whose entries change.
[[nodiscard]] int32_t rglide_reach(rsweep_t* sweep, const rast_t* grid, int32_t r0, int32_t r1,
                                   const rtov_run_t* ends, size_t count);

// A glide that reaches r1, the last row before an edge of the band enters or leaves, taken on
// (rglide_reach having just returned r1): where every entry that ends on a row goes on in one
// that begins on the next, along the next edge of one path's walk in the same direction with
// the same source, the crossings keep their places in the list and are checked piece by piece,
// each piece one edge for every place: at each piece only the bounds of the places whose
// entries changed, over the rows both their places then keep their entries, their step from the
// piece before included (a bound is linear in the row only while its two places keep their
// entries); the places whose entries end next are listed by their last rows. The other entries
// that begin on such a row enter the glide where their crossings lie inside its union runs and
// only add to their paths' windings there (a track's two sides under a pour), which leaves
// every union run with the same ends: each gets a place of its own, linked into the row's order,
// whose bounds with its neighbours along the row are checked as a changed place's are. An entry
// may go on in one of another tag that the sweep takes its crossing on in (above), but not at a
// column two crossings share: such a change at a union run's end is kept in rsweep_t::glide_tags.
// Returns the glide's last row (r1 or later, within the band's `rows` rows from band_lo); the
// entry of each place over the row before that one is kept for rglide_take_entries.
[[nodiscard]] int32_t rglide_chain_reach(rsweep_t* sweep, const rast_t* grid, int32_t band_lo,
                                         int32_t rows, int32_t r1);
// The entries rglide_chain_reach kept put into the active crossings, once the glide's second row
// is swept (on its own entries) and its rows left out, with the crossings that entered the glide
// before its last row put in where they lie: the glide's last row then moves them, and the
// entries that begin on it enter it as the sweep moves onto it.
void rglide_take_entries(rsweep_t* sweep);

// The glide from absolute row r to its last row `reach` (of the band from absolute row band_lo)
// handed to the tracer: its left-out rows, r + 2 .. reach - 1, with the changes of tag at its
// union runs' ends on those rows and on `reach`, appended to `out`.
void rglide_hand_over(const rsweep_t* sweep, const rast_t* grid, int32_t band_lo, int32_t r,
                      int32_t reach, rtov_band_runs_t* out);
