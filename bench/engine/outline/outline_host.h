#pragma once

// What the outline benches do as a host does: a Gerber file loaded into layer 1, and the outline
// command's records set for a plain outline at a grid with the offset folded in (no loop pass,
// no smoothing).

#include "engine/base/messages.h"
#include "engine/commands/commands.h"

#include <string>

namespace outline_bench_support {

// A file that does not load leaves an empty layer, which the steps after it measure as such.
inline void load_layer(const std::string& path, msg_list_t* messages) {
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    (void)cmd_load_gerber(1, path.c_str(), nullptr, &format, messages);
}

inline void outline_records(double grid, double offset, plexam_outline_t* outline,
                            plexam_offset_t* off) {
    outline_init(outline);
    offset_init(off);
    outline->loop = 0;
    outline->smooth = 0;
    outline->outline_grid = grid;
    off->distance = offset;
}

// The loops smoothed as the program's isolation contour smooths its first pass: lines within
// 0.001 mm, arcs within 0.00001 mm, the other tolerances the engine's.
inline void smooth_as_first_pass(plexam_outline_t* outline) {
    constexpr double CONTOUR_SMOOTH_LINE = 0.001;
    constexpr double CONTOUR_SMOOTH_ARC = 0.00001;
    outline->smooth = 1;
    outline->smooth_line = CONTOUR_SMOOTH_LINE;
    outline->smooth_arc = CONTOUR_SMOOTH_ARC;
}

} // namespace outline_bench_support
