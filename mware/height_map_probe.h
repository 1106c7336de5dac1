#pragma once

// Probing a height map, whatever the machine: the job walks the grid in its serpentine order
// and asks a function to probe one point; how the machine travels there, touches the copper
// and reads the height is that function's business. The job reports its progress before each
// point, stops when asked, and stops at the first point where the probe finds no surface (a
// board that is not there, a probe wire that came off): that map could not level the cuts.

#include "mware/height_map.h"

#include <functional>
#include <string>

namespace mware {

enum class probe_result_kind {
    surface,    // touched the surface at z
    no_surface, // went to the end of its travel without touching anything
    failed,     // could not probe (a lost link, an alarm): reason says why
};

struct probe_result {
    probe_result_kind kind = probe_result_kind::surface;
    double z = 0;
    std::string reason;
};

using probe_point_function = std::function<probe_result(double x, double y)>;

// Where the job stands: points measured so far of all, and the one it probes next (the last
// point when all are measured).
struct probe_progress {
    int measured = 0;
    int total = 0;
    height_map_point next;
};

// Called before each point and once when every point is measured; false stops the job before
// the next point.
using probe_progress_function = std::function<bool(const probe_progress&)>;

// Probes every point of the map that has no height yet, so that a job stopped or failed goes
// on where it stopped when it is run again (make a new map to probe a board again). Returns
// success with every point measured; stopped when the progress function said so; no_surface,
// probe_failed or bad_probe_height naming the point, which stays unmeasured, as do the points
// after it. Progress may be empty. An exception of the probe function passes through, with the
// heights measured before it kept.
height_map_problem height_map_probe(height_map& map, const probe_point_function& probe,
                                    const probe_progress_function& progress);

} // namespace mware
