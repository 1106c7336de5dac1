#include "platform/vcl/loop_spans.h"

#include "platform/vcl/pixel_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Qt's filler holds the corners of an outline in 64ths of a pixel; the edges here run between
// the same corners, in whole 64ths, so that where an edge passes through a pixel centre exactly
// the pixel falls on the side Qt puts it.
constexpr int kGrid = 64;
constexpr std::int64_t kHalf = kGrid / 2;
// Corners farther out than this many pixels are cut back to the rows and columns filled
// first: in 64ths their products stay well inside 64 bits.
constexpr double kMaxPixels = 1 << 22;
constexpr std::int64_t kSlopeFraction = 1 << 16;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

// v in whole 64ths, rounded half away from naught; v lies within kMaxPixels.
std::int64_t on_grid(double v) {
    const double s = v * kGrid;
    return static_cast<std::int64_t>(s + (s < 0 ? -0.5 : 0.5));
}

// The loop cut to the rectangle, one side after the other: inside the rectangle it winds
// about every point as the loop does.
QPolygonF cut_to(const QPolygonF& loop, const QRectF& r) {
    QPolygonF in = loop, out;
    const auto cut = [&](auto inside, auto meet) {
        out.clear();
        for (int i = 0, n = in.size(); i < n; ++i) {
            const QPointF& a = in[i];
            const QPointF& b = in[(i + 1) % n];
            if (inside(a))
                out << a;
            if (inside(a) != inside(b))
                out << meet(a, b);
        }
        std::swap(in, out);
    };
    const auto at_x = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x()));
        };
    };
    const auto at_y = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), y);
        };
    };
    cut([&](const QPointF& p) { return p.x() >= r.left(); }, at_x(r.left()));
    cut([&](const QPointF& p) { return p.x() <= r.right(); }, at_x(r.right()));
    cut([&](const QPointF& p) { return p.y() >= r.top(); }, at_y(r.top()));
    cut([&](const QPointF& p) { return p.y() <= r.bottom(); }, at_y(r.bottom()));
    return in;
}

bool finite(const QPolygonF& loop) {
    for (const QPointF& p : loop)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

bool near_enough(const QPointF& p) {
    // Both compared whatever the first gives (not a branch on it).
    return (std::fabs(p.x()) < kMaxPixels) & (std::fabs(p.y()) < kMaxPixels);
}

// The extent of the corners [begin, end), and of the corner before them when before is given.
LoopExtents::Extent extent_of(const QPointF* before, const QPointF* begin, const QPointF* end) {
    const QPointF& first = before ? *before : *begin;
    LoopExtents::Extent e{first.x(), first.y(), first.x(), first.y(), near_enough(first)};
    // Without a branch a corner: the loops measured are pours of tens of thousands of corners,
    // measured again every frame.
    bool plain = e.plain;
    for (const QPointF* p = begin; p != end; ++p) {
        e.left = std::min(e.left, p->x());
        e.right = std::max(e.right, p->x());
        e.top = std::min(e.top, p->y());
        e.bottom = std::max(e.bottom, p->y());
        plain &= near_enough(*p);
    }
    e.plain = plain;
    return e;
}

} // namespace

LoopExtents::LoopExtents(const QPolygonF& loop) {
    const int n = static_cast<int>(loop.size());
    if (n < kFewestCorners)
        return;
    const QPointF* corners = loop.constData();
    runs_.reserve(static_cast<std::size_t>((n + kSidesTogether - 1) / kSidesTogether));
    for (int first = 0; first < n; first += kSidesTogether)
        runs_.push_back(extent_of(first == 0 ? corners + n - 1 : corners + first - 1,
                                  corners + first, corners + std::min(n, first + kSidesTogether)));
    // The runs hold every corner between them: the whole is their union, not a second walk
    // round a loop of tens of thousands of corners (measured afresh every frame).
    whole_ = runs_.front();
    for (const Extent& e : runs_) {
        whole_.left = std::min(whole_.left, e.left);
        whole_.top = std::min(whole_.top, e.top);
        whole_.right = std::max(whole_.right, e.right);
        whole_.bottom = std::max(whole_.bottom, e.bottom);
        whole_.plain = whole_.plain && e.plain;
    }
}

void LoopFiller::AddLoop(const QPolygonF& loop, const QRect& clip, const LoopExtents* extents) {
    if (loop.size() < 3 || AddEdges(loop, clip, extents) || !finite(loop))
        return;
    // A few pixels round the clip, so that the cut edges lie outside every sample point.
    const QRectF around = QRectF(clip).adjusted(-2, -2, 2, 2);
    AddEdges(cut_to(loop, around), clip, nullptr);
}

