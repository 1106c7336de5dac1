#include "Utils/hatch_tool_lines.h"

#include "Utils/copper_keepouts.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/math/constants.h"
#include "usrcl/utility/helper_queue.h"

#include "platform/processor_count.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <optional>

namespace cutils {

namespace {

using usrcl::geometric::darc2;
using usrcl::geometric::dcircle2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using usrcl::geometric::line2;
using polyarc = usrcl::geometric::polyarc2<double>;
using group = dcomposite2::group_type;

constexpr double kJoin = 0.001; // shorter steps add one vertex, not two

// The band of points within e of an arc: an annular sector (a pie when e reaches the radius)
// with round ends, running counter-clockwise.
void add_arc_band(const darc2& arc, double e, group& out) {
    const double pi = usrcl::math::pi<double>;
    double r = arc.radius;
    double a0 = arc.angle0(), a1 = arc.angle1();
    if (r < 0.0) {
        r = -r;
        a0 += pi;
        a1 += pi;
    }
    if (a1 < a0)
        std::swap(a0, a1);
    a1 = std::min(a1, a0 + 2.0 * pi);
    std::vector<darc2> vertices{darc2(arc.center, r + e, a0, a1)};
    vertices.push_back(r > e ? darc2(arc.center, r - e, a1, a0)
                             : usrcl::geometric::corner(arc.center));
    out.push_back(dcomposite2(polyarc(vertices.begin(), vertices.end(), true, true, false)));
    out.push_back(dcomposite2(dcircle2(arc.point0(), e, true, false)));
    out.push_back(dcomposite2(dcircle2(arc.point1(), e, true, false)));
}

void add_line_band(const dpoint2& a, const dpoint2& b, double e, group& out) {
    if (a == b)
        out.push_back(dcomposite2(dcircle2(a, e, true, false)));
    else
        out.push_back(dcomposite2(stroke_outline(a, b, e)));
}

void add_chain_bands(const polyarc& chain, double e, group& out) {
    if (chain.arcs.empty() || !(e > 0.0))
        return;
    const dpoint2 first = chain.arcs.front().point0();
    dpoint2 previous = first;
    bool drawn = false;
    for (const darc2& vertex : chain.arcs) {
        if (vertex.point0() != previous) {
            add_line_band(previous, vertex.point0(), e, out);
            drawn = true;
        }
        previous = vertex.point0();
        if (vertex.radius != 0.0 && vertex.angle0() != vertex.angle1()) {
            add_arc_band(vertex, e, out);
            previous = vertex.point1();
            drawn = true;
        }
    }
    if (chain.closed && previous != first)
        add_line_band(previous, first, e, out);
    else if (!drawn)
        out.push_back(dcomposite2(dcircle2(first, e, true, false)));
}

bool is_whole_circle(const polyarc& chain) {
    const darc2& arc = chain.arcs.front();
    return arc.radius != 0.0 &&
           std::fabs(std::fabs(arc.angle1() - arc.angle0()) - 2.0 * usrcl::math::pi<double>) < 1e-9;
}

// The inside of a closed outline, turned counter-clockwise so that overlapping keep-outs add up.
void add_interior(const polyarc& chain, group& out) {
    polyarc inside = chain;
    inside.closed = true;
    inside.negative = false;
    if (usrcl::geometric::area(inside) < 0.0)
        usrcl::geometric::reverse(inside, inside);
    out.push_back(dcomposite2(inside));
}

struct widen_visitor : boost::static_visitor<void> {
    widen_visitor(double e, bool figure_flag, group& out)
        : e(e), figure_flag(figure_flag), out(out) {}

    void operator()(const group& members) const {
        for (const auto& member : members)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const dcircle2& c) const {
        const double r = std::fabs(c.radius);
        if (figure_flag) {
            if (r + e > 0.0)
                out.push_back(dcomposite2(dcircle2(c.center, r + e, true, false)));
            return;
        }
        if (e > 0.0)
            add_arc_band(darc2(c.center, r, 0.0, 2.0 * usrcl::math::pi<double>), e, out);
    }
    void operator()(const polyarc& chain) const {
        // A contour smoothed into one whole circle (a round pad's) keeps its disc free like a
        // drawn circle does, not only the band along its line.
        if (figure_flag && chain.closed && chain.arcs.size() == 1 && is_whole_circle(chain)) {
            const darc2& arc = chain.arcs.front();
            (*this)(dcircle2(arc.center, arc.radius, true, false));
            return;
        }
        add_chain_bands(chain, e, out);
        if (figure_flag && chain.closed && chain.arcs.size() > 1)
            add_interior(chain, out);
    }
    void operator()(const dcomposite2::polygon_type& polygon) const {
        std::vector<darc2> corners;
        corners.reserve(polygon.points.size());
        for (const dpoint2& p : polygon.points)
            corners.push_back(usrcl::geometric::corner(p));
        (*this)(polyarc(corners.begin(), corners.end(), polygon.closed, false, false));
    }
    template <class Shape> void operator()(const Shape&) const {}

