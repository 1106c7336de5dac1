/*
 * Reduces each rectangle distance to four segment measurements, one per side, and keeps the
 * smallest with its pair of points. A shared loop walks the corners and takes the measurement as a
 * callable, so the element kinds differ only in that callable and in the order of the pair. The
 * rectangle-to-rectangle case nests the loop by measuring each side of the first against the whole
 * second. The value variants run the same path with a null vector.
 */
#include "engine/element/rect_distance.h"

#include "engine/element/elem_reverse.h"
#include "engine/element/fixed_records.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_line.h"
#include "engine/element/segment_distance.h"

namespace {

// Measures each side of the rectangle with `side_distance(side, pair vector)` and keeps the
// nearest; a side within 1e-6 ends the loop at once.
template <typename SideDistance>
void side_loop(const rect_t& rect, double* out, ptvec_t* vec, SideDistance side_distance) {
    *out = 0.0;
    ptvec_clear(vec);
    pt_t c[4];
    rect_corners(rect, c);
    // Placeholder only: the i == 0 test below makes the first side the best whatever its distance.
    double best = -1.0;
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline, so the last side runs from c[3] back to c[0].
        const line_t side = {c[i], c[(i + 1) % 4]};
        // Each side gets its own empty pair, so a farther side cannot disturb the one already
        // kept, and measuring works when vec is null.
        ptvec_t pair{};
        const double d = side_distance(side, &pair);
        if (d <= 1e-6) {
            *out = d;
            ptvec_copy(pair, vec);
            return;
        }
        // Strictly less, so the earlier side wins a tie: distances 5, 3, 3, 7 keep the second
        // side's pair.
        if (i == 0 || d < best) {
            best = d;
            // Copies references into the shared ring, so the kept points last only while the
            // remaining measurements add fewer points than the ring holds.
            ptvec_copy(pair, vec);
        }
    }
    *out = best;
}

} // namespace

void qvsct_line_rect_distance(line_t seg, rect_t rect, double* out, ptvec_t* vec) {
    side_loop(rect, out, vec, [&](const line_t& side, ptvec_t* pair) {
        double d = 0.0;
        qvsct_line_line_distance(side, seg, &d, pair);
        ptvec_reverse(pair); // the segment's point first
        return d;
    });
}

void qvsct_arc_rect_distance(arc_t arc, rect_t rect, double* out, ptvec_t* vec) {
    side_loop(rect, out, vec, [&](const line_t& side, ptvec_t* pair) {
        double d = 0.0;
        (void)qvsct_line_arc_distance(side, arc, &d, pair); // a flat arc is measured as its chord
        ptvec_reverse(pair);                                // the arc's point first
        return d;
    });
}

void qvsct_circle_rect_distance(circle_t circle, rect_t rect, double* out, ptvec_t* vec) {
    side_loop(rect, out, vec, [&](const line_t& side, ptvec_t* pair) {
        double d = 0.0;
        (void)qvsct_line_circle_distance(side, circle, &d,
                                         pair); // a circle without radius measures 0
        ptvec_reverse(pair);                    // the circle's point first
        return d;
    });
}

void qvsct_rect_rect_distance(rect_t a, rect_t b, double* out, ptvec_t* vec) {
    // Up to sixteen segment measurements; a contact found by the inner loop comes back within 1e-6
    // and ends the outer one too.
    side_loop(a, out, vec, [&](const line_t& side, ptvec_t* pair) {
        double d = 0.0;
        qvsct_line_rect_distance(side, b, &d, pair);
        ptvec_reverse(pair); // the second rectangle's point first
        return d;
    });
}

void qvsct_pt_rect_distance(pt_t p, rect_t rect, double* out, ptvec_t* vec) {
    // Only a filled rectangle has an inside: the centre of a 10 by 10 one is at distance 0 when
    // filled, but 5 from the nearest side when not.
    if (rect.code == 1) {
        pt_t c[4];
        rect_corners(rect, c);
        ipt_t corners[4];
        for (int i = 0; i < 4; ++i)
            pt_to_fixed(c[i], &corners[i]);
        ipt_t q;
        pt_to_fixed(p, &q);
        // The test runs on fixed-point copies of the corners and the point, and any result but -1
        // counts as contact.
        if (ipt_in_polygon(q, ELEM_RECT, 4, corners) != -1) {
            *out = 0.0;
            ptvec_clear(vec);
            (void)ptvec_add(vec, p.x, p.y); // a full vector keeps the points it has
            return;
        }
    }
    side_loop(rect, out, vec, [&](const line_t& side, ptvec_t* pair) {
        double d = 0.0;
        pt_seg_nearest(p.x, p.y, side.start.x, side.start.y, side.end.x, side.end.y, &d, pair);
        return d;
    });
}

void qvsct_line_rect_distance_value(line_t seg, rect_t rect, double* out) {
    qvsct_line_rect_distance(seg, rect, out, nullptr);
}

void qvsct_arc_rect_distance_value(arc_t arc, rect_t rect, double* out) {
    qvsct_arc_rect_distance(arc, rect, out, nullptr);
}

void qvsct_circle_rect_distance_value(circle_t circle, rect_t rect, double* out) {
    qvsct_circle_rect_distance(circle, rect, out, nullptr);
}

void qvsct_rect_rect_distance_value(rect_t a, rect_t b, double* out) {
    qvsct_rect_rect_distance(a, b, out, nullptr);
}

void qvsct_pt_rect_distance_value(pt_t p, rect_t rect, double* out) {
    qvsct_pt_rect_distance(p, rect, out, nullptr);
}
