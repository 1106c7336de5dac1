/*
 * Turns segments into vertex paths along two routes. Tool paths run through the sorters of
 * path_sorting, then through PathLinker, which walks the ordered segments once and may enter one
 * from either end, and last through extend_range, which moves the outer ends. Pen paths keep the
 * direction of their segments: an endpoint grid finds the neighbours, and a used mark shared by
 * the chain steps keeps a segment from being drawn twice. In both routes an arc is a segment with
 * a nonzero radius, its centre in points[0] and its start and end angles in points[1].
 */
#include "Utils/path_building.h"

#include "Utils/endpoint_grid.h"
#include "Utils/path_sorting.h"
#include "Utils/utils_math.h"

#include <cmath>

namespace cutils {

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

bool is_arc(const TutilsLine& line) {
    return line.radius != 0.0;
}

Point start_of(const TGeomsForSort& r) {
    return {r.start_x, r.start_y};
}
Point end_of(const TGeomsForSort& r) {
    return {r.end_x, r.end_y};
}

bool matches(const Point& a, const Point& b, double tolerance) {
    return is_same_value(a.x, b.x, tolerance) && is_same_value(a.y, b.y, tolerance);
}

bool differs(const Point& a, const Point& b) {
    return a.x != b.x || a.y != b.y;
}

TutilsVertex arc_vertex(const TutilsLine& line, double start, double end) {
    return TutilsVertex(line.points[0].x, line.points[0].y, line.radius, start, end);
}

// Grows one path at a time from segments in their order.
class PathLinker {
public:
    PathLinker(const std::vector<TutilsLine>& lines, double tolerance, int aperture,
               std::vector<TIndexedPath>& paths)
        : lines_(lines), tolerance_(tolerance), aperture_(aperture), paths_(paths) {}

    void run() {
        if (lines_.empty())
            return;
        const TGeomsForSort first(lines_[0]);
        cur_ = start_of(first);
        prev_ = end_of(first);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (is_arc(lines_[i]))
                add_arc(i);
            else
                add_segment(i);
        }
        close_path();
    }

private:
    void close_path() {
        if (vertices_.empty())
            return;
        // A straight segment writes its near end and leaves the far one pending, so the last one
        // has to be added here together with its tag; an arc vertex already holds both of its
        // ends.
        if (pending_) {
            vertices_.emplace_back(cur_.x, cur_.y);
            vertices_.back().tag = end_tag_;
        }
        TutilsPath path;
        path.vertices.swap(vertices_);
        paths_.emplace_back(aperture_, std::move(path));
        vertices_.clear();
    }

    void append_point(const Point& p) { vertices_.emplace_back(p.x, p.y); }

    void drop_last() {
        if (!vertices_.empty())
            vertices_.pop_back();
    }

    // Whether the point matches an end of the segment after i.
    bool leads_on(std::size_t i, const Point& p) const {
        if (i + 1 >= lines_.size())
            return false;
        const TGeomsForSort next(lines_[i + 1]);
        return matches(p, start_of(next), tolerance_) || matches(p, end_of(next), tolerance_);
    }

    void add_arc(std::size_t i) {
        const TutilsLine& line = lines_[i];
        const TGeomsForSort r(line);
        const Point s = start_of(r);
        const Point e = end_of(r);
        const double cx = line.points[0].x;
        const double cy = line.points[0].y;
        // The direction has no field of its own: a start angle at or above the end angle means
        // clockwise.
        const bool clockwise = line.points[1].x >= line.points[1].y;
        double a0 = line.points[1].x, a1 = line.points[1].y;
        if (matches(cur_, e, tolerance_)) {
            // Entered at its end: the arc runs backwards from the current point.
            calc_se_angles(cur_.x, cur_.y, s.x, s.y, cx, cy, !clockwise, a0, a1);
            vertices_.push_back(arc_vertex(line, a0, a1));
            cur_ = s;
        } else if (matches(cur_, s, tolerance_)) {
            // The current point may lie within the tolerance of the start without being equal to
            // it. It then gets its own vertex and the arc's angles are computed anew from it; on
            // an exact match the arc vertex alone marks the place.
            if (differs(cur_, s)) {
                append_point(cur_);
                calc_se_angles(cur_.x, cur_.y, e.x, e.y, cx, cy, clockwise, a0, a1);
            }
            vertices_.push_back(arc_vertex(line, a0, a1));
            cur_ = e;
        } else {
            close_path();
            // A new path is free to choose its direction: when the next segment touches this arc's
            // start, the arc is run backwards so that it finishes there.
            if (leads_on(i, s)) {
                calc_se_angles(e.x, e.y, s.x, s.y, cx, cy, !clockwise, a0, a1);
                vertices_.push_back(arc_vertex(line, a0, a1));
                cur_ = s;
            } else {
                vertices_.push_back(arc_vertex(line, a0, a1));
                cur_ = e;
            }
        }
        pending_ = false;
    }

