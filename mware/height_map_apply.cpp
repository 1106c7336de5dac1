#include "mware/height_map_apply.h"

#include "usrcl/geometric2/arc_approximation.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

// The widest angle one chord of an arc may span, however large the tolerance: a full turn keeps
// at least eight chords, so a small circle stays a circle and not a line back and forth.
constexpr double kWidestChordAngle = usrcl::math::pi<double> / 4;

// Pieces closer than this along a move (as a fraction of it) are one point.
constexpr double kSamePlace = 1e-12;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

bool finite(const path_point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool finite(const geo::darc2& arc) {
    return std::isfinite(arc.center.x()) && std::isfinite(arc.center.y()) &&
           std::isfinite(arc.radius) && std::isfinite(arc.angle0()) && std::isfinite(arc.angle1());
}

bool finite(const path_move& move) {
    return finite(move.to) && (!move.arc || finite(*move.arc));
}

// The arc length of one chord whose distance from the arc is at most the tolerance.
double chord_step(double radius, double tolerance) {
    const double r = std::fabs(radius);
    const double half_angle = tolerance < r ? std::acos(1 - tolerance / r) : kWidestChordAngle;
    return r * 2 * std::min(half_angle, kWidestChordAngle / 2);
}

// How many equal pieces keep the surface within the tolerance of the straight piece: inside a
// cell the bilinear surface along a line bows by |twist * dx * dy| / 4 between its ends
// (nothing where the cell's corners lie in a plane), and the bow falls with the square of the
// piece's length.
int twist_pieces(const height_map& map, const path_point& from, const path_point& to,
                 double tolerance) {
    if (map.columns() < 2 || map.rows() < 2)
        return 1;
    const double mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
    const int c = map.cell_column(mx), r = map.cell_row(my);
    const double x0 = map.column_x(c), x1 = map.column_x(c + 1);
    const double y0 = map.row_y(r), y1 = map.row_y(r + 1);
    const double dx = std::clamp(to.x, x0, x1) - std::clamp(from.x, x0, x1);
    const double dy = std::clamp(to.y, y0, y1) - std::clamp(from.y, y0, y1);
    const double twist = (map.z(c, r) - map.z(c + 1, r) - map.z(c, r + 1) + map.z(c + 1, r + 1)) /
                         ((x1 - x0) * (y1 - y0));
    const double bow = std::fabs(twist * dx * dy) / 4;
    return bow > tolerance ? static_cast<int>(std::ceil(std::sqrt(bow / tolerance))) : 1;
}

class leveller {
public:
    leveller(const height_map& map, double tolerance, std::vector<path_move>& out)
        : map_(map), tolerance_(tolerance), rapid_lift_(map.highest()), out_(out) {}

    // The points of the move after `from` with their path Z (arcs as chords); false when an arc
    // cannot be divided into chords.
    bool move_points(const path_point& from, const path_move& move,
                     std::vector<path_point>& points) const;

    void rapid(const path_point& to) {
        out_.push_back({path_move_kind::rapid, {to.x, to.y, to.z + rapid_lift_}, std::nullopt});
    }

    // The straight cut from `from` to `to`, cut at the grid lines and for the cells' twist.
    void cut(const path_point& from, const path_point& to);

    path_point on_surface(const path_point& p) const {
        return {p.x, p.y, p.z + map_.height_at(p.x, p.y)};
    }

private:
    void grid_crossings(double a, double b, bool columns, std::vector<double>& ts) const;

    const height_map& map_;
    double tolerance_;
    double rapid_lift_;
    std::vector<path_move>& out_;
    std::vector<double> ts_;
};

bool leveller::move_points(const path_point& from, const path_move& move,
                           std::vector<path_point>& points) const {
    points.clear();
    if (!move.arc || move.arc->radius == 0 || move.arc->angle0() == move.arc->angle1()) {
        points.push_back(move.to);
        return true;
    }
    std::vector<geo::dpoint2> chords;
    if (!geo::approximate(*move.arc, chord_step(move.arc->radius, tolerance_), chords))
        return false;
    const std::size_t n = chords.size() - 1;
    for (std::size_t i = 1; i < n; ++i)
        points.push_back(
            {chords[i].x(), chords[i].y(), lerp(from.z, move.to.z, static_cast<double>(i) / n)});
    points.push_back(move.to);
    return true;
}

// Adds the fractions along a -> b (one coordinate of a move) at which it crosses a grid
// column (or row): only the lines within its reach are looked at, so a move costs its own
// crossings and no more.
void leveller::grid_crossings(double a, double b, bool columns, std::vector<double>& ts) const {
    const int lines = columns ? map_.columns() : map_.rows();
    const double origin = columns ? map_.area().x : map_.area().y;
    if (lines < 2 || a == b)
        return;
    const double s = map_.spacing();
    const double low = std::min(a, b), high = std::max(a, b);
    const double first = std::clamp(std::floor((low - origin) / s), 0.0, lines - 1.0);
    const double last = std::clamp(std::ceil((high - origin) / s), 0.0, lines - 1.0);
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        const double line = columns ? map_.column_x(i) : map_.row_y(i);
        const double t = (line - a) / (b - a);
        if (t > kSamePlace && t < 1 - kSamePlace)
            ts.push_back(t);
    }
}

void leveller::cut(const path_point& from, const path_point& to) {
    ts_.assign({0.0, 1.0});
    grid_crossings(from.x, to.x, true, ts_);
    grid_crossings(from.y, to.y, false, ts_);
    std::sort(ts_.begin(), ts_.end());
    auto at = [&](double t) {
        return path_point{lerp(from.x, to.x, t), lerp(from.y, to.y, t), lerp(from.z, to.z, t)};
    };
    double done = 0;
    for (std::size_t k = 1; k < ts_.size(); ++k) {
        if (ts_[k] - done <= kSamePlace)
            continue; // a grid corner: the column and the row cross at one place
        const path_point a = at(done), b = k + 1 < ts_.size() ? at(ts_[k]) : to;
        const int pieces = twist_pieces(map_, a, b, tolerance_);
        for (int i = 1; i <= pieces; ++i) {
            const path_point p = i == pieces ? b : at(lerp(done, ts_[k], double(i) / pieces));
            out_.push_back({path_move_kind::cut, on_surface(p), std::nullopt});
        }
        done = ts_[k];
    }
}

} // namespace

height_map_problem apply_height_map(const height_map& map, const machining_path& path,
                                    const levelling_options& options, machining_path& out) {
    height_map_problem problem = map.validate();
    if (problem)
        return problem;
    if (!std::isfinite(options.tolerance) || !(options.tolerance >= kFinestLevellingTolerance)) {
        problem.fault = height_map_fault::bad_tolerance;
        return problem;
    }
    if (!finite(path.start)) {
        problem.fault = height_map_fault::bad_path;
        return problem;
    }
    machining_path levelled;
    leveller level(map, options.tolerance, levelled.moves);
    levelled.start = level.on_surface(path.start);
    path_point from = path.start;
    std::vector<path_point> points;
    for (std::size_t m = 0; m < path.moves.size(); ++m) {
        const path_move& move = path.moves[m];
        if (!finite(move) || !level.move_points(from, move, points)) {
            problem.fault = height_map_fault::bad_path;
            problem.line = static_cast<long>(m) + 1;
            return problem;
        }
        for (const path_point& p : points) {
            if (move.kind == path_move_kind::rapid)
                level.rapid(p);
            else
                level.cut(from, p);
            from = p;
        }
    }
    out = std::move(levelled);
    return problem;
}

} // namespace mware
