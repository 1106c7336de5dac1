/*
 * Appends the lines and arrowheads of a dimension to the pen's element list, with the arrowhead's
 * shape taken from the pen's style.
 */
#include "engine/dimension/dim_pen.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elist.h"
#include "engine/element/point_match.h"
#include "engine/kernel/turn_side.h"

#include <cmath>

int32_t dim_pen_line(const dim_pen_t& pen, pt_t a, pt_t b) {
    if (pt_match(a, b))
        return ST_OK;
    const line_t line{a, b};
    return elist_append(pen.list, ELEM_LINE, &line);
}

int32_t dim_pen_arrow(const dim_pen_t& pen, pt_t tip, pt_t tail) {
    // arrow_len is the slanted length of a wing, not the depth of the head. With length 10, angle
    // 30, tip (0, 0) and tail (1, 0), along is 8.66 and across is 5, giving wing ends (8.66, 5)
    // and (8.66, -5).
    const double theta = pen.style->arrow_angle * K_PI / 180.0;
    const double along = std::cos(theta) * pen.style->arrow_len;
    const double across = std::sin(theta) * pen.style->arrow_len;
    const pt_t n{-tail.y, tail.x};
    const pt_t base{tip.x + along * tail.x, tip.y + along * tail.y};
    pt_t pts[3] = {tip,
                   {base.x + across * n.x, base.y + across * n.y},
                   {base.x - across * n.x, base.y - across * n.y}};
    if (!pen.style->filled_arrows) {
        const int32_t st = dim_pen_line(pen, tip, pts[1]);
        return st != ST_OK ? st : dim_pen_line(pen, tip, pts[2]);
    }
    // A wing of no length leaves no triangle to fill, so nothing is appended.
    if (pt_match(tip, pts[1]) || pt_match(tip, pts[2]))
        return ST_OK;
    parray_t triangle{1, 3, pts};
    int32_t orientation = 1;
    // a triangle never refuses; orientation stays 1
    (void)parray_orientation(&triangle, &orientation);
    // The points in that example run clockwise, so they are reversed here.
    if (orientation == -1)
        parray_reverse(&triangle);
    return elist_append(pen.list, ELEM_PARRAY, &triangle);
}

int32_t dim_pen_arrow_at(const dim_pen_t& pen, pt_t tip, double tail_angle) {
    return dim_pen_arrow(pen, tip, {std::cos(tail_angle), std::sin(tail_angle)});
}
