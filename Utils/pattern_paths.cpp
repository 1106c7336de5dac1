/*
 * Turns CAD edges into line records, and those into one-edge paths; the record's radius, 0 for a
 * segment, carries the kind of edge from the first step to the second.
 */
#include "Utils/pattern_paths.h"

#include "Utils/utils_math.h"

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;

namespace {

constexpr double kShortestEdge = 0.001;

} // namespace

bool append_edge_line(const usrcl::geometric::dedge2& edge, std::vector<TutilsLine>& lines) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        double length = 0.0;
        // The length along the arc decides, not the gap between its ends, so an almost closed
        // circle is kept.
        if (!calc_arc_length(arc->radius, arc->angle0(), arc->angle1(), length) ||
            length < kShortestEdge)
            return false;
        lines.emplace_back(arc->center.x(), arc->center.y(), arc->angle0(), arc->angle1(),
                           arc->radius);
        return true;
    }
    const dline2& line = boost::get<dline2>(edge);
    const double x0 = line.point0().x(), y0 = line.point0().y();
    const double x1 = line.point1().x(), y1 = line.point1().y();
    // Strictly less: (0, 0) to (0.0008, 0) is dropped, while a length of exactly 0.001 stays.
    if (calc_distance(x0, y0, x1, y1) < kShortestEdge)
        return false;
    lines.emplace_back(x0, y0, x1, y1);
    return true;
}

TutilsPath edge_path(const TutilsLine& line, int story) {
    TutilsPath path;
    path.story = story;
    if (line.radius == 0.0) {
        path.vertices = {TutilsVertex(line.points[0].x, line.points[0].y),
                         TutilsVertex(line.points[1].x, line.points[1].y)};
    } else {
        // For an arc, points[0] is the centre and points[1] holds angle0 and angle1, as
        // append_edge_line stored them.
        path.vertices = {TutilsVertex(line.points[0].x, line.points[0].y, line.radius,
                                      line.points[1].x, line.points[1].y)};
    }
    return path;
}

} // namespace cutils
