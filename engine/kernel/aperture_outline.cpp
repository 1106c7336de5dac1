/*
 * Turns an element and its aperture into an array of outline pieces. geo_apt_outline picks the
 * route: points are flashed, round lines become a band with round caps, circles and closed arcs
 * become a ring, and the rest goes to the exchangeable shape maker. Callers receive pointers into
 * thread-local arrays and free nothing. The flash, band and ring arrays are overwritten by the
 * next call of the same function on that thread, while arrays for the general maker rotate.
 */
#include "engine/kernel/aperture_outline.h"

#include "engine/element/elem_tmp.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/apt_outlines.h"
#include "engine/kernel/custom_contour.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPointEps = 1e-6;
// Below this length a line has no usable direction, and dividing by the length would blow up.
constexpr double kLengthEps = 1e-10;
constexpr int32_t kArrayRing = 64;

// The general outline (apt_outlines.h) serves from the start.
apt_shape_maker_fn g_shape_maker = apt_outline;

// The arrays handed to the general maker come from a ring, so that a few outlines can be held
// at once (an outline stays valid until 64 more have been made on the same thread).
struct outline_ring_t {
    elem_t arrays[kArrayRing][APT_OUTLINE_CAPACITY];
};

// The ring (16 KB) is made on the heap by a thread's first outline: held in the thread-local
// block, it was cleared by the start of every thread of the process, the helpers a command
// starts for its bands among them, whether they outline an aperture or not.
elem_t* next_outline_array() {
    // The ring belongs to the calling thread and is destroyed with it, so an outline must not be
    // used after the thread that made it has ended.
    thread_local std::unique_ptr<outline_ring_t> ring;
    thread_local int32_t next = 0;
    if (!ring)
        ring = std::make_unique<outline_ring_t>();
    elem_t* array = ring->arrays[next];
    next = (next + 1) % kArrayRing;
    return array;
}

int32_t general_outline_into(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** out) {
    elem_t* array = next_outline_array();
    const int32_t status =
        apt_outline_raw(e->flags, e->data, apt, APT_OUTLINE_CAPACITY, count, array);
    // The maker may have written a count before failing; it is reset so that no caller reads
    // pieces. *out is left as it was.
    if (status != 0) {
        *count = 0;
        return status;
    }
    *out = array;
    return 0;
}

// A round aperture on a line without length is a plain flash at the start point; with length it
// gives four pieces. A square takes the flash route only for a line without length. Everything
// else, including round apertures with a half width of 1e-6 or less, goes to the general maker.
int32_t line_outline(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** out) {
    const line_t* line = static_cast<const line_t*>(e->data);
    const bool degenerate = pt_match(line->start, line->end);
    const double w = apt->size[0] / 2.0;
    if (apt->type == APT_ROUND) {
        if (degenerate)
            return apt_flash_outline(&line->start, apt, count, out);
        if (w > kPointEps) {
            if (const int32_t status = line_thick_outline(line, 0, w, out))
                return status;
            *count = 4;
            return 0;
        }
    } else if (apt->type == APT_SQUARE && degenerate && w > kPointEps) {
        return apt_flash_outline(&line->start, apt, count, out);
    }
    return general_outline_into(e, apt, count, out);
}

} // namespace

// Sets the maker for the whole process, not per thread. Null is accepted, and apt_outline_raw then
// answers ST_BAD_STATE.
void apt_outline_set_shape_maker(apt_shape_maker_fn maker) {
    g_shape_maker = maker;
}

apt_shape_maker_fn apt_outline_shape_maker() {
    return g_shape_maker;
}

int32_t apt_outline_raw(uint32_t flags, const void* data, const apt_t* apt, int32_t capacity,
                        int32_t* count, elem_t* out) {
    if (!g_shape_maker)
        return kern_err_raise(ST_BAD_STATE);
    return g_shape_maker(flags, data, apt, capacity, count, out);
}

