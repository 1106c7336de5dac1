#include "engine/element/sflash.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_copy.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"

void sflash_init(sflash_t* flash) {
    if (flash)
        *flash = sflash_t{};
}

sflash_t* sflash_new(const apt_t* apt, const elem_t* e) {
    auto* flash = mem_new_zeroed<sflash_t>();
    if (!flash) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    if (apt) {
        flash->apt = *apt;
        flash->apt.name = str_dup(apt->name);
        flash->apt.shape_name = str_dup(apt->shape_name);
    }
    if (e)
        (void)elem_copy(
            e->flags, e->data,
            &flash->elem); // a failed copy is recorded and leaves the flash without its element
    return flash;
}

void sflash_term(sflash_t* flash) {
    if (!flash)
        return;
    apt_free(&flash->apt);
    elem_free_data(flash->elem.flags, flash->elem.data);
    flash->elem = elem_t{};
}

void sflash_free(sflash_t* flash) {
    sflash_term(flash);
    mem_release(flash);
}

loop_t* sloop_new(const loop_t* src) {
    auto* loop = mem_new_zeroed<loop_t>();
    if (!loop) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    (void)loop_init(loop); // loop is checked above
    if (src)
        (void)loop_copy(src, loop); // out of memory is recorded as the last status
    return loop;
}

void sloop_free(loop_t* loop) {
    if (!loop)
        return;
    (void)loop_clear(loop); // loop is checked above
    mem_release(loop);
}

namespace {

// Classifies the loop afresh and says whether every join meets; the classification only sets
// the closed mark, so it is cleared first.
bool joins_meet(loop_t* loop, int32_t* orientation) {
    loop->flags &= ~LOOP_CLOSED;
    *orientation = loop_orient(loop);
    return !loop_is_open(loop);
}

// Whether a loop of this orientation goes the other way round from what the polarity wants:
// counter-clockwise for a dark item, clockwise for a clear one.
bool wants_turn(int32_t polarity, int32_t orientation) {
    return (polarity == 1 && orientation == -1) || (polarity != 1 && orientation == 1);
}

} // namespace

void sloop_orient(loop_t* loop, int32_t polarity) {
    if (!loop)
        return;
    // Only a loop whose parts join has a side. The side found for one with a gap follows the
    // order of its points, which a reversal need not turn: reversed, it would be reversed again
    // each time the shape is read. Such a loop keeps the order it was given.
    int32_t o = 0;
    if (!joins_meet(loop, &o) || !wants_turn(polarity, o))
        return;
    (void)loop_reverse(loop); // o is 0 for a null loop, so the loop is not null
    // The turn stands only when the turned loop still joins and no longer wants a turn. A part
    // without a sense to turn (a box, whose ends are its corners) opens a join, and an arc whose
    // ends are off its circle can give the loop the same side either way round; either loop
    // would be turned again when the written shape is read back, so it keeps the order it was
    // given too.
    if (!joins_meet(loop, &o) || wants_turn(polarity, o))
        (void)loop_reverse(loop); // the loop is not null
}
