/*
 * Feeds a loop's elements in order to the circle recogniser and returns the circle it reports.
 */
#include "engine/kernel/loop_circle.h"

#include "engine/element/kern_err.h"
#include "engine/kernel/circle_fit.h"

int32_t loop_as_circle(const loop_t* loop, double tol, circle_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!loop || !loop->head)
        return ST_OK;
    circfit_t set;
    (void)circfit_init(&set); // a local set is never null
    set.tol = tol;
    int32_t st = ST_OK;
    // The first failing element ends the feed; the result is then not asked for, but the set is
    // still cleared.
    for (const seg_t* s = loop->head; s && st == ST_OK; s = s->next)
        if (s->elem)
            st = circfit_add(&set, s->elem->flags, s->elem->data, s->user);
    if (st == ST_OK)
        st = circfit_result(&set, out);
    (void)circfit_clear(&set); // a local set is never null
    return st;
}
