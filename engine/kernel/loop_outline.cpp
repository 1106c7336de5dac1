#include "engine/kernel/loop_outline.h"

#include "engine/element/elem_ends.h"
#include "engine/element/kern_err.h"
#include "engine/kernel/aperture_outline.h"

namespace {

int32_t add_part_outline(loop_t* loop, const elem_t* part, const apt_t* apt, void* user) {
    int32_t count = 0;
    elem_t* outline = nullptr;
    int32_t st = geo_apt_outline(part, apt, &count, &outline);
    for (int32_t i = 0; st == ST_OK && i < count; ++i)
        st = loop_add_seg(loop, &outline[i], user);
    return st;
}

} // namespace

int32_t loop_add_outline(loop_t* loop, const elem_t* e, const apt_t* apt, void* user) {
    if (!loop || !e)
        return kern_err_raise(ST_BAD_ARG);
    if (!apt)
        return loop_add_seg(loop, e, user);
    if (elem_kind(e->flags) != ELEM_PATH)
        return add_part_outline(loop, e, apt, user);
    // The parts are temporaries that the outline builder may overwrite: each one is outlined
    // and copied into the loop before the next is fetched.
    elem_t path = *e;
    int32_t st = ST_OK;
    for (elem_t* part = elem_first_part(&path); part && st == ST_OK; part = elem_next_part(&path))
        st = loop_add_outline(loop, part, apt, user);
    return st;
}
