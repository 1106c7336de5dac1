/*
 * Turns a pen-drawn polyline or polygon into outline parts in the caller's array. Both entry
 * points go through one shared routine and differ only in the kernel outline function they pass to
 * it. That function fills a local loop, whose lines are then written out through a parts record
 * that also supplies the count handed back.
 */
#include "engine/text/apt_pen_strokes.h"

#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/kernel/apt_parts.h"
#include "engine/kernel/cap_pen_outline.h"

namespace {

using stroke_fn = int32_t (*)(int32_t n, const pt_t* pts, double width, loop_t* out,
                              int32_t* count);

// The outline is built in a scratch loop and its lines handed out as temporaries.
int32_t stroke_into(stroke_fn stroke, int32_t n, const pt_t* pts, const apt_t* pen,
                    int32_t capacity, int32_t* count, elem_t* out) {
    if (!count || !out || (n > 0 && !pts))
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    loop_t scratch{};
    (void)loop_init(&scratch); // a local loop is never null
    int32_t made = 0;
    // A null pen strokes with width 0.
    const int32_t status = stroke(n, pts, pen ? pen->size[0] : 0.0, &scratch, &made);
    apt_parts_t parts = apt_parts_of(out, capacity);
    // Testing the status here makes a failed stroke skip the copying yet still reach the clearing
    // of the scratch loop. The cast below checks no kind, so a stroke function must produce lines
    // only.
    for (const seg_t* s = scratch.head; status == ST_OK && s; s = s->next) {
        const line_t& line = *static_cast<const line_t*>(s->elem->data);
        out_line(&parts, line.start, line.end);
    }
    (void)loop_clear(&scratch); // a local loop is never null
    *count = parts.count;
    return status;
}

} // namespace

int32_t pline_stroke(int32_t n, const pt_t* pts, const apt_t* pen, int32_t capacity, int32_t* count,
                     elem_t* out) {
    return stroke_into(geo_polyline_parts, n, pts, pen, capacity, count, out);
}

int32_t pgon_stroke(int32_t n, const pt_t* pts, const apt_t* pen, int32_t capacity, int32_t* count,
                    elem_t* out) {
    return stroke_into(geo_polygon_parts, n, pts, pen, capacity, count, out);
}
