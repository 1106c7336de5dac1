#include "program_check.h"

#include "mware/process_elements.h"
#include "mware/tool_paths.h"
#include "usrcl/geometric2/arc_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gcode_test {

namespace {

// Chords of this length at most stand for arcs, on either side.
constexpr double kChord = 0.01;
// Points closer than this are one place (the program's resolution and a little).
constexpr double kSamePlace = 0.002;
// The segments around the last match where the next point is looked for first.
constexpr std::size_t kWindow = 64;

double segment_distance(const Point3& p, const Point3& a, const Point3& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The line's points, no two further apart than a chord.
void append_line(std::vector<Point3>& points, const Point3& a, const Point3& b) {
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kChord)));
    for (int i = points.empty() ? 0 : 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    }
}

void append_points(std::vector<Point3>& points, const std::vector<Point3>& more) {
    for (std::size_t i = points.empty() ? 0 : 1; i < more.size(); ++i)
        points.push_back(more[i]);
}

bool same_place(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0) <= kSamePlace;
}

// The element of the run as points in the mapped frame.
void append_element(std::vector<Point3>& points, const cutils::TutilsPath& element,
                    const PointMap& map) {
    std::vector<Point3> walked;
    if (element.vertices.empty())
        return;
    const cutils::TutilsVertex& v = element.vertices.front();
    if (v.arc) {
        const double sweep = v.end_angle - v.start_angle;
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(std::fabs(sweep * v.radius) / kChord)));
        usrcl::geometric::for_each_chord_end(v.x, v.y, v.radius, v.start_angle, sweep, pieces, 0,
                                             pieces, [&walked](int, double x, double y) {
                                                 walked.push_back({x, y, 0});
                                             });
    } else if (element.vertices.size() >= 2) {
        append_line(walked, {v.x, v.y, 0}, {element.vertices[1].x, element.vertices[1].y, 0});
    }
    for (Point3& p : walked)
        map(p.x, p.y);
    // Elements of a chain follow each other; one that starts elsewhere is reached in a line.
    if (!points.empty() && !walked.empty() &&
        !same_place(points.back().x, points.back().y, walked.front().x, walked.front().y)) {
        std::vector<Point3> link;
        append_line(link, points.back(), walked.front());
        append_points(points, link);
    }
    append_points(points, walked);
}

} // namespace

std::vector<Stroke> CutStrokes(const Program& program) {
    std::vector<Stroke> strokes;
    bool open = false;
    for (const Move& move : program.moves) {
        // A cut: a feed move below the surface that keeps its depth; a rapid or a move in Z
        // ends the stroke, a move shorter than the resolution leaves it as it is.
        const bool level = std::fabs(move.to.z - move.from.z) < 1e-9;
        if (move.kind == Move::Rapid || move.to.z >= 0 || !level) {
            open = false;
            continue;
        }
        const bool sideways =
            move.kind == Move::Arc || !same_place(move.from.x, move.from.y, move.to.x, move.to.y);
        if (!sideways && !open)
            continue;
        if (!open) {
            strokes.push_back({{}, move.to.z, move.tool, move.feed, move.line});
            open = true;
        }
        std::vector<Point3> points;
        if (move.kind == Move::Arc)
            points = ArcPoints(move, kChord);
        else
            append_line(points, move.from, move.to);
        append_points(strokes.back().points, points);
    }
    return strokes;
}

std::vector<DrilledHole> DrilledHoles(const Program& program) {
    std::vector<DrilledHole> holes;
    for (const Hole& hole : program.holes)
        holes.push_back({hole.x, hole.y, hole.bottom, hole.tool});
    if (!program.holes.empty())
        return holes;
    // Plunges: below the surface and back at one place, without a cut sideways between.
    bool down = false, sideways = false;
    DrilledHole current;
    for (const Move& move : program.moves) {
        const bool moved =
            move.kind == Move::Arc || !same_place(move.from.x, move.from.y, move.to.x, move.to.y);
        if (move.to.z < 0 && !down) {
            down = true;
            sideways = moved;
            const bool again =
                !holes.empty() && same_place(holes.back().x, holes.back().y, move.to.x, move.to.y);
            current = again ? holes.back() : DrilledHole{move.to.x, move.to.y, 0, move.tool};
            if (again)
                holes.pop_back();
        }
        if (!down)
            continue;
        sideways = sideways || moved;
        current.bottom = std::min(current.bottom, move.to.z);
        if (move.to.z >= 0) {
            down = false;
            if (!sideways)
                holes.push_back(current);
        }
    }
    return holes;
}

