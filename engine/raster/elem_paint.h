#pragma once

// Elements drawn or flashed with an aperture, painted into a raster: the exact outline of the
// area the aperture covers along the element (a circle for a round flash, the stadium of a
// line drawn with a round aperture, a ring for a circle) is painted as closed paths, so the
// tagging pass names the outline's own lines, arcs and circles as the edges' sources.

#include "engine/element/apt_record.h"
#include "engine/element/elem_ends.h"
#include "engine/raster/path_paint.h"

#include <cstdint>

// flag 1 clears, 0 sets. A path element is painted part by part.
[[nodiscard]] int32_t rpaint_elem_apt(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                      int32_t flag);
// An element stroked with a pen of two half widths (an axis-parallel rectangle of 2 hx by 2 hy):
// the outline it sweeps painted; a circle as its full arc, a path part by part.
[[nodiscard]] int32_t rpaint_elem_pen(rpaint_t* ctx, const elem_t* elem, double hx, double hy,
                                      int32_t flag);
// A closed outline of n parts as one path; a clear outline of more than one part (or any in
// the tagging pass) is walked reversed.
[[nodiscard]] int32_t rpaint_polygon(rpaint_t* ctx, int32_t n, const elem_t* parts, int32_t flag);
// An outline of several closed pieces (thermals), each piece its own path.
[[nodiscard]] int32_t rpaint_thermal_pieces(rpaint_t* ctx, int32_t n, const elem_t* parts,
                                            int32_t flag);

// Start and end of an outline part (a line or an arc); false for a part closed on itself.
bool outline_part_ends(const elem_t& part, pt_t* start, pt_t* end);

// paint(part) for every part of a path element, up to the first failure, which is returned.
template <typename Paint> int32_t rpaint_path_parts(const elem_t* path, Paint paint) {
    elem_t whole = *path;
    for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
        if (const int32_t status = paint(part))
            return status;
    return 0;
}
