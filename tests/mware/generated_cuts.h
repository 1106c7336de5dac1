#pragma once

// A generated machining path over a board, as isolation milling makes one: a serpentine of long
// horizontal cuts, diagonals and rings of arcs around pads, each entered by a rapid at the
// clearance, a rapid down to the approach height and a plunge to the cut depth.

#include "mware/height_map_apply.h"
#include "usrcl/math/constants.h"

namespace generated_cuts {

struct board_cuts {
    double width = 100, height = 80;
    double depth = -0.05;    // the chosen cut depth below the surface
    double clearance = 1.0;  // rapids travel this high above the surface
    double approach = 0.2;   // a rapid comes down to here, then the plunge cuts
    double line_step = 2.0;  // between the horizontal cuts
    double pad_pitch = 12.5; // between the rings
    double ring_radius = 1.6;
};

class path_builder {
public:
    explicit path_builder(const board_cuts& b) : b_(b) { path_.start = {0, 0, b.clearance}; }

    // Rapid over (x, y), down to the approach height, plunge to the depth.
    void enter(double x, double y) {
        rapid(path_.moves.empty() ? path_.start.x : last().x,
              path_.moves.empty() ? path_.start.y : last().y, b_.clearance);
        rapid(x, y, b_.clearance);
        rapid(x, y, b_.approach);
        cut(x, y);
    }
    void cut(double x, double y) {
        path_.moves.push_back({mware::path_move_kind::cut, {x, y, b_.depth}, std::nullopt});
    }
    // A counter-clockwise arc about (cx, cy) from the current point's angle a0 to a1.
    void arc(double cx, double cy, double r, double a0, double a1) {
        const usrcl::geometric::darc2 arc({cx, cy}, r, a0, a1);
        path_.moves.push_back(
            {mware::path_move_kind::cut, {arc.point1().x(), arc.point1().y(), b_.depth}, arc});
    }
    void leave() {
        const mware::path_point at = last();
        rapid(at.x, at.y, b_.clearance);
    }
    const mware::machining_path& path() const { return path_; }

private:
    void rapid(double x, double y, double z) {
        path_.moves.push_back({mware::path_move_kind::rapid, {x, y, z}, std::nullopt});
    }
    const mware::path_point& last() const { return path_.moves.back().to; }

    board_cuts b_;
    mware::machining_path path_;
};

inline mware::machining_path isolation_path(const board_cuts& b) {
    path_builder p(b);
    // The serpentine: one long cut per line, back and forth.
    bool right = true;
    for (double y = b.line_step; y < b.height; y += b.line_step, right = !right) {
        p.enter(right ? 0 : b.width, y);
        p.cut(right ? b.width : 0, y);
        p.leave();
    }
    // Corner to corner both ways.
    p.enter(0, 0);
    p.cut(b.width, b.height);
    p.leave();
    p.enter(b.width, 0);
    p.cut(0, b.height);
    p.leave();
    // Rings of two half arcs around each pad.
    constexpr double pi = usrcl::math::pi<double>;
    for (double cy = b.pad_pitch / 2; cy < b.height; cy += b.pad_pitch)
        for (double cx = b.pad_pitch / 2; cx < b.width; cx += b.pad_pitch) {
            p.enter(cx + b.ring_radius, cy);
            p.arc(cx, cy, b.ring_radius, 0, pi);
            p.arc(cx, cy, b.ring_radius, pi, 2 * pi);
            p.leave();
        }
    return p.path();
}

} // namespace generated_cuts
