#pragma once
// Layer shapes: the drawable content of a layer. A shape is a named list of items (layer_items.h),
// each one stored graphic item with the D code it is drawn with. Arrays refer to shapes (not
// owning them); one shape may be drawn by several arrays. Every layer keeps its shapes in one
// shape list, which owns them and releases them with the layer.
//
// A shape or item marked deleted (0x1) stays in memory, skipped by every walk, find and count,
// until it is purged or its owner is released.
#include "engine/element/elem_records.h"

#include <cstdint>

struct apt_list_t;
struct ctab_t;
struct layer_t;
struct litem_t;
struct lshape_list_t;

enum : uint32_t {
    LSHAPE_DELETED = 0x1,
    LSHAPE_MARK = 0x20,     // set and tested by the outline and loop commands
    LSHAPE_DISPLAY = 0x800, // read by the display context
};

struct lshape_t {
    char* name;    // owned
    int32_t index; // index in a stored project while one is written, -1 otherwise
    uint32_t flags;
    box_t box;            // union of the boxes of the items added
    // Set by a filler that measures the shape once all its items are in (a Gerber load): items
    // added meanwhile do not widen `box`. Never saved; the filler clears it when it measures.
    bool box_later;
    lshape_list_t* owner; // the list the shape belongs to (null for a loose shape)
    int32_t count;        // items linked, deleted ones included
    litem_t* head;
    litem_t* tail;
    lshape_t* next;
    lshape_t* prev;
};

struct lshape_list_t {
    int32_t count; // shapes linked, deleted ones included
    lshape_t* head;
    lshape_t* tail;
    layer_t* layer;    // the layer holding the list
    lshape_t* current; // the last shape found by lshape_find_cached: a lookup cache only
};

// Shapes.

// A new shape (index -1, no flags, zero box, no items) named "sh-<n>" with n the list's count
// before adding, appended to the list; without a list it is named "sh-$$$" and belongs to
// nothing. Null out: 0xF001; out of memory: 0x1001 with nothing appended.
[[nodiscard]] int32_t lshape_new(lshape_list_t* list, lshape_t** out);
// The name becomes a copy of the text. Null shape: 0xF001; out of memory: 0x1001, name kept.
[[nodiscard]] int32_t lshape_set_name(lshape_t* shape, const char* name);
// A shape with the defaults (links and owner cleared); what it held is not released.
[[nodiscard]] int32_t lshape_init(lshape_t* shape);
// Releases the name and every item; the shape stays usable and keeps its owner and links.
[[nodiscard]] int32_t lshape_clear(lshape_t* shape);
// lshape_clear and the release of the record (null: nothing); the caller has unlinked it.
void lshape_free(lshape_t* shape);
// lshape_clear and the defaults again, keeping the owner and the links.
[[nodiscard]] int32_t lshape_reset(lshape_t* shape);
// Unlinks the shape from the list and releases it. A shape of another list: 0xF001, left alone.
[[nodiscard]] int32_t lshape_unlink(lshape_list_t* list, lshape_t* shape);

// Live shapes in list order; null after the last.
lshape_t* lshape_first_live(const lshape_list_t* list);
lshape_t* lshape_next_live(const lshape_t* shape);

// The first live shape whose name equals the name, letters compared without case; null (status
// 0) when none. Null list, name or out: 0xF001.
[[nodiscard]] int32_t lshape_find_name(const lshape_list_t* list, const char* name, lshape_t** out);
// As lshape_find_name, trying the list's current shape first; a shape found becomes current.
[[nodiscard]] int32_t lshape_find_cached(lshape_list_t* list, const char* name, lshape_t** out);
// The first live shape with that index, or null.
[[nodiscard]] int32_t lshape_find_id(const lshape_list_t* list, int32_t index, lshape_t** out);

// Empties the target (name, index, flags, box and items; owner and links kept) and gives it a new
// item for every live item of the source: a deep copy of the stored item, moved by the offset when
// one is given (x and y), with flags 0 and D code -1. Source and target must differ (0xF001).
[[nodiscard]] int32_t lshape_copy_into(const lshape_t* source, lshape_t* target, const pt_t* offset);

// The LSHAPE_MARK bit. Null shape: 0xF001 (test gives 0).
[[nodiscard]] int32_t lshape_flag_set(lshape_t* shape);
[[nodiscard]] int32_t lshape_flag_clear(lshape_t* shape);
int32_t lshape_flag_test(const lshape_t* shape);

// The aperture list of the aperture set of the shape's layer, and the tool lists of its drill
// list; null when the shape belongs to no layer or the layer refers to none. Null out: 0xF001.
[[nodiscard]] int32_t lshape_aptlist(const lshape_t* shape, apt_list_t** out);
[[nodiscard]] int32_t lshape_drill_list(const lshape_t* shape, ctab_t** out);

// Removes and releases every item marked deleted.
[[nodiscard]] int32_t lshape_purge(lshape_t* shape);
// Marks as region every live item whose stored item is a closed contour.
[[nodiscard]] int32_t lshape_mark_regions(lshape_t* shape);

// Shape lists.

// An empty list belonging to the layer (null for a loose list); what it held is not released.
[[nodiscard]] int32_t lshape_list_init(lshape_list_t* list, layer_t* layer);
// Releases every shape; the list stays empty with its layer.
[[nodiscard]] int32_t lshape_list_clear(lshape_list_t* list);
[[nodiscard]] int32_t lshape_list_reset(lshape_list_t* list);
// Live items over all live shapes (0 for null).
int32_t lshape_list_count_items(const lshape_list_t* list);
// lshape_purge on every live shape.
[[nodiscard]] int32_t lshape_list_purge(lshape_list_t* list);
// Sets or clears item mark 0x2 on every live item of every live shape.
[[nodiscard]] int32_t lshape_list_mark_2(lshape_list_t* list);
[[nodiscard]] int32_t lshape_list_unmark_2(lshape_list_t* list);
[[nodiscard]] int32_t lshape_list_mark_regions(lshape_list_t* list);
[[nodiscard]] int32_t layer_mark_items_2(layer_t* layer);
[[nodiscard]] int32_t layer_unmark_items_2(layer_t* layer);
// Sets or clears item mark 0x400 on every live item of every live layer of the current project.
void db_mark_items_400();
void db_unmark_items_400();
