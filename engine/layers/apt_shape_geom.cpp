#include "engine/layers/apt_shape_geom.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/point_match.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr double kTol = 1e-6;
// The diagonal factor the aperture files were written with; kept as they used it so that the
// smallest inner sizes come out as before.
constexpr double kSqrt2 = 1.41421356;
constexpr pt_t kOrigin{0.0, 0.0};

// Draws one loop as a pen: every step starts where the last one ended. Edges whose ends agree
// within 1e-6 are left out; the first failure to add a segment is kept.
class LoopPen {
public:
    LoopPen(loop_t* loop, pt_t start) : loop_(loop), at_(start) {}

    void edge_to(pt_t p) {
        if (!pt_match(at_, p))
            add(elem_tmp_line(at_, p));
        at_ = p;
    }
    // An arc about the origin; +1 counter-clockwise, -1 clockwise.
    void arc_to(pt_t p, int32_t dir) {
        add(elem_tmp_arc_cse(kOrigin, at_, p, dir));
        at_ = p;
    }
    // An inner arc that would close on itself is a point of the boundary, not a full circle.
    void arc_to_unless_same(pt_t p, int32_t dir) {
        if (pt_match(at_, p))
            at_ = p;
        else
            arc_to(p, dir);
    }
    pt_t at() const { return at_; }
    int32_t status() const { return status_; }

private:
    void add(const elem_t* e) {
        const int32_t st = loop_add_seg(loop_, e, nullptr);
        if (status_ == ST_OK)
            status_ = st;
    }

    loop_t* loop_;
    pt_t at_;
    int32_t status_ = ST_OK;
};

// Two points per gap on a boundary: index 2i on the gap's clockwise edge line, 2i+1 on its
// counter-clockwise one. Up to 32 gaps live inside the record.
class SpokePoints {
public:
    explicit SpokePoints(int32_t spokes) : n_(spokes > 0 ? 2 * static_cast<int64_t>(spokes) : 0) {
        if (n_ <= kFixed) {
            pts_ = fixed_;
            return;
        }
        const int64_t bytes = n_ * static_cast<int64_t>(sizeof(pt_t));
        if (bytes <= INT32_MAX)
            pts_ = static_cast<pt_t*>(mem_realloc(nullptr, static_cast<int32_t>(bytes)));
        if (!pts_)
            err_raise(ST_NO_MEMORY);
    }
    ~SpokePoints() {
        if (pts_ != fixed_)
            mem_release(pts_);
    }
    SpokePoints(const SpokePoints&) = delete;
    SpokePoints& operator=(const SpokePoints&) = delete;

    bool ok() const { return pts_ != nullptr; }
    // Index taken round the boundary.
    pt_t& operator[](int64_t i) { return pts_[i % n_]; }

private:
    static constexpr int64_t kFixed = 64;
    int64_t n_;
    pt_t fixed_[kFixed];
    pt_t* pts_ = nullptr;
};

double gap_direction(const apt_geom_t& g, int32_t i) {
    return g.angle * K_PI / 180.0 + i * (K_2PI / g.spokes);
}

// Spoke points on a circle of diameter d; false when the gap is not narrower than the circle.
bool round_points(const apt_geom_t& g, double d, SpokePoints& out) {
    const double w = g.d3;
    if (!(d > 0.0) || !(d + kTol > w))
        return false;
    const double t = std::asin(std::min(w / d, 1.0));
    for (int32_t i = 0; i < g.spokes; ++i) {
        const double a = gap_direction(g, i);
        out[2 * int64_t{i}] = pt_t{d / 2 * std::cos(a - t), d / 2 * std::sin(a - t)};
        out[2 * int64_t{i} + 1] = pt_t{d / 2 * std::cos(a + t), d / 2 * std::sin(a + t)};
    }
    return true;
}

// Sides of a square about the origin in counter-clockwise order, each with the axis line it
// lies on (x = c or y = c).
enum Side { kBottom = 0, kRight = 1, kTop = 2, kLeft = 3 };

bool side_is_vertical(int side) {
    return side == kRight || side == kLeft;
}

