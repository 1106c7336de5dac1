#pragma once

// Drawing the engine's geometry into the current debug drawing (ire_writer.h): elements by
// kind, stored items through their primitives, loops, aperture outlines, and the compact forms
// (defining-point records and items, fixed-point and micro-unit elements).
//
//   kind 1 point "p", 2 line "l", 3 arc "a", 5 circle "c";
//   6 centred rectangle and 14 box: their outline as a closed "u"/"d" polyline;
//   8 point array: a "u"/"d" polyline; 15 text: "ss" (the encoded string) and "sa" (its
//   attributes); 16 path: each part; 17 elliptic arc: 256 polar steps as a polyline.
//
// Other kinds draw nothing. Drawing a path leaves its part walk where the caller had it.

#include "engine/debug/ire_writer.h"
#include "engine/element/etext.h"

#include <cstdint>
#include <cstdio>

struct apt_t;
struct defpts_t;
struct dprec_t;
struct gitem_t;
struct iitem_t;
struct loops_t;

// One element by kind; a null element or no open file is 0xF001 with nothing written.
[[nodiscard]] int32_t ire_elem(const elem_t* e);
[[nodiscard]] int32_t ire_elem_to(FILE* file, const elem_t* e);

[[nodiscard]] int32_t ire_box(box_t box);
[[nodiscard]] int32_t ire_rect(rect_t rect);
[[nodiscard]] int32_t ire_parray(const parray_t* array);
[[nodiscard]] int32_t ire_text(const etext_t* text);
[[nodiscard]] int32_t ire_ellipse(const ellarc_t* arc);
[[nodiscard]] int32_t ire_path(epath_t* path);

// The element of a defining-points record of the kernel's store.
[[nodiscard]] int32_t ire_defpoints(const dprec_t* rec);
// The element of a defining-point item in working units, and of its micro-unit twin.
[[nodiscard]] int32_t ire_defpts(const defpts_t* item);
[[nodiscard]] int32_t ire_iitem(const iitem_t* item);
// An element held in fixed-point units of 1e-4 (fixed_records.h), by kind and record.
[[nodiscard]] int32_t ire_fixed(uint32_t kind, const void* record);
// An element held in micro-units of 1e-6: points, lines, arcs, circles and texts, and integer
// paths part by part; other kinds draw nothing.
[[nodiscard]] int32_t ire_elem_micro(elem_t* e);

// Every primitive of a stored item, in order.
void ire_gitem(gitem_t* item);
// Every segment of every loop, in order.
void ire_loops(const loops_t* loops);
// The same, each loop under pen_a when it runs counter-clockwise, pen_b when clockwise and pen
// 9999 when its orientation cannot be told.
void ire_loops_oriented(loops_t* loops, int32_t pen_a, int32_t pen_b);
// The outline of an element drawn (or flashed) with an aperture.
[[nodiscard]] int32_t ire_apt_outline(const elem_t* e, const apt_t* apt);
// The outline pieces of an element drawn with an aperture (the element itself without one).
[[nodiscard]] int32_t ire_elem_pieces(const elem_t* e, const apt_t* apt);
