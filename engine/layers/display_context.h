#pragma once
// The display context: what a drawing host needs to draw the engine's records, one per process.
// It holds three pens coloured from the layer being drawn, a pending draw request (a kind derived
// from the request type and the pen kind, a pen record, two numbers and the stored items to draw)
// and four drawing callbacks, one per request kind, that the host sets.
#include "engine/element/elem_records.h"

#include <cstdint>

struct gitem_t;
struct layer_t;
struct lshape_t;

struct dctx_pen_t {
    int32_t colour;      // -1
    int32_t width;       // 0: an index into the host's widths
    int32_t style[3];    // 1, 3, 3
    int32_t colour2;     // -1
    int32_t width2;      // 0
    int32_t reserved[2]; // 0, 0
};

// The pen as a callback receives it.
struct dctx_pen_rec_t {
    int32_t value; // the context's value
    int32_t kind2; // 1 when the context's pen kind is 2
    int32_t mode;  // 3 for request kinds 1 and 2, 1 for kinds 3 and 4
    dctx_pen_t pen;
};

struct dctx_request_t {
    int32_t kind; // 0 nothing to draw, 1 to 4 the callback drawing it
    dctx_pen_rec_t pen;
    int32_t a;
    int32_t b;
    // The stored items to draw (not owned).
    int32_t count;
    int32_t capacity;
    const gitem_t** items;
};

// A drawing callback: the user value, the pen, the items and, for kinds 2 to 4, a number (a for
// kinds 2 and 3, b for kind 4; null for kind 1).
using dctx_draw_fn = int32_t (*)(void* user, const dctx_pen_rec_t* pen, const gitem_t* const* items,
                                 int32_t count, const int32_t* number);

struct dctx_callbacks_t {
    dctx_draw_fn draw[4]; // by request kind 1 to 4
    void* extra;
};

struct dctx_t {
    void* user;           // passed to every callback
    int32_t pen_kind;     // 1 to 4
    int32_t value;        // copied into the pen record of a request
    int32_t mode;         // display mode 1, 2 or 3 (dctx_colours_for_shape, dctx_colours_fixed)
    const layer_t* layer; // the layer being drawn
    int32_t request_type;
    int32_t hold; // 1 at start; while 1 there is no current code (prj_sel_code)
    int32_t on;   // 1 at start; 0 while a drill layer is drawn
    dctx_pen_t pens[3];
    dctx_request_t request;
    dctx_callbacks_t callbacks;
};

// The defaults (nothing released); the request emptied (its item room released); the request
// type and the request emptied. Null context: 0xF001.
[[nodiscard]] int32_t dctx_init(dctx_t* ctx);
[[nodiscard]] int32_t dctx_reset(dctx_t* ctx);
[[nodiscard]] int32_t dctx_clear(dctx_t* ctx);
[[nodiscard]] int32_t dctx_hold(dctx_t* ctx);
[[nodiscard]] int32_t dctx_release(dctx_t* ctx);

// Makes the layer current for drawing and colours the pens from its display record.
[[nodiscard]] int32_t dctx_set_layer(dctx_t* ctx, const layer_t* layer);
// Pen 1 the second colour pair's first colour, pen 2 the first pair's, pen 3 the third pair's
// (a missing pair: the first pair's colour); every pen's second width the layer's width index.
[[nodiscard]] int32_t dctx_colours_from_layer(dctx_t* ctx, const layer_t* layer);
// Display mode 2 draws every pen in colour 1, mode 3 in colour 0.
[[nodiscard]] int32_t dctx_colours_fixed(dctx_t* ctx);
// Display mode 1: every pen in colour 1 for a shape marked for display (0x800), else 8.
[[nodiscard]] int32_t dctx_colours_for_shape(dctx_t* ctx, const lshape_t* shape);
[[nodiscard]] int32_t dctx_set_callbacks(dctx_t* ctx, const dctx_callbacks_t* callbacks);

// The request kind of a request type with the context's pen kind and layer (0: nothing to draw).
int32_t dctx_request_kind(const dctx_t* ctx, int32_t type);
// Sets the request up when it holds no items yet (type, pen, a, b, kind), then appends the item
// when one is given. Out of memory: 0x1001, the item not appended.
[[nodiscard]] int32_t dctx_request(dctx_t* ctx, int32_t type, const dctx_pen_t* pen, int32_t a,
                                   int32_t b, const gitem_t* item);
// Calls the callback of the request's kind (none: nothing drawn); the callback's status.
[[nodiscard]] int32_t dctx_draw(dctx_t* ctx);
// Draws one element as the request's kind, with the pen and a replaced when given.
[[nodiscard]] int32_t dctx_draw_item(dctx_t* ctx, const elem_t* element, const int32_t* a,
                                     const dctx_pen_t* pen);

// The engine's display context and its set-up and release with the database.
dctx_t* db_display_context();
[[nodiscard]] int32_t db_display_context_init();
[[nodiscard]] int32_t db_display_context_release();