    double e;
    bool figure_flag;
    group& out;
};

bool any_inverted(const keepouts_type& keepouts) {
    return std::any_of(keepouts.begin(), keepouts.end(),
                       [](const keepout2& k) { return k.inverted(); });
}

// A region to fill over the whole frame, so that a list without one is blocked nowhere but in
// its keep-outs.
void add_open_frame(const drect2& frame, keepouts_type& list) {
    polyarc outline;
    const drect2 grown(frame.corner0().x() - 1.0, frame.corner0().y() - 1.0,
                       frame.corner1().x() + 1.0, frame.corner1().y() + 1.0);
    rect_to_polyarc2(grown, true, false, outline);
    list.emplace_back(dcomposite2(outline), true, true);
}

// Segments grouped into their scan lines.
class scan_lines {
public:
    explicit scan_lines(const xsegments& segments) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const double y = segments[i].point0().y();
            if (ys_.empty() || ys_.back() != y) {
                ys_.push_back(y);
                begin_.push_back(i);
            }
        }
        begin_.push_back(segments.size());
    }
    std::size_t count() const { return ys_.size(); }
    double y(std::size_t line) const { return ys_[line]; }
    std::size_t begin(std::size_t line) const { return begin_[line]; }
    std::size_t end(std::size_t line) const { return begin_[line + 1]; }
    // The first line strictly above `y`.
    std::size_t first_above(double y) const {
        return static_cast<std::size_t>(std::upper_bound(ys_.begin(), ys_.end(), y) - ys_.begin());
    }

private:
    std::vector<double> ys_;
    std::vector<std::size_t> begin_;
};

// Picks the segment a new chain starts with: the first not taken on the lowest line (highest
// when linking downward), earliest in the list on that line.
class chain_starts {
public:
    chain_starts(const scan_lines& lines, const std::vector<char>& taken, bool downward)
        : lines_(lines), taken_(taken), downward_(downward), line_(downward ? lines.count() : 0) {
        cursor_.resize(lines.count());
        for (std::size_t k = 0; k < lines.count(); ++k)
            cursor_[k] = lines.begin(k);
    }

    bool next(std::size_t& index) {
        while (downward_ ? line_ > 0 : line_ < lines_.count()) {
            const std::size_t k = downward_ ? line_ - 1 : line_;
            std::size_t& c = cursor_[k];
            while (c < lines_.end(k) && taken_[c])
                ++c;
            if (c < lines_.end(k)) {
                index = c;
                return true;
            }
            if (downward_)
                --line_;
            else
                ++line_;
        }
        return false;
    }

private:
    const scan_lines& lines_;
    const std::vector<char>& taken_;
    bool downward_;
    std::size_t line_;
    std::vector<std::size_t> cursor_;
};

struct open_chain {
    std::vector<darc2> vertices;
    double length = 0.0;

    void add(const dpoint2& p) { vertices.push_back(usrcl::geometric::corner(p)); }
};

void emit(open_chain& chain, const hatch_linking& linking, group& out) {
    if (chain.vertices.empty())
        return;
    if (chain.vertices.size() == 1) {
        chain.add(chain.vertices.front().point0() + dpoint2(kJoin, 0.0));
        chain.length += kJoin;
    }
    if (!linking.length_filter || chain.length > linking.epsilon)
        out.push_back(dcomposite2(
            polyarc(chain.vertices.begin(), chain.vertices.end(), false, false, false)));
}

struct candidate {
    bool found = false;
    std::size_t index = 0;
    dpoint2 entry, exit;
    double distance2 = 0.0;
};

// The free stretches of the guide lines between the scan lines, and the route of a link over
// them.
class link_guides {
public:
    link_guides(const xsegments& stretches, double pitch)
        : stretches_(stretches), lines_(stretches), pitch_(pitch) {}

