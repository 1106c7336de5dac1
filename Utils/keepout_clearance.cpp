#include "Utils/keepout_clearance.h"

#include "Utils/geom_nearest.h"
#include "Utils/land_edges.h"

#include "usrcl/geometric2/rect2.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using usrcl::geometric::dedge_list;
using usrcl::geometric::drect2;

// A point counts as clear this close to the wanted clearance, and each step of the walk goes
// this much further, so the walk ends even where a piece runs nearly along the clearance line.
constexpr double kClearStep = 1e-6;
constexpr int kMostSteps = 10000;
// What is left of a piece shorter than this is dropped.
constexpr double kShortestPiece = 1e-5;

double point_edge_distance(const dedge2& edge, const dpoint2& p) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        dpoint2 nearest;
        if (cutils::geom_arc_closest_point(*arc, p, nearest))
            return usrcl::geometric::norm(p - nearest);
        return std::min(usrcl::geometric::norm(p - arc->point0()),
                        usrcl::geometric::norm(p - arc->point1()));
    }
    const dline2& line = boost::get<dline2>(edge);
    double d = 0.0;
    cutils::geom_short_distance(line.point0().x(), line.point0().y(), line.point1().x(),
                                line.point1().y(), p.x(), p.y(), d);
    return d;
}

// The arc-length distance along the piece, from its start or its end, of the first point that
// is clear; false when none is. The shortfall is a distance, so no point nearer along the piece
// than the shortfall can be clear, and each step moves on by it.
bool first_clear(const dedge2& piece, double length, bool from_start,
                 const keepout_index& keepouts, double w, std::vector<unsigned>& near,
                 double& position) {
    double s = 0.0;
    for (int step = 0; step < kMostSteps && s <= length; ++step) {
        const double t = from_start ? s / length : 1.0 - s / length;
        const double shortfall = clearance_shortfall(keepouts, edge_point_at(piece, t), w, near);
        if (shortfall <= kClearStep) {
            position = s;
            return true;
        }
        s += shortfall + kClearStep;
    }
    return false;
}

// Shortens the piece at one end until that end is clear: true and the piece written when
// enough of it is left, false when it is to be dropped.
bool clear_piece_end(dedge2& piece, bool at_start, const keepout_index& keepouts, double w,
                     std::vector<unsigned>& near) {
    const double length = edge_length(piece);
    double s = 0.0;
    if (!(length > kShortestPiece) || !first_clear(piece, length, at_start, keepouts, w, near, s) ||
        s >= length - kShortestPiece)
        return false;
    if (s > 0.0)
        piece = at_start ? sub_edge(piece, s / length, 1.0) : sub_edge(piece, 0.0, 1.0 - s / length);
    return true;
}

} // namespace

double clearance_shortfall(const keepout_index& keepouts, const dpoint2& point, double w,
                           std::vector<unsigned>& near) {
    drect2 box(point, point);
    usrcl::geometric::inflate(box, w, w, box);
    keepouts.edges_meeting(box, near);
    double worst = -w;
    for (const unsigned n : near) {
        const double need = w - keepouts.keepouts()[keepouts.owners()[n]].half_width;
        if (need > 0.0)
            worst = std::max(worst, need - point_edge_distance(keepouts.edges()[n], point));
    }
    return worst;
}

bool clear_run_ends(dedge_list& run, const keepout_index& keepouts, double w, bool clear_start,
                    bool clear_end) {
    std::vector<unsigned> near;
    std::size_t begin = 0, end = run.size();
    if (clear_start)
        while (begin < end && !clear_piece_end(run[begin], true, keepouts, w, near))
            ++begin;
    if (clear_end)
        while (begin < end && !clear_piece_end(run[end - 1], false, keepouts, w, near))
            --end;
    run.erase(run.begin() + static_cast<std::ptrdiff_t>(end), run.end());
    run.erase(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(begin));
    return !run.empty();
}

} // namespace mware
