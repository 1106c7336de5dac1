// Round-pen strokes (pen_stroke.h): a segment between two grid points swept by a pen of a
// cells, as one run per row. The caps follow the pen's circle profile: the lower cap walks the
// profile up to the centre row, the upper cap back down (an even pen takes one cell less on
// the right, so it covers a columns and a rows across).

#include "engine/raster/pen_stroke.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The profile indices of the cap rows from the bottom of the pen to its top: the lower cap
// (n rows, n - 1 for even widths) and the upper cap (n - 2 down to 0).
struct cap_walk_t {
    std::vector<int32_t> seq;
    int32_t lower; // rows of the lower cap
};

cap_walk_t pen_cap_rows(int32_t a, int32_t n) {
    cap_walk_t walk;
    walk.lower = a < 2 * n - 1 ? n - 1 : n;
    for (int32_t k = 0; k < walk.lower; ++k)
        walk.seq.push_back(k);
    for (int32_t k = n - 2; k >= 0; --k)
        walk.seq.push_back(k);
    return walk;
}

struct round_pen_t {
    rpaint_t* ctx;
    spanlist_t* out;
    const std::vector<int32_t>* h;
    cap_walk_t caps;
    int32_t a, half, adjust;

    int32_t at(size_t pos) const { return (*h)[static_cast<size_t>(caps.seq[pos])]; }
};

void stroke_round_vertical(round_pen_t& pen, ipt_t p0, ipt_t p1) {
    const int32_t x = p0.x, a = pen.a, half = pen.half;
    const int32_t left = x - half, right = a <= 2 ? x : x + a - half - 1;
    auto cap_row = [&](int32_t k) {
        const int32_t w = (*pen.h)[static_cast<size_t>(k)];
        spanlist_add(pen.out, x - w, std::min(x + w + pen.adjust, right));
    };
    if (half == 0) {
        spanlist_begin(pen.out, p0.y);
        for (int32_t y = p0.y; y <= p1.y; ++y)
            spanlist_add(pen.out, left, right);
        return;
    }
    if (a == 2) { // no lower cap; the upper cap takes the indices 1 and 0
        spanlist_begin(pen.out, p0.y);
        for (int32_t y = p0.y; y < p1.y; ++y)
            spanlist_add(pen.out, left, right);
        cap_row(1);
        cap_row(0);
        return;
    }
    spanlist_begin(pen.out, p0.y - half);
    for (int32_t k = 0; k < pen.caps.lower; ++k)
        cap_row(pen.caps.seq[static_cast<size_t>(k)]);
    for (int32_t y = p0.y; y < p1.y; ++y)
        spanlist_add(pen.out, left, right);
    for (size_t pos = static_cast<size_t>(pen.caps.lower); pos < pen.caps.seq.size(); ++pos)
        cap_row(pen.caps.seq[pos]);
}

void stroke_round_horizontal(round_pen_t& pen, ipt_t p0, ipt_t p1) {
    const int32_t xl = std::min(p0.x, p1.x), xr = std::max(p0.x, p1.x);
    if (pen.a <= 2) {
        spanlist_begin(pen.out, p0.y);
        spanlist_add(pen.out, xl, xr);
        if (pen.a == 2)
            spanlist_add(pen.out, xl, xr);
        return;
    }
    const int32_t left = xl - pen.half, right = xr + pen.a - pen.half - 1;
    spanlist_begin(pen.out, p0.y - pen.half);
    for (size_t pos = 0; pos < pen.caps.seq.size(); ++pos) {
        const int32_t w = pen.at(pos);
        spanlist_add(pen.out, std::max(xl - w, left), std::min(xr + w + pen.adjust, right));
    }
}

// Pens of one or two cells: the segment's own extent per row, widened by one cell on the left
// for two.
void stroke_thin(round_pen_t& pen, ipt_t p0, ipt_t p1) {
    edge_side_t* side = &rpaint_strokes(pen.ctx)->side[0];
    edge_side_set(side, 4, p0.x, p0.y, p1.x, p1.y);
    spanlist_begin(pen.out, side->first_row);
    for (size_t i = 0; i < side->left.size(); ++i)
        spanlist_add(pen.out, side->left[i] - (pen.half > 0 ? 1 : 0), side->right[i]);
}

void limit_side(edge_side_t* side, int32_t bottom, int32_t top) {
    if (side->first_row < bottom) {
        auto drop = static_cast<size_t>(bottom - side->first_row);
        for (std::vector<int32_t>* v : {&side->left, &side->right})
            v->erase(v->begin(), v->begin() + static_cast<std::ptrdiff_t>(std::min(drop, v->size())));
        side->first_row = bottom;
    }
    if (side->last_row > top) {
        auto keep = static_cast<size_t>(std::max(0, top - side->first_row + 1));
        for (std::vector<int32_t>* v : {&side->left, &side->right})
            if (v->size() > keep)
                v->resize(keep);
        side->last_row = top;
    }
}