    // The corners of the link from the exit `b` of the segment a-b to the entry `q` of the
    // segment q-e, appended to `corners`; false when no free route is found.
    bool route(const dpoint2& a, const dpoint2& b, const dpoint2& q, const dpoint2& e,
               std::vector<dpoint2>& corners) const {
        std::size_t first = 0, last = 0;
        if (!guides_between(b.y(), q.y(), first, last))
            return false;
        const bool b_right = b.x() > a.x(), b_left = b.x() < a.x();
        const bool q_right = q.x() > e.x(), q_left = q.x() < e.x();
        if ((b_right && q_right) || (b_left && q_left)) {
            const double side = b_right ? 1.0 : -1.0;
            double c = 0.0;
            if (!inner_crossing(side, side * std::min(side * b.x(), side * q.x()),
                                side * std::max(side * a.x(), side * e.x()), first, last, c))
                return false;
            corners.emplace_back(c, b.y());
            corners.emplace_back(c, q.y());
            return true;
        }
        // Ends on opposite sides or points: the straight link where every guide is free on it.
        for (std::size_t k = first; k < last; ++k) {
            const double t = (lines_.y(k) - b.y()) / (q.y() - b.y());
            if (!free_at(k, b.x() + t * (q.x() - b.x())))
                return false;
        }
        return true;
    }

private:
    // The guide lines strictly between the heights, [first, last); false when one of the lines
    // that lie there has no free stretch at all.
    bool guides_between(double y0, double y1, std::size_t& first, std::size_t& last) const {
        const double lo = std::min(y0, y1), hi = std::max(y0, y1);
        first = lines_.first_above(lo);
        last = first;
        while (last < lines_.count() && lines_.y(last) < hi)
            ++last;
        const long expected = std::lround((hi - lo) / pitch_ * kLinkGuides) - 1;
        return static_cast<long>(last - first) >= expected;
    }

    bool free_at(std::size_t k, double x) const {
        const auto begin = stretches_.begin() + static_cast<long>(lines_.begin(k));
        const auto end = stretches_.begin() + static_cast<long>(lines_.end(k));
        auto it = std::upper_bound(begin, end, x, [](double v, const line2<double>& stretch) {
            return v < stretch.point0().x();
        });
        return it != begin && x <= std::prev(it)->point1().x();
    }

    // The crossing nearest to the free side of the ends: `side` 1 when the keep-out lies to
    // the right of both ends (the crossing moves left from the nearer end `c`, not beyond
    // `bound`), -1 mirrored. False when the guides leave no crossing free on every line.
    bool inner_crossing(double side, double c, double bound, std::size_t first, std::size_t last,
                        double& out) const {
        for (std::size_t pass = 0; pass < 4; ++pass) {
            bool moved = false;
            for (std::size_t k = first; k < last; ++k) {
                if (free_at(k, c))
                    continue;
                // The end, towards the free side, of the nearest stretch on that side of c.
                bool found = false;
                double best = 0.0;
                for (std::size_t i = lines_.begin(k); i < lines_.end(k); ++i) {
                    const double inner =
                        side > 0 ? stretches_[i].point1().x() : stretches_[i].point0().x();
                    if (side * inner < side * c && (!found || side * inner > side * best)) {
                        best = inner;
                        found = true;
                    }
                }
                if (!found || side * best < side * bound)
                    return false;
                c = best;
                moved = true;
            }
            if (!moved) {
                out = c;
                return true;
            }
        }
        return false;
    }

    const xsegments& stretches_;
    scan_lines lines_;
    double pitch_;
};

// A slice of the keep-out list, widened and cut into pieces on a thread of its own.
struct keepout_slice {
    std::size_t first = 0;
    std::size_t last = 0;
    scan_pieces pieces;
};

// Threads a tool's widening and scans run on at most, the calling thread with them: more
// threads than this share too little work each.
constexpr int kMostThreads = 8;
// Slices a helper takes on average: slices of equal counts differ in their figures' sizes.
constexpr std::size_t kSlicesPerThread = 4;
// Fewer keep-outs than this a slice are not worth a thread's start.
constexpr std::size_t kLeastSlice = 256;

