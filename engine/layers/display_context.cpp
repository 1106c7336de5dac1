#include "engine/layers/display_context.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/items/gitem.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

namespace {

constexpr dctx_pen_t kDefaultPen{-1, 0, {1, 3, 3}, -1, 0, {0, 0}};

void empty_request(dctx_request_t* request) {
    request->items = static_cast<const gitem_t**>(mem_realloc(request->items, 0));
    *request = dctx_request_t{};
}

void set_all_colours(dctx_t* ctx, int32_t colour) {
    for (dctx_pen_t& pen : ctx->pens)
        pen.colour = pen.colour2 = colour;
}

int32_t append_item(dctx_request_t* request, const gitem_t* item) {
    if (request->count == request->capacity) {
        const int32_t capacity = request->capacity ? request->capacity * 2 : 16;
        void* grown = mem_realloc(request->items, sizeof(const gitem_t*) * capacity);
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        request->items = static_cast<const gitem_t**>(grown);
        request->capacity = capacity;
    }
    request->items[request->count++] = item;
    return 0;
}

int32_t call(const dctx_t* ctx, dctx_pen_rec_t pen, const gitem_t* const* items, int32_t count) {
    const int32_t kind = ctx->request.kind;
    if (kind < 1 || kind > 4 || !ctx->callbacks.draw[kind - 1])
        return 0;
    pen.mode = kind <= 2 ? 3 : 1;
    const int32_t* number = kind == 1 ? nullptr : kind == 4 ? &ctx->request.b : &ctx->request.a;
    return ctx->callbacks.draw[kind - 1](ctx->user, &pen, items, count, number);
}

} // namespace

int32_t dctx_init(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    *ctx = dctx_t{};
    ctx->pen_kind = 1;
    ctx->mode = 1;
    ctx->hold = 1;
    ctx->on = 1;
    for (dctx_pen_t& pen : ctx->pens)
        pen = kDefaultPen;
    return 0;
}

int32_t dctx_reset(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    empty_request(&ctx->request);
    return 0;
}

int32_t dctx_clear(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->request_type = 0;
    empty_request(&ctx->request);
    return 0;
}

int32_t dctx_hold(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->hold = 1;
    return 0;
}

int32_t dctx_release(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->hold = 0;
    return 0;
}

int32_t dctx_set_layer(dctx_t* ctx, const layer_t* layer) {
    if (!ctx || !layer)
        return err_raise(ST_BAD_ARG);
    ctx->layer = layer;
    ctx->on = layer_is_drill(layer) ? 0 : 1;
    return dctx_colours_from_layer(ctx, layer);
}

int32_t dctx_colours_from_layer(dctx_t* ctx, const layer_t* layer) {
    if (!ctx || !layer)
        return err_raise(ST_BAD_ARG);
    const layer_display_t& d = layer->attr.display;
    const int32_t first = d.colour[0][0];
    const int32_t colours[3] = {d.colour[1][0] == -1 ? first : d.colour[1][0], first,
                                d.colour[2][0] == -1 ? first : d.colour[2][0]};
    const int32_t width = layer->attr.width_index == -1 ? 0 : layer->attr.width_index;
    for (int32_t p = 0; p < 3; ++p) {
        ctx->pens[p].colour = ctx->pens[p].colour2 = colours[p];
        ctx->pens[p].width2 = width;
    }
    ctx->request_type = 0;
    empty_request(&ctx->request);
    return dctx_colours_fixed(ctx);
}

int32_t dctx_colours_fixed(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (ctx->mode == 2)
        set_all_colours(ctx, 1);
    else if (ctx->mode == 3)
        set_all_colours(ctx, 0);
    return 0;
}

int32_t dctx_colours_for_shape(dctx_t* ctx, const lshape_t* shape) {
    if (!ctx || !shape)
        return err_raise(ST_BAD_ARG);
    if (ctx->mode == 1)
        set_all_colours(ctx, (shape->flags & LSHAPE_DISPLAY) ? 1 : 8);
    return 0;
}

int32_t dctx_set_callbacks(dctx_t* ctx, const dctx_callbacks_t* callbacks) {
    if (!ctx || !callbacks)
        return err_raise(ST_BAD_ARG);
    ctx->callbacks = *callbacks;
    return 0;
}

int32_t dctx_request_kind(const dctx_t* ctx, int32_t type) {
    if (!ctx)
        return 0;
    const int32_t k = ctx->pen_kind;
    if (type == 1 && ctx->on == 0)
        return k == 4 ? 3 : 2;
    if (type == 1 || type == 2) {
        switch (k) {
        case 4:
            return 3;
        case 3:
        case 1:
            return 2;
        case 2:
            return type == 1 ? 2 : 1;
        default:
            return 1;
        }
    }
    if (type == 3)
        return k == 1 ? 2 : k == 4 ? 4 : 1;
    return 0;
}

int32_t dctx_request(dctx_t* ctx, int32_t type, const dctx_pen_t* pen, int32_t a, int32_t b,
                     const gitem_t* item) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    dctx_request_t& request = ctx->request;
    if (request.count == 0) {
        request.pen.value = ctx->value;
        request.pen.kind2 = ctx->pen_kind == 2 ? 1 : 0;
        request.pen.pen = pen ? *pen : ctx->pens[0];
        ctx->request_type = type;
        request.a = a;
        request.b = b;
        request.kind = dctx_request_kind(ctx, type);
    }
    return item ? append_item(&request, item) : 0;
}

int32_t dctx_draw(dctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    return call(ctx, ctx->request.pen, ctx->request.items, ctx->request.count);
}

int32_t dctx_draw_item(dctx_t* ctx, const elem_t* element, const int32_t* a,
                       const dctx_pen_t* pen) {
    if (!ctx || !element)
        return err_raise(ST_BAD_ARG);
    gitem_t item;
    gitem_init(&item);
    if (const int32_t status = gitem_set_elem(&item, element)) {
        gitem_clear(&item);
        return status;
    }
    const int32_t kept_a = ctx->request.a;
    if (a)
        ctx->request.a = *a;
    dctx_pen_rec_t rec = ctx->request.pen;
    if (pen)
        rec.pen = *pen;
    const gitem_t* one = &item;
    const int32_t status = call(ctx, rec, &one, 1);
    ctx->request.a = kept_a;
    gitem_clear(&item);
    return status;
}

dctx_t* db_display_context() {
    return &db()->display;
}

int32_t db_display_context_init() {
    return dctx_init(db_display_context());
}

int32_t db_display_context_release() {
    (void)dctx_reset(db_display_context()); // cannot fail: the context is the database's own
    return dctx_init(db_display_context());
}
