#include "platform/vcl/loop_spans.h"

#include <algorithm>
#include <cmath>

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

// Whether every corner lies within kMaxPixels, and whether the loop lies wholly left, right,
// above or below the pixel centres of clip: a closed loop winds about no point outside it.
bool fits(const QPolygonF& loop, const QRect& clip, bool& misses) {
    double left = kMaxPixels, right = -kMaxPixels, top = kMaxPixels, bottom = -kMaxPixels;
    for (const QPointF& p : loop) {
        if (!(std::fabs(p.x()) < kMaxPixels && std::fabs(p.y()) < kMaxPixels))
            return false;
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    misses = right < clip.left() || left > clip.right() + 1 || bottom < clip.top() ||
             top > clip.bottom() + 1;
    return true;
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

} // namespace

void LoopFiller::AddLoop(const QPolygonF& loop, const QRect& clip) {
    if (loop.size() < 3)
        return;
    bool misses = false;
    if (fits(loop, clip, misses)) {
        if (!misses)
            AddEdges(loop, clip.top(), clip.bottom());
    } else if (finite(loop)) {
        // A few pixels round the clip, so that the cut edges lie outside every sample point.
        const QRectF around = QRectF(clip).adjusted(-2, -2, 2, 2);
        AddEdges(cut_to(loop, around), clip.top(), clip.bottom());
    }
}

void LoopFiller::AddEdges(const QPolygonF& loop, int top, int bottom) {
    const int n = static_cast<int>(loop.size());
    for (int i = 0; i < n; ++i) {
        const QPointF& p = loop[i];
        const QPointF& q = loop[i + 1 < n ? i + 1 : 0];
        const std::int64_t py = on_grid(p.y()), qy = on_grid(q.y());
        if (py == qy)
            continue;
        const bool down = py < qy;
        const std::int64_t ux = on_grid(down ? p.x() : q.x()), uy = down ? py : qy;
        const std::int64_t lx = on_grid(down ? q.x() : p.x()), ly = down ? qy : py;
        // The rows whose sample lines (through the pixel centres) lie below the upper end and
        // at or above the lower one, so that a vertex is crossed once by the two edges meeting
        // there.
        const std::int64_t first = std::max<std::int64_t>(top, floor_div(uy - kHalf, kGrid) + 1);
        const std::int64_t last = std::min<std::int64_t>(bottom, floor_div(ly - kHalf, kGrid));
        if (first > last)
            continue;
        // On a row, the first column whose centre lies right of the crossing is
        // floor(num / den) + 1, num stepping by 64 dx a row.
        const std::int64_t dx = lx - ux, dy = ly - uy;
        Edge e;
        e.first_row = static_cast<int>(first);
        e.last_row = static_cast<int>(last);
        e.winding = down ? 1 : -1;
        e.den = kGrid * dy;
        const std::int64_t num = ux * dy + (kGrid * first + kHalf - uy) * dx - kHalf * dy;
        e.column = floor_div(num, e.den);
        e.rest = num - e.column * e.den;
        e.column_step = floor_div(kGrid * dx, e.den);
        e.rest_step = kGrid * dx - e.column_step * e.den;
        // A centre on the crossing itself counts as left of it, as Qt's filler counts it,
        // unless the edge runs to the right downward at a slope that 16-bit fractions do not
        // hold: Qt steps down such an edge at a slope cut toward naught, which puts the
        // crossing a hair left of the centre.
        e.tie_right = dx > 0 && (dx * kSlopeFraction) % dy != 0;
        e.x = static_cast<double>(num) / static_cast<double>(e.den);
        e.x_step = static_cast<double>(dx) / static_cast<double>(dy);
        edges_.push_back(e);
    }
}

void LoopFiller::SortActive(std::size_t added) {
    const auto by_x = [](const Edge* a, const Edge* b) { return a->x < b->x; };
    // Most rows of most figures cross two edges.
    if (active_.size() == 2) {
        if (by_x(active_[1], active_[0]))
            std::swap(active_[0], active_[1]);
        return;
    }
    // From one row to the next the crossings keep their order but where edges cross: sorted
    // again by insertion, unless many edges came in at once.
    if (added > 16) {
        std::sort(active_.begin(), active_.end(), by_x);
        return;
    }
    for (std::size_t i = 1; i < active_.size(); ++i)
        for (std::size_t j = i; j > 0 && by_x(active_[j], active_[j - 1]); --j)
            std::swap(active_[j], active_[j - 1]);
}

void LoopFiller::Fill(QImage& image, const QRect& clip, const QPolygonF* begin,
                      const QPolygonF* end, QRgb colour) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    Spans(clip & image.rect(), begin, end, [&](int y, int x0, int x1) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x0, row + x1 + 1, colour);
    });
}

void LoopFiller::Spans(const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
                       const SpanFn& span) {
    if (clip.isEmpty())
        return;
    edges_.clear();
    for (const QPolygonF* loop = begin; loop != end; ++loop)
        AddLoop(*loop, clip);
    if (edges_.empty())
        return;
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.first_row < b.first_row; });
    const std::int64_t left = clip.left(), right = clip.right();
    active_.clear();
    std::size_t next = 0;
    for (int y = edges_.front().first_row; next < edges_.size() || !active_.empty(); ++y) {
        if (active_.empty())
            y = std::max(y, edges_[next].first_row);
        const std::size_t had = active_.size();
        while (next < edges_.size() && edges_[next].first_row == y)
            active_.push_back(&edges_[next++]);
        SortActive(active_.size() - had);
        // The pixels whose centres lie right of a crossing where the winding turns nonzero,
        // up to those whose centres lie right of the crossing where it turns back to naught.
        int winding = 0;
        std::int64_t from = 0;
        for (const Edge* e : active_) {
            const int before = winding;
            winding += e->winding;
            const std::int64_t last_left = e->column - (e->rest == 0 && e->tie_right ? 1 : 0);
            if (before == 0 && winding != 0) {
                from = last_left + 1;
            } else if (before != 0 && winding == 0) {
                const std::int64_t x0 = std::max(left, from);
                const std::int64_t x1 = std::min(right, last_left);
                if (x0 <= x1)
                    span(y, static_cast<int>(x0), static_cast<int>(x1));
            }
        }
        // Edges that end on this row leave; the others step on to the next.
        std::size_t kept = 0;
        for (Edge* e : active_) {
            if (e->last_row > y) {
                e->x += e->x_step;
                e->column += e->column_step;
                e->rest += e->rest_step;
                if (e->rest >= e->den) {
                    e->rest -= e->den;
                    ++e->column;
                }
                active_[kept++] = e;
            }
        }
        active_.resize(kept);
    }
}
