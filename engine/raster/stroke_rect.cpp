// Rectangular-pen strokes (pen_stroke.h): a segment swept by a pen of w by h cells, as one run
// per row. An axis-parallel segment is folded into a straight band first; a slanted one runs
// between the two corner paths of the pen that lie across its direction.

#include "engine/raster/pen_stroke.h"

#include <algorithm>

namespace {

int32_t ceil_half(int32_t v) {
    return v - v / 2;
}

// Rows p0.y - w/2 .. p1.y + w/2, each [x - w/2, x + w - w/2 - 1].
void stroke_rect_vertical(spanlist_t* out, int32_t x, int32_t y0, int32_t y1, int32_t w) {
    spanlist_begin(out, y0 - w / 2);
    for (int32_t y = y0 - w / 2; y <= y1 + w / 2; ++y)
        spanlist_add(out, x - w / 2, x + w - w / 2 - 1);
}

// h rows from p0.y - h/2, each [xl - h/2, xr + h/2].
void stroke_rect_horizontal(spanlist_t* out, int32_t y, int32_t xl, int32_t xr, int32_t h) {
    spanlist_begin(out, y - h / 2);
    for (int32_t i = 0; i < h; ++i)
        spanlist_add(out, xl - h / 2, xr + h / 2);
}

// An axis-parallel stroke as one straight band: the pen's whole extent G across x and H across
// y (the segment's length plus the pen's size); the band runs along the longer one with the
// shorter as its pen size. The full pen size is carried, so an odd pen covers all its cells.
void stroke_rect_fold(spanlist_t* out, ipt_t p0, ipt_t p1, int32_t w, int32_t h) {
    const int32_t xl = std::min(p0.x, p1.x), xr = std::max(p0.x, p1.x);
    const int32_t yl = std::min(p0.y, p1.y), yh = std::max(p0.y, p1.y);
    const int32_t G = (xr - xl) + w;
    const int32_t H = (yh - yl) + h;
    if (H < G)
        stroke_rect_horizontal(out, yl + H / 2 - h / 2, xl - w / 2 + H / 2, xr + w / 2 - H / 2,
                               std::max(H, 1));
    else
        stroke_rect_vertical(out, xl - w / 2 + G / 2, yl + G / 2 - h / 2, yh + h / 2 - G / 2,
                             std::max(G, 1));
}

void stroke_rect_up_right(rstroke_t* rec, ipt_t p0, ipt_t p1, int32_t w, int32_t h) {
    edge_side_t* A = &rec->side[0];
    edge_side_t* B = &rec->side[1];
    edge_side_set(A, 1, p0.x + ceil_half(w), p0.y - h / 2, p1.x + ceil_half(w), p1.y - h / 2);
    edge_side_set(B, 2, p0.x - w / 2, p0.y + ceil_half(h), p1.x - w / 2, p1.y + ceil_half(h));
    spanlist_begin(&rec->spans, p0.y - h / 2);
    for (int32_t y = p0.y - h / 2; y <= B->last_row; ++y) {
        const int32_t right = y < A->last_row ? A->right[static_cast<size_t>(y - A->first_row)]
                                              : p1.x + ceil_half(w);
        const int32_t left = y < B->first_row ? p0.x - w / 2
                                              : B->left[static_cast<size_t>(y - B->first_row)];
        spanlist_add(&rec->spans, left, right);
    }
}

void stroke_rect_up_left(rstroke_t* rec, ipt_t p0, ipt_t p1, int32_t w, int32_t h) {
    edge_side_t* A = &rec->side[0];
    edge_side_t* B = &rec->side[1];
    edge_side_set(A, 1, p0.x + ceil_half(w), p0.y + ceil_half(h), p1.x + ceil_half(w),
                  p1.y + ceil_half(h));
    edge_side_set(B, 2, p0.x - w / 2, p0.y - h / 2, p1.x - w / 2, p1.y - h / 2);
    spanlist_begin(&rec->spans, p0.y - h / 2);
    for (int32_t y = p0.y - h / 2; y <= A->last_row; ++y) {
        const int32_t right = y < A->first_row ? p0.x + ceil_half(w)
                                               : A->right[static_cast<size_t>(y - A->first_row)];
        const int32_t left = y < B->last_row ? B->left[static_cast<size_t>(y - B->first_row)]
                                             : p1.x - w / 2;
        spanlist_add(&rec->spans, left, right);
    }
}

} // namespace

const spanlist_t* stroke_rect(rpaint_t* ctx, iseg_t seg, int32_t w, int32_t h) {
    ipt_t p0{}, p1{};
    rstroke_t* rec = stroke_begin(ctx, seg, &p0, &p1);
    if (!rec)
        return nullptr;
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (p0.x == p1.x || p0.y == p1.y)
        stroke_rect_fold(&rec->spans, p0, p1, w, h);
    else if (p0.x < p1.x)
        stroke_rect_up_right(rec, p0, p1, w, h);
    else
        stroke_rect_up_left(rec, p0, p1, w, h);
    return &rec->spans;
}
