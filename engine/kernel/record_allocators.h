#pragma once

// One new record of each element kind, in the millimetre and in the integer-unit form, for the
// reader of element texts, which allocates a record first and fills it afterwards. A record
// comes zeroed from the engine allocator (the text records initialised), or null with 0x1001
// recorded when memory runs out. The caller owns it and frees it with the element's data.

#include "engine/element/kernel_base.h"

struct epath_t;
struct etext_t;
struct itext_t;
struct ivpath_t;

ipt_t* alloc_ipt();
pt_t* alloc_pt();
iline_t* alloc_iline();
line_t* alloc_line();
iarc_t* alloc_iarc();
arc_t* alloc_arc();
icircle_t* alloc_icircle();
circle_t* alloc_circle();
irect_t* alloc_irect();
rect_t* alloc_rect();
itext_t* alloc_itext(); // itext_init: height and width 25400 units
etext_t* alloc_etext(); // etext_init: height 2.54, width 1.27
iparray_t* alloc_iparray();
parray_t* alloc_parray();
ivpath_t* alloc_ipath(); // the caller runs the path's initialiser
epath_t* alloc_epath();  // the caller runs epath_init
