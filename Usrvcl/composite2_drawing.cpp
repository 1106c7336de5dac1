/*
 * Draws figures by turning document geometry into pixel points and handing them to a canvas or a
 * path. DrawComposite2 picks a visitor by the pen's shape, and the visitor then picks a routine by
 * the figure's type and the draw mode. Chains run through one walker, trace_chain, which feeds a
 * LineSink, so drawing on the canvas and building fill paths share the same points. Stroked chains
 * are split into arcs and straight joins, and each piece becomes its own closed outline, which is
 * drawn or filled. The visitors and canvas sinks keep pointers or references to the transform and
 * canvas, so they serve only within a call.
 */
#include "Usrvcl/composite2_drawing.h"

#include <algorithm>
#include <boost/any.hpp>
#include <cmath>

#include "Usrvcl/Usrgeoms2.h"
#include "Usrvcl/Usrgeoms3.h"
#include "Usrvcl/Usrpbxs2.h"
#include "Usrvcl/Usrutils.h"
#include "Usrvcl/arc_chords.h"
#include "Usrvcl/composite2_regions.h"
#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/geometric2/oval2.h"
#include "usrcl/geometric2/point_mark.h"
#include "usrcl/geometric2/rline2.h"
#include "usrcl/math/pi.h"

namespace Usrvcl::Usrgeoms3 {

namespace {

namespace ug = usrcl::geometric;

constexpr double kFullTurn = 6.282185307179586; // 2 pi - 0.001
constexpr int kMarkSize = 10;
// More chords than any view can show. Arcs far outside a zoomed-in view (or of a damaged
// document) have saturated pixel ends, from which their pixel radius cannot be told.
constexpr double kMaxChords = 65536;

// Where a traced centre line goes: a canvas (with marks) or a path (for fills and regions).
struct LineSink {
    // Must be called before the first line, since it sets the position the lines start from;
    // trace_chain does so once a chain.
    std::function<void(const TPoint&)> move;
    std::function<void(const TPoint&)> line;
    // The canvas of a canvas sink, whose lines go to it straight (arcs are thousands of
    // chords a frame).
    TCanvas* canvas = nullptr;
    // Mode-3 marks of a join or an arc end: end arrow on (a, b), start mark on (c, d).
    std::function<void(const point2& arrowFrom, const point2& arrowTo, const point2& markFrom,
                       const point2& markTo)>
        marks;
};

// The x scale stands for both axes, and its sign is dropped so that a mirrored view still gives a
// positive radius.
double pixel_radius(const trsm2& t, double r) {
    return std::fabs(t.s.x() * r);
}

bool full_turn(const arc2& arc) {
    return std::fabs(arc.angle1() - arc.angle0()) >= kFullTurn;
}

// The unit tangent in the arc's direction of travel.
point2 travel_tangent(const arc2& arc, double angle) {
    // The derivative of (cos, sin): at angle 0 it is (0, 1) for a rising angle, and the negation
    // below makes it (0, -1) for a falling one.
    const point2 ccw(-std::sin(angle), std::cos(angle));
    return arc.angle1() >= arc.angle0() ? ccw : point2(-ccw.x(), -ccw.y());
}

// Draws a mark with the brush cleared, as every direction mark is drawn.
void with_clear_brush(TCanvas* canvas, const std::function<void()>& draw) {
    // The saver puts the brush back when it leaves scope, so draw has to run inside this function.
    TBrushStyleColorSaver saver(&canvas->Brush());
    canvas->Brush().SetStyle(bsClear);
    draw();
}

// The marks callback refers to t without copying it, so the sink must not outlive the transform or
// the canvas. Marks stay unset outside mode 3, and the tracers test for that rather than for the
// mode.
LineSink canvas_sink(const trsm2& t, TCanvas* canvas, int mode) {
    LineSink sink;
    sink.move = [canvas](const TPoint& p) { canvas->MoveTo(p.X, p.Y); };
    sink.line = [canvas](const TPoint& p) { canvas->LineTo(p.X, p.Y); };
    sink.canvas = canvas;
    if (mode == 3) {
        sink.marks = [&t, canvas](const point2& a, const point2& b, const point2& c,
                                  const point2& d) {
            with_clear_brush(canvas, [&] {
                Usrutils::DrawArrow_1(canvas, ToPixel(t, a), ToPixel(t, b), kMarkSize, kMarkSize);
                Usrutils::DrawArrow_2(canvas, ToPixel(t, c), ToPixel(t, d), kMarkSize);
            });
        };
    }
    return sink;
}

// The arc from the current position (its start) to its end point, about one segment per pixel
// of length (the square root of the length once the pixel radius reaches 300).
void trace_arc(const trsm2& t, const arc2& arc, const LineSink& sink) {
    // The sign of a1 - a0 is the direction of travel. It carries over into step, while length and
    // the chord count are made positive.
    const double a0 = arc.angle0(), a1 = arc.angle1();
    const double length = std::fabs(t.s.x() * arc.radius * (a1 - a0));
    const TPoint c = ToPixel(t, arc.center);
    const TPoint s = ToPixel(t, arc.point0());
    const TPoint e = ToPixel(t, arc.point1());
    // An arc this short needs no chords: two lines through its rounded ends will do, and it gets
    // no marks. The early return also keeps steps well above zero for the division below.
    if (length < 3) {
        sink.line(s);
        sink.line(e);
        return;
    }
    const double dx = s.X - c.X, dy = s.Y - c.Y;
    // Measured between rounded pixels, not taken from the exact radius; this is the value that
    // saturated ends spoil.
    const double r_px = std::sqrt(dx * dx + dy * dy) + 0.5;
    // A quarter turn at 100 pixels radius is about 157 long and gets 157 chords. At 1000 pixels it
    // is about 1571 long, and the square root brings that down to 40.
    const double steps = r_px < 300 ? length : std::sqrt(length);
    const double step = (a1 - a0) / steps;
    const double chords = std::trunc(std::fabs((a1 - a0) / step) + 0.5);
    // The cap is applied before the cast because converting a double beyond the range of int is
    // undefined. A count that is not a number fails the comparison and gives 0.
    const int n = chords > 0 ? static_cast<int>(std::min(chords, kMaxChords)) : 0;
    if (sink.canvas) {
        // Handed over a batch at a time.
        constexpr std::size_t kBatch = 64;
        TPoint batch[kBatch];
        std::size_t k = 0;
        TraceArcChordsTo(t, arc, a0, step, n, [&](const TPoint& p) {
            batch[k++] = p;
            if (k == kBatch) {
                sink.canvas->LinesTo(batch, k);
                k = 0;
            }
        });
        // Hands over what the last full batch left, 0 to 63 points. It has to come before the line
        // to e, or the points would be out of order.
        sink.canvas->LinesTo(batch, k);
    } else
        TraceArcChordsTo(t, arc, a0, step, n, sink.line);
    // Ends on the rounded true end point rather than on the sum of many steps, so the next piece
    // starts where this one stops.
    sink.line(e);
    if (sink.marks) {
        // Tangents are one document unit long. The arrow runs from one unit before the end to the
        // end, the start mark from the start to one unit after it.
        const point2 t1 = travel_tangent(arc, a1), t0 = travel_tangent(arc, a0);
        sink.marks(arc.point1() - t1, arc.point1(), arc.point0(), arc.point0() + t0);
    }
}

void draw_full_turn_arrow(const trsm2& t, TCanvas* canvas, const point2& centre, double r,
                          bool counter_clockwise) {
    // The turn starts at angle 0, so the arrow sits to the right of the centre in document
    // coordinates, whatever angle the drawn arc began at. The sign of the turn decides which way
    // it points.
    const arc2 turn(centre, r, 0, counter_clockwise ? 2 * usrcl::math::kPi : -2 * usrcl::math::kPi);
    const point2 end = turn.point1();
    const point2 tangent = travel_tangent(turn, turn.angle1());
    with_clear_brush(canvas, [&] {
        Usrutils::DrawArrow_1(canvas, ToPixel(t, end - tangent), ToPixel(t, end), kMarkSize,
                              kMarkSize);
    });
}

// The centre line: straight joins where points differ, arcs as polylines, the closing join
// when needed.
void trace_chain(const trsm2& t, const polyarc2& chain, const LineSink& sink,
                 const std::function<void(const arc2&)>& arc_drawer) {
    if (chain.arcs.empty())
        return;
    const arc2& first = *chain.begin();
    // Arc drawers expect the position to be at the arc's start. This move provides it for the
    // first arc, and the joins below do so for later ones.
    sink.move(ToPixel(t, first.point0()));
    if (first.radius != 0)
        arc_drawer(first);
    point2 previous = first.point1();
    // Reads previous by reference, so it must be called before previous moves on to the next
    // entry; otherwise the marks would get the wrong start.
    auto join = [&](const point2& to) {
        sink.line(ToPixel(t, to));
        if (sink.marks)
            sink.marks(previous, to, previous, to);
    };
    for (const arc2* v = chain.begin() + 1; v != chain.end(); ++v) {
        if (v->point0() != previous)
            join(v->point0());
        previous = v->point1();
        // A radius of 0 marks a plain corner: it draws nothing itself, but its points still cause
        // the joins. A closed triangle of three corners gives one move and three lines, the last
        // from the closing test below.
        if (v->radius != 0)
            arc_drawer(*v);
    }
    if (chain.closed && previous != first.point0())
        join(first.point0());
}

void draw_point_mark(const trsm2& t, TCanvas* canvas, const ug::aux2<double>& aux) {
    // The pointer form of any_cast gives null when the payload holds another type, so other
    // auxiliary items are passed over without an exception.
    const auto* mark = boost::any_cast<::Usrgeoms2::TPointMark<double>>(&aux.payload());
    if (!mark)
        return;
    with_clear_brush(canvas, [&] {
        Usrgeoms2::DrawPointMark(canvas, ToPixel(t, mark->point), mark->size,
                                 static_cast<Usrgeoms2::TPointMarkKind>(mark->kind));
    });
}

void draw_outline_chain(const trsm2& t, TCanvas* canvas, const polyarc2& outline, int mode) {
    if (mode == 2)
        FillPolyarc2(t, canvas, outline);
    else
        DrawPolyarc2(t, canvas, outline, mode);
}

// How a stroke draws its pieces: arcs with half width w, straight joins by the pen's shape.
struct StrokePen {
    double arc_half_width;
    std::function<polyarc2(const point2& from, const point2& to, bool filled)> join_outline;
};

void draw_arc_stroke(const trsm2& t, TCanvas* canvas, const arc2& arc, double w, int mode) {
    // A filled full turn is a ring, made as an outer disc less an inner one. With radius 5 and
    // half width 2 it spans 3 to 7; with radius 2 and half width 3 there is no hole and a disc of
    // radius 5 remains.
    if (mode == 2 && full_turn(arc)) {
        Usrrgns::TRgn ring;
        Circle2Rgn(t, circle2(arc.center, arc.radius + w, true, false), ring);
        if (arc.radius - w > 0) {
            Usrrgns::TRgn hole;
            Circle2Rgn(t, circle2(arc.center, arc.radius - w, true, false), hole);
            ring.Combine(hole, Usrrgns::RGN_DIFF);
        }
        if (!ring.GetEmpty())
            canvas->FillRegion(ring.Region());
        return;
    }
    const ug::bean2<double> bean(arc, w, mode == 2, false, true, true);
    draw_outline_chain(t, canvas, bean.polyarc(), mode);
}

// The pieces of a stroked chain in drawing order: its arcs and the straight joins between
// them (and back to the start of a closed chain).
void for_each_stroke_piece(const polyarc2& chain, const std::function<void(const arc2&)>& arc,
                           const std::function<void(const point2&, const point2&)>& join) {
    if (chain.arcs.empty())
        return;
    // Visits entries in the same order as trace_chain, with a join before the arc it leads to, but
    // passes both ends of the join because a stroke needs the whole piece. A chain of a single
    // corner yields no piece.
    const arc2& first = *chain.begin();
    if (first.radius != 0)
        arc(first);
    point2 previous = first.point1();
    for (const arc2* v = chain.begin() + 1; v != chain.end(); ++v) {
        if (v->point0() != previous)
            join(previous, v->point0());
        if (v->radius != 0)
            arc(*v);
        previous = v->point1();
    }
    if (chain.closed && previous != first.point0())
        join(previous, first.point0());
}

void draw_strokes(const trsm2& t, TCanvas* canvas, const polyarc2& chain, const StrokePen& pen,
                  int mode) {
    for_each_stroke_piece(
        chain, [&](const arc2& arc) { draw_arc_stroke(t, canvas, arc, pen.arc_half_width, mode); },
        [&](const point2& from, const point2& to) {
            draw_outline_chain(t, canvas, pen.join_outline(from, to, mode == 2), mode);
        });
}

polyarc2 round_join(const point2& a, const point2& b, double w, bool filled) {
    return ug::oval2<double>(a, b, w, filled, false, true, true).polyarc();
}

// The returned pen keeps its own copy of w, so it stays valid after the caller's value is gone.
StrokePen round_pen(double w) {
    return {w, [w](const point2& a, const point2& b, bool filled) {
                return round_join(a, b, w, filled);
            }};
}

StrokePen rect_pen(const rect2& r) {
    // Arcs cannot show the rectangle's orientation, so they take half its shorter side: a 4 by 2
    // pen strokes arcs with half width 1. The absolute values let the corners come in any order.
    const double w = 0.5 * std::min(std::fabs(r.corner1().x() - r.corner0().x()),
                                    std::fabs(r.corner1().y() - r.corner0().y()));
    return {w, [r](const point2& a, const point2& b, bool filled) {
                return ug::rline2<double>(ug::line2<double>(a, b), r, filled, false).polyarc();
            }};
}

// The pen rectangle as a closed, filled chain turned by the flash angle and moved to it.
polyarc2 placed_rect(const rect2& r, const ug::flush2<double>& flash) {
    // The right-hand matrix acts first: the pen turns about its own origin, not its centre, and
    // then moves. With a counter-clockwise quarter turn and a flash at (10, 10), corner (2, 1)
    // goes to (-1, 2) and then to (9, 12). The other order would swing the flash point itself.
    const matrix place = usrcl::math::make_translating_matrix3_3(flash.point) *
                         usrcl::math::make_rotating_matrix3_3(flash.angle);
    // The corners go round the rectangle, so the outline does not cross itself.
    const point2 corners[4] = {
        place * r.corner0(), place * point2(r.corner1().x(), r.corner0().y()), place * r.corner1(),
        place * point2(r.corner0().x(), r.corner1().y())};
    return PolygonToPolyarc(polygon2(corners, corners + 4, true, true, flash.negative));
}

figure2 placed_figure(const figure2& pen, const ug::flush2<double>& flash) {
    // Turned about the origin before it is moved, in the same order as placed_rect.
    figure2 turned, moved;
    ug::rotate(pen, flash.angle, point2(0, 0), turned);
    ug::translate(turned, flash.point, moved);
    return moved;
}

// The shared frame of the visitors: the transform, the canvas, the mode and the group walk.
template <class Derived> struct DrawVisitor : boost::static_visitor<void> {
    DrawVisitor(const trsm2& t, TCanvas* canvas, int mode) : t(&t), canvas(canvas), mode(mode) {}
    // Members are visited as the derived type, so they reach its overloads, and nested groups come
    // back here. A derived visitor needs its using line for operator(), because its own overloads
    // would otherwise hide these.
    void operator()(const figure2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(static_cast<const Derived&>(*this), member.variant);
    }
    void operator()(const ug::text2<double>&) const {}
    void operator()(const ug::aux2<double>& aux) const { draw_point_mark(*t, canvas, aux); }
    // Polygons become chains of corners and go to the derived visitor's chain overload, so a new
    // visitor has to supply that one.
    void operator()(const polygon2& polygon) const {
        static_cast<const Derived&> (*this)(PolygonToPolyarc(polygon));
    }

    const trsm2* t;
    TCanvas* canvas;
    int mode;
};

} // namespace

namespace Usrgeoms3_detail {

// Drawing without a pen. Modes 1 and 2 come out as plain centre lines here, because the routines
// called react only to 3 and 6. A flash has no shape to print, so a small round mark of size 3
// shows its place.
struct draw_composite2_visitor_1a : DrawVisitor<draw_composite2_visitor_1a> {
    using DrawVisitor::DrawVisitor;
    using DrawVisitor::operator();
    void operator()(const circle2& c) const { DrawCircle2(*t, canvas, c, mode); }
    void operator()(const polyarc2& chain) const { DrawPolyarc2(*t, canvas, chain, mode); }
    void operator()(const ug::flush2<double>& flash) const {
        Usrgeoms2::DrawPointMark(canvas, ToPixel(*t, flash.point), 3, Usrgeoms2::pmkCircle);
    }
};

// The round pen, with half width w. Chains are stroked piece by piece in modes 1 and 2 and keep
// their centre line in the others.
struct draw_composite2_visitor_2 : DrawVisitor<draw_composite2_visitor_2> {
    draw_composite2_visitor_2(const trsm2& t, TCanvas* canvas, double w, int mode)
        : DrawVisitor(t, canvas, mode), w(w) {}
    using DrawVisitor::operator();
    void operator()(const circle2& c) const {
        if (mode == 0 || mode == 3 || mode == 6) {
            DrawCircle2(*t, canvas, c, mode);
        } else if (mode == 1) {
            // The two edges of the stroke: radius 5 with w 1 gives circles of 6 and 4. A filled
            // circle has no inner edge, and neither has one whose radius does not exceed w.
            DrawCircle2(*t, canvas, circle2(c.center, c.radius + w, c.filled, c.negative), 0);
            if (!c.filled && c.radius - w > 0)
                DrawCircle2(*t, canvas, circle2(c.center, c.radius - w, false, c.negative), 0);
        }
    }
    void operator()(const polyarc2& chain) const {
        if (mode == 0 || mode == 3 || mode == 6)
            DrawPolyarc2(*t, canvas, chain, mode);
        else if (mode == 1 || mode == 2)
            draw_strokes(*t, canvas, chain, round_pen(w), mode);
    }
    void operator()(const ug::flush2<double>& flash) const {
        const circle2 disc(flash.point, w, true, flash.negative);
        // Negative flashes are not filled even in the fill display; they show as an outline.
        if (mode == 2 && !flash.negative)
            FillCircle2(*t, canvas, disc);
        else
            DrawCircle2(*t, canvas, disc, 0);
    }
    double w;
};

// The rectangle pen. Straight joins take the outline swept by the rectangle, arcs the half width
// worked out in rect_pen, and flashes the turned rectangle itself.
struct draw_composite2_visitor_3 : DrawVisitor<draw_composite2_visitor_3> {
    draw_composite2_visitor_3(const trsm2& t, TCanvas* canvas, const rect2& pen, int mode)
        : DrawVisitor(t, canvas, mode), pen(pen) {}
    using DrawVisitor::operator();
    void operator()(const circle2& c) const { DrawCircle2(*t, canvas, c, mode); }
    void operator()(const polyarc2& chain) const {
        if (mode == 0 || mode == 3 || mode == 6)
            DrawPolyarc2(*t, canvas, chain, mode);
        else if (mode == 1 || mode == 2)
            draw_strokes(*t, canvas, chain, rect_pen(pen), mode);
    }
    void operator()(const ug::flush2<double>& flash) const {
        const polyarc2 placed = placed_rect(pen, flash);
        if (mode == 2 && !flash.negative)
            FillPolyarc2(*t, canvas, placed);
        else
            DrawPolyarc2(*t, canvas, placed, 0);
    }
    rect2 pen;
};

// The figure pen. It keeps a pointer to the pen figure, which must outlive the visitor, and leaves
// chains to the rectangle visitor with the pen's hull.
struct draw_composite2_visitor_4 : DrawVisitor<draw_composite2_visitor_4> {
    draw_composite2_visitor_4(const trsm2& t, TCanvas* canvas, const figure2& pen,
                              const rect2& hull, int mode)
        : DrawVisitor(t, canvas, mode), pen(&pen), hull(hull) {}
    using DrawVisitor::operator();
    void operator()(const circle2& c) const { DrawCircle2(*t, canvas, c, mode); }
    void operator()(const polyarc2& chain) const {
        draw_composite2_visitor_3(*t, canvas, hull, mode)(chain);
    }
    void operator()(const ug::flush2<double>& flash) const {
        if (mode == 2)
            return;
        const figure2 placed = placed_figure(*pen, flash);
        // The pen figure is drawn by the visitor without a pen, so a flash inside it shows as a
        // mark and does not print a pen again.
        boost::apply_visitor(draw_composite2_visitor_1a(*t, canvas, mode), placed.variant);
    }
    const figure2* pen;
    rect2 hull;
};

} // namespace Usrgeoms3_detail

TRect CirclePixelRect(const trsm2& t, const point2& centre, double r_px) {
    // With the centre at 100 and a radius of 10 the sides are 90 and 111. Pixels 90 to 110 are
    // covered, as the far side is exclusive, which keeps the circle even about its centre pixel.
    const point2 c = t.m * centre;
    return {NearestPixel(c.x() - r_px), NearestPixel(c.y() - r_px),
            TruncToPixel(std::floor(c.x() + r_px + 1.5)),
            TruncToPixel(std::floor(c.y() + r_px + 1.5))};
}

// Corners have radius 0, so the chain walkers see only joins, and the closed flag decides whether
// the last corner is joined to the first.
polyarc2 PolygonToPolyarc(const polygon2& polygon) {
    polyarc2::arcs_type vertices;
    vertices.reserve(polygon.points.size());
    for (const point2& p : polygon.points)
        vertices.push_back(ug::corner(p));
    return polyarc2(vertices, polygon.closed, polygon.filled, polygon.negative);
}

void DrawComposite2(const trsm2& t, TCanvas* canvas, const figure2& figure, int mode) {
    boost::apply_visitor(Usrgeoms3_detail::draw_composite2_visitor_1a(t, canvas, mode),
                         figure.variant);
}

namespace {

struct PenDispatch : boost::static_visitor<void> {
    PenDispatch(const trsm2& t, TCanvas* canvas, const figure2& figure, int mode)
        : t(t), canvas(canvas), figure(figure), mode(mode) {}
    void operator()(const circle2& pen) const {
        boost::apply_visitor(
            Usrgeoms3_detail::draw_composite2_visitor_2(t, canvas, pen.radius, mode),
            figure.variant);
    }
    void operator()(const rect2& pen) const {
        boost::apply_visitor(Usrgeoms3_detail::draw_composite2_visitor_3(t, canvas, pen, mode),
                             figure.variant);
    }
    void operator()(const figure2& pen) const {
        rect2 hull(0, 0, 0, 0);
        ug::rect_hull(pen, hull);
        // Stroke and fill modes become 0, so chains show centre lines and flashes print the pen's
        // lines; modes 3 and 6 pass through unchanged.
        const int pen_mode = mode == 1 || mode == 2 ? 0 : mode;
        boost::apply_visitor(
            Usrgeoms3_detail::draw_composite2_visitor_4(t, canvas, pen, hull, pen_mode),
            figure.variant);
    }
    const trsm2& t;
    TCanvas* canvas;
    const figure2& figure;
    int mode;
};

} // namespace

void DrawComposite2(const trsm2& t, TCanvas* canvas, const figure2& figure, const pen_figure& pen,
                    int mode) {
    boost::apply_visitor(PenDispatch(t, canvas, figure, mode), pen);
}

void DrawCircle2(const trsm2& t, TCanvas* canvas, const circle2& circle, int mode) {
    const double r_px = pixel_radius(t, circle.radius);
    if (r_px == 0)
        return;
    // Ellipse also fills with the current brush, so it is cleared here to leave only the outline.
    // FillCircle2 makes the same call with the brush left as it is.
    with_clear_brush(canvas, [&] { canvas->Ellipse(CirclePixelRect(t, circle.center, r_px)); });
    if (mode == 3)
        draw_full_turn_arrow(t, canvas, circle.center, circle.radius, !circle.negative);
}

void FillCircle2(const trsm2& t, TCanvas* canvas, const circle2& circle) {
    const double r_px = pixel_radius(t, circle.radius);
    if (r_px != 0)
        canvas->Ellipse(CirclePixelRect(t, circle.center, r_px));
}

namespace {

// DrawArc2 through the canvas sink of its chain (made once a chain, not once an arc).
void draw_arc(const trsm2& t, TCanvas* canvas, const arc2& arc, int mode, const LineSink& sink) {
    if (arc.radius == 0)
        return;
    if (full_turn(arc)) {
        // Mode 3 is lowered to 0 because DrawCircle2 would take the arrow's direction from the
        // negative flag. The arrow is drawn below instead, from the order of the arc's angles.
        DrawCircle2(t, canvas, circle2(arc.center, arc.radius, false, false), mode == 3 ? 0 : mode);
        if (mode == 3)
            draw_full_turn_arrow(t, canvas, arc.center, arc.radius, arc.angle1() > arc.angle0());
        return;
    }
    trace_arc(t, arc, sink);
}

} // namespace

void DrawArc2(const trsm2& t, TCanvas* canvas, const arc2& arc, int mode) {
    draw_arc(t, canvas, arc, mode, canvas_sink(t, canvas, mode));
}

void DrawPolyarc2(const trsm2& t, TCanvas* canvas, const polyarc2& chain, int mode) {
    if (chain.arcs.empty())
        return;
    if (mode == 6) {
        // The chain is drawn first by a call in mode 0, which sets no marks, so the single pair
        // below lies on top of the lines.
        DrawPolyarc2(t, canvas, chain, 0);
        const point2 s = ug::point0(chain);
        // A closed chain ends where it starts, so the end arrow and the start mark meet at the
        // same point. If no end directions can be found, the chain stays without marks.
        const point2 e = chain.closed ? s : ug::point1(chain);
        point2 ds, de;
        if (!ug::end_directions(chain, ds, de))
            return;
        with_clear_brush(canvas, [&] {
            Usrutils::DrawArrow_2(canvas, ToPixel(t, s), ToPixel(t, s + ds), kMarkSize);
            Usrutils::DrawArrow_1(canvas, ToPixel(t, e - de), ToPixel(t, e), kMarkSize, kMarkSize);
        });
        return;
    }
    const LineSink sink = canvas_sink(t, canvas, mode);
    trace_chain(t, chain, sink, [&](const arc2& arc) { draw_arc(t, canvas, arc, mode, sink); });
}

namespace {

// The closed chain's centre line into the sink, as TracePolyarc2 traces it.
void trace_closed_chain(const trsm2& t, const polyarc2& chain, const LineSink& sink) {
    trace_chain(t, chain, sink, [&](const arc2& arc) {
        if (full_turn(arc)) {
            // A full turn closes on itself: traced as its polygon of about one point per pixel.
            const arc2 half0(arc.center, arc.radius, arc.angle0(),
                             (arc.angle0() + arc.angle1()) / 2);
            const arc2 half1(arc.center, arc.radius, (arc.angle0() + arc.angle1()) / 2,
                             arc.angle1());
            trace_arc(t, half0, sink);
            trace_arc(t, half1, sink);
        } else {
            trace_arc(t, arc, sink);
        }
    });
}

} // namespace

QPainterPath TracePolyarc2(const trsm2& t, const polyarc2& chain) {
    QPainterPath path;
    LineSink sink;
    sink.move = [&](const TPoint& p) { path.moveTo(p.X, p.Y); };
    sink.line = [&](const TPoint& p) { path.lineTo(p.X, p.Y); };
    trace_closed_chain(t, chain, sink);
    // Closes the path even if the chain is open; FillPolyarc2 turns open chains away before it
    // gets here.
    path.closeSubpath();
    return path;
}

void TraceRoundPenJoins(const trsm2& t, const polyarc2& chain, double w,
                        std::vector<QPolygonF>& ovals) {
    // Each oval's corners straight into its polygon, as the closed path of TracePolyarc2
    // holds them (a corner repeating the one before left out, the closing corner included): no
    // path is built and copied an oval.
    QPolygonF* corners = nullptr;
    LineSink sink;
    sink.move = [&](const TPoint& p) { *corners << QPointF(p.X, p.Y); };
    sink.line = [&](const TPoint& p) {
        // Reading back() needs a corner already present; the move that opens a trace puts it
        // there.
        if (corners->back() != QPointF(p.X, p.Y))
            *corners << QPointF(p.X, p.Y);
    };
    for_each_stroke_piece(
        chain, [](const arc2&) {},
        [&](const point2& from, const point2& to) {
            corners = &ovals.emplace_back();
            trace_closed_chain(t, round_join(from, to, w, true), sink);
            // Adds the closing corner unless the trace already ended on the first one. A join
            // whose trace gave no points still leaves an empty polygon in ovals, so the entries
            // match the joins one for one.
            if (!corners->isEmpty() && corners->back() != corners->front())
                *corners << corners->front();
        });
}

void FillPolyarc2(const trsm2& t, TCanvas* canvas, const polyarc2& chain) {
    if (!chain.closed || chain.arcs.empty())
        return;
    const TFillMode previous = canvas->PolyFillMode();
    // Under the winding rule, parts where the outline overlaps itself in the same direction stay
    // filled, where the alternate rule would leave gaps. The caller's fill mode is put back
    // afterwards.
    canvas->SetPolyFillMode(WINDING);
    canvas->StrokeAndFillPath(TracePolyarc2(t, chain));
    canvas->SetPolyFillMode(previous);
}

} // namespace Usrvcl::Usrgeoms3