double side_coord(int side, double h) {
    return side == kRight || side == kTop ? h : -h;
}

// Where the line through `base` in direction `u` meets the side's line; false when parallel.
bool meet_side(pt_t base, pt_t u, int side, double h, pt_t* out) {
    const double c = side_coord(side, h);
    const double along = side_is_vertical(side) ? u.x : u.y;
    if (std::fabs(along) < 1e-10)
        return false;
    const double t = ((side_is_vertical(side) ? c - base.x : c - base.y)) / along;
    *out = pt_t{base.x + t * u.x, base.y + t * u.y};
    return true;
}

int side_of_direction(double a) {
    const double n = ang_norm(a);
    if (n >= K_PI / 4 - kTol && n <= 3 * K_PI / 4 - kTol)
        return kTop;
    if (n > 3 * K_PI / 4 - kTol && n <= 5 * K_PI / 4 - kTol)
        return kLeft;
    if (n > 5 * K_PI / 4 - kTol && n <= 7 * K_PI / 4 - kTol)
        return kBottom;
    return kRight;
}

// The crossing of one gap edge line with the side the gap points at; a crossing past that
// side's end moves onto the neighbouring side's line.
pt_t square_crossing(pt_t base, pt_t u, int side, double h) {
    pt_t p{};
    if (!meet_side(base, u, side, h, &p))
        return p;
    const double along = side_is_vertical(side) ? p.y : p.x;
    int neighbour = -1;
    if (along >= h + kTol)
        neighbour = side_is_vertical(side) ? kTop : kRight;
    else if (along <= -h - kTol)
        neighbour = side_is_vertical(side) ? kBottom : kLeft;
    pt_t q{};
    if (neighbour >= 0 && meet_side(base, u, neighbour, h, &q))
        return q;
    return p;
}

void square_points(const apt_geom_t& g, double side_length, SpokePoints& out) {
    const double h = side_length / 2;
    for (int32_t i = 0; i < g.spokes; ++i) {
        const double a = gap_direction(g, i);
        const pt_t u{std::cos(a), std::sin(a)};
        const pt_t cw{std::sin(a) * g.d3 / 2, -std::cos(a) * g.d3 / 2}; // clockwise normal
        const int side = side_of_direction(a);
        out[2 * int64_t{i}] = square_crossing(cw, u, side, h);
        out[2 * int64_t{i} + 1] = square_crossing(pt_t{-cw.x, -cw.y}, u, side, h);
    }
}

// Walks round a square of half side h: counter-clockwise (dir +1, outer boundaries) or
// clockwise (-1, inner ones).
class SquareWalk {
public:
    SquareWalk(double h, int32_t dir) : h_(h), dir_(dir) {}

    // From the pen's point along the sides to q. `leave` makes the walk leave the start's side
    // even when q lies on it, so that a single gap goes the whole way round.
    void walk(LoopPen& pen, pt_t q, bool leave) const {
        int side = side_of(pen.at());
        const int target = side_of(q);
        for (int step = 0; step < 4 && (side != target || (leave && step == 0)); ++step) {
            pen.edge_to(end_corner(side));
            side = next(side);
        }
        pen.edge_to(q);
    }

private:
    int next(int side) const { return dir_ > 0 ? (side + 1) % 4 : (side + 3) % 4; }

