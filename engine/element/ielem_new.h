#pragma once

// Constructors of the integer-form element records (int32 millionths of the drawing unit), in
// the same three forms as elem_new.h: record constructor, element setter, list appender.
// Integer divisions truncate toward zero.

#include "engine/element/ielem_records.h"

ipt_t* ipoint_new(int32_t x, int32_t y);
[[nodiscard]] int32_t elem_set_ipoint(elem_t* e, int32_t x, int32_t y);
[[nodiscard]] int32_t elist_add_ipoint(elist_t* list, int32_t x, int32_t y, enode_t** out);

iline_t* iline_new(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
[[nodiscard]] int32_t elem_set_iline(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
[[nodiscard]] int32_t elist_add_iline(elist_t* list, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                      enode_t** out);

// A field-by-field copy, degenerate or not.
[[nodiscard]] int32_t elem_set_iarc(elem_t* e, const iarc_t* arc);
// The arc from start through the middle point to end; without a circle through them the
// degenerate arc (radius -1) that keeps the three points, with status 0.
iarc_t* iarc_new_3pts(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
[[nodiscard]] int32_t elem_set_iarc_3pts(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t x3, int32_t y3);
[[nodiscard]] int32_t elist_add_iarc_3pts(elist_t* list, int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2, int32_t x3, int32_t y3, enode_t** out);
// The arc about a centre in a direction; when none can be formed, the degenerate arc through
// the chord's middle.
iarc_t* iarc_new_cse(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy,
                     int32_t dir);
[[nodiscard]] int32_t elem_set_iarc_cse(elem_t* e, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                                        int32_t cx, int32_t cy, int32_t dir);
[[nodiscard]] int32_t elist_add_iarc_cse(elist_t* list, int32_t sx, int32_t sy, int32_t ex,
                                         int32_t ey, int32_t cx, int32_t cy, int32_t dir,
                                         enode_t** out);

icircle_t* icircle_new(int32_t code, int32_t cx, int32_t cy, int32_t r);
[[nodiscard]] int32_t elem_set_icircle(elem_t* e, int32_t code, int32_t cx, int32_t cy, int32_t r);
[[nodiscard]] int32_t elist_add_icircle(elist_t* list, int32_t code, int32_t cx, int32_t cy,
                                        int32_t r, enode_t** out);

irect_t* irect_new(int32_t code, int32_t cx, int32_t cy, int32_t width, int32_t height,
                   double angle);
irect_t* irect_new_corner(int32_t code, int32_t x, int32_t y, int32_t width, int32_t height,
                          double angle);
irect_t* irect_new_span(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
irect_t* irect7_new(int32_t code, int32_t cx, int32_t cy, int32_t width, int32_t height,
                    double angle);
[[nodiscard]] int32_t elem_set_irect(elem_t* e, int32_t code, int32_t cx, int32_t cy, int32_t width,
                                     int32_t height, double angle);
[[nodiscard]] int32_t elem_set_irect_corner(elem_t* e, int32_t code, int32_t x, int32_t y,
                                            int32_t width, int32_t height, double angle);
[[nodiscard]] int32_t elem_set_irect_span(elem_t* e, int32_t code, int32_t x1, int32_t y1,
                                          int32_t x2, int32_t y2);
[[nodiscard]] int32_t elem_set_irect7(elem_t* e, int32_t code, int32_t cx, int32_t cy,
                                      int32_t width, int32_t height, double angle);
[[nodiscard]] int32_t elist_add_irect(elist_t* list, int32_t code, int32_t cx, int32_t cy,
                                      int32_t width, int32_t height, double angle, enode_t** out);
[[nodiscard]] int32_t elist_add_irect7(elist_t* list, int32_t code, int32_t cx, int32_t cy,
                                       int32_t width, int32_t height, double angle, enode_t** out);

// An empty array is refused with 0xF001.
iparray_t* iparray_new(int32_t code, int32_t count, const ipt_t* pts);
[[nodiscard]] int32_t elem_set_iparray(elem_t* e, int32_t code, int32_t count, const ipt_t* pts);
[[nodiscard]] int32_t elist_add_iparray(elist_t* list, int32_t code, int32_t count,
                                        const ipt_t* pts, enode_t** out);

group_t* igroup_new(int32_t mode);
[[nodiscard]] int32_t elem_set_igroup(elem_t* e, int32_t mode);
[[nodiscard]] int32_t elist_add_igroup(elist_t* list, int32_t mode, enode_t** out);

iplist_t* iplist_new(int32_t count, const ipt_t* pts);
[[nodiscard]] int32_t elem_set_iplist(elem_t* e, int32_t count, const ipt_t* pts);
[[nodiscard]] int32_t elist_add_iplist(elist_t* list, int32_t count, const ipt_t* pts,
                                       enode_t** out);

imark_t* imark_new(int32_t x, int32_t y, int32_t size, double angle, const char* text);
[[nodiscard]] int32_t elem_set_imark(elem_t* e, int32_t x, int32_t y, int32_t size, double angle,
                                     const char* text);
[[nodiscard]] int32_t elist_add_imark(elist_t* list, int32_t x, int32_t y, int32_t size,
                                      double angle, const char* text, enode_t** out);

ibox_t* ibox_new(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
[[nodiscard]] int32_t elem_set_ibox(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
[[nodiscard]] int32_t elist_add_ibox(elist_t* list, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                     enode_t** out);

// Kind 18, the compact path: one record serves both element forms.
struct ipath_t;
// out = {0, null} first; for kind 18 a deep copy of the source, out = {kind word, copy}.
[[nodiscard]] int32_t elem_set_ipath(uint32_t flags, const ipath_t* src, elem_t* out);
// e = {18, new empty compact path}; a null element does nothing.
[[nodiscard]] int32_t elem_new_ipath(elem_t* e);
// For kind 18: frees the path's values, steps and record; other kinds are left alone.
void elem_free_ipath(elem_t* e);