// *out is meaningful only when the status is 0 and the count is above 0; a null element, for one,
// returns 0 and leaves *out untouched.
int32_t geo_apt_outline(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** out) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e)
        return 0;
    if (!apt) {
        elem_t* array = next_outline_array();
        // Copies only the element record. Its data pointer is still the caller's, so this outline
        // lasts no longer than the element itself.
        array[0] = *e;
        *count = 1;
        *out = array;
        return 0;
    }
    const uint32_t kind = elem_kind(e->flags);
    // Points are always outlined by the flash rule: the engine has no switch that turns it off.
    if (kind == ELEM_POINT)
        return apt_flash_outline(static_cast<const pt_t*>(e->data), apt, count, out);
    if (kind == ELEM_LINE)
        return line_outline(e, apt, count, out);
    pt_t centre{};
    double radius = 0.0;
    const double w = apt->size[0] / 2.0;
    // An arc of radius 2 whose start and end match, drawn with size 0.5, has w = 0.25 and becomes
    // a ring between radii 1.75 and 2.25. Open arcs and hair-thin apertures fall through to the
    // general maker.
    if (elem_circle_of(kind, e->data, &centre, &radius) && w > kPointEps) {
        // A local is enough here: circle_thick_outline takes the centre and radius by value and
        // keeps no pointer to the record.
        const circle_t circle{3, centre, radius};
        return circle_thick_outline(&circle, w, count, out);
    }
    return general_outline_into(e, apt, count, out);
}

int32_t apt_flash_outline(const pt_t* p, const apt_t* apt, int32_t* count, elem_t** out) {
    thread_local elem_t flash[APT_OUTLINE_CAPACITY];
    thread_local circle_t circle;
    thread_local rect_t square;
    thread_local rect_t rectangle;
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    // A custom aperture covers its shape's merged contour, whatever its sizes say.
    if (p && apt && apt->type == APT_CUSTOM)
        return custom_flash_outline(p, apt, count, out);
    // Returns success without touching *count or *out. geo_apt_outline has zeroed the count by
    // then; a direct caller must do so itself to see an empty outline.
    if (!p || !apt || apt->size[0] < kPointEps)
        return 0;
    switch (apt->type) {
    case APT_ROUND:
        circle = circle_t{3, *p, apt->size[0] / 2.0};
        elem_bind(&flash[0], ELEM_CIRCLE, &circle);
        break;
    // Turned with the aperture: slots from drill lists and library rows carry an angle; Gerber's
    // own squares and rectangles have none.
    case APT_SQUARE:
        square = rect_t{3, *p, apt->size[0], apt->size[0], apt->angle};
        elem_bind(&flash[0], ELEM_RECT, &square);
        break;
    case APT_RECTANGLE:
        rectangle = rect_t{3, *p, apt->size[0], apt->size[1], apt->angle};
        elem_bind(&flash[0], ELEM_RECT, &rectangle);
        break;
    default: {
        // Written into the flash array rather than the rotating ring, so this outline too lasts
        // only until the next flash on the thread.
        const int32_t status =
            apt_outline_raw(ELEM_POINT, p, apt, APT_OUTLINE_CAPACITY, count, flash);
        if (status != 0) {
            *count = 0;
            return status;
        }
        *out = flash;
        return 0;
    }
    }
    *count = 1;
    *out = flash;
    return 0;
}

// Corners run left of the start, right of the start, right of the end, left of the end. For a line
// from (0, 0) to (10, 0) with w = 1 and extend set they are (-1, 1), (-1, -1), (11, -1) and (11,
// 1); without extend the x values are 0 and 10.
int32_t line_offset_corners(const line_t* line, int extend, double w, pt_t out[4]) {
    if (!line || !out)
        return kern_err_raise(ST_BAD_ARG);
    const pt_t s = line->start;
    const double len = pt_dist(s.x, s.y, line->end.x, line->end.y);
    if (len < kLengthEps) {
        // With no direction to follow, the corners collapse in pairs to points w below and w above
        // the start, and extend has no effect.
        out[0] = out[1] = pt_t{s.x, s.y - w};
        out[2] = out[3] = pt_t{s.x, s.y + w};
        return 0;
    }
    // The line's direction scaled to length w: added along the line it extends the ends, turned by
    // 90 degrees it gives the side offsets.
    const pt_t u{(line->end.x - s.x) * (w / len), (line->end.y - s.y) * (w / len)};
    const pt_t from = extend ? pt_t{s.x - u.x, s.y - u.y} : s;
    const pt_t to = extend ? pt_t{line->end.x + u.x, line->end.y + u.y} : line->end;
    out[0] = {from.x - u.y, from.y + u.x};
    out[1] = {from.x + u.y, from.y - u.x};
    out[2] = {to.x + u.y, to.y - u.x};
    out[3] = {to.x - u.y, to.y + u.x};
    return 0;
}