    // The corner at which the walk leaves a side.
    pt_t end_corner(int side) const {
        static const pt_t ccw[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        static const pt_t cw[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const pt_t c = dir_ > 0 ? ccw[side] : cw[side];
        return pt_t{c.x * h_, c.y * h_};
    }

    // A corner belongs to the side the walk leaves it by; any other point to the last side
    // whose line it lies on (bottom, right, top, left), or to the bottom.
    int side_of(pt_t p) const {
        for (int s = 0; s < 4; ++s)
            if (pt_match(p, end_corner(s)))
                return next(s);
        int side = kBottom;
        for (int s = 0; s < 4; ++s) {
            const double v = side_is_vertical(s) ? p.x : p.y;
            if (std::fabs(v - side_coord(s, h_)) < kTol)
                side = s;
        }
        return side;
    }

    double h_;
    int32_t dir_;
};

// The inner diameter of a round inner boundary: at least the diagonal of the gap width.
double round_inner(const apt_geom_t& g) {
    return g.d1 <= g.d3 * kSqrt2 + kTol ? g.d3 * kSqrt2 : g.d1;
}

// A thermal boundary: a circle of diameter `size`, or a square of side `size`.
struct Boundary {
    bool round;
    double size;
};

void walk_boundary(LoopPen& pen, const Boundary& b, pt_t to, int32_t dir, bool leave) {
    if (b.round) {
        if (dir > 0)
            pen.arc_to(to, dir);
        else
            pen.arc_to_unless_same(to, dir);
        return;
    }
    SquareWalk(b.size / 2, dir).walk(pen, to, leave);
}

bool boundary_points(const apt_geom_t& g, const Boundary& b, SpokePoints& out) {
    if (b.round)
        return round_points(g, b.size, out);
    square_points(g, b.size, out);
    return true;
}

// One loop per piece between gap i and gap i + 1: the outer boundary counter-clockwise, across
// the gap edge, the inner boundary clockwise, and back across the other edge.
int32_t thermal_pieces(const apt_geom_t& g, Boundary outer, Boundary inner, loops_t* out) {
    SpokePoints po(g.spokes);
    SpokePoints pi(g.spokes);
    if (!po.ok() || !pi.ok())
        return ST_NO_MEMORY;
    if (!boundary_points(g, outer, po) || !boundary_points(g, inner, pi))
        return ST_OK; // the gaps are as wide as a boundary: no outline
    const bool leave = g.spokes < 2;
    for (int32_t i = 0; i < g.spokes; ++i) {
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(out, &loop))
            return st;
        const int64_t k = 2 * static_cast<int64_t>(i);
        LoopPen pen(loop, po[k + 1]);
        walk_boundary(pen, outer, po[k + 2], +1, leave);
        pen.edge_to(pi[k + 2]);
        walk_boundary(pen, inner, pi[k + 1], -1, leave);
        pen.edge_to(po[k + 1]);
        if (pen.status())
            return pen.status();
    }
    return ST_OK;
}

// Without gaps a round or square-round thermal is a ring cut on the x axis into two halves.
int32_t half_rings(double outer, Boundary outer_b, double inner, loops_t* out) {
    const double r = outer / 2;
    const double q = inner / 2;
    for (int half = 0; half < 2; ++half) {
        const double s = half == 0 ? 1.0 : -1.0; // upper half from +x, lower half from -x
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(out, &loop))
            return st;
        LoopPen pen(loop, pt_t{s * r, 0});
        walk_boundary(pen, outer_b, pt_t{-s * r, 0}, +1, false);
        pen.edge_to(pt_t{-s * q, 0});
        pen.arc_to_unless_same(pt_t{s * q, 0}, -1);
        pen.edge_to(pt_t{s * r, 0});
        if (pen.status())
            return pen.status();
    }
    return ST_OK;
}

int32_t round_thermal(const apt_geom_t& g, loops_t* out) {
    const double inner = round_inner(g);
    if (g.spokes < 1)
        return half_rings(g.d0, Boundary{true, g.d0}, inner, out);
    return thermal_pieces(g, Boundary{true, g.d0}, Boundary{true, inner}, out);
}

int32_t square_round_thermal(const apt_geom_t& g, loops_t* out) {
    const double inner = round_inner(g);
    if (g.spokes < 1)
        return half_rings(g.d0, Boundary{false, g.d0}, inner, out);
    return thermal_pieces(g, Boundary{false, g.d0}, Boundary{true, inner}, out);
}

