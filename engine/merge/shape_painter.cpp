// The shape painter's two back ends behind one set of calls.

#include "engine/merge/shape_painter.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/loop_outline.h"
#include "engine/kernel/shape.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/run_tracer.h"

#include <cmath>

namespace {

// Sends painting calls to one of two back ends, chosen by the mode field: the raster grid with its
// paint context, or the cell-scan grid. A raster painting runs as window, begin, items, next pass,
// the same items again, then trace; in scan mode the begin, pass and trace steps succeed without
// doing anything. Flashes go straight to the back end, while a path is opened, fed element by
// element and closed. The raster context takes those elements as they come, whereas scan mode
// gathers them in the painter's polygon and paints them at the close.
bool scan(const spaint_t* p) {
    return p->mode == SPAINT_SCAN;
}

// The plane has no rows until spaint_set_window has set up the scan grid, so figures painted
// before that are dropped with success rather than reported as a failure.
int32_t paint_scan_loop(spaint_t* p, const loop_t* loop, int32_t polarity) {
    if (p->scan.plane.rows <= 0)
        return ST_OK; // no window yet
    return cscan_paint_loop(&p->scan, loop, polarity == 2);
}

} // namespace

// Overwrites the whole struct without releasing anything, so it suits fresh memory or a painter
// that spaint_term has already emptied; on a live painter the old buffers would be lost.
int32_t spaint_init(spaint_t* p) {
    if (!p)
        return ST_OK;
    *p = spaint_t{};
    p->mode = SPAINT_RASTER;
    p->resolution = 0.001;
    (void)rast_init(&p->grid);  // the painter's own grid is never null
    (void)rpaint_init(&p->ctx); // the painter's own context is never null
    // The context is bound to the grid inside the same struct, so both must be initialised first,
    // and the painter should stay at its address while in use.
    rctx_attach(&p->ctx, &p->grid);
    p->polarity = 3;
    (void)loop_init(&p->polygon); // a member, never null
    return ST_OK;
}

// Releases what the members hold but not the struct itself, which lets it serve painters that are
// locals or members; spaint_free adds the release of the struct.
void spaint_term(spaint_t* p) {
    if (!p)
        return;
    cscan_term(&p->scan);
    (void)rpaint_term(&p->ctx); // the painter's own context is never null
    rast_term(&p->grid);
    (void)loop_clear(&p->polygon); // a member, never null
}

int32_t spaint_new(spaint_t** out) {
    if (!out)
        return ST_OK;
    *out = mem_new_zeroed<spaint_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    return spaint_init(*out);
}

void spaint_free(spaint_t* p) {
    if (!p)
        return;
    spaint_term(p);
    mem_release(p);
}

// Keeps the window and resolution even when the back end's setup fails, since both are stored
// first. The resolution is used as a divisor in raster mode and so must not be 0.
int32_t spaint_set_window(spaint_t* p, const box_t* box, double resolution, int32_t planes) {
    if (!p || !box)
        return err_raise(ST_BAD_ARG);
    p->window = *box;
    p->resolution = resolution;
    if (scan(p)) {
        // The old scan grid is released before it is built again, because the window may be set
        // more than once on one painter.
        cscan_term(&p->scan);
        return cscan_init(&p->scan, box, resolution);
    }
    // The grid takes densities, not distances: 100000 columns per unit are 1e-5 apart, and a
    // resolution of 0.001 gives 1000 rows per unit.
    return rast_setup(&p->grid, 100000.0, 1.0 / resolution, planes, box);
}

int32_t spaint_set_window_res(spaint_t* p, const box_t* box, int32_t planes) {
    return p ? spaint_set_window(p, box, p->resolution, planes) : err_raise(ST_BAD_ARG);
}

// All four coordinates near 0 is the state spaint_init leaves, read as no window set. One extent
// is enough otherwise: a box 0 wide and 5 high passes. The painter must not be null here;
// spaint_begin tests that first.
int32_t spaint_window_ok(const spaint_t* p) {
    const box_t& w = p->window;
    if (std::fabs(w.xmin) < 1e-6 && std::fabs(w.ymin) < 1e-6 && std::fabs(w.xmax) < 1e-6 &&
        std::fabs(w.ymax) < 1e-6)
        return 0;
    return w.xmax - w.xmin >= 1e-6 || w.ymax - w.ymin >= 1e-6 ? 1 : 0;
}

int32_t spaint_begin(spaint_t* p, int32_t polarity) {
    if (!p || !spaint_window_ok(p))
        return 1;
    if (scan(p))
        return ST_OK; // the cell scan paints dark and clear figures into its one plane
    // Planes are taken in order from 0, one per call, so the count passed to spaint_set_window
    // must cover the number of calls made.
    rast_select_polarity(&p->grid, p->planes_started++, polarity == 2 ? SPAN_CLEAR : SPAN_DARK);
    return ST_OK;
}

int32_t spaint_next_pass(spaint_t* p) {
    return p && !scan(p) ? rctx_begin_tagging(&p->ctx) : ST_OK;
}

void spaint_set_mark(spaint_t* p) {
    if (p && !scan(p))
        rctx_first_pass_on(&p->ctx);
}

void spaint_flush(spaint_t* p) {
    (void)p; // the cell scan paints each figure as it ends; the raster needs no flush
}