int32_t line_thick_outline(const line_t* line, int extend, double w, elem_t** out) {
    thread_local elem_t band[4];
    pt_t c[4] = {};
    if (const int32_t status = line_offset_corners(line, extend, w, c))
        return status;
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    if (extend) {
        for (int i = 0; i < 4; ++i)
            elem_set_tmp_line(&band[i], c[i], c[(i + 1) % 4]);
    } else {
        // Each piece starts where the previous one ended, and the last returns to c[0], so this
        // order is what closes the contour. The caps are centred on the line's own ends.
        elem_set_tmp_arc_cse(&band[0], line->start, c[0], c[1], 1);
        elem_set_tmp_line(&band[1], c[1], c[2]);
        elem_set_tmp_arc_cse(&band[2], line->end, c[2], c[3], 1);
        elem_set_tmp_line(&band[3], c[3], c[0]);
    }
    if (out)
        *out = band;
    return 0;
}

int elem_circle_of(uint32_t kind, const void* data, pt_t* centre, double* radius) {
    *centre = pt_t{};
    *radius = 0.0;
    if (!data)
        return 0;
    if (kind == ELEM_CIRCLE) {
        const circle_t* c = static_cast<const circle_t*>(data);
        *centre = c->centre;
        *radius = c->radius;
        return 1;
    }
    if (kind != ELEM_ARC)
        return 0;
    const arc_t* a = static_cast<const arc_t*>(data);
    // An arc counts as a full circle when its ends match. An open arc leaves centre and radius
    // zeroed, while a closed arc with a radius of 1e-6 or less fills them in yet still returns 0.
    if (!pt_match(a->start, a->end))
        return 0;
    *centre = a->centre;
    *radius = a->radius;
    return a->radius > kPointEps ? 1 : 0;
}

int32_t circle_thick_outline(const circle_t* circle, double w, int32_t* count, elem_t** out) {
    thread_local elem_t ring[6];
    if (!circle || !count || !out)
        return kern_err_raise(ST_BAD_ARG);
    const pt_t c = circle->centre;
    const double r = circle->radius;
    *out = ring;
    // With r = 0.5 and w = 0.5 the inner radius would be 0, so one disc of radius 1 is returned
    // instead of a ring.
    if (r - kPointEps <= w) { // the hole closes
        elem_set_tmp_circle_cr(&ring[0], 1, c, r + w);
        *count = 1;
        return 0;
    }
    const pt_t p1{c.x + r + w, c.y};
    const pt_t p2{c.x + r - w, c.y};
    const pt_t p3{c.x - r + w, c.y};
    const pt_t p4{c.x - r - w, c.y};
    // One closed contour has to describe both edges. It follows half the outer circle to p4, cuts
    // in to p3, runs the whole inner circle the opposite way round, returns along the same cut and
    // finishes the outer circle. The cut is passed once in each direction.
    elem_set_tmp_arc_cse(&ring[0], c, p1, p4, 1);
    elem_set_tmp_line(&ring[1], p4, p3);
    elem_set_tmp_arc_cse(&ring[2], c, p3, p2, -1);
    elem_set_tmp_arc_cse(&ring[3], c, p2, p3, -1);
    elem_set_tmp_line(&ring[4], p3, p4);
    elem_set_tmp_arc_cse(&ring[5], c, p4, p1, 1);
    *count = 6;
    return 0;
}
