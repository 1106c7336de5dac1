#include "Utils/scanline_fill.h"

#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/utility/helper_queue.h"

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

namespace {

// One line of a set of lines.
struct set_line {
    double y;
    std::size_t set;
};

// More lines than this are swept set by set, never listed: a pitch far below the board's size
// would otherwise ask for the room of billions of lines at once.
constexpr double kMostListedLines = 1 << 22;
// Runs of lines a thread takes on average; each run reads every piece once to take those that
// can cross its lines.
constexpr std::size_t kRunsPerThread = 2;

// The lines of every set, lowest first; each set's lines laid as scan_xsegments lays them.
std::vector<set_line> listed_lines(const std::vector<double>& first_lines, double y_end,
                                   double dy) {
    std::vector<set_line> lines;
    for (std::size_t j = 0; j < first_lines.size(); ++j)
        if (first_lines[j] + dy > first_lines[j])
            for (double y = first_lines[j]; y < y_end; y += dy)
                lines.push_back({y, j});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const set_line& a, const set_line& b) { return a.y < b.y; });
    return lines;
}

// A run of consecutive lines swept on one thread, its stretches set by set.
struct line_run {
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<xsegments> stretches;
};

// The pieces of the parts that can cross one of the run's lines: those that begin at or below
// its highest line and reach above its lowest.
scan_pieces crossing_pieces(const std::vector<const scan_pieces*>& parts, const line_run& run,
                            const std::vector<set_line>& lines) {
    const double lowest = lines[run.first].y, highest = lines[run.last - 1].y;
    scan_pieces crossing;
    for (const scan_pieces* part : parts)
        for (const scan_piece& piece : *part)
            if (piece.lo <= highest && piece.hi > lowest)
                crossing.push_back(piece);
    return crossing;
}

} // namespace

void scan_xsegment_sets(const scan_pieces& pieces, const drect2& frame,
                        const std::vector<double>& first_lines, double dy, fill_rule rule,
                        int helpers, std::vector<xsegments>& out) {
    scan_xsegment_sets(std::vector<const scan_pieces*>{&pieces}, frame, first_lines, dy, rule,
                       helpers, out);
}

void scan_xsegment_sets(const std::vector<const scan_pieces*>& parts, const drect2& frame,
                        const std::vector<double>& first_lines, double dy, fill_rule rule,
                        int helpers, std::vector<xsegments>& out) {
    out.assign(first_lines.size(), {});
    const double x_min = frame.corner0().x(), x_max = frame.corner1().x();
    const double y_end = frame.corner1().y();
    if (!(x_min < x_max))
        return;
    if (!(first_lines.size() * (y_end - frame.corner0().y()) / dy < kMostListedLines)) {
        const scan_pieces pieces = sorted_by_height(parts);
        for (std::size_t j = 0; j < first_lines.size(); ++j) {
            const drect2 set_frame(x_min, first_lines[j], x_max, y_end);
            scan_xsegments(pieces, set_frame, dy, rule, out[j]);
        }
        return;
    }
    const std::vector<set_line> lines = listed_lines(first_lines, y_end, dy);
    if (lines.empty())
        return;
    const std::size_t threads = static_cast<std::size_t>(std::max(helpers, 0)) + 1;
    const std::size_t runs =
        std::min<std::size_t>(threads == 1 ? 1 : threads * kRunsPerThread, lines.size());
    // Each run takes the pieces that can cross one of its lines and sorts them itself, so the
    // sort of all the pieces is shared by the threads. A run's sweep starts at its first line as
    // a sweep from the lowest line would reach it: that line enters every piece that begins at
    // or below it and reaches above it.
    usrcl::utility::helper_queue<line_run> queue(runs > 1 ? helpers : 0, [&](line_run& run) {
        const scan_pieces sorted = runs == 1 ? sorted_by_height(parts)
                                             : sorted_by_height(crossing_pieces(parts, run, lines));
        scan_sweep sweep(sorted, rule);
        run.stretches.assign(first_lines.size(), {});
        for (std::size_t i = run.first; i < run.last; ++i)
            sweep.line(x_min, x_max, lines[i].y, run.stretches[lines[i].set]);
    });
    for (std::size_t r = 0; r < runs; ++r)
        queue.push({lines.size() * r / runs, lines.size() * (r + 1) / runs, {}});
    for (const line_run& run : queue.finish())
        for (std::size_t j = 0; j < out.size(); ++j)
            out[j].insert(out[j].end(), run.stretches[j].begin(), run.stretches[j].end());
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
