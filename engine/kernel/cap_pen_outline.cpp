#include "engine/kernel/cap_pen_outline.h"

#include "engine/base/status.h"
#include "engine/element/line_line.h"
#include "engine/element/loop.h"
#include "engine/element/point_match.h"
#include "engine/kernel/aperture_outline.h"

#include <vector>

namespace {

constexpr double kWidthEps = 1e-6;

// The parts are written as they come; lines without length are left out.
struct chain_t {
    loop_t* loop;
    int32_t count;
    int32_t status;

    void line(pt_t a, pt_t b) {
        if (status != ST_OK || pt_match(a, b))
            return;
        line_t l{a, b};
        const elem_t e{ELEM_LINE, &l};
        status = loop_add_seg(loop, &e, nullptr);
        if (status == ST_OK)
            ++count;
    }
};

// The segment lengthened by h at both ends and moved by h to its left (the left side of the
// kernel's band); none for a segment without length.
bool offset_line(pt_t p, pt_t q, double h, line_t* out) {
    if (pt_match(p, q))
        return false;
    const line_t segment{p, q};
    pt_t band[4];
    (void)line_offset_corners(&segment, 1, h, band); // the segment is never null
    *out = line_t{band[0], band[3]};
    return true;
}

// The offset lines of one side, segment by segment (none where a segment has no length).
std::vector<line_t> side_offsets(const std::vector<pt_t>& pts, bool ring, double h) {
    std::vector<line_t> lines;
    const size_t n = pts.size();
    const size_t segs = ring ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        line_t l;
        if (offset_line(pts[i], pts[(i + 1) % n], h, &l))
            lines.push_back(l);
    }
    return lines;
}

// Where two consecutive offset lines are joined: at their crossing, or from the first's end to
// the second's start when they do not cross.
struct join_t {
    pt_t in;
    pt_t out;
};

join_t join_of(const line_t& a, const line_t& b) {
    int32_t crossings = 0;
    pt_t at{};
    (void)qvsct_line_line_points(a, b, &crossings, &at); // no crossing keeps the ends as the join
    return crossings == 1 ? join_t{at, at} : join_t{a.end, b.start};
}

void through_join(chain_t* chain, pt_t* current, const join_t& j) {
    chain->line(*current, j.in);
    chain->line(j.in, j.out);
    *current = j.out;
}

// The offset lines of an open side from the first's start to the last's end.
void walk_open(chain_t* chain, const std::vector<line_t>& lines) {
    pt_t current = lines.front().start;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        through_join(chain, &current, join_of(lines[i], lines[i + 1]));
    chain->line(current, lines.back().end);
}

// The offset lines of a ring, joined all round, from and back to the join before the first
// line; returns that point.
pt_t walk_ring(chain_t* chain, const std::vector<line_t>& lines) {
    const size_t n = lines.size();
    const join_t first = join_of(lines[n - 1], lines[0]);
    pt_t current = first.out;
    for (size_t i = 1; i < n; ++i)
        through_join(chain, &current, join_of(lines[i - 1], lines[i]));
    through_join(chain, &current, first);
    return current;
}

// The points in the opposite order, starting from the same first point.
std::vector<pt_t> reversed_ring(const std::vector<pt_t>& pts) {
    std::vector<pt_t> out{pts.front()};
    out.insert(out.end(), pts.rbegin(), pts.rend() - 1);
    return out;
}

void plain_sides(chain_t* chain, const pt_t* pts, int32_t n) {
    for (int32_t i = 0; i + 1 < n; ++i)
        chain->line(pts[i], pts[i + 1]);
}

} // namespace

int32_t geo_polyline_parts(int32_t n, const pt_t* pts, double width, loop_t* out, int32_t* count) {
    if (count)
        *count = 0;
    if (!out || !count || (n > 0 && !pts))
        return err_raise(ST_BAD_ARG);
    chain_t chain{out, 0, ST_OK};
    if (n >= 2 && width < kWidthEps) {
        plain_sides(&chain, pts, n);
    } else if (n == 2) {
        line_t band{pts[0], pts[1]};
        pt_t c[4];
        if (!pt_match(pts[0], pts[1]) && line_offset_corners(&band, 1, width / 2, c) == ST_OK)
            for (int i = 0; i < 4; ++i)
                chain.line(c[i], c[(i + 1) % 4]);
    } else if (n > 2) {
        const std::vector<pt_t> forward(pts, pts + n);
        const std::vector<pt_t> backward(forward.rbegin(), forward.rend());
        const std::vector<line_t> left = side_offsets(forward, false, width / 2);
        const std::vector<line_t> right = side_offsets(backward, false, width / 2);
        if (!left.empty()) {
            walk_open(&chain, left);
            chain.line(left.back().end, right.front().start);
            walk_open(&chain, right);
            chain.line(right.back().end, left.front().start);
        }
    }
    *count = chain.count;
    return chain.status;
}

int32_t geo_polygon_parts(int32_t n, const pt_t* pts, double width, loop_t* out, int32_t* count) {
    if (count)
        *count = 0;
    if (!out || !count || (n > 0 && !pts))
        return err_raise(ST_BAD_ARG);
    if (n > 1 && pt_match(pts[n - 1], pts[0]))
        --n;
    if (n < 3)
        return ST_OK;
    chain_t chain{out, 0, ST_OK};
    if (width < kWidthEps) {
        plain_sides(&chain, pts, n);
    } else {
        const std::vector<pt_t> forward(pts, pts + n);
        const std::vector<line_t> left = side_offsets(forward, true, width / 2);
        const std::vector<line_t> right = side_offsets(reversed_ring(forward), true, width / 2);
        if (!left.empty()) {
            // Both rings start at the first point, so the seams cross the band there.
            const pt_t outer = walk_ring(&chain, left);
            const pt_t inner = join_of(right.back(), right.front()).out;
            chain.line(outer, inner);
            walk_ring(&chain, right);
            chain.line(inner, outer);
        }
    }
    *count = chain.count;
    return chain.status;
}
