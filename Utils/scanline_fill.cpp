#include "Utils/scanline_fill.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

// A y-monotone piece of an outline: a straight edge or a monotone arc piece. A scan line at
// height y meets it when lo <= y < hi; the upper end is left out so that a vertex passed
// through is counted once and a local top or bottom twice or never.
struct scan_piece {
    double lo = 0.0;
    double hi = 0.0;
    bool arc = false;
    // Straight edge: its two end points. Arc piece: centre (x0, y0), signed radius r (negative
    // when clockwise), start and end heights ys, ye.
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    double r = 0.0, ys = 0.0, ye = 0.0;
    // +1 where a walk to the right enters the region, -1 where it leaves; and whether the
    // piece bounds a region to fill (an inverted keep-out) or a region to keep free.
    int sign = 1;
    bool fill = false;

    double x_at(double y) const {
        if (!arc)
            return x0 + (y - y0) * (x1 - x0) / (y1 - y0);
        const double d = r * r - (y - y0) * (y - y0);
        if (d < 0.0)
            return x0;
        const bool right = (ys >= ye) != (r >= 0.0);
        return right ? x0 + std::sqrt(d) : x0 - std::sqrt(d);
    }
};

using scan_pieces = std::vector<scan_piece>;

void add_line_piece(const dpoint2& a, const dpoint2& b, scan_pieces& out) {
    if (a.y() == b.y())
        return; // a horizontal edge never crosses a scan line
    scan_piece p;
    p.x0 = a.x();
    p.y0 = a.y();
    p.x1 = b.x();
    p.y1 = b.y();
    p.lo = std::min(a.y(), b.y());
    p.hi = std::max(a.y(), b.y());
    p.sign = a.y() > b.y() ? 1 : -1;
    out.push_back(p);
}

void add_arc_piece(const dpoint2& c, double r, double b, double e, scan_pieces& out) {
    scan_piece p;
    p.arc = true;
    p.x0 = c.x();
    p.y0 = c.y();
    p.r = b > e ? -r : r;
    p.ys = c.y() + r * std::sin(b);
    p.ye = c.y() + r * std::sin(e);
    p.lo = std::min(p.ys, p.ye);
    p.hi = std::max(p.ys, p.ye);
    const bool right = (p.ys >= p.ye) != (p.r >= 0.0);
    p.sign = (p.r >= 0.0) != right ? 1 : -1;
    if (p.lo < p.hi)
        out.push_back(p);
}

// Cuts the arc at its highest and lowest directions (pi/2 + k*pi) into monotone pieces.
void split_to_yarc2s(const darc2& arc, scan_pieces& out) {
    const double pi = usrcl::math::pi<double>;
    double r = arc.radius;
    double a0 = arc.angle0();
    double a1 = arc.angle1();
    if (r < 0.0) {
        r = -r;
        a0 += pi;
        a1 += pi;
    }
    const double span = std::clamp(a1 - a0, -2.0 * pi, 2.0 * pi);
    a0 = usrcl::geometric::normalize_angle(a0);
    a1 = a0 + span;
    if (span >= 0.0) {
        double t = pi / 2.0;
        while (t < a0)
            t += pi;
        for (; t < a1; t += pi) {
            add_arc_piece(arc.center, r, a0, t, out);
            a0 = t;
        }
        if (a1 > a0)
            add_arc_piece(arc.center, r, a0, a1, out);
    } else {
        double t = 3.0 * pi / 2.0;
        while (t > a0)
            t -= pi;
        for (; t > a1; t -= pi) {
            add_arc_piece(arc.center, r, a0, t, out);
            a0 = t;
        }
        if (a1 < a0)
            add_arc_piece(arc.center, r, a0, a1, out);
    }
}

void add_outline_pieces(const polyarc& chain, scan_pieces& out) {
    if (chain.arcs.empty())
        return;
    const dpoint2 first = chain.arcs.front().point0();
    dpoint2 previous = first;
    for (const darc2& vertex : chain.arcs) {
        if (vertex.point0() != previous)
            add_line_piece(previous, vertex.point0(), out);
        previous = vertex.point0();
        if (vertex.radius != 0.0) {
            split_to_yarc2s(vertex, out);
            previous = vertex.point1();
        }
    }
    if (previous != first)
        add_line_piece(previous, first, out);
}

// Collects the pieces whose crossings bound the keep-out's regions: every circle as a disc,
// the closed chains' interiors when the figure flag is set. Polygons, flashes, texts and marks
// bound nothing.
struct piece_visitor : boost::static_visitor<void> {
    piece_visitor(const keepout2& keepout, scan_pieces& out) : keepout(keepout), out(out) {}
    void operator()(const dcomposite2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const dcomposite2::circle_type& c) const {
        const double r = std::fabs(c.radius);
        const double half_pi = usrcl::math::pi<double> / 2.0;
        if (r <= 0.0)
            return;
        const std::size_t first = out.size();
        add_arc_piece(c.center, r, -half_pi, half_pi, out);
        add_arc_piece(c.center, r, half_pi, 3.0 * half_pi, out);
        finish(first, c.negative != keepout.inverted() ? -1 : 1);
    }
    void operator()(const polyarc& chain) const {
        if (!keepout.figure_flag() || !chain.closed)
            return;
        const std::size_t first = out.size();
        add_outline_pieces(chain, out);
        finish(first, keepout.inverted() ? -1 : 1);
    }
    template <class Shape> void operator()(const Shape&) const {}

    void finish(std::size_t first, int sign) const {
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].sign *= sign;
            out[i].fill = keepout.inverted();
        }
    }
    const keepout2& keepout;
    scan_pieces& out;
};

