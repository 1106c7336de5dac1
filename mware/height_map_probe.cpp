#include "mware/height_map_probe.h"

#include <cmath>

namespace mware {

namespace {

int measured_points(const height_map& map) {
    int n = 0;
    for (int r = 0; r < map.rows(); ++r)
        for (int c = 0; c < map.columns(); ++c)
            n += map.measured(c, r) ? 1 : 0;
    return n;
}

height_map_problem point_problem(height_map_fault fault, const height_map_point& p,
                                 const std::string& reason = {}) {
    height_map_problem problem;
    problem.fault = fault;
    problem.x = p.x;
    problem.y = p.y;
    problem.detail = reason;
    return problem;
}

// The height the probe gave, or what is wrong at the point.
height_map_problem probed(const probe_result& result, const height_map_point& p) {
    switch (result.kind) {
    case probe_result_kind::surface:
        return std::isfinite(result.z) ? height_map_problem{}
                                       : point_problem(height_map_fault::bad_probe_height, p);
    case probe_result_kind::no_surface:
        return point_problem(height_map_fault::no_surface, p);
    case probe_result_kind::failed:
        return point_problem(height_map_fault::probe_failed, p, result.reason);
    }
    return point_problem(height_map_fault::probe_failed, p, result.reason);
}

} // namespace

height_map_problem height_map_probe(height_map& map, const probe_point_function& probe,
                                    const probe_progress_function& progress) {
    probe_progress at{measured_points(map), map.point_count(), {}};
    for (const height_map_point& p : map.probing_order()) {
        if (map.measured(p.column, p.row))
            continue;
        at.next = p;
        if (progress && !progress(at))
            return point_problem(height_map_fault::stopped, p);
        const probe_result result = probe(p.x, p.y);
        if (height_map_problem problem = probed(result, p))
            return problem;
        map.set_z(p.column, p.row, result.z);
        ++at.measured;
    }
    if (progress) // the last report: all measured; a stop now loses nothing
        progress(at);
    return {};
}

} // namespace mware