namespace {

// A corner in whole 64ths, with the last row whose sample line (through the pixel centres)
// lies above it or through it.
struct GridCorner {
    std::int64_t x, y, row;
};

GridCorner grid_corner(const QPointF& p) {
    const std::int64_t y = on_grid(p.y());
    return {on_grid(p.x()), y, floor_div(y - kHalf, kGrid)};
}

// The columns well left and right of the pixel centres of a clip. A run of a loop's edges
// wholly on one side adds to the winding of a row inside the clip only by where it starts and
// ends, whatever way it wanders: it is filled as one upright edge between its ends on that
// side, on the rows its ends part. A copper pour reaching far past a strip panned into view or
// a view zoomed in then costs a few edges instead of thousands, and sets the same pixels.
class OutsideColumns {
public:
    explicit OutsideColumns(const QRect& clip)
        : left_(clip.left() - 1.0), right_(clip.right() + 2.0) {}
    // -1 when the edge from a to b lies wholly left, 1 wholly right, else 0.
    int Side(const QPointF& a, const QPointF& b) const {
        if (a.x() < left_ && b.x() < left_)
            return -1;
        if (a.x() > right_ && b.x() > right_)
            return 1;
        return 0;
    }
    // Where the upright edge of a run on side lies.
    double Column(int side) const { return side < 0 ? left_ : right_; }
    // Whether the runs of the loop's edges beside the clip are worth gathering: a loop of more
    // corners than a pad's that reaches past the clip's columns.
    bool Reached(const QPolygonF& loop, const LoopExtents* extents) const {
        if (loop.size() <= kFewCorners)
            return false;
        if (extents && extents->Measured())
            return extents->Whole().left < left_ || extents->Whole().right > right_;
        double low = loop.front().x(), high = low;
        for (const QPointF& p : loop) {
            low = std::min(low, p.x());
            high = std::max(high, p.x());
        }
        return low < left_ || high > right_;
    }

private:
    // A loop of no more corners than this is filled edge by edge as it is: there is little to
    // spare on it, and looking would cost more on the many small figures of a board.
    static constexpr int kFewCorners = 64;
    double left_, right_;
};

// Edges in a row wholly on one side (OutsideColumns), from the height of the first's start
// to that of the last's end; side 0 while there is none.
struct OutsideRun {
    int side = 0;
    double from = 0, to = 0;
};

} // namespace

bool LoopFiller::AddEdges(const QPolygonF& loop, const QRect& clip, const LoopExtents* extents) {
    const int n = static_cast<int>(loop.size());
    if (n == 0)
        return true;
    const auto too_far = [](const QPointF& p) { return !near_enough(p); };
    if (too_far(loop[n - 1]))
        return false;
    const std::size_t had = edges_.size();
    const int top = clip.top(), bottom = clip.bottom();
    // An edge wholly a pixel above or below the rows is passed over before its corners are
    // put on the grid (a copper pour reaching across all the bands of a view); the others' are
    // put on it once, and an edge between two corners that no sample line parts crosses no row
    // (most edges of a small figure traced as chords). The corners are checked on the way, in
    // the one walk round the loop.
    const double above = top - 1.0, below = bottom + 2.0;
    const OutsideColumns outside(clip);
    const bool beside = outside.Reached(loop, extents);
    // Runs of sides measured beforehand, passed over whole where they cross no row drawn.
    const bool measured = extents && extents->Measured() && extents->Whole().plain;
    // A measured loop's corners are known near enough and its columns known: the walk need
    // neither check nor measure them again.
    double left = measured ? extents->Whole().left : kMaxPixels;
    double right = measured ? extents->Whole().right : -kMaxPixels;
    GridCorner q{0, 0, 0};
    bool on_grid_already = false;
    // The edge from a to b, its corners put on the grid (a's unless they already are).
    const auto add = [&](const QPointF& a, const QPointF& b) {
        const GridCorner p = on_grid_already ? q : grid_corner(a);
        q = grid_corner(b);
        on_grid_already = true;
        if (p.row == q.row)
            return;
        const bool down = p.y < q.y;
        const GridCorner& upper = down ? p : q;
        const GridCorner& lower = down ? q : p;
        // The rows whose sample lines lie below the upper end and at or above the lower one,
        // so that a vertex is crossed once by the two edges meeting there.
        const std::int64_t first = std::max<std::int64_t>(top, upper.row + 1);
        const std::int64_t last = std::min<std::int64_t>(bottom, lower.row);
        if (first > last)
            return;
        AddEdge(upper.x, upper.y, lower.x, lower.y, first, last, down ? 1 : -1);
    };
    OutsideRun run;
    const auto end_run = [&] {
        on_grid_already = false;
        add(QPointF(outside.Column(run.side), run.from), QPointF(outside.Column(run.side), run.to));
        on_grid_already = false;
        run.side = 0;
    };
    // Side i, from the corner before it to corner i; false when the corner is too far out.
    const auto side_to = [&](int i) {
        const QPointF& a = loop[i == 0 ? n - 1 : i - 1];
        const QPointF& b = loop[i];
        if (!measured) {
            if (too_far(b))
                return false;
            left = std::min(left, b.x());
            right = std::max(right, b.x());
        }
        if ((a.y() < above && b.y() < above) || (a.y() > below && b.y() > below)) {
            // Crosses no row drawn: a run beside the clip goes on past it.
            if (run.side != 0)
                run.to = b.y();
            else
                on_grid_already = false;
            return true;
        }
        const int side = beside ? outside.Side(a, b) : 0;
        if (side != 0 && side == run.side) {
            run.to = b.y();
            return true;
        }
        if (run.side != 0)
            end_run();
        if (side != 0)
            run = {side, a.y(), b.y()};
        else
            add(a, b);
        return true;
    };
    // The sides one by one, or by the runs measured: a run wholly beyond the rows drawn is
    // passed over as each of its sides would be.
    const int runs =
        measured ? (n + LoopExtents::kSidesTogether - 1) / LoopExtents::kSidesTogether : 1;
    for (int r = 0; r < runs; ++r) {
        const int first = measured ? r * LoopExtents::kSidesTogether : 0;
        const int end = measured ? std::min(n, first + LoopExtents::kSidesTogether) : n;
        if (measured) {
            const LoopExtents::Extent& e = extents->Run(r);
            if (e.bottom < above || e.top > below) {
                if (run.side != 0)
                    run.to = loop[end - 1].y();
                else
                    on_grid_already = false;
                continue;
            }
        }
        for (int i = first; i < end; ++i) {
            if (!side_to(i)) {
                edges_.resize(had);
                return false;
            }
        }
    }
    if (run.side != 0)
        end_run();
    // A closed loop wholly left or right of the pixel centres winds about none of them (a
    // strip panned into view).
    if (right < clip.left() || left > clip.right() + 1)
        edges_.resize(had);
    return true;
}