// Raster mode paints the element with its aperture directly. Scan mode knows only closed loops, so
// the outline is built in a local loop first, and that loop is cleared whether or not building or
// painting succeeded.
int32_t spaint_flash(spaint_t* p, int32_t polarity, const elem_t* at, const apt_t* apt) {
    if (!p || !at || !apt)
        return err_raise(ST_BAD_ARG);
    if (!scan(p))
        return rpaint_elem_apt(&p->ctx, at, apt, polarity == 2 ? 1 : 0);
    loop_t outline;
    (void)loop_init(&outline); // a local loop is never null
    int32_t st = loop_add_outline(&outline, at, apt, nullptr);
    if (st == ST_OK)
        st = paint_scan_loop(p, &outline, polarity);
    (void)loop_clear(&outline); // a local loop is never null
    return st;
}

void spaint_path_begin(spaint_t* p, int32_t polarity) {
    if (!p)
        return;
    // Remembered in both modes: spaint_paint_copy reads it for circles in the tagging pass, and
    // spaint_path_end needs it to paint the collected polygon.
    p->polarity = polarity;
    if (scan(p)) {
        (void)loop_clear(&p->polygon); // a member, never null
        (void)loop_init(&p->polygon);  // a member, never null
        return;
    }
    (void)rpath_begin(&p->ctx, polarity == 2 ? 0 : 1); // the painter's own context is never null
}

// Changes only the copy, so the caller's circle keeps its own direction code. The result is null
// when no copy could be made.
elem_t* spaint_paint_copy(const spaint_t* p, const elem_t* e) {
    elem_t* copy = elem_tmp_copy(e->flags, e->data);
    if (copy && elem_kind(copy->flags) == ELEM_CIRCLE) {
        auto* c = static_cast<circle_t*>(copy->data);
        c->dir_code = rctx_tagging(&p->ctx) ? p->polarity : 1;
    }
    return copy;
}

int32_t spaint_path_elem(spaint_t* p, const elem_t* e) {
    if (!p || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) == ELEM_PATH) {
        // The const is cast away only because the part iterators take a mutable element; the parts
        // themselves are painted through copies.
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
            int32_t st = spaint_path_elem(p, part);
            if (st != ST_OK)
                return st;
        }
        return ST_OK;
    }
    elem_t* copy = spaint_paint_copy(p, e);
    if (!copy)
        return err_raise(ST_NO_MEMORY);
    return scan(p) ? loop_add_seg(&p->polygon, copy, nullptr) : rast_path_elem(&p->ctx, copy);
}

int32_t spaint_path_end(spaint_t* p) {
    if (!p)
        return ST_OK;
    // Read before the reset to 3 (none), because the scan branch below still needs the path's own
    // polarity.
    const int32_t polarity = p->polarity;
    p->polarity = 3;
    if (!scan(p))
        return rpath_end(&p->ctx);
    const int32_t st = paint_scan_loop(p, &p->polygon, polarity);
    (void)loop_clear(&p->polygon); // a member, never null
    (void)loop_init(&p->polygon);  // a member, never null
    return st;
}

int32_t spaint_path_item(spaint_t* p, const loop_t* loop, int32_t polarity) {
    if (!p || !loop)
        return err_raise(ST_BAD_ARG);
    spaint_path_begin(p, polarity);
    int32_t st = ST_OK;
    for (const seg_t* s = loop->head; s && st == ST_OK; s = s->next)
        if (s->elem)
            st = spaint_path_elem(p, s->elem);
    // Runs even after an element failed, so the path is closed and the polarity goes back to 3;
    // the element's failure is still the one returned.
    const int32_t end = spaint_path_end(p);
    return st != ST_OK ? st : end;
}

int32_t spaint_path_loop(spaint_t* p, loop_t* loop) {
    if (!p || !loop)
        return err_raise(ST_BAD_ARG);
    return spaint_path_item(p, loop, loop_classify(loop) == 1 ? 1 : 2);
}

int32_t spaint_items(spaint_t* p, const shape_t* shape) {
    if (!p || !shape)
        return err_raise(ST_BAD_ARG);
    for (const shape_item_t* it = shape->head; it; it = it->next) {
        // Items without data are skipped, as are types other than flash and path; neither stops
        // the loop, while a painting failure does and leaves later items unpainted.
        if (!it->data)
            continue;
        int32_t st = ST_OK;
        if (it->type == SITEM_FLASH) {
            auto* f = static_cast<const sflash_t*>(it->data);
            if (f->elem.data)
                st = spaint_flash(p, it->polarity, &f->elem, &f->apt);
        } else if (it->type == SITEM_PATH) {
            st = spaint_path_item(p, static_cast<const loop_t*>(it->data), it->polarity);
        }
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t spaint_trace(spaint_t* p, loops_t* out) {
    if (!p || !out)
        return err_raise(ST_BAD_ARG);
    // Scan mode reports success but leaves the output loops as they were, so a caller has to check
    // spaint_is_scan before reading them.
    if (scan(p))
        return ST_OK;
    rtov_ctx_t tracer;
    (void)rtov_ctx_init(&tracer); // a local tracer is never null
    int32_t st = rtov_trace(&tracer, &p->grid, out, 100);
    (void)rtov_ctx_term(&tracer); // a local tracer is never null
    return st;
}

int32_t spaint_is_scan(const spaint_t* p) {
    return p ? p->mode : 0;
}
