#include "engine/raster/pen_stroke.h"

#include "engine/base/status.h"
#include "engine/raster/outline_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

rstroke_t* rpaint_strokes(rpaint_t* ctx) {
    if (!ctx->strokes) {
        ctx->strokes = new (std::nothrow) rstroke_t{};
        if (!ctx->strokes)
            err_raise(ST_NO_MEMORY);
    }
    return ctx->strokes;
}

void rpaint_strokes_free(rpaint_t* ctx) {
    if (ctx->strokes)
        rpoly_free(ctx->strokes->poly);
    delete ctx->strokes;
    ctx->strokes = nullptr;
}

rstroke_t* stroke_begin(rpaint_t* ctx, iseg_t seg, ipt_t* p0, ipt_t* p1) {
    rstroke_t* rec = rpaint_strokes(ctx);
    if (!rec)
        return nullptr;
    *p0 = seg.p0;
    *p1 = seg.p1;
    if (p1->y < p0->y)
        std::swap(*p0, *p1);
    spanlist_clear(&rec->spans);
    return rec;
}

// ---- point lists --------------------------------------------------------------------------

void ipts_add(ipts_t* list, int32_t x, int32_t y) {
    list->xy.push_back(x);
    list->xy.push_back(y);
}

void ipts_clear(ipts_t* list) {
    list->xy.clear();
}

int32_t ipts_count(const ipts_t* list) {
    return static_cast<int32_t>(list->xy.size() / 2);
}

void ipts_vline(ipts_t* list, int32_t x, int32_t y0, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y)
        ipts_add(list, x, y);
}

void ipts_line(ipts_t* list, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (x0 == x1 && y0 <= y1) {
        ipts_vline(list, x0, y0, y1);
        return;
    }
    const int32_t ax = std::abs(x1 - x0), ay = std::abs(y1 - y0);
    const int32_t sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const bool along_x = ax >= ay;
    const int32_t n = along_x ? ax : ay, shorter = along_x ? ay : ax;
    int64_t err = -n;
    int32_t x = x0, y = y0;
    for (int32_t i = 0; i <= n; ++i) {
        ipts_add(list, x, y);
        err += 2 * static_cast<int64_t>(shorter);
        if (along_x)
            x += sx;
        else
            y += sy;
        if (err >= 0) {
            if (along_x)
                y += sy;
            else
                x += sx;
            err -= 2 * static_cast<int64_t>(n);
        }
    }
}

void ipts_line2(ipts_t* list, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    ipts_line(list, x0, y0, x1, y1);
}

// ---- circle profiles ----------------------------------------------------------------------

namespace {

void pen_circle_octant(int32_t r, ipts_t* out) {
    int32_t x = 0, y = r, d = 3 - 2 * r;
    while (y >= x) {
        ipts_add(out, x, -y);
        if (d >= 0) {
            d += 4 * (x - y) + 10;
            --y;
        } else {
            d += 4 * x + 6;
        }
        ++x;
    }
}

// The octant mirrored about its last point onto the quarter from the top to the centre row.
void pen_circle_mirror(ipts_t* pts) {
    const int32_t n = ipts_count(pts);
    const int32_t b = pts->xy[2 * (n - 1)], c = pts->xy[2 * (n - 1) + 1];
    const int32_t d = std::abs(b) == std::abs(c) ? b : b + 1;
    const int32_t e = std::abs(b) == std::abs(c) ? c : c + 1;
    ipts_add(pts, d, e);
    for (int32_t i = n - 2; i >= 0; --i) {
        const int32_t x = pts->xy[2 * i], y = pts->xy[2 * i + 1];
        ipts_add(pts, d + c - y, e + b - x);
    }
}

} // namespace

void pen_circle_points(int32_t r, ipts_t* out) {
    ipts_clear(out);
    pen_circle_octant(r, out);
    pen_circle_mirror(out);
}

void pen_half_widths(const ipts_t* points, std::vector<int32_t>* half) {
    half->clear();
    const int32_t n = ipts_count(points);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t y = points->xy[2 * i + 1];
        if (i + 1 < n && points->xy[2 * (i + 1) + 1] == y)
            continue; // not the last point of its row
        const int32_t x = points->xy[2 * i];
        half->push_back(x == 0 ? 1 : x);
    }
}

void pen_profile_build(pen_profile_t* profile, int32_t diameter, int32_t r) {
    if (profile->diameter == diameter && !profile->half.empty())
        return;
    profile->diameter = diameter;
    pen_circle_points(r, &profile->points);
    pen_half_widths(&profile->points, &profile->half);
}

const pen_profile_t* rpaint_disc_profile(rpaint_t* ctx, int32_t r) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return nullptr;
    if (r > 0)
        pen_profile_build(&s->disc, 2 * r, r);
    return &s->disc;
}

const pen_profile_t* rpaint_pen_profile(rpaint_t* ctx, int32_t width, int32_t r) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return nullptr;
    if (r > 0)
        pen_profile_build(&s->pen, width, r);
    return &s->pen;
}

// ---- edge extents -------------------------------------------------------------------------

void edge_side_set(edge_side_t* side, int32_t kind, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1) {
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    side->left.clear();
    side->right.clear();
    ipts_clear(&side->points);
    ipts_line(&side->points, x0, y0, x1, y1);
    side->first_row = y0;
    side->last_row = y1;
    const std::vector<int32_t>& p = side->points.xy;
    const int32_t n = ipts_count(&side->points);
    for (int32_t i = 0; i < n;) {
        int32_t j = i;
        while (j + 1 < n && p[2 * (j + 1) + 1] == p[2 * i + 1])
            ++j;
        const int32_t a = p[2 * i], b = p[2 * j];
        if (kind != 1)
            side->left.push_back(std::min(a, b));
        if (kind != 2)
            side->right.push_back(std::max(a, b));
        i = j + 1;
    }
}

// ---- discs and boxes ----------------------------------------------------------------------

const spanlist_t* spans_disc(rpaint_t* ctx, ipt_t centre, int32_t r) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return nullptr;
    spanlist_t* out = &s->spans;
    if (r <= 0) {
        spanlist_begin(out, centre.y);
        spanlist_add(out, centre.x, centre.x);
        return out;
    }
    const std::vector<int32_t>& h = rpaint_disc_profile(ctx, r)->half;
    spanlist_begin(out, centre.y - r);
    for (int32_t i = 0; i < r; ++i)
        spanlist_add(out, centre.x - h[static_cast<size_t>(i)], centre.x + h[static_cast<size_t>(i)]);
    for (int32_t i = r - 1; i >= 0; --i)
        spanlist_add(out, centre.x - h[static_cast<size_t>(i)], centre.x + h[static_cast<size_t>(i)]);
    return out;
}

const spanlist_t* spans_box(rpaint_t* ctx, ipt_t p0, ipt_t p1) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return nullptr;
    spanlist_begin(&s->spans, p0.y);
    for (int32_t y = p0.y; y <= p1.y; ++y)
        spanlist_add(&s->spans, p0.x, p1.x);
    return &s->spans;
}