int32_t square_thermal(const apt_geom_t& g, loops_t* out) {
    if (g.spokes < 1) {
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(out, &loop))
            return st;
        const pt_t o{g.d0 / 2, 0};
        const pt_t i{g.d1 / 2, 0};
        LoopPen pen(loop, o);
        SquareWalk(g.d0 / 2, +1).walk(pen, o, true);
        pen.edge_to(i);
        SquareWalk(g.d1 / 2, -1).walk(pen, i, true);
        pen.edge_to(o);
        return pen.status();
    }
    double inner = g.d1;
    if (g.d1 <= g.d3 * kSqrt2 + kTol) {
        // The inner side that leaves the first gap's edges on the inner square's sides; a gap
        // along an axis has none.
        const double s = std::sin(g.angle * K_PI / 180.0);
        if (std::fabs(s) < 1e-10)
            return ST_OK;
        inner = std::fabs(g.d3 / s);
    }
    return thermal_pieces(g, Boundary{false, g.d0}, Boundary{false, inner}, out);
}

int32_t round_square_thermal(const apt_geom_t& g, loops_t* out) {
    if (g.spokes >= 1)
        return thermal_pieces(g, Boundary{true, g.d0}, Boundary{false, g.d1}, out);
    const double r = g.d0 / 2;
    const double q = g.d1 / 2;
    for (int half = 0; half < 2; ++half) {
        const double s = half == 0 ? 1.0 : -1.0; // upper, then lower half
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(out, &loop))
            return st;
        LoopPen pen(loop, pt_t{r, 0});
        pen.arc_to(pt_t{-r, 0}, half == 0 ? +1 : -1);
        for (pt_t p : {pt_t{-q, 0}, pt_t{-q, s * q}, pt_t{q, s * q}, pt_t{q, 0}, pt_t{r, 0}})
            pen.edge_to(p);
        if (pen.status())
            return pen.status();
    }
    return ST_OK;
}

// Four pinwheel blades, one per quarter turn; the gaps between them are shifted sideways by d2,
// all in the same turning sense. A blade that would have no width stays an empty loop.
int32_t offset_thermal(const apt_geom_t& g, loops_t* out) {
    const double b = g.d0 / 2;
    const double c = g.d1 / 2;
    const double e = g.d3 / 2 + g.d2;
    const double f = g.d3 / 2 - g.d2;
    for (int quarter = 0; quarter < 4; ++quarter) {
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(out, &loop))
            return st;
        if (e >= c)
            continue;
        LoopPen pen(loop, pt_t{b, e});
        for (pt_t p : {pt_t{b, b}, pt_t{f, b}, pt_t{f, c}, pt_t{c, c}, pt_t{c, e}, pt_t{b, e}})
            pen.edge_to(p);
        if (pen.status())
            return pen.status();
        if (quarter > 0)
            (void)loop_rotate(loop, 0.0, 0.0, quarter * K_PI_2); // loop is made above
    }
    return ST_OK;
}

// Where the vertical x = x0 (upwards from the x axis) meets the quarter circle of radius r from
// angle `from` to `from` + pi/2.
bool quarter_crossing(double x0, double r, double from, pt_t* out) {
    arc_t quarter{};
    const pt_t a{r * std::cos(from), r * std::sin(from)};
    const pt_t b{r * std::cos(from + K_PI_2), r * std::sin(from + K_PI_2)};
    if (arc_make(a, b, kOrigin, +1, &quarter) != ST_OK)
        return false;
    int32_t count = 0;
    pt_t pts[2]{};
    const line_t seg{{x0, 0.0}, {x0, r}};
    if (qvsct_line_arc_points(seg, quarter, &count, pts) != ST_OK || count < 1)
        return false;
    *out = pts[0];
    return true;
}

// A disc with its right side cut d1 deep and its left side d2 deep: two arcs and two verticals.
int32_t cut_round(const apt_geom_t& g, loops_t* out) {
    loop_t* loop = nullptr;
    if (int32_t st = loops_add(out, &loop))
        return st;
    const double b = g.d0 / 2;
    const double c = b - g.d1;
    const double f = b - g.d2;
    if (b <= kTol || b - kTol <= c || b - kTol <= f)
        return ST_OK;
    pt_t p1{};
    pt_t p2{};
    if (!quarter_crossing(c, b, 0.0, &p1) || !quarter_crossing(-f, b, K_PI_2, &p2))
        return ST_OK;
    LoopPen pen(loop, p1);
    pen.arc_to(p2, +1);
    pen.edge_to(pt_t{p2.x, -p2.y});
    pen.arc_to(pt_t{p1.x, -p1.y}, +1);
    pen.edge_to(p1);
    return pen.status();
}

