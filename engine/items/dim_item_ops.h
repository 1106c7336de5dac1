#pragma once

// What the stored items need of a dimension record (kind 102, dim_t), whose geometry lives on
// the floor above: the dimension floor hands its operations over when a record first becomes
// an item (gitem_put_dim), so every item of kind 102 finds them here. Before that no item of
// the kind exists, and the items treat a missing table as a dimension that draws nothing.

#include "engine/element/elem_records.h"

#include <cstdint>

struct dim_t;
struct gnode_t;

struct dim_item_ops_t {
    // Shifts the three points and drops the cached primitives.
    void (*move)(dim_t* dim, double dx, double dy);
    // Releases what the record owns, then the record.
    void (*free)(dim_t* dim);
    // A new record with the definition of `dim` (the cache not copied); null when none could be
    // had (0x1001 recorded).
    dim_t* (*copy)(const dim_t* dim);
    // The union of the generated elements' boxes (dim_box).
    int32_t (*box)(const dim_t* dim, box_t* out);
    // The path standing for the dimension in a plain element view (dim_path_view).
    epath_t* (*path_view)(dim_t* dim);
    // The first node of the cached primitives, generated first when the cache is empty.
    gnode_t* (*prims)(dim_t* dim);
};

void dim_item_ops_install(const dim_item_ops_t* ops);
// The installed table, or null.
const dim_item_ops_t* dim_item_ops();
