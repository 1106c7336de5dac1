#pragma once

// Coarse box codes: an item's bounding box reduced to four bytes of 10-unit cells (xmin, ymin,
// xmax, ymax; a cell index is the coordinate / 10 + 127), so that the layer store can reject
// items without decoding their geometry. The word -1 (all bytes 255) means "no code"; a first
// byte of 255 marks a code whose box reached beyond the cells.

#include "engine/element/etext.h"

struct epath_t;
struct ivpath_t;
struct ipath_t;

using coarse_t = uint8_t[4];

// 1 when all four indices were in range, else 0 with the first byte 255.
int32_t box_coarse(const box_t& box, uint8_t out[4]);
int32_t ibox_coarse(const ibox_t& box, uint8_t out[4]);
// out := -1 first; a null element or record leaves it and gives 0; a null out gives 0xF001.
[[nodiscard]] int32_t elem_coarse(const elem_t* e, uint8_t out[4]);
[[nodiscard]] int32_t ielem_coarse(const elem_t* e, uint8_t out[4]);
int32_t point_coarse(const pt_t* p, uint8_t out[4]);
int32_t ipoint_coarse(const ipt_t* p, uint8_t out[4]);
int32_t line_coarse(const line_t* l, uint8_t out[4]);
int32_t iline_coarse(const iline_t* l, uint8_t out[4]);
int32_t arc_coarse(const arc_t* a, uint8_t out[4]);
int32_t iarc_coarse(const iarc_t* a, uint8_t out[4]);
int32_t circle_coarse(const circle_t* c, uint8_t out[4]);
int32_t icircle_coarse(const icircle_t* c, uint8_t out[4]);
int32_t rect_coarse(const rect_t* r, uint8_t out[4]);
int32_t irect_coarse(const irect_t* r, uint8_t out[4]);
int32_t parray_coarse(const parray_t* a, uint8_t out[4]);
int32_t iparray_coarse(const iparray_t* a, uint8_t out[4]);
int32_t etext_coarse(const etext_t* t, uint8_t out[4]);
int32_t itext_coarse(const itext_t* t, uint8_t out[4]);
int32_t epath_coarse(const epath_t* p, uint8_t out[4]);
int32_t ivpath_coarse(const ivpath_t* p, uint8_t out[4]);
int32_t ipath_coarse(const ipath_t* p, uint8_t out[4]);

// The cells back as a box, each side widened by half a cell.
void coarse_to_box(const uint8_t code[4], box_t* out);
// Spans in cells when all four indices of the box are in range, else 0 and 0.
void box_coarse_span(const box_t& box, int32_t* x_span, int32_t* y_span);
// 1 when the cells overlap (touching cells count).
int32_t coarse_overlap(const uint8_t a[4], const uint8_t b[4]);
int32_t boxes_overlap(const box_t& a, const box_t& b);
// -3 when either code is "no code", else the order of the two xmin cells.
int32_t coarse_cmp(const uint8_t a[4], const uint8_t b[4]);
uint8_t coarse_xmin(const uint8_t code[4]);
