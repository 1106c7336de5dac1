#pragma once

// The two payloads of shape items: a flash record (an aperture placed at an element) and a
// path's loop, with the orientation a path gets from its polarity.

#include "engine/element/apt_record.h"
#include "engine/element/elem_records.h"

struct loop_t;

// The aperture owns copies of both its names; the element is an owned deep copy.
struct sflash_t {
    apt_t apt;
    elem_t elem;
};

void sflash_init(sflash_t* flash);
// A new record with a copy of the aperture (all zero when null) and of the element; null with
// 0x1001 recorded when out of memory.
sflash_t* sflash_new(const apt_t* apt, const elem_t* e);
void sflash_term(sflash_t* flash);
void sflash_free(sflash_t* flash);

// A new loop, a copy of the source when one is given; null with 0x1001 recorded.
loop_t* sloop_new(const loop_t* src);
void sloop_free(loop_t* loop);
// Dark (polarity 1) paths run counter-clockwise, clear ones clockwise; loops without area, and
// loops whose parts do not all join (no side to tell), stay as they are.
void sloop_orient(loop_t* loop, int32_t polarity);
