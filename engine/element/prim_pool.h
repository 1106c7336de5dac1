#pragma once

// Rotating pools of the elements that primitive walks hand out (prim_walk.h, cpath_walk.h).
//
// Every pool has PRIM_POOL_SLOTS slots: one pool of element headers and one of records per
// record kind, apart for the real form (doubles) and the micro form (int32 millionths). A
// handed-out element stays valid until PRIM_POOL_SLOTS more elements of its pool have been
// handed out; callers copy what they keep and never free it. Walks therefore allocate nothing.

#include "engine/element/ielem_records.h"

#include <cstdint>

constexpr int PRIM_POOL_SLOTS = 16;

// Real-form primitives built in the next slots.
elem_t* prim_point(pt_t p);
elem_t* prim_line(pt_t start, pt_t end);
elem_t* prim_arc(const arc_t& arc);

// Micro-form primitives built in the next slots.
elem_t* prim_ipoint(ipt_t p);
elem_t* prim_iline(ipt_t start, ipt_t end);
elem_t* prim_iarc(const iarc_t& arc);

// A pooled copy of a real or micro element whose record may be overwritten soon (a view or a
// converted part): points, lines, arcs, circles and texts (their strings shared) are copied
// into the pool's records; other kinds get a pooled header that shares the record. Null for a
// null element.
elem_t* prim_keep(const elem_t* e);
elem_t* prim_keep_micro(const elem_t* e);
