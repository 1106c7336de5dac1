#pragma once

// Shapes: named figures of dark and clear flashes and closed paths. The aperture code describes
// apertures by them, layers keep drawn contents in them, and the outline, merge and raster code
// read them.

#include "engine/element/elem_records.h"

struct apt_t;
struct line_t;
struct loop_t;
struct loops_t;
struct xform_t;

enum : int32_t {
    SHAPE_DARK = 1,
    SHAPE_CLEAR = 2,        // any polarity other than 1 is clear
    SHAPE_CIRCLE_FLASH = 3, // a flash carrying a circle element instead of an aperture
};

enum : int32_t {
    SITEM_FLASH = 1, // data: sflash_t
    SITEM_PATH = 2,  // data: an owned loop_t
};

struct shape_item_t {
    int32_t polarity;
    int32_t type;
    void* data;
    shape_item_t* next;
    shape_item_t* prev;
};

struct shape_t {
    char* name;
    int32_t id; // set by the owner
    int32_t count;
    shape_item_t* head;
    shape_item_t* tail;
    box_t box;      // cached; recomputed while its width is below 1e-6
    loops_t* loops; // optional owned loop list kept with the shape
    shape_t* next;
    shape_t* prev;
};

struct shapes_t {
    int32_t count;
    shape_t* head;
    shape_t* tail;
};

[[nodiscard]] int32_t shapes_add(shapes_t* list, const char* name, shape_t** out);
[[nodiscard]] int32_t shapes_new(shapes_t* list, shape_t** out);
[[nodiscard]] int32_t shapes_find(const shapes_t* list, const char* name, shape_t** out);

[[nodiscard]] int32_t shape_init(shape_t* shape);
// Frees the name, the items and the loop list; box and id stay.
[[nodiscard]] int32_t shape_clear(shape_t* shape);
void shape_free(shape_t* shape);
void shape_item_free(shape_item_t* item);

// A path element adds one flash per part. A null aperture gives an all-zero one.
[[nodiscard]] int32_t shape_add_flash(shape_t* shape, int32_t polarity, const apt_t* apt,
                                      const elem_t* e);
// Inserts before `before` (at the tail when null); *last (optional) is the last item made.
[[nodiscard]] int32_t shape_insert_flash(shape_t* shape, shape_item_t* before, int32_t polarity,
                                         const apt_t* apt, const elem_t* e, shape_item_t** last);
// Polarity 3: a circle element without aperture; otherwise a round aperture at a point.
[[nodiscard]] int32_t shape_add_round_flash(shape_t* shape, int32_t polarity, const pt_t* at,
                                            double radius);

// A path item holding a copy of the loop (empty when null), then closed.
[[nodiscard]] int32_t shape_add_path(shape_t* shape, int32_t polarity, const loop_t* loop);
// An empty path item for shape_path_add, finished by shape_close_path.
[[nodiscard]] int32_t shape_begin_path(shape_t* shape, int32_t polarity);
// 0xF003 when the last item is not a path.
[[nodiscard]] int32_t shape_path_add(shape_t* shape, const elem_t* e);
[[nodiscard]] int32_t shape_path_add_line(shape_t* shape, const line_t* line);
[[nodiscard]] int32_t shape_path_add_line_xy(shape_t* shape, double x1, double y1, double x2,
                                             double y2);
[[nodiscard]] int32_t shape_path_add_arc(shape_t* shape, const arc_t* arc);
[[nodiscard]] int32_t shape_path_add_arc_cse(shape_t* shape, pt_t start, pt_t end, pt_t centre,
                                             int32_t dir);
[[nodiscard]] int32_t shape_path_add_box(shape_t* shape, const box_t* box);
[[nodiscard]] int32_t shape_path_add_box_xy(shape_t* shape, double x1, double y1, double x2,
                                            double y2);
[[nodiscard]] int32_t shape_path_add_circle(shape_t* shape, const circle_t* circle);
[[nodiscard]] int32_t shape_path_add_circle_xy(shape_t* shape, double cx, double cy, double radius);
[[nodiscard]] int32_t shape_add_polygon(shape_t* shape, int32_t polarity, int32_t n,
                                        const pt_t* pts);
// Closes the last path with a line when its ends are 1e-6 or more apart and orients it by its
// polarity.
[[nodiscard]] int32_t shape_close_path(shape_t* shape);

[[nodiscard]] int32_t shape_box(shape_t* shape, box_t* out);
void shape_update_box(shape_t* shape);
int32_t shape_has_clear(const shape_t* shape);
