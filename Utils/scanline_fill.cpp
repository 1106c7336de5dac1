#include "Utils/scanline_fill.h"

#include "usrcl/geometric2/composite2_transforms.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

// Sweeps the scan lines upward over the pieces sorted by their lowest height. The crossings stay
// in order from one line to the next: a line moves them a little, so putting them back in
// order costs about one pass, and the pieces that enter are sorted among themselves and merged
// in. Lines where many crossings change places (the budget below) are sorted afresh.
class scan_sweep {
public:
    scan_sweep(const scan_pieces& pieces, fill_rule rule) : pieces_(pieces), rule_(rule) {}

    // The inside stretches of the line at height y within [x_min, x_max]; heights must come
    // in ascending order.
    void line(double x_min, double x_max, double y, xsegments& out) {
        move_crossings(y);
        enter_pieces(y);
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

    static bool left_of(const crossing& a, const crossing& b) { return a.x < b.x; }

    // The crossings of the line before moved to y, those of pieces passed for good dropped,
    // and put back in order.
    void move_crossings(double y) {
        std::size_t kept = 0;
        for (const crossing& c : crossings_) {
            if (c.piece->hi <= y)
                continue; // passed for good: the heights only rise
            crossings_[kept++] = {c.piece->x_at(y), c.piece};
        }
        crossings_.resize(kept);
        restore_order();
    }

    // An insertion sort that gives up for a full sort once the crossings have moved more
    // places than a few passes would.
    void restore_order() {
        const std::size_t budget = kReorderPasses * crossings_.size();
        std::size_t moves = 0;
        for (std::size_t i = 1; i < crossings_.size(); ++i) {
            const crossing c = crossings_[i];
            std::size_t j = i;
            for (; j > 0 && left_of(c, crossings_[j - 1]); --j)
                crossings_[j] = crossings_[j - 1];
            crossings_[j] = c;
            moves += i - j;
            if (moves > budget) {
                std::sort(crossings_.begin(), crossings_.end(), left_of);
                return;
            }
        }
    }

    // The pieces that begin at or below y and still reach above it, merged in by their
    // crossings.
    void enter_pieces(double y) {
        entering_.clear();
        for (; next_ < pieces_.size() && pieces_[next_].lo <= y; ++next_) {
            const scan_piece& p = pieces_[next_];
            if (p.hi > y)
                entering_.push_back({p.x_at(y), &p});
        }
        if (entering_.empty())
            return;
        std::sort(entering_.begin(), entering_.end(), left_of);
        merged_.resize(crossings_.size() + entering_.size());
        std::merge(crossings_.begin(), crossings_.end(), entering_.begin(), entering_.end(),
                   merged_.begin(), left_of);
        crossings_.swap(merged_);
    }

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

    // Places the crossings may move on one line, in passes over them, before a full sort
    // serves better.
    static constexpr std::size_t kReorderPasses = 8;

    const scan_pieces& pieces_;
    fill_rule rule_;
    std::size_t next_ = 0;
    std::vector<crossing> crossings_;
    std::vector<crossing> entering_;
    std::vector<crossing> merged_;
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
    return scan_xsegments(sorted_scan_pieces(keepouts), frame, dy, rule, out, progress);
}

bool scan_xsegments(const scan_pieces& pieces, const drect2& frame, double dy, fill_rule rule,
                    xsegments& out, const scan_progress& progress) {
    const double x_min = frame.corner0().x(), y_min = frame.corner0().y();
    const double x_max = frame.corner1().x(), y_max = frame.corner1().y();
    if (!(y_min + dy > y_min) || !(x_min < x_max))
        return true;
    scan_sweep sweep(pieces, rule);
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
