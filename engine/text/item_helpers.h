#pragma once

// Small operations on stored items and compact paths: which way a closed compact path turns,
// the ends of a kind-18 element in millionths, the area of a region item, and the clearing of
// a six-word record.

#include "engine/element/ielem_records.h"
#include "engine/element/path.h"

#include <cstdint>
#include <vector>

struct gitem_t;
struct ipath_t;

// +1 counter-clockwise, -1 clockwise; 0 for a null or empty path, a path whose primitives do
// not meet exactly end to start, one that does not end where it started, or one enclosing no
// area (below 1e-10).
[[nodiscard]] int32_t cpath_orientation(const ipath_t* path);

// The start of the first primitive and the end of the last one of a compact path (element kind
// 18) in millionths, in a point each operation keeps for itself (the next call overwrites it);
// *out is null when the path draws nothing. A null path gives 0xF001.
[[nodiscard]] int32_t elem18_start_micro(const ipath_t* path, const ipt_t** out);
[[nodiscard]] int32_t elem18_end_micro(const ipath_t* path, const ipt_t** out);

// The area a region item (code bit 0x200) encloses, arcs measured by chords within `tol`;
// 0 for any other item. A null output gives 0xF001.
[[nodiscard]] int32_t gitem_region_area(gitem_t* item, double tol, double* out);

// What the area of one region takes on a thread of its own: its decoded vertices and the part
// its walk is at.
struct region_walk_t {
    std::vector<vnode_t> nodes;
    epath_part_room_t part;
};
// The area gitem_region_area gives, bit for bit, where it can be had without the scratch
// records every thread shares: for an item that is no region, or a region held as a compact
// path (decoded into `room`). Items that are one may be measured on several threads at once,
// each with a room of its own. False (out 0) for a region of another form, which
// gitem_region_area measures.
bool gitem_region_area_in(gitem_t* item, double tol, region_walk_t* room, double* out);

// Six int32 fields and the byte after them.
struct rec_6i1b_t {
    int32_t values[6];
    uint8_t flag;
};

// Sets the six values and the byte to zero; null: nothing.
void rec_clear_6i1b(rec_6i1b_t* rec);