    void add_segment(std::size_t i) {
        const TutilsLine& line = lines_[i];
        const Point p0{line.points[0].x, line.points[0].y};
        const Point p1{line.points[1].x, line.points[1].y};
        const int t0 = line.points[0].tag;
        const int t1 = line.points[1].tag;
        Point n = p0, f = p1;
        int n_tag = t0, f_tag = t1;
        const auto enter_at_end = [&] {
            n = p1;
            f = p0;
            n_tag = t1;
            f_tag = t0;
        };
        bool flip = false;
        // The order of the tests sets the priority: the segment's end at the current point, then
        // its start there, then either end at prev_, and a new path when none fits.
        if (matches(cur_, p1, tolerance_)) {
            enter_at_end();
            // With a tolerance of 0.01, a current point of (10, 0) and a segment entered at
            // (10.005, 0), both points become vertices. The current point is left out while the
            // path is empty.
            if (differs(cur_, p1) && !vertices_.empty())
                append_point(cur_);
        } else if (matches(cur_, p0, tolerance_)) {
            if (differs(cur_, p0) && !vertices_.empty())
                append_point(cur_);
        } else if (matches(prev_, p1, tolerance_) || matches(prev_, p0, tolerance_)) {
            // Joined where the previous segment began: that one is reversed.
            flip = true;
            if (matches(prev_, p1, tolerance_))
                enter_at_end();
            if (differs(prev_, n) && !vertices_.empty()) {
                drop_last();
                append_point(cur_);
                append_point(prev_);
            }
        } else {
            close_path();
            // Looking one segment ahead turns the first segment of a new path the right way:
            // (0,0)-(10,0) followed by (0,0)-(0,5) is entered at (10,0), so that it finishes at
            // (0,0).
            if (leads_on(i, p0))
                enter_at_end();
        }
        // Take (0,0)-(10,0) as the first segment of all and (0,0)-(0,5) as the second. The vertex
        // (0,0) is dropped, (10,0) and (0,0) are appended and (0,5) stays pending, giving the path
        // (10,0), (0,0), (0,5).
        if (flip) {
            // The previous segment turned round; the far end of this one is written like any
            // other pending end, so that it is not doubled.
            drop_last();
            append_point(cur_);
            append_point(prev_);
        } else {
            append_point(n);
        }
        // A path with one vertex has just begun, so this is its outer start; a tag of 0 leaves the
        // vertex with its default.
        if (vertices_.size() == 1 && n_tag != 0)
            vertices_.back().tag = n_tag;
        prev_ = n;
        cur_ = f;
        end_tag_ = f_tag;
        pending_ = true;
    }

    const std::vector<TutilsLine>& lines_;
    double tolerance_;
    int aperture_;
    std::vector<TIndexedPath>& paths_;
    std::vector<TutilsVertex> vertices_;
    Point cur_;
    Point prev_;
    bool pending_ = false;
    int end_tag_ = kTagFree;
};

// Moves the end point vertex away from its neighbour (a point, or an arc's centre) by d.
void lengthen(TutilsVertex& end, const TutilsVertex& neighbour, double d) {
    const double dx = end.x - neighbour.x;
    const double dy = end.y - neighbour.y;
    const double length = std::hypot(dx, dy);
    // Points that coincide give no direction, and dividing by a zero length would spoil the
    // coordinates; the end stays put.
    if (length == 0.0)
        return;
    end.x += dx / length * d;
    end.y += dy / length * d;
}

void extend_end(TutilsVertex& end, const TutilsVertex& neighbour, double tool_diameter,
                double extra_length) {
    if (end.arc)
        return;
    if (end.tag == kTagFree)
        lengthen(end, neighbour, tool_diameter * 0.5);
    else if (end.tag == kTagLengthen && extra_length != 0.0)
        lengthen(end, neighbour, extra_length);
}

void extend_range(double tool_diameter, double extra_length, std::vector<TIndexedPath>& paths,
                  std::size_t first) {
    for (std::size_t i = first; i < paths.size(); ++i) {
        std::vector<TutilsVertex> v = paths[i].second.vertices;
        const std::size_t n = v.size();
        if (n < 2)
            continue;
        // In a path of two points the second call sees the first point already moved, but along
        // the same line, so the direction holds: (0,0)-(10,0) with two free ends and a tool of 1
        // becomes (-0.5,0)-(10.5,0).
        extend_end(v[0], v[1], tool_diameter, extra_length);
        extend_end(v[n - 1], v[n - 2], tool_diameter, extra_length);
        paths[i].second.vertices.swap(v);
    }
}

// A segment starts a chain when no other segment has an end at its start.
bool is_chain_start(std::size_t j, const std::vector<TGeomsForSort>& records,
                    const EndpointGrid& grid, double tolerance) {
    // Two segments that leave from one point block each other, since a start at s counts as much
    // as an end.
    const Point s = start_of(records[j]);
    for (std::size_t k : grid.near(s.x, s.y)) {
        if (k != j && (matches(start_of(records[k]), s, tolerance) ||
                       matches(end_of(records[k]), s, tolerance)))
            return false;
    }
    return true;
}