// The keep-outs widened by the tool and cut into the sweep's pieces, slice by slice of the
// list on the helpers, in the list's order (the order a single thread gives).
std::deque<keepout_slice> widened_slices(const keepouts_type& keepouts, double r, double s,
                                         int helpers) {
    const std::size_t threads = static_cast<std::size_t>(helpers) + 1;
    const std::size_t slices =
        std::clamp<std::size_t>(keepouts.size() / kLeastSlice, 1, threads * kSlicesPerThread);
    // Each keep-out is cut as soon as it is widened: the widened figures are never all held.
    usrcl::utility::helper_queue<keepout_slice> queue(
        slices > 1 ? helpers : 0, [&](keepout_slice& slice) {
            for (std::size_t i = slice.first; i < slice.last; ++i)
                if (const std::optional<keepout2> widened = widened_keepout(keepouts[i], r, s))
                    append_scan_pieces(*widened, slice.pieces);
        });
    for (std::size_t i = 0; i < slices; ++i)
        queue.push({keepouts.size() * i / slices, keepouts.size() * (i + 1) / slices, {}});
    return std::move(queue.finish());
}

// The first lines of the tool's sets of lines: the scan lines on the frame's lower edge, then
// kLinkGuides - 1 sets of guide lines, each a share of the pitch above them.
std::vector<double> set_first_lines(const drect2& frame, double pitch) {
    std::vector<double> first{frame.corner0().y()};
    for (int j = 1; j < kLinkGuides; ++j)
        first.push_back(frame.corner0().y() + pitch * j / kLinkGuides);
    return first;
}

// The guide lines' free stretches sorted by line and along it.
xsegments guide_stretches(const std::vector<xsegments>& sets) {
    xsegments guides;
    for (std::size_t j = 1; j < sets.size(); ++j)
        guides.insert(guides.end(), sets[j].begin(), sets[j].end());
    std::sort(guides.begin(), guides.end(), [](const auto& p, const auto& q) {
        return p.point0().y() < q.point0().y() ||
               (p.point0().y() == q.point0().y() && p.point0().x() < q.point0().x());
    });
    return guides;
}

} // namespace

double keepout_distance(const keepout2& keepout, double r, double s) {
    if (keepout.inverted())
        return 0.0;
    const double w = keepout.half_width();
    return std::max(0.0, r + w - std::min(2.0 * r * s, w));
}

std::optional<keepout2> widened_keepout(const keepout2& keepout, double r, double s) {
    if (keepout.inverted())
        return keepout;
    group parts;
    boost::apply_visitor(
        widen_visitor(keepout_distance(keepout, r, s), keepout.figure_flag(), parts),
        keepout.figure().variant);
    if (parts.empty())
        return std::nullopt;
    return keepout2(dcomposite2(parts), true, false);
}

keepouts_type widened_keepouts(const keepouts_type& keepouts, double r, double s) {
    keepouts_type out;
    out.reserve(keepouts.size());
    for (const keepout2& k : keepouts)
        if (std::optional<keepout2> widened = widened_keepout(k, r, s))
            out.push_back(std::move(*widened));
    return out;
}

void infill_composite2_xline2(const keepouts_type& keepouts, double r, double s, double x0,
                              double x1, double y, bool any_inverted, xsegments& out) {
    const drect2 line(x0, y, x1, y + 1.0);
    keepouts_type widened = widened_keepouts(keepouts, r, s);
    if (!any_inverted)
        add_open_frame(line, widened);
    scan_xsegments(widened, line, 2.0, fill_rule::outside_keepouts, out);
}

