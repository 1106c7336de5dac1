#pragma once

// Walks the items of a shape and hands their elements, grouped, to a caller's callbacks: the
// Gerber writer turns custom aperture shapes into macros through it.
//
// Each group is opened by `begin` and `begin_flag` (each when set) with a code (1 dark, 2 clear,
// 3 an open outline without area) and closed by `end`:
// - a flash whose aperture has no size: one group of code 3 with the flashed element whole;
// - any other flash: the outline its aperture sweeps along the element, a group of the item's
//   polarity per part of the element (flag 1);
// - a path: put in order (closed flag and orientation found), a group of code 3 when it is
//   open, else of the item's polarity, its flag the orientation; every segment handed over.
// Every element handed over is a copy moved by (dx, dy), valid during the call only; a
// rectangle is handed over as its four sides.

#include "engine/element/elem_records.h"

struct shape_t;

struct shape_visit_t {
    void* user;
    void (*begin)(void* user, int32_t code);
    void (*begin_flag)(void* user, int32_t code, int32_t flag);
    void (*element)(void* user, const elem_t* e);
    void (*end)(void* user);
};

enum : int32_t {
    SHAPE_GROUP_OPEN = 3, // the code of a group that is an outline without area
};

void shape_visit_init(shape_visit_t* callbacks);
// 0xF001 for a null argument; 0x1001 when a copy or an outline could not be made.
[[nodiscard]] int32_t shape_visit(shape_t* shape, double dx, double dy,
                                  const shape_visit_t* callbacks);