// Frames: a rectangular border with its outer half sizes hw, hh, inner half sizes iw, ih and
// gaps of half width g across it. Their lines are added as they are, none left out.
struct Frame {
    double hw, hh, iw, ih, g;
};

int32_t frame_piece(loops_t* out, std::initializer_list<pt_t> pts, loop_t** made) {
    if (int32_t st = loops_add(out, made))
        return st;
    const pt_t* p = pts.begin();
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (int32_t st = loop_add_seg(*made, elem_tmp_line(p[i], p[(i + 1) % n]), nullptr))
            return st;
    return ST_OK;
}

// A further piece as the mirror image of one built (1 in x, 2 in y, 3 both); a single mirror
// is walked backwards, so that every piece runs counter-clockwise.
int32_t frame_mirror(loops_t* out, const loop_t* piece, int32_t which) {
    loop_t* loop = nullptr;
    if (int32_t st = loops_add(out, &loop))
        return st;
    if (int32_t st = loop_append_copy(piece, loop))
        return st;
    (void)loop_mirror(loop, 0.0, 0.0, which); // loop is made above
    return which == 3 ? ST_OK : loop_reverse(loop);
}

// Gaps across the sides: one on the +x side, two on both x sides, or four on both axes.
int32_t frame_straight(const Frame& f, int32_t gaps, loops_t* out) {
    const double hw = f.hw, hh = f.hh, iw = f.iw, ih = f.ih, g = f.g;
    loop_t* piece = nullptr;
    if (gaps == 1)
        return frame_piece(out,
                           {{iw, g},
                            {hw, g},
                            {hw, hh},
                            {-hw, hh},
                            {-hw, -hh},
                            {hw, -hh},
                            {hw, -g},
                            {iw, -g},
                            {iw, -ih},
                            {-iw, -ih},
                            {-iw, ih},
                            {iw, ih}},
                           &piece);
    if (gaps == 2) {
        if (int32_t st = frame_piece(
                out,
                {{iw, g}, {hw, g}, {hw, hh}, {-hw, hh}, {-hw, g}, {-iw, g}, {-iw, ih}, {iw, ih}},
                &piece))
            return st;
        return frame_mirror(out, piece, 2);
    }
    if (int32_t st =
            frame_piece(out, {{iw, g}, {hw, g}, {hw, hh}, {g, hh}, {g, ih}, {iw, ih}}, &piece))
        return st;
    for (int32_t which : {1, 2, 3})
        if (int32_t st = frame_mirror(out, piece, which))
            return st;
    return ST_OK;
}

// Gaps cutting the corners along the diagonals, t wide along the sides: the upper right corner
// alone, it and the lower left one, or all four.
int32_t frame_turned(const Frame& f, int32_t gaps, loops_t* out) {
    const double hw = f.hw, hh = f.hh, iw = f.iw, ih = f.ih, t = f.g;
    loop_t* piece = nullptr;
    if (gaps == 1)
        return frame_piece(out,
                           {{hw - t, hh},
                            {-hw, hh},
                            {-hw, -hh},
                            {hw, -hh},
                            {hw, hh - t},
                            {iw, ih - t},
                            {iw, -ih},
                            {-iw, -ih},
                            {-iw, ih},
                            {iw - t, ih}},
                           &piece);
    if (gaps == 2) {
        if (int32_t st = frame_piece(out,
                                     {{hw - t, hh},
                                      {-hw, hh},
                                      {-hw, -(hh - t)},
                                      {-iw, -(ih - t)},
                                      {-iw, ih},
                                      {iw - t, ih}},
                                     &piece))
            return st;
        return frame_mirror(out, piece, 3);
    }
    loop_t* right = nullptr;
    if (int32_t st = frame_piece(
            out, {{hw - t, hh}, {-(hw - t), hh}, {-(iw - t), ih}, {iw - t, ih}}, &piece))
        return st;
    if (int32_t st = frame_piece(
            out, {{hw, -(hh - t)}, {hw, hh - t}, {iw, ih - t}, {iw, -(ih - t)}}, &right))
        return st;
    if (int32_t st = frame_mirror(out, piece, 2))
        return st;
    return frame_mirror(out, right, 1);
}