// The next unused segment whose start matches the tail: the first after `after` in index order,
// else the first of all (a new pass over the segments).
bool next_in_chain(const Point& tail, std::size_t after, const std::vector<TGeomsForSort>& records,
                   const EndpointGrid& grid, double tolerance, std::size_t& next) {
    bool found_any = false;
    std::size_t first_any = 0;
    for (std::size_t k : grid.near(tail.x, tail.y)) {
        if (records[k].used || !matches(start_of(records[k]), tail, tolerance))
            continue;
        // With `after` at 5, unused matches 2 and 7 give 7, while 2 and 3 give 2 from the fallback
        // below. Taking the first hit at once keeps index order as far as grid.near returns it.
        if (k > after) {
            next = k;
            return true;
        }
        if (!found_any) {
            found_any = true;
            first_any = k;
        }
    }
    next = first_any;
    return found_any;
}

} // namespace

void set_path_from_lines(TutilsPath& path, const std::vector<TutilsLine>& lines) {
    // Starts of later segments are dropped, so (0,0)-(10,0) and (10,0)-(10,5) give three vertices;
    // the segments have to follow head to tail for the path to run along them.
    std::vector<TutilsVertex> v;
    if (!lines.empty() && !is_arc(lines.front()))
        v.push_back(lines.front().points[0]);
    for (const TutilsLine& line : lines) {
        if (is_arc(line))
            v.push_back(line_to_vertex(line));
        else
            v.push_back(line.points[1]);
    }
    path.vertices.swap(v);
}

void set_path_from_line(TutilsPath& path, const TutilsLine& line) {
    if (is_arc(line))
        path.vertices = {line_to_vertex(line)};
    else
        path.vertices = {line.points[0], line.points[1]};
}

void lines_to_paths(const std::vector<TutilsLine>& lines, const double& tolerance,
                    const int& aperture_index, std::vector<TIndexedPath>& paths) {
    PathLinker(lines, tolerance, aperture_index, paths).run();
}

void extend_path_ends(const double& tool_diameter, const double& extra_length,
                      std::vector<TIndexedPath>& paths) {
    extend_range(tool_diameter, extra_length, paths, 0);
}

void lines_to_tool_paths(const std::vector<TutilsLine>& lines, const int& aperture_index,
                         const double& tool_diameter, const double& join_distance,
                         const double& crossing_distance, const double& extra_length,
                         std::vector<TIndexedPath>& paths) {
    std::vector<TutilsLine> by_ends, at_meets;
    // Ends that already coincide are chained first, then ends that have to be moved to a common
    // meeting point; the linking afterwards relies on this order and on ends that match within
    // join_distance.
    chain_lines_by_ends(lines, join_distance, crossing_distance, by_ends);
    chain_lines_at_meets(by_ends, join_distance, crossing_distance, at_meets);
    // Only the paths made here are lengthened: earlier ones in the vector already were.
    const std::size_t first_new = paths.size();
    lines_to_paths(at_meets, join_distance, aperture_index, paths);
    // Lengthening waits until the paths are linked, because only then is it known which ends are
    // outer ones.
    extend_range(tool_diameter, extra_length, paths, first_new);
}

void link_lines_to_paths(const std::vector<TutilsLine>& lines, const double& tolerance,
                         const double& /*unused*/, const int& pen_index,
                         std::vector<TIndexedPath>& paths) {
    std::vector<TGeomsForSort> records;
    records.reserve(lines.size());
    EndpointGrid grid(tolerance);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        records.emplace_back(lines[i]);
        grid.insert(records[i].start_x, records[i].start_y, i);
        grid.insert(records[i].end_x, records[i].end_y, i);
    }
    std::vector<std::size_t> starts;
    for (std::size_t j = 0; j < records.size(); ++j) {
        if (is_chain_start(j, records, grid, tolerance))
            starts.push_back(j);
    }
    // Marking all starts beforehand keeps a segment whose own end meets its start from being
    // chained to itself, and keeps the starts out of the leftover loop.
    for (std::size_t j : starts)
        records[j].used = true;
    for (std::size_t j : starts) {
        std::vector<TutilsLine> chain = {lines[j]};
        Point tail = end_of(records[j]);
        std::size_t last = j;
        std::size_t next = 0;
        while (next_in_chain(tail, last, records, grid, tolerance, next)) {
            records[next].used = true;
            chain.push_back(lines[next]);
            tail = end_of(records[next]);
            last = next;
        }
        paths.emplace_back(pen_index, TutilsPath());
        set_path_from_lines(paths.back().second, chain);
    }
    // In a square drawn head to tail each start is touched by the side before it, so no chain
    // begins and four paths of two vertices result.
    for (std::size_t j = 0; j < records.size(); ++j) {
        if (records[j].used)
            continue;
        paths.emplace_back(pen_index, TutilsPath());
        set_path_from_line(paths.back().second, lines[j]);
    }
}

} // namespace cutils
