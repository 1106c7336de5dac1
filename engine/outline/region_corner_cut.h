#pragma once

// A grown loop's concave corner cut at the crossing of its two moved lines.
//
// At a corner turning against the loop, the two lines moved out by the pen's radius cross a
// little out from the vertex; the join around the vertex and both lines' overhangs past the
// crossing close a small loop that lies inside the copper the two lines already cover, its points
// wound twice. The grown outline is the same without it: each line ends (or starts) at the
// crossing and the join is left out. The fill then meets one vertex there instead of two
// crossing lines, which cost the sweep two of the region's own edges swapping on every row
// through the loop, and the traced outline finds its corner on the two lines' ends.

#include "engine/element/elem_records.h"

// The crossing of the moved line before a concave vertex with the moved line after it, where
// cutting both there takes the corner's loop and nothing else: true, with the point, where the two
// meet at one point lying in the later half of the line before and the earlier half of the line
// after. Lines that meet nowhere or along a stretch (parallel, nearly so or overlapping) are left
// as they are; so is a corner whose crossing lies past a short neighbour's middle or beyond its
// other end (its loop reaches past that line, and a cut there would drop the pieces around it).
// The halves keep the cuts at a line's two ends apart, so each is told from its own corner alone,
// as a stretch of the loop grown on another thread must tell it.
bool rgrow_corner_crossing(const line_t& before, const line_t& after, pt_t* crossing);