scan_pieces pieces_of(const keepouts_type& keepouts) {
    scan_pieces pieces;
    for (const keepout2& k : keepouts)
        boost::apply_visitor(piece_visitor(k, pieces), k.figure().variant);
    std::sort(pieces.begin(), pieces.end(),
              [](const scan_piece& a, const scan_piece& b) { return a.lo < b.lo; });
    return pieces;
}

// Sweeps the scan lines upward over the pieces sorted by their lowest height.
class scan_sweep {
public:
    scan_sweep(scan_pieces pieces, fill_rule rule) : pieces_(std::move(pieces)), rule_(rule) {}

    // The inside stretches of the line at height y within [x_min, x_max]; heights must come
    // in ascending order.
    void line(double x_min, double x_max, double y, xsegments& out) {
        while (next_ < pieces_.size() && pieces_[next_].lo <= y)
            active_.push_back(next_++);
        crossings_.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            const scan_piece& p = pieces_[active_[i]];
            if (p.hi <= y)
                continue; // passed for good: the heights only rise
            active_[kept++] = active_[i];
            crossings_.push_back({p.x_at(y), &p});
        }
        active_.resize(kept);
        std::sort(crossings_.begin(), crossings_.end(),
                  [](const crossing& a, const crossing& b) { return a.x < b.x; });
        if (rule_ == fill_rule::even_odd)
            even_odd_stretches(x_min, x_max, y, out);
        else
            free_stretches(x_min, x_max, y, out);
    }

private:
    struct crossing {
        double x;
        const scan_piece* piece;
    };

    void even_odd_stretches(double x_min, double x_max, double y, xsegments& out) const {
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
            add_xsegment(std::max(crossings_[i].x, x_min), std::min(crossings_[i + 1].x, x_max), y,
                         out);
    }

    // Stretches inside a region to fill and outside every region to keep free, both counted
    // by winding so that overlapping keep-outs stay keep-outs.
    void free_stretches(double x_min, double x_max, double y, xsegments& out) const {
        int fill = 0;
        int keep = 0;
        double start = 0.0;
        for (std::size_t i = 0; i < crossings_.size();) {
            const bool was_open = fill != 0 && keep == 0;
            const double x = crossings_[i].x;
            for (; i < crossings_.size() && crossings_[i].x == x; ++i)
                (crossings_[i].piece->fill ? fill : keep) += crossings_[i].piece->sign;
            const bool open = fill != 0 && keep == 0;
            if (open && !was_open)
                start = x;
            else if (!open && was_open)
                add_xsegment(std::max(start, x_min), std::min(x, x_max), y, out);
        }
    }

    scan_pieces pieces_;
    fill_rule rule_;
    std::size_t next_ = 0;
    std::vector<std::size_t> active_;
    std::vector<crossing> crossings_;
};

} // namespace

void rotated_rect_hull(const drect2& rect, double angle, const dpoint2& centre, drect2& out) {
    const dpoint2 corners[4] = {rect.corner0(), dpoint2(rect.corner1().x(), rect.corner0().y()),
                                rect.corner1(), dpoint2(rect.corner0().x(), rect.corner1().y())};
    drect2 hull;
    for (int i = 0; i < 4; ++i) {
        const dpoint2 p = centre + usrcl::geometric::rotate(corners[i] - centre, angle);
        if (i == 0)
            hull = drect2(p, p);
        else
            usrcl::geometric::extend(hull, p, hull);
    }
    out = hull;
}

void add_xsegment(double x0, double x1, double y, xsegments& list) {
    if (x0 < x1)
        list.emplace_back(x0, y, x1, y);
}

void segments_to_composite2(const xsegments& list, bool filter, double min_length,
                            dcomposite2& out) {
    dcomposite2::group_type chains;
    chains.reserve(list.size());
    for (const auto& s : list) {
        if (filter && !(usrcl::geometric::norm(s.point1() - s.point0()) > min_length))
            continue;
        const darc2 ends[] = {usrcl::geometric::corner(s.point0()),
                              usrcl::geometric::corner(s.point1())};
        chains.push_back(
            dcomposite2(polyarc(std::begin(ends), std::end(ends), false, false, false)));
    }
    out.assign(chains);
}

bool scan_xsegments(const keepouts_type& keepouts, const drect2& frame, double dy, fill_rule rule,
                    xsegments& out, const scan_progress& progress) {
    const double x_min = frame.corner0().x(), y_min = frame.corner0().y();
    const double x_max = frame.corner1().x(), y_max = frame.corner1().y();
    if (!(y_min + dy > y_min) || !(x_min < x_max))
        return true;
    scan_sweep sweep(pieces_of(keepouts), rule);
    const double lines = std::ceil((y_max - y_min) / dy);
    const long report_every = std::max(1L, static_cast<long>(lines / 100.0));
    long count = 0;
    for (double y = y_min; y < y_max; y += dy) {
        sweep.line(x_min, x_max, y, out);
        if (progress && ++count % report_every == 0 &&
            !progress(static_cast<int>(std::min(100.0, 100.0 * count / lines))))
            return false;
    }
    return true;
}

bool fill_xlines(const keepouts_type& keepouts, const drect2& range, double angle, double dy,
                 dcomposite2& out, const scan_progress& progress, fill_rule rule) {
    out.assign({});
    drect2 frame = range;
    if (angle != 0.0)
        rotated_rect_hull(frame, angle, dpoint2(0.0, 0.0), frame);
    xsegments segments;
    if (!scan_xsegments(keepouts, frame, dy, rule, segments, progress))
        return false;
    if (angle != 0.0) {
        for (auto& s : segments) {
            s.point0() = usrcl::geometric::rotate(s.point0(), -angle);
            s.point1() = usrcl::geometric::rotate(s.point1(), -angle);
        }
    }
    segments_to_composite2(segments, false, 0.0, out);
    return true;
}

} // namespace cutils
