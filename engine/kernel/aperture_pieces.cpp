/*
 * Turns the outline of an element drawn with an aperture into pieces, splitting rectangles and
 * circles on request. The public wrappers differ in their keep flags and in how they treat a
 * missing aperture, and meet in apt_outline_pieces_core. There outline_of fills a scratch array
 * and add_pieces expands it into the caller's. Pieces point at geometry owned elsewhere, so use
 * them before those temporaries are recycled.
 */
#include "engine/kernel/aperture_pieces.h"

#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/kernel/aperture_outline.h"

namespace {

// Appends `e` broken into pieces, never beyond the capacity.
void add_pieces(const elem_t& e, int keep_circles, int keep_rects, int32_t capacity, int32_t* n,
                elem_t* out) {
    const uint32_t kind = elem_kind(e.flags);
    if (kind == ELEM_RECT && !keep_rects) {
        pt_t c[4];
        rect_corners(*static_cast<const rect_t*>(e.data), c);
        for (int i = 0; i < 4 && *n < capacity; ++i)
            elem_set_tmp_line(&out[(*n)++], c[i], c[(i + 1) % 4]);
    } else if (kind == ELEM_CIRCLE && !keep_circles) {
        // The halves meet at the rightmost and leftmost points: centre (0, 0) and radius 2 give an
        // arc from (2, 0) to (-2, 0) and one back, both in direction 1, so the loop stays closed.
        // The first write relies on the caller having checked that one slot is free.
        const circle_t& circle = *static_cast<const circle_t*>(e.data);
        const pt_t right{circle.centre.x + circle.radius, circle.centre.y};
        const pt_t left{circle.centre.x - circle.radius, circle.centre.y};
        elem_set_tmp_arc_cse(&out[(*n)++], circle.centre, right, left, 1);
        if (*n < capacity)
            elem_set_tmp_arc_cse(&out[(*n)++], circle.centre, left, right, 1);
    } else {
        // Copies only the flags and the data pointer; the piece shares its geometry with the
        // source element.
        out[(*n)++] = e;
    }
}

int32_t pieces_of(const elem_t* e, const apt_t* apt, int32_t max, int32_t* count, elem_t* out,
                  int keep_circles) {
    if (!count)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e || !out)
        return kern_err_raise(ST_BAD_ARG);
    // Without an aperture nothing is split, so a circle stays whole even when keep_circles is 0.
    if (!apt) {
        out[0] = *e;
        *count = 1;
        return 0;
    }
    if (apt->type == APT_NONE)
        return 0;
    return apt_outline_pieces_core(e->flags, e->data, apt, max, keep_circles, 0, count, out);
}

// The general maker's outline; while none is installed, the exact outline of the common cases
// (flashes, lines with round apertures, circles), so that those are measured already.
int32_t outline_of(uint32_t flags, const void* data, const apt_t* apt, int32_t capacity,
                   int32_t* count, elem_t* out) {
    if (apt_outline_shape_maker())
        return apt_outline_raw(flags, data, apt, capacity, count, out);
    const elem_t e{flags, const_cast<void*>(data)};
    elem_t* exact = nullptr;
    const int32_t status = geo_apt_outline(&e, apt, count, &exact);
    if (status != 0)
        return status;
    // The cut is silent: the status stays 0 and count equals the capacity.
    if (*count > capacity)
        *count = capacity;
    for (int32_t i = 0; i < *count; ++i)
        out[i] = exact[i];
    return 0;
}

} // namespace

int32_t apt_outline_pieces_core(uint32_t flags, const void* data, const apt_t* apt,
                                int32_t capacity, int keep_circles, int keep_rects, int32_t* count,
                                elem_t* out) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (capacity <= 0)
        return 0;
    // Expansion cannot be done in place, because one outline element may become several pieces: a
    // rectangle and a circle take two slots here but six in out.
    elem_t* raw =
        static_cast<elem_t*>(mem_realloc(nullptr, capacity * static_cast<int32_t>(sizeof(elem_t))));
    if (!raw)
        return kern_err_raise(ST_NO_MEMORY);
    int32_t made = 0;
    const int32_t status = outline_of(flags, data, apt, capacity, &made, raw);
    for (int32_t i = 0; status == 0 && i < made && *count < capacity; ++i)
        add_pieces(raw[i], keep_circles, keep_rects, capacity, count, out);
    // Released before the status is looked at, so success and failure both free it. The pieces
    // survive because they were copied out by value.
    mem_release(raw);
    if (status != 0)
        *count = 0;
    return status;
}

int32_t apt_outline_pieces(uint32_t flags, const void* data, const apt_t* apt, int32_t capacity,
                           int32_t* count, elem_t* out) {
    return apt_outline_pieces_core(flags, data, apt, capacity, 0, 0, count, out);
}

int32_t apt_outline_pieces_whole(uint32_t flags, const void* data, const apt_t* apt,
                                 int32_t capacity, int32_t* count, elem_t* out) {
    return apt_outline_pieces_core(flags, data, apt, capacity, 1, 0, count, out);
}

int32_t elem_apt_pieces(const elem_t* e, const apt_t* apt, int32_t max, int32_t* count,
                        elem_t* out) {
    return pieces_of(e, apt, max, count, out, 0);
}

int32_t elem_apt_pieces_whole(const elem_t* e, const apt_t* apt, int32_t max, int32_t* count,
                              elem_t* out) {
    return pieces_of(e, apt, max, count, out, 1);
}