dcomposite2 infill_composite2_rect2_1(double pitch, const xsegments& segments,
                                      const hatch_linking& linking, const xsegments* guides) {
    group chains;
    const scan_lines lines(segments);
    std::optional<link_guides> route;
    if (guides != nullptr)
        route.emplace(*guides, pitch);
    std::vector<dpoint2> corners;
    std::vector<char> taken(segments.size(), 0);
    chain_starts starts(lines, taken, linking.downward);
    const double lo = linking.downward ? -1.5 * pitch : 0.5 * pitch;
    const double hi = linking.downward ? -0.5 * pitch : 1.5 * pitch;
    const double reach2 = (1.8 * pitch) * (1.8 * pitch);
    std::size_t first = 0;
    while (starts.next(first)) {
        taken[first] = 1;
        dpoint2 a = segments[first].point0(), b = segments[first].point1();
        int direction = 1;
        open_chain chain;
        if (usrcl::geometric::norm(b - a) > kJoin)
            chain.add(a);
        chain.add(b);
        chain.length = usrcl::geometric::norm(b - a);
        drect2 band;
        usrcl::geometric::normalised(drect2(a, b), band);
        for (;;) {
            // The nearest end within reach on the next line; the direction of travel turns
            // with every candidate taken, also within one search.
            candidate best;
            auto consider = [&](std::size_t i, const dpoint2& q, const dpoint2& other) {
                const double d2 = usrcl::geometric::norm2(q - b);
                if (!(d2 < reach2) || (best.found && !(d2 < best.distance2)))
                    return false;
                best = candidate{true, i, q, other, d2};
                return true;
            };
            for (std::size_t k = lines.first_above(b.y() + lo);
                 k < lines.count() && lines.y(k) < b.y() + hi; ++k) {
                for (std::size_t i = lines.begin(k); i < lines.end(k); ++i) {
                    const dpoint2 q0 = segments[i].point0(), q1 = segments[i].point1();
                    if (direction < 0 && consider(i, q0, q1))
                        direction = 1;
                    if (direction > 0 && consider(i, q1, q0))
                        direction = -1;
                }
            }
            if (!best.found || taken[best.index])
                break;
            if (linking.band) {
                usrcl::geometric::extend(band, best.entry, band);
                usrcl::geometric::extend(band, best.exit, band);
                if (band.corner1().y() - band.corner0().y() >= linking.band_width)
                    break;
            }
            corners.clear();
            if (route && !route->route(a, b, best.entry, best.exit, corners))
                break;
            taken[best.index] = 1;
            for (const dpoint2& corner : corners)
                if (usrcl::geometric::norm(corner - chain.vertices.back().point0()) > kJoin)
                    chain.add(corner);
            a = best.entry;
            b = best.exit;
            if (usrcl::geometric::norm(a - chain.vertices.back().point0()) > kJoin ||
                corners.empty())
                chain.add(a);
            if (usrcl::geometric::norm(b - a) > kJoin)
                chain.add(b);
            chain.length += usrcl::geometric::norm(b - a);
        }
        emit(chain, linking, chains);
    }
    dcomposite2 out;
    out.assign(chains);
    return out;
}

dcomposite2 infill_midpoints_rect2(double pitch, const xsegments& segments,
                                   const hatch_linking& linking, const xsegments* guides) {
    if (segments.size() == 1) {
        dcomposite2 out;
        segments_to_composite2(segments, linking.length_filter, linking.epsilon, out);
        return out;
    }
    xsegments midpoints;
    midpoints.reserve(segments.size());
    for (const auto& s : segments) {
        const dpoint2 m = (s.point0() + s.point1()) * 0.5;
        midpoints.emplace_back(m.x(), m.y(), m.x(), m.y());
    }
    hatch_linking without_band = linking;
    without_band.band = false;
    return infill_composite2_rect2_1(pitch, midpoints, without_band, guides);
}

dcomposite2 hatch_tool_lines(const keepouts_type& keepouts, double r, double s, const drect2& rect,
                             double angle, double pitch, bool optimise,
                             const hatch_linking& linking) {
    const bool inverted = any_inverted(keepouts);
    drect2 frame;
    usrcl::geometric::normalised(rect, frame);
    if (inverted)
        usrcl::geometric::inflate(frame, r, r, frame);
    if (angle != 0.0)
        rotated_rect_hull(frame, angle, dpoint2(0.0, 0.0), frame);
    dcomposite2 chains;
    if (!(frame.corner0().y() + pitch > frame.corner0().y()))
        return chains;
    // One count of helpers for the whole tool: the processors are read once.
    const int helpers = std::min(platform::cpu_usable_count(), kMostThreads) - 1;
    keepouts_type open_frame;
    if (!inverted)
        add_open_frame(frame, open_frame);
    const std::deque<keepout_slice> slices = widened_slices(keepouts, r, s, helpers);
    scan_pieces frame_pieces;
    append_scan_pieces(open_frame, frame_pieces);
    std::vector<const scan_pieces*> parts;
    for (const keepout_slice& slice : slices)
        parts.push_back(&slice.pieces);
    parts.push_back(&frame_pieces);
    // The scan lines and the guide lines between them meet the same outlines: one sweep.
    std::vector<xsegments> sets;
    scan_xsegment_sets(parts, frame, set_first_lines(frame, pitch), pitch,
                       fill_rule::outside_keepouts, helpers, sets);
    const xsegments& segments = sets.front();
    const xsegments guides = guide_stretches(sets);
    chains = optimise ? infill_midpoints_rect2(pitch, segments, linking, &guides)
                      : infill_composite2_rect2_1(pitch, segments, linking, &guides);
    if (angle != 0.0)
        usrcl::geometric::rotate(chains, -angle, dpoint2(0.0, 0.0), chains);
    return chains;
}

} // namespace cutils