void LoopFiller::AddEdge(std::int64_t ux, std::int64_t uy, std::int64_t lx, std::int64_t ly,
                         std::int64_t first, std::int64_t last, int winding) {
    // On a row, the first column whose centre lies right of the crossing is
    // floor(num / den) + 1, num stepping by 64 dx a row.
    const std::int64_t dx = lx - ux, dy = ly - uy;
    Edge& e = edges_.emplace_back();
    e.first_row = static_cast<int>(first);
    e.last_row = static_cast<int>(last);
    e.winding = winding;
    e.den = kGrid * dy;
    const std::int64_t num = ux * dy + (kGrid * first + kHalf - uy) * dx - kHalf * dy;
    e.column = floor_div(num, e.den);
    e.rest = num - e.column * e.den;
    // A centre on the crossing itself counts as left of it, as Qt's filler counts it,
    // unless the edge runs to the right downward at a slope that 16-bit fractions do not
    // hold: Qt steps down such an edge at a slope cut toward naught, which puts the
    // crossing a hair left of the centre.
    e.tie_right = dx > 0 && (dx * kSlopeFraction) % dy != 0;
    // An edge over one row (a short chord) never steps.
    if (first == last) {
        e.column_step = e.rest_step = 0;
        return;
    }
    e.column_step = floor_div(kGrid * dx, e.den);
    e.rest_step = kGrid * dx - e.column_step * e.den;
}

void LoopFiller::SortActive(std::size_t added) {
    const auto by_column = [](const Edge& a, const Edge& b) {
        return LastLeftOf(a) < LastLeftOf(b);
    };
    // Most rows of most figures cross two edges.
    if (active_.size() == 2) {
        if (by_column(active_[1], active_[0]))
            std::swap(active_[0], active_[1]);
        return;
    }
    // From one row to the next the crossings keep their order but where edges cross: sorted
    // again by insertion, unless many edges came in at once.
    if (added > 16) {
        std::sort(active_.begin(), active_.end(), by_column);
        return;
    }
    for (std::size_t i = 1; i < active_.size(); ++i)
        for (std::size_t j = i; j > 0 && by_column(active_[j], active_[j - 1]); --j)
            std::swap(active_[j], active_[j - 1]);
}

void LoopFiller::Fill(QImage& image, const QRect& clip, const QPolygonF* begin,
                      const QPolygonF* end, QRgb colour, const LoopExtents* const* extents) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    Spans(clip & image.rect(), begin, end, extents, [&](int y, int x0, int x1) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        FillPixelRun(row + x0, row + x1 + 1, colour);
    });
}

bool LoopFiller::Prepare(const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
                         const LoopExtents* const* extents) {
    if (clip.isEmpty())
        return false;
    edges_.clear();
    for (const QPolygonF* loop = begin; loop != end; ++loop)
        AddLoop(*loop, clip, extents ? extents[loop - begin] : nullptr);
    if (edges_.empty())
        return false;
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.first_row < b.first_row; });
    return true;
}

void LoopFiller::StepActive(int y) {
    std::size_t kept = 0;
    for (Edge& e : active_) {
        if (e.last_row > y) {
            Step(e);
            if (&active_[kept] != &e)
                active_[kept] = e;
            ++kept;
        }
    }
    active_.resize(kept);
}
