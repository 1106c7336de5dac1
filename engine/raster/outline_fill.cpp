/*
 * Turns an element and its aperture into outline parts and feeds them, as one polygon, through a
 * begin, element, end sequence into the context's grid. The fill state and the polygon record live
 * together in one object hung on the context's stroke records, made on first use and shared by
 * painting, the record's switch and the replay. The add, clear and polarity forms only choose the
 * paint value.
 */
#include "engine/raster/outline_fill.h"

#include "engine/base/status.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/pen_stroke.h"

#include <new>

rpoly_t* rpaint_poly(rpaint_t* ctx) {
    rstroke_t* rec = ctx ? rpaint_strokes(ctx) : nullptr;
    if (!rec)
        return nullptr;
    // After a failed allocation the pointer stays null, so the next call tries again.
    if (!rec->poly) {
        rec->poly = new (std::nothrow) rpoly_t{};
        if (!rec->poly)
            (void)err_raise(ST_NO_MEMORY);
    }
    return rec->poly;
}

void rpoly_free(rpoly_t* poly) {
    if (!poly)
        return;
    poly_rec_clear(&poly->rec);
    delete poly;
}

void rpaint_poly_rec_on(rpaint_t* ctx) {
    if (rpoly_t* poly = rpaint_poly(ctx))
        poly_rec_on(&poly->rec);
}

void rpaint_poly_rec_off(rpaint_t* ctx) {
    if (rpoly_t* poly = rpaint_poly(ctx))
        poly_rec_off(&poly->rec);
}

int32_t rpaint_poly_replay(rpaint_t* ctx) {
    // The grid is tested first, so a context without one gets no polygon object made here.
    rpoly_t* poly = ctx && ctx->grid ? rpaint_poly(ctx) : nullptr;
    return poly ? poly_rec_replay(&poly->rec, ctx, ctx->grid) : 0;
}

int32_t rpaint_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, int32_t value) {
    if (!ctx || !elem)
        return err_raise(ST_BAD_ARG);
    if (!ctx->grid)
        return 0;
    // Each part of a path comes back through this function and is begun and ended as a polygon of
    // its own.
    if (elem_kind(elem->flags) == ELEM_PATH)
        return rpaint_path_parts(
            elem, [&](const elem_t* part) { return rpaint_outline(ctx, part, apt, value); });
    int32_t count = 0;
    elem_t* parts = nullptr;
    // A nonzero status from the kernel is treated like an empty outline: nothing is painted and 0
    // is returned.
    if (geo_apt_outline(elem, apt, &count, &parts) != 0 || count <= 0 || !parts)
        return 0;
    rpoly_t* poly = rpaint_poly(ctx);
    if (!poly)
        return ST_NO_MEMORY;
    int32_t status = rpaint_poly_begin(&poly->fill, &poly->rec, ctx->grid, value);
    // The parts are flattened (and recorded as copies) as they come, before anything else can
    // take the kernel's temporaries they live in.
    for (int32_t i = 0; i < count && status == 0; ++i)
        status = rpaint_poly_elem(&poly->fill, &poly->rec, &parts[i]);
    // The end runs even when a part failed and stopped the loop; the earlier status then takes
    // precedence over its result.
    const int32_t end = rpaint_poly_end(&poly->fill, &poly->rec);
    return status ? status : end;
}

int32_t rpaint_outline_pol(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, int32_t clear) {
    return rpaint_outline(ctx, elem, apt, clear ? 0 : 1);
}

int32_t rpaint_outline_add(rpaint_t* ctx, const elem_t* elem, const apt_t* apt) {
    return rpaint_outline(ctx, elem, apt, 1);
}

int32_t rpaint_outline_clear(rpaint_t* ctx, const elem_t* elem, const apt_t* apt) {
    return rpaint_outline(ctx, elem, apt, 0);
}
