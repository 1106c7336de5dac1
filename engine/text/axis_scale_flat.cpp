/*
 * Scales elements and paths with separate x and y factors, flattening a curve only when the
 * factors really differ. A path is taken apart and each part goes through the same per-element
 * choice: one scaled copy, or a chain of pieces collected in a tagged list and then appended to
 * the plain list. The tolerance and angle step of the flattening come from two file-level settings
 * shared by all callers, so a change to them affects every later flattening until they are set
 * again.
 */
#include "engine/text/axis_scale_flat.h"

#include "engine/base/status.h"
#include "engine/element/elist.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/kernel/tagged_lists.h"

#include <cmath>

namespace {

double flat_factor = 0.01;
double flat_step = 1.0;

bool is_curve(const elem_t& e) {
    const uint32_t kind = elem_kind(e.flags);
    return kind == ELEM_ARC || kind == ELEM_CIRCLE;
}

// Moves the parts of `from` (scaled) into the emptied path.
int32_t rebuild_scaled(epath_t* from, const xscale_t& scale, epath_t* path) {
    int32_t status = ST_OK;
    // One curve can become several parts, so each result passes through this list, which is
    // emptied after every part to keep earlier pieces from being added twice.
    elist_t parts;
    (void)elist_init(&parts); // a local list is never null
    for (elem_t* part = epath_first(from); part != nullptr && status == ST_OK;
         part = epath_next(from)) {
        status = elem_scale_xy_append(part, &scale, &parts);
        if (status == ST_OK) {
            for (enode_t* n = parts.head; n != nullptr; n = n->next)
                epath_append_data(path, &n->elem);
        }
        (void)elist_clear(&parts); // a local list is never null
    }
    return status;
}

} // namespace

void elem_scale_reset() {
    flat_factor = 0.01;
    flat_step = 1.0;
}

void elem_scale_set_factor(double factor) {
    flat_factor = factor;
}

void elem_scale_set_step(double step_deg) {
    flat_step = step_deg;
}

int32_t scale_flat_tol(const elem_t* elem, tol_t* out) {
    if (elem == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    (void)tol_init(out); // out is not null
    double radius = 1.0;
    if (elem_kind(elem->flags) == ELEM_ARC && elem->data != nullptr)
        radius = static_cast<const arc_t*>(elem->data)->radius;
    else if (elem_kind(elem->flags) == ELEM_CIRCLE && elem->data != nullptr)
        radius = static_cast<const circle_t*>(elem->data)->radius;
    // With the default factor, an arc of radius 50 gets arc_tol 0.5 and line_tol 0.05.
    out->arc_tol = flat_factor * radius;
    out->line_tol = 0.1 * out->arc_tol;
    return ST_OK;
}

int32_t elist_append_nodes(const uelist_t* from, elist_t* to) {
    if (from == nullptr || to == nullptr)
        return err_raise(ST_BAD_ARG);
    // Stops at the first failed append; elements added before it stay in the target list.
    for (const uenode_t* n = from->head; n != nullptr; n = n->next)
        if (int32_t st = elist_append(to, n->elem.flags, n->elem.data))
            return st;
    return ST_OK;
}

int32_t elem_scale_flat(const elem_t* elem, const xscale_t* scale, elist_t* list) {
    if (elem == nullptr || scale == nullptr || list == nullptr)
        return err_raise(ST_BAD_ARG);
    tol_t tol;
    (void)scale_flat_tol(elem, &tol); // elem is not null and tol is local
    uelist_t chords;
    (void)uelist_init(&chords); // a local list is never null
    int32_t status = arc_flatten_scaled(elem, &tol, scale, flat_step, &chords);
    if (status == ST_OK)
        status = elist_append_nodes(&chords, list);
    (void)uelist_clear(&chords); // a local list is never null
    return status;
}

int32_t elem_scale_xy_append(const elem_t* elem, const xscale_t* scale, elist_t* list) {
    if (elem == nullptr || scale == nullptr || list == nullptr)
        return err_raise(ST_BAD_ARG);
    // The signed factors are compared, so a mirror such as 2 and -2 differs by 4 and flattens the
    // curve, although its sizes match.
    if (is_curve(*elem) && std::fabs(scale->factor_x - scale->factor_y) >= 1e-6)
        return elem_scale_flat(elem, scale, list);
    elem_t* scaled = nullptr;
    if (int32_t st = elem_scale_tmp(elem->flags, elem->data, scale, &scaled))
        return st;
    return elist_append(list, scaled->flags, scaled->data);
}

int32_t epath_scale_xy(epath_t* path, double cx, double cy, double sx, double sy) {
    if (path == nullptr)
        return err_raise(ST_BAD_ARG);
    // The small difference is dropped and sx serves both axes: 2 and 2.0000005 scale by 2.
    if (std::fabs(sx - sy) < 1e-6) {
        epath_scale_uniform(path, cx, cy, sx);
        return ST_OK;
    }
    epath_t copy;
    epath_init(&copy);
    // The parts are read from a copy because the path's own nodes are freed before it is refilled.
    // Copying first means a failed copy leaves those nodes in place.
    int32_t status = epath_copy(*path, &copy);
    if (status == ST_OK) {
        epath_free_nodes(path);
        // Only this branch resets the settings, so values set earlier neither affect the rebuild
        // nor survive it.
        elem_scale_reset();
        status = rebuild_scaled(&copy, xscale_t{cx, cy, sx, sy}, path);
    }
    epath_free_nodes(&copy);
    // Runs after a failure as well, since the path may then hold just the parts rebuilt so far.
    epath_refresh_box(path);
    return status;
}