int32_t frame_gap_count(int32_t spokes) {
    return spokes == 1 || spokes == 2 ? spokes : 4;
}

bool near_quarter_turn(double degrees) {
    for (double q : {90.0, 180.0, 270.0})
        if (std::fabs(degrees - q) < kTol)
            return true;
    return false;
}

// Kind 4: outer side d0, inner side d1.
int32_t square_frame(const apt_geom_t& g, loops_t* out) {
    const int32_t gaps = frame_gap_count(g.spokes);
    if (!(g.d3 * kSqrt2 + kTol < g.d1))
        return ST_OK;
    if (gaps == 1 && !(g.d1 < g.d0 && g.d3 < g.d1))
        return ST_OK;
    Frame f{g.d0 / 2, g.d0 / 2, g.d1 / 2, g.d1 / 2, g.d3 / 2};
    if (std::fabs(g.angle) < kTol)
        return frame_straight(f, gaps, out);
    f.g = g.d3 / kSqrt2;
    return frame_turned(f, gaps, out);
}

// Kinds 6 and 7: width d0, height d1, border d2; kind 7 asks more room of four turned gaps.
int32_t rect_frame(const apt_geom_t& g, loops_t* out) {
    const int32_t gaps = frame_gap_count(g.spokes);
    const double hw = g.d0 / 2, hh = g.d1 / 2;
    if (g.d2 > hw || g.d2 > hh)
        return ST_OK;
    Frame f{hw, hh, hw - g.d2, hh - g.d2, g.d3 / 2};
    bool turned = std::fabs(g.angle) >= kTol;
    if (g.kind == APT_GEOM_RECT_FRAME && gaps == 4 && near_quarter_turn(g.angle))
        turned = false;
    if (!turned)
        return g.d3 / 2 <= g.d1 - 2 * g.d2 ? frame_straight(f, gaps, out) : ST_OK;
    f.g = g.d3 / kSqrt2;
    const double room = g.kind == APT_GEOM_RECT_FRAME2 && gaps == 4 ? 0.5 : 1.0;
    if (f.g > room * f.iw || f.g > room * f.ih)
        return ST_OK;
    return frame_turned(f, gaps, out);
}
} // namespace

int32_t apt_geom_clear(apt_geom_t* geom) {
    if (!geom)
        return err_raise(ST_BAD_ARG);
    const int32_t kind = geom->kind;
    *geom = apt_geom_t{};
    geom->kind = kind;
    return ST_OK;
}

int32_t apt_geom_loops(const apt_geom_t* geom, loops_t* out) {
    if (!geom || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_init(out); // out is checked above
    int32_t st = ST_OK;
    switch (geom->kind) {
    case APT_GEOM_ROUND_THERMAL:
        st = round_thermal(*geom, out);
        break;
    case APT_GEOM_SQUARE_THERMAL:
        st = square_thermal(*geom, out);
        break;
    case APT_GEOM_SQUARE_ROUND_THERMAL:
        st = square_round_thermal(*geom, out);
        break;
    case APT_GEOM_ROUND_SQUARE_THERMAL:
        st = round_square_thermal(*geom, out);
        break;
    case APT_GEOM_OFFSET_THERMAL:
        st = offset_thermal(*geom, out);
        break;
    case APT_GEOM_CUT_ROUND:
        st = cut_round(*geom, out);
        break;
    case APT_GEOM_SQUARE_FRAME:
        st = square_frame(*geom, out);
        break;
    case APT_GEOM_RECT_FRAME:
    case APT_GEOM_RECT_FRAME2:
        st = rect_frame(*geom, out);
        break;
    default:
        break;
    }
    return st == ST_OK ? ST_OK : err_raise(st);
}