PointMap Unmirrored() {
    return [](double&, double&) {};
}

PointMap MirroredAboutX(double at) {
    return [at](double& x, double&) { x = 2 * at - x; };
}

PointMap MirroredAboutY(double at) {
    return [at](double&, double& y) { y = 2 * at - y; };
}

std::vector<ModelRecord> ProcessModelPaths(mware::mware_basis& db, int board, int layer,
                                           bool bottom, const PointMap& map) {
    std::vector<mware::TToolPInfo> records;
    std::vector<ModelRecord> out;
    if (!db.ComputeProcessModel(board, layer, bottom, records, 0))
        return out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].skip == 1 || records[r].paths.empty())
            continue;
        ModelRecord& record = out.emplace_back();
        record.tool = records[r].tool;
        for (std::size_t p = 0; p < records[r].paths.size(); ++p) {
            ModelPath& path = record.paths.emplace_back();
            const mware::TPInfor& info = records[r].paths[p];
            path.hit = info.hit;
            path.x = info.start_x;
            path.y = info.start_y;
            map(path.x, path.y);
            for (int e = 0; e < info.elements && !info.hit; ++e) {
                std::vector<cutils::TutilsPath> element;
                db.GetToolPathElement(board, layer, records, static_cast<int>(r),
                                      static_cast<int>(p), e, element);
                for (const cutils::TutilsPath& piece : element)
                    append_element(path.points, piece, map);
            }
        }
    }
    db.CloseProcessModel();
    return out;
}

double FarthestDistance(const std::vector<Point3>& from, const std::vector<Point3>& to) {
    if (from.empty() || to.empty())
        return from.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    if (to.size() == 1) {
        double farthest = 0;
        for (const Point3& p : from)
            farthest = std::max(farthest, std::hypot(p.x - to[0].x, p.y - to[0].y));
        return farthest;
    }
    const std::size_t segments = to.size() - 1;
    const auto nearest_in = [&](const Point3& p, std::size_t first, std::size_t last,
                                std::size_t& at) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t s = first; s < last; ++s) {
            const double d = segment_distance(p, to[s], to[s + 1]);
            if (d < best) {
                best = d;
                at = s;
            }
        }
        return best;
    };
    double farthest = 0;
    std::size_t cursor = 0;
    for (const Point3& p : from) {
        // Both walk the same way: the next match lies near the last one, else anywhere.
        const std::size_t first = cursor > kWindow ? cursor - kWindow : 0;
        std::size_t at = cursor;
        double d = nearest_in(p, first, std::min(segments, cursor + kWindow), at);
        if (d > kSamePlace)
            d = std::min(d, nearest_in(p, 0, segments, at));
        cursor = at;
        farthest = std::max(farthest, d);
    }
    return farthest;
}

double PathDeviation(const Stroke& stroke, const ModelPath& path) {
    return std::max(FarthestDistance(stroke.points, path.points),
                    FarthestDistance(path.points, stroke.points));
}

Comparison CompareCuts(const std::vector<Stroke>& strokes, const std::vector<ModelRecord>& records,
                       double tolerance, std::size_t& next) {
    Comparison comparison;
    for (const ModelRecord& record : records) {
        for (const ModelPath& path : record.paths) {
            if (path.hit)
                continue;
            ++comparison.paths;
            std::size_t passes = 0;
            double depth = 0;
            while (next < strokes.size() && strokes[next].z < depth) {
                const double deviation = PathDeviation(strokes[next], path);
                if (deviation > tolerance && passes > 0)
                    break; // the next path's cut
                comparison.worst = std::max(comparison.worst, deviation);
                if (deviation > tolerance) {
                    const Point3& cut = strokes[next].points.front();
                    const Point3& model = path.points.empty() ? Point3() : path.points.front();
                    comparison.fault =
                        "the cut of line " + std::to_string(strokes[next].line) + " from (" +
                        std::to_string(cut.x) + ", " + std::to_string(cut.y) + ") lies " +
                        std::to_string(deviation) + " mm off path " +
                        std::to_string(comparison.paths) + " from (" + std::to_string(model.x) +
                        ", " + std::to_string(model.y) + ")";
                    return comparison;
                }
                depth = strokes[next].z;
                ++passes;
                ++next;
                ++comparison.strokes;
            }
            if (passes == 0) {
                comparison.fault = "path " + std::to_string(comparison.paths) + " is not cut";
                return comparison;
            }
        }
    }
    return comparison;
}

} // namespace gcode_test
