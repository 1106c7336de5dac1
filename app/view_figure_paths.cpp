#include "app/view_figure_paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/pi.h"

namespace view {

namespace {

namespace ug = usrcl::geometric;
using Usrvcl::point2;
using Usrvcl::rect2;

// Chords of an arc: about one per pixel of length, at least one, at most one per 3 degrees.
constexpr double kMaxChordAngle = usrcl::math::kPi / 60;
constexpr int kMaxChords = 65536;
// Corners of a disc: about one per 1.5 pixels of its rim, from 8 to 64.
constexpr int kMinDiscCorners = 8;
constexpr int kMaxDiscCorners = 64;

double pixel_scale(const trsm2& t) {
    return std::fabs(t.s.x());
}

// How many points an arc adds after its first: its chords' far ends.
int chord_count(const trsm2& t, const arc2& arc) {
    const double sweep = arc.angle1() - arc.angle0();
    const double length = std::fabs(sweep * arc.radius) * pixel_scale(t);
    const double by_length = std::min(length, static_cast<double>(kMaxChords));
    const double by_angle = std::fabs(sweep) / kMaxChordAngle;
    return std::max(1, static_cast<int>(std::ceil(std::min(by_length, by_angle))));
}

// Writes the far ends of the arc's n chords from out on; gives the place after them.
QPointF* write_arc(const trsm2& t, const arc2& arc, int n, QPointF* out) {
    usrcl::geometric::for_each_chord_end(
        arc.center.x(), arc.center.y(), arc.radius, arc.angle0(), arc.angle1() - arc.angle0(), n, 1,
        n - 1, [&](int, double x, double y) { *out++ = PixelPoint(t, point2(x, y)); });
    *out++ = PixelPoint(t, arc.point1());
    return out;
}

double signed_area(const QPolygonF& loop) {
    double twice = 0;
    for (int i = 0, n = loop.size(); i < n; ++i) {
        const QPointF& a = loop[i];
        const QPointF& b = loop[(i + 1) % n];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

// Unit circles of n corners, turned counter-clockwise, made all at once on first use (the
// view draws bands on several threads at a time).
const std::vector<QPointF>& unit_circle(int n) {
    using table = std::array<std::vector<QPointF>, kMaxDiscCorners + 1>;
    static const table circles = [] {
        table t;
        for (int corners = 1; corners <= kMaxDiscCorners; ++corners)
            for (int i = 0; i < corners; ++i)
                t[static_cast<std::size_t>(corners)].emplace_back(
                    std::cos(2 * usrcl::math::kPi * i / corners),
                    std::sin(2 * usrcl::math::kPi * i / corners));
        return t;
    }();
    return circles[static_cast<std::size_t>(n)];
}

void add_disc(const trsm2& t, const point2& centre, double radius, bool hole, Loops& loops) {
    AddDisc(PixelPoint(t, centre), radius * pixel_scale(t), hole, loops);
}

polyarc2 rect_chain(const rect2& r) {
    const point2 c[4] = {r.corner0(), point2(r.corner1().x(), r.corner0().y()), r.corner1(),
                         point2(r.corner0().x(), r.corner1().y())};
    return Usrvcl::Usrgeoms3::PolygonToPolyarc(polygon2(c, c + 4, true, true, false));
}

// A round pen of radius r drawn along the centre line: the union of one capsule per edge, each
// a counter-clockwise loop, so that the winding fill joins them without a boolean operation on
// the whole outline (which grows with the square of the crossings of a long zig-zag path).
void add_round_stroke(const QPolygonF& centre, double r, Loops& loops) {
    if (centre.isEmpty())
        return;
    const int n =
        std::clamp(static_cast<int>(std::ceil(r * 4)) & ~3, kMinDiscCorners, kMaxDiscCorners);
    const int half = n / 2;
    const std::vector<QPointF>& unit = unit_circle(n);
    bool drawn = false;
    for (int i = 0; i + 1 < centre.size(); ++i) {
        const QPointF a = centre[i], b = centre[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0))
            continue;
        // The unit circle turned so that its first corner points to the right of the edge:
        // (cos, sin) of the heading less a quarter turn, from the edge itself.
        const double c = (b.y() - a.y()) / length, s = -(b.x() - a.x()) / length;
        const auto corner = [&](const QPointF& at, int k) {
            const QPointF& u = unit[static_cast<std::size_t>(k % n)];
            return QPointF(at.x() + r * (c * u.x() - s * u.y()),
                           at.y() + r * (s * u.x() + c * u.y()));
        };
        QPolygonF capsule;
        capsule.reserve(2 * (half + 1));
        // Round end at b from the right side of the edge to its left, then at a back round.
        for (int k = 0; k <= half; ++k)
            capsule << corner(b, k);
        for (int k = 0; k <= half; ++k)
            capsule << corner(a, half + k);
        AddLoop(std::move(capsule), false, loops);
        drawn = true;
    }
    if (!drawn)
        AddDisc(centre.front(), r, false, loops);
}

// The view transform with a flash's placement in front of it.
trsm2 placed(const trsm2& t, const ug::flush2<double>& flash) {
    trsm2 out = t;
    out.m = t.m * usrcl::math::make_translating_matrix3_3(flash.point) *
            usrcl::math::make_rotating_matrix3_3(flash.angle);
    return out;
}

// The pen stroked along an open chain: a round pen is the chain's outline at half width r;
// other pens are taken as a round pen of half their smaller side.
double stroke_half_width(const pen_figure& pen) {
    if (const circle2* c = boost::get<circle2>(&pen))
        return c->radius;
    rect2 r(0, 0, 0, 0);
    if (const rect2* box = boost::get<rect2>(&pen))
        r = *box;
    else
        ug::rect_hull(boost::get<figure2>(pen), r);
    return 0.5 * std::min(std::fabs(r.corner1().x() - r.corner0().x()),
                          std::fabs(r.corner1().y() - r.corner0().y()));
}

struct AreaVisitor : boost::static_visitor<void> {
    AreaVisitor(const trsm2& t, const pen_figure* pen, Loops& loops)
        : t(t), pen(pen), loops(loops) {}

    void operator()(const figure2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const ug::text2<double>&) const {}
    void operator()(const ug::aux2<double>&) const {}
    void operator()(const polygon2& polygon) const {
        (*this)(Usrvcl::Usrgeoms3::PolygonToPolyarc(polygon));
    }
    void operator()(const circle2& c) const {
        const double w = pen ? stroke_half_width(*pen) : 0;
        if (c.filled) {
            add_disc(t, c.center, c.radius + w, false, loops);
        } else if (w > 0) {
            add_disc(t, c.center, c.radius + w, false, loops);
            add_disc(t, c.center, c.radius - w, true, loops);
        }
    }
    void operator()(const polyarc2& chain) const {
        const bool inside = chain.closed && (chain.filled || !pen);
        const double r = pen ? stroke_half_width(*pen) * pixel_scale(t) : 0;
        if (!inside && !(r > 0))
            return;
        // Traced once for the inside and the pen's stroke along it.
        const QPolygonF centre = TraceCentreLine(t, chain);
        if (inside)
            AddLoop(centre, false, loops);
        if (r > 0)
            add_round_stroke(centre, r, loops);
    }
    void operator()(const ug::flush2<double>& flash) const {
        if (!pen)
            return;
        const trsm2 at = placed(t, flash);
        if (const circle2* c = boost::get<circle2>(pen))
            add_disc(at, point2(0, 0), c->radius, false, loops);
        else if (const rect2* r = boost::get<rect2>(pen))
            AddLoop(TraceCentreLine(at, rect_chain(*r)), false, loops);
        else
            boost::apply_visitor(AreaVisitor(at, nullptr, loops),
                                 boost::get<figure2>(*pen).variant);
    }

    const trsm2& t;
    const pen_figure* pen;
    Loops& loops;
};

} // namespace

void AddLoop(QPolygonF loop, bool hole, Loops& loops) {
    if (loop.size() < 3)
        return;
    if ((signed_area(loop) < 0) != hole)
        std::reverse(loop.begin(), loop.end());
    loops.push_back(std::move(loop));
}

void AddDisc(const QPointF& centre, double r, bool hole, Loops& loops) {
    if (!(r > 0))
        return;
    const int n =
        std::clamp(static_cast<int>(std::ceil(r * 4)) & ~3, kMinDiscCorners, kMaxDiscCorners);
    const std::vector<QPointF>& unit = unit_circle(n);
    QPolygonF loop;
    loop.reserve(n);
    for (const QPointF& u : unit)
        loop << QPointF(centre.x() + r * u.x(), centre.y() + r * u.y());
    if (hole)
        std::reverse(loop.begin(), loop.end());
    loops.push_back(std::move(loop));
}

// A loop this far outside the rows covers no pixel centre in them.
constexpr double kRowMargin = 2;

bool OutsideRows(const QPointF* begin, const QPointF* end, const QRect& rows, double margin) {
    const double top = rows.top() - margin, bottom = rows.bottom() + 1 + margin;
    bool above = true, below = true;
    for (const QPointF* p = begin; p != end && (above || below); ++p) {
        above = above && p->y() < top;
        below = below && p->y() > bottom;
    }
    return above || below;
}

bool LoopMissesRows(const QPolygonF& loop, const QRect& rows, const LoopExtents* extents) {
    if (extents && extents->Measured() && extents->Whole().plain) {
        const LoopExtents::Extent& e = extents->Whole();
        return e.bottom < rows.top() - kRowMargin || e.top > rows.bottom() + 1 + kRowMargin;
    }
    return OutsideRows(loop.constData(), loop.constData() + loop.size(), rows, kRowMargin);
}

void MeasureLoops(const Loops& loops, std::vector<LoopExtents>& extents) {
    extents.clear();
    const auto large = [](const QPolygonF& loop) {
        return loop.size() >= LoopExtents::kFewestCorners;
    };
    if (std::none_of(loops.begin(), loops.end(), large))
        return;
    extents.reserve(loops.size());
    for (const QPolygonF& loop : loops)
        extents.push_back(large(loop) ? LoopExtents(loop) : LoopExtents());
}

void AppendLoops(const Loops& loops, QPainterPath& path, const QRect* rows) {
    for (const QPolygonF& loop : loops) {
        if (rows && LoopMissesRows(loop, *rows))
            continue;
        path.addPolygon(loop);
        path.closeSubpath();
    }
}

namespace {

// Whether two coordinates are one to the path's closing: equal, or equal to about twelve
// digits, where the path moves its last point onto its first instead of adding a side.
bool same_for_closing(double a, double b) {
    return a == b || std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

bool LoopElementCount::Add(const QPolygonF& loop) {
    const int n = static_cast<int>(loop.size());
    if (n < 2)
        return false;
    for (const QPointF& p : loop)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    // A move to the first point and a line to each other one; closing adds a line back to the
    // first point unless the last lies on it.
    const QPointF& first = loop.front();
    const QPointF& last = loop.back();
    const bool closed =
        same_for_closing(first.x(), last.x()) && same_for_closing(first.y(), last.y());
    count_ += n + (closed ? 0 : 1);
    return true;
}

namespace {

// The side of a run before the first that reaches the rows, at least this many pixels long
// one way or the other, or the sides in one octant that go that far together (see
// append_runs).
constexpr double kLeadPixels = 2;

// The sides before a run's first side that reaches the rows, walked back from it: whether
// Qt's stroker, started at the last side given, comes out of them as it does from the whole
// line before them. It does after a side of kLeadPixels or more, which sets its last pixel and
// way whatever came before; after a level or upright side onto another pixel, which does the
// same (a pour's outline of steps within a pixel crossing into the next row); and after sides
// heading into one octant (none level, upright or diagonal, where the octant is a matter of
// rounding) that go kLeadPixels together along their longer axis, so that two of them set
// pixels apart in the same way (an arc traced as chords of a pixel is such sides, and a pour's
// outline is mostly arcs and long sides).
class SettlingSides {
public:
    // The side from a to b.
    bool Add(const QPointF& a, const QPointF& b) {
        const QPointF side = b - a;
        const double ax = std::fabs(side.x()), ay = std::fabs(side.y());
        if (std::max(ax, ay) >= kLeadPixels)
            return true;
        if (LevelOrUprightOntoNewPixel(a, b))
            return true;
        if (ax == 0 || ay == 0 || ax == ay) {
            octant_ = -1;
            travel_ = 0;
            return false;
        }
        const int octant = (side.x() > 0 ? 4 : 0) + (side.y() > 0 ? 2 : 0) + (ax > ay ? 1 : 0);
        if (octant != octant_) {
            octant_ = octant;
            travel_ = 0;
        }
        travel_ += std::max(ax, ay);
        return travel_ >= kLeadPixels;
    }

    // Whether the side from a to b is level or upright and surely ends on another pixel than it
    // starts on: such a side sets its last pixel and way whatever came before, as it has no
    // slope for what came before to shift.
    static bool LevelOrUprightOntoNewPixel(const QPointF& a, const QPointF& b) {
        return (a.x() == b.x() && NewPixel(a.y(), b.y())) ||
               (a.y() == b.y() && NewPixel(a.x(), b.x()));
    }

private:
    // Whether a side from u to v (its one coordinate that moves) surely ends on another pixel
    // than it starts on: the stroker takes a point to the pixel it rounds to, and a side nearer
    // than kPixelDoubt to a pixel's edge may round either way.
    static bool NewPixel(double u, double v) {
        const double low = std::min(u, v), high = std::max(u, v);
        return std::floor(high + 0.5 - kPixelDoubt) > std::floor(low + 0.5 + kPixelDoubt);
    }
    static constexpr double kPixelDoubt = 1.0 / 32;

    int octant_ = -1;
    double travel_ = 0;
};

// The measured runs of a line's sides (LoopExtents: run r holds the sides ending at corners
// r * kSidesTogether on, and the corner before them), looked up where a run starts, so that a
// line crossing many bands is not walked side by side in each.
class SideRuns {
public:
    SideRuns(const LoopExtents* extents, double top, double bottom)
        : extents_(extents && extents->Measured() && extents->Whole().plain ? extents : nullptr),
          top_(top), bottom_(bottom) {}
    // Whether side i starts a run whose sides all lie wholly above top or below bottom.
    bool MissAt(int i) const {
        if (!extents_ || (i != 1 && i % LoopExtents::kSidesTogether != 0))
            return false;
        const LoopExtents::Extent& e = extents_->Run(i / LoopExtents::kSidesTogether);
        return e.bottom < top_ || e.top > bottom_;
    }
    // The last side of the run side i lies in, of a line of n corners.
    static int LastSideOf(int i, int n) {
        const int k = LoopExtents::kSidesTogether;
        return std::min(n, (i / k + 1) * k) - 1;
    }

private:
    const LoopExtents* extents_;
    double top_, bottom_;
};

struct RunCuts;
bool append_runs_between(const QPolygonF& line, int first, int last, const QRect& rows,
                         bool startsThere, QPainterPath& path, const LoopExtents* extents,
                         const RunCuts* cuts);

// Where a run's first and last sides may be cut short: Qt's one-pixel stroker steps along a
// side pixel by pixel over the whole image (it clips only to the image, and sets nothing
// outside the band's rows), so an upright side of a pour's outline or a track running far past
// the band was walked whole in every band it reaches, most of a banded frame's stroking on
// hellboard. An upright side sets the same column in every row whatever its ends, so it is
// cut kCutRows past the rows: the pixels in the rows stay, and so does what the stroker
// carries on from the side (its way; the last pixel of a run's last side is not carried into
// the next run, which starts afresh).
struct RunCuts {
    double above, below;   // the rows the cut ends lie on
    double first, last;    // the rows the stroker clips sides to (the image's and one more)
};

// A side of a run is cut no closer than this many rows to its other end, so that it still
// sets a pixel and the stroker goes on from it as from the whole side.
constexpr double kCutKeep = 2;
constexpr double kCutRows = kRowMargin + 1;

// Whether two corners are one to the stroker, which takes a figure whose last corner is its
// first for a closed line.
bool same_point(const QPointF& a, const QPointF& b) {
    return a.x() == b.x() && a.y() == b.y();
}

// The row the end `from` of the upright side to `to` is moved to: no farther than cuts allow,
// the side still heading the same way.
double cut_end(double from, double to, const RunCuts& cuts) {
    if (from < to)
        return std::max(from, std::min(cuts.above, to - kCutKeep));
    return std::min(from, std::max(cuts.below, to + kCutKeep));
}

// Lays corners [from, to] of the line into path as a move to the first and a line to each of
// the others, every corner kept as the whole line laid as a polygon keeps it (a line to the
// point the path stands on would add nothing, and a band of a line whose corners come again
// showed a pixel other than the whole line). A path takes the corners as one polygon many
// times faster than as lines one by one (a banded frame of hellboard lays 250 000 sides of
// runs). With cuts, an upright first or last side is cut short past the rows (RunCuts).
void add_corners(const QPolygonF& line, int from, int to, QPainterPath& path,
                 const RunCuts* cuts) {
    thread_local QPolygonF corners;
    const int n = to - from + 1;
    corners.resize(n);
    std::copy(line.constData() + from, line.constData() + to + 1, corners.data());
    // A run that ends where it starts is stroked as a closed line: left as it is.
    if (cuts && n >= 2 && !same_point(corners[0], corners[n - 1])) {
        const QPointF first = corners[0], last = corners[n - 1];
        if (corners[0].x() == corners[1].x())
            corners[0].ry() = cut_end(corners[0].y(), corners[1].y(), *cuts);
        // The stroker forgets the pixel the side before ended on when it clips a side's end:
        // the last side is cut only where its end lies within the rows it clips to.
        if (corners[n - 2].x() == last.x() && last.y() >= cuts->first && last.y() <= cuts->last)
            corners[n - 1].ry() = cut_end(last.y(), corners[n - 2].y(), *cuts);
        if (same_point(corners[0], corners[n - 1])) {
            corners[0] = first;
            corners[n - 1] = last;
        }
    }
    path.addPolygon(corners);
}

// The line's runs of sides that reach the rows, each side kept or left out as a whole. Qt's
// one-pixel stroker sets a side's pixels from what the side before it left (its last pixel
// and way; a side within one pixel passes that on), so each run starts where sides before its
// first side that reaches the rows settle the stroker (SettlingSides; or where the line
// starts), and two runs that no such sides part are one: every side that reaches the rows is
// then stroked after the sides it follows in the whole line. False, with nothing added, where the
// first run of a closed line would start at the line's start: there the whole line strokes its
// first side after its closing one.
bool append_runs(const QPolygonF& line, const QRect& rows, bool closed, QPainterPath& path,
                 const LoopExtents* extents, const RunCuts* cuts) {
    return append_runs_between(line, 0, static_cast<int>(line.size()) - 1, rows, !closed, path,
                               extents, cuts);
}

// The same for the sides between corners first and last of the line; the first run may start
// at corner first only when startsThere (the line's own start, open).
bool append_runs_between(const QPolygonF& line, int first, int last, const QRect& rows,
                         bool startsThere, QPainterPath& path, const LoopExtents* extents,
                         const RunCuts* cuts) {
    const double top = rows.top() - kRowMargin, bottom = rows.bottom() + 1 + kRowMargin;
    const int n = last + 1;
    const auto misses = [&](int i) { // the side from corner i - 1 to corner i
        const double y0 = line[i - 1].y(), y1 = line[i].y();
        return (y0 < top && y1 < top) || (y0 > bottom && y1 > bottom);
    };
    const SideRuns runs(extents, top, bottom);
    int last_end = -1; // the last corner of the run before
    int laid_from = -1; // the first corner of the run not yet laid into path
    for (int i = first + 1; i < n; ++i) {
        if (runs.MissAt(i)) {
            i = runs.LastSideOf(i, n);
            continue;
        }
        if (misses(i))
            continue;
        if (last_end != i - 1) {
            int start = i - 1;
            // A level or upright side coming from beyond the rows onto another pixel sets the
            // same pixels in them whatever came before it (what came before moves only its
            // first pixel, and a slanting side's pixels sideways), and settles the stroker: it
            // starts its run itself (a pour's outline starting with a few chords and then an
            // upright side down across the view).
            const double from = line[i - 1].y();
            bool led = (from < top || from > bottom) &&
                       SettlingSides::LevelOrUprightOntoNewPixel(line[i - 1], line[i]);
            SettlingSides lead;
            while (!led && start > first && start > last_end) {
                led = lead.Add(line[start - 1], line[start]);
                --start;
            }
            if (led || (last_end < 0 && startsThere)) {
                // (An open line's first run may start at the line's start, as the whole line
                // does.)
                if (laid_from >= 0)
                    add_corners(line, laid_from, last_end, path, cuts);
                laid_from = start;
            } else if (last_end < 0) {
                return false; // the first run: nothing added yet
            }
            // Else the run goes on from the last one's end, with the sides between them.
        }
        last_end = i;
    }
    if (laid_from >= 0)
        add_corners(line, laid_from, last_end, path, cuts);
    return true;
}

// A closed line that gives no place to start a run short of its start (a pour's outline of
// level and upright steps within a pixel, seen whole) from its start to the last side that
// reaches the rows, as an open line: the sides after that one set no pixel in the rows, and
// the start, closed or not, lies more than kRowMargin beyond them. A band above the line's
// lowest rows is not handed all of it.
void append_to_last_side(const QPolygonF& line, const QRect& rows, QPainterPath& path) {
    const double top = rows.top() - kRowMargin, bottom = rows.bottom() + 1 + kRowMargin;
    int last = static_cast<int>(line.size()) - 1;
    for (; last > 1; --last) {
        const double y0 = line[last - 1].y(), y1 = line[last].y();
        if (!((y0 < top && y1 < top) || (y0 > bottom && y1 > bottom)))
            break;
    }
    // Laid as a polygon: a path takes one far faster than as many lines.
    path.addPolygon(line.first(last + 1));
}

// The upright sides of a line cut by append_cut_closed about the part joined beyond the rows
// (RunCuts): the side leaving the rows, ending at corner out (the last before the first side
// that misses them), and the side coming back, starting at corner back. What lies between sets
// no pixel in the rows and the side coming back settles the stroker; the closing corner stays.
void cut_joined_line(QPolygonF& joined, int out, int back, const RunCuts& cuts) {
    const int n = static_cast<int>(joined.size());
    QPointF& end = joined[out];
    if (out >= 2 && joined[out - 1].x() == end.x() && end.y() >= cuts.first &&
        end.y() <= cuts.last)
        end.ry() = cut_end(end.y(), joined[out - 1].y(), cuts);
    if (back > out && back + 1 < n - 1 && joined[back].x() == joined[back + 1].x())
        joined[back].ry() = cut_end(joined[back].y(), joined[back + 1].y(), cuts);
}

// How far left of the rows' first column a closed line cut by append_cut_closed is joined
// round from above the rows to below them: the stroker's pixels there are clipped away.
constexpr double kAsidePixels = 8;

// A closed line starting within the rows, cut where it leaves them: its sides up to the first
// that misses the rows and its sides from one that settles the stroker before its last return
// to the rows, joined beyond the rows into one closed line (Qt strokes a closed line's first
// side after its last, and the stroker comes out of the settling side as from the whole line
// before it), and the runs between them as append_runs lays them. A pour's outline starting in
// one band is then not handed whole to it. False, with nothing added, where the line gives no
// such cut.
bool append_cut_closed(const QPolygonF& line, const QRect& rows, QPainterPath& path,
                       const LoopExtents* extents, const RunCuts* cuts) {
    const double top = rows.top() - kRowMargin, bottom = rows.bottom() + 1 + kRowMargin;
    const int n = static_cast<int>(line.size());
    const auto beyond = [&](const QPointF& p) { return p.y() < top || p.y() > bottom; };
    const auto misses = [&](int i) { // the side from corner i - 1 to corner i
        const double y0 = line[i - 1].y(), y1 = line[i].y();
        return (y0 < top && y1 < top) || (y0 > bottom && y1 > bottom);
    };
    int head = 1; // the first side that misses
    while (head < n && !misses(head))
        ++head;
    int last_miss = n - 1;
    while (last_miss > head && !misses(last_miss))
        --last_miss;
    if (last_miss <= head || last_miss == n - 1)
        return false;
    // The corner the last sides start from: before the side after the last that misses, when
    // that side settles the stroker by itself, else before a settling side among the sides
    // that miss before it.
    int tail = -1;
    if (SettlingSides::LevelOrUprightOntoNewPixel(line[last_miss], line[last_miss + 1])) {
        tail = last_miss;
    } else {
        SettlingSides lead;
        for (int s = last_miss; s > head && misses(s); --s) {
            if (lead.Add(line[s - 1], line[s])) {
                tail = s - 1;
                break;
            }
        }
    }
    if (tail < head || !beyond(line[tail]))
        return false;
    // The runs between are made first (nothing is added where they give no cut) and laid after
    // the joined line: the joined line then follows in the stroker what came before the whole
    // line, as the whole line does (laid after the runs, a pixel of a line's start on the dense
    // board came out otherwise).
    QPainterPath between;
    if (tail > head &&
        !append_runs_between(line, head, tail, rows, false, between, extents, cuts))
        return false;
    QPolygonF joined = line.first(head + 1);
    const QPointF& from = line[head];
    const QPointF& to = line[tail];
    if ((from.y() < top) != (to.y() < top)) {
        const double aside = rows.left() - kAsidePixels;
        joined << QPointF(aside, from.y()) << QPointF(aside, to.y());
    }
    const int tail_at = static_cast<int>(joined.size());
    joined += line.sliced(tail);
    if (cuts)
        cut_joined_line(joined, head - 1, tail_at, *cuts);
    path.addPolygon(joined);
    path.addPath(between);
    return true;
}

// A closed line of few corners starting in the rows is cut where it leaves them when it reaches
// this many rows past them: its upright sides there are then cut too.
constexpr double kFarRows = 32;

// Whether a corner of the line lies more than margin rows above or below rows.
bool reaches_past(const QPolygonF& line, const QRect& rows, double margin) {
    const double top = rows.top() - margin, bottom = rows.bottom() + 1 + margin;
    for (const QPointF& p : line)
        if (p.y() < top || p.y() > bottom)
            return true;
    return false;
}

} // namespace

void AppendLine(const QPolygonF& line, QPainterPath& path, const QRect* rows,
                const LoopExtents* extents, const QRect* image) {
    const int n = static_cast<int>(line.size());
    if (!rows || n < 2) {
        path.addPolygon(line);
        return;
    }
    const std::optional<RunCuts> cut =
        image ? std::optional<RunCuts>(RunCuts{rows->top() - kCutRows, rows->bottom() + 1 + kCutRows,
                                               image->top() - 1.0, image->bottom() + 2.0})
              : std::nullopt;
    const RunCuts* cuts = cut ? &*cut : nullptr;
    if (n > 2 && line.front() == line.back()) {
        // A closed line starting within the rows shows its closing join there: kept whole.
        // Else it is cut into runs as an open one, so that a copper pour's outline crossing
        // every band of the view is not handed whole to each.
        if (extents && extents->Measured() && extents->Whole().plain
                ? LoopMissesRows(line, *rows, extents)
                : OutsideRows(line.constData(), line.constData() + n, *rows, kRowMargin))
            return;
        const double start = line.front().y();
        const bool start_shows =
            start >= rows->top() - kRowMargin && start <= rows->bottom() + 1 + kRowMargin;
        // A line of many corners starting in the rows is cut where it leaves them (looking
        // for the cut would cost a small one more than it spares), and so is one reaching far
        // past them, when its upright sides are cut (the stroker walks them whole).
        const bool many =
            n >= LoopExtents::kFewestCorners || (cuts && reaches_past(line, *rows, kFarRows));
        if (start_shows) {
            if (!(many && append_cut_closed(line, *rows, path, extents, cuts)))
                path.addPolygon(line);
        } else if (!append_runs(line, *rows, true, path, extents, cuts))
            append_to_last_side(line, *rows, path);
        return;
    }
    append_runs(line, *rows, false, path, extents, cuts);
}

QPointF PixelPoint(const trsm2& t, const Usrvcl::point2& p) {
    const Usrvcl::point2 v = t.m * p;
    return {v.x() + 0.5, v.y() + 0.5};
}

QPolygonF TraceCentreLine(const trsm2& t, const polyarc2& chain) {
    QPolygonF out;
    if (chain.arcs.empty())
        return out;
    // Counted first and written in place: a polygon grown point by point costs more than the
    // rest of tracing a copper pour of thousands of corners.
    int count = 1 + (chain.closed ? 1 : 0) + static_cast<int>(chain.arcs.size()) - 1;
    for (const arc2* v = chain.begin(); v != chain.end(); ++v)
        if (v->radius != 0)
            count += chord_count(t, *v);
    out.resize(count);
    QPointF* p = out.data();
    *p++ = PixelPoint(t, chain.begin()->point0());
    for (const arc2* v = chain.begin(); v != chain.end(); ++v) {
        if (v != chain.begin())
            *p++ = PixelPoint(t, v->point0());
        if (v->radius != 0)
            p = write_arc(t, *v, chord_count(t, *v), p);
    }
    if (chain.closed)
        *p++ = out.front();
    return out;
}

void TraceCoveredArea(const trsm2& t, const figure2& figure, const pen_figure* pen, Loops& loops) {
    boost::apply_visitor(AreaVisitor(t, pen, loops), figure.variant);
}

void AddCoveredArea(const trsm2& t, const figure2& figure, const pen_figure* pen,
                    QPainterPath& path) {
    path.setFillRule(Qt::WindingFill);
    Loops loops;
    TraceCoveredArea(t, figure, pen, loops);
    AppendLoops(loops, path);
}

} // namespace view
