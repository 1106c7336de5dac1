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

} // namespace outline_bench_support
