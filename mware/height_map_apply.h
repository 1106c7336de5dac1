#pragma once

// Levelling a machining path with a height map: every cutting move follows the measured
// surface, so a cut set 0.05 mm deep is 0.05 mm below the copper everywhere on a bowed or
// tilted blank. The machining run and the G-code output both pass their paths through here.
//
// Z of the path is relative to the surface (0 on the copper, negative in it). A cutting move
// is cut where it crosses a grid line, so that each piece lies in one cell, and where the
// cell's twist would bow the surface above the straight piece by more than the tolerance;
// every point then gets the surface height added. Arcs become chords within the tolerance
// first. Rapids travel straight, possibly over a bump between their ends, so they are raised
// by the map's highest point instead: a rapid at the clearance above the surface stays at
// least that high above every point of the board.

#include "mware/height_map.h"
#include "usrcl/geometric2/arc2.h"

#include <optional>
#include <vector>

namespace mware {

struct path_point {
    double x = 0, y = 0, z = 0;
};

enum class path_move_kind { rapid, cut };

// One move from the end of the one before (or the path's start) to `to`. With an arc, the XY
// travel follows the arc (which ends at `to`) while Z changes evenly along it.
struct path_move {
    path_move_kind kind = path_move_kind::cut;
    path_point to;
    std::optional<usrcl::geometric::darc2> arc;
};

struct machining_path {
    path_point start;
    std::vector<path_move> moves;
};

inline constexpr double kDefaultLevellingTolerance = 0.002; // mm
// Below a tenth of a micrometre, far finer than any machine's step, a tolerance would only
// multiply the points (a mistyped unit, not a wish).
inline constexpr double kFinestLevellingTolerance = 0.0001; // mm

struct levelling_options {
    // How far a chord may stray from its arc, and a levelled piece from the surface (mm).
    double tolerance = kDefaultLevellingTolerance;
};

// The levelled path: straight moves only, the start raised by the surface under it. Refuses
// (out unchanged) a map with an unmeasured point (naming it), a move with a coordinate that is
// not a number (naming the move) and a tolerance that is not a number of at least
// kFinestLevellingTolerance.
height_map_problem apply_height_map(const height_map& map, const machining_path& path,
                                    const levelling_options& options, machining_path& out);

} // namespace mware