int32_t round_half(double v) {
    return static_cast<int32_t>(v > 0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10);
}

// A slanted stroke rising to the right (p0 lower and left of p1): between its caps each row
// runs from the upper-left edge line B to the lower-right edge line A, both offset from the
// segment by half the pen across it.
void stroke_round_up_right(round_pen_t& pen, ipt_t p0, ipt_t p1) {
    const int32_t half = pen.half;
    const auto n = static_cast<int32_t>(pen.h->size());
    const int32_t left = p0.x - half, right = p1.x + pen.a - half - 1;
    const int32_t bottom = p0.y - half;
    const int32_t top = p1.y - half + pen.caps.lower + (n - 2);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double c = pen.a / (2 * std::sqrt(dx * dx + dy * dy));
    const int32_t e = round_half(dy * c), f = round_half(dx * c);
    rstroke_t* rec = rpaint_strokes(pen.ctx);
    edge_side_t* A = &rec->side[0];
    edge_side_t* B = &rec->side[1];
    edge_side_set(A, 1, p0.x + e, p0.y - f, p1.x + e, p1.y - f);
    edge_side_set(B, 2, p0.x - e, p0.y + f, p1.x - e, p1.y + f);
    limit_side(A, bottom, top);
    limit_side(B, bottom, top);

    const auto last = static_cast<int32_t>(pen.caps.seq.size()) - 1;
    int32_t l = 0, d = 0, cpos = -1, mpos = -1;
    spanlist_begin(pen.out, bottom);
    for (int32_t y = bottom; y <= top; ++y) {
        int32_t xr = 0, xl = 0;
        if (y < A->first_row) {
            xr = p0.x + pen.at(static_cast<size_t>(std::min(l++, last)));
        } else if (y <= A->last_row) {
            xr = A->right[static_cast<size_t>(y - A->first_row)];
        } else {
            cpos = cpos < 0 ? std::clamp(A->last_row + half - p1.y, 0, pen.caps.lower - 1) : cpos + 1;
            if (cpos > last)
                break;
            xr = p1.x + pen.at(static_cast<size_t>(cpos));
        }
        if (y < B->first_row) {
            xl = p0.x - pen.at(static_cast<size_t>(std::min(d++, last)));
        } else if (y < B->last_row) {
            xl = B->left[static_cast<size_t>(y - B->first_row)];
        } else {
            if (mpos < 0) {
                const int32_t v = std::clamp(half + p1.y - B->last_row - 1, 0, std::max(0, n - 2));
                mpos = pen.caps.lower + (n - 2 - v);
            } else {
                ++mpos;
            }
            if (mpos > last)
                break;
            xl = p1.x - pen.at(static_cast<size_t>(mpos));
        }
        spanlist_add(pen.out, std::max(xl, left), std::min(xr, right));
    }
}

// Rising to the left: the mirror image of the stroke rising to the right, moved one column
// left for even pens, which reach one column less to the right than to the left.
void stroke_round_up_left(round_pen_t& pen, ipt_t p0, ipt_t p1) {
    stroke_round_up_right(pen, {-p0.x, p0.y}, {-p1.x, p1.y});
    const int32_t shift = pen.a % 2 == 0 ? -1 : 0;
    for (size_t i = 0; i < pen.out->left.size(); ++i) {
        const int32_t l = pen.out->left[i];
        pen.out->left[i] = -pen.out->right[i] + shift;
        pen.out->right[i] = -l + shift;
    }
}

} // namespace

const spanlist_t* stroke_round(rpaint_t* ctx, iseg_t seg, int32_t a) {
    ipt_t p0{}, p1{};
    rstroke_t* rec = stroke_begin(ctx, seg, &p0, &p1);
    if (!rec)
        return nullptr;
    if (a < 1)
        a = 1;
    round_pen_t pen{ctx, &rec->spans, nullptr, {}, a, a / 2, a % 2 == 0 ? -1 : 0};
    pen.h = &rpaint_pen_profile(ctx, a, pen.half)->half;
    if (pen.half == 0)
        pen.h = nullptr;
    else
        pen.caps = pen_cap_rows(a, static_cast<int32_t>(pen.h->size()));
    if (p0.x == p1.x)
        stroke_round_vertical(pen, p0, p1);
    else if (p0.y == p1.y)
        stroke_round_horizontal(pen, p0, p1);
    else if (a < 3)
        stroke_thin(pen, p0, p1);
    else if (p0.x < p1.x)
        stroke_round_up_right(pen, p0, p1);
    else
        stroke_round_up_left(pen, p0, p1);
    return pen.out;
}
