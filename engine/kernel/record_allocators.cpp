/*
 * Each function instantiates record_alloc for one record type and returns its pointer unchanged,
 * null included. The two text records alone go through an initialiser before they are handed out,
 * so their sizes are set even if the caller fills in nothing else.
 */
#include "engine/kernel/record_allocators.h"

#include "engine/element/etext.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/element/record_alloc.h"

ipt_t* alloc_ipt() {
    return record_alloc<ipt_t>();
}

pt_t* alloc_pt() {
    return record_alloc<pt_t>();
}

iline_t* alloc_iline() {
    return record_alloc<iline_t>();
}

line_t* alloc_line() {
    return record_alloc<line_t>();
}

iarc_t* alloc_iarc() {
    return record_alloc<iarc_t>();
}

arc_t* alloc_arc() {
    return record_alloc<arc_t>();
}

icircle_t* alloc_icircle() {
    return record_alloc<icircle_t>();
}

circle_t* alloc_circle() {
    return record_alloc<circle_t>();
}

irect_t* alloc_irect() {
    return record_alloc<irect_t>();
}

rect_t* alloc_rect() {
    return record_alloc<rect_t>();
}

itext_t* alloc_itext() {
    itext_t* t = record_alloc<itext_t>();
    // The initialiser runs only on a record that was obtained; after a failed allocation the null
    // goes straight back.
    if (t)
        (void)itext_init(t); // cannot fail: the record is set
    return t;
}

etext_t* alloc_etext() {
    etext_t* t = record_alloc<etext_t>();
    if (t)
        (void)etext_init(t); // cannot fail: the record is set
    return t;
}

iparray_t* alloc_iparray() {
    return record_alloc<iparray_t>();
}

parray_t* alloc_parray() {
    return record_alloc<parray_t>();
}

// The record is an ivpath_t, although the function's name says ipath.
ivpath_t* alloc_ipath() {
    return record_alloc<ivpath_t>();
}

epath_t* alloc_epath() {
    return record_alloc<epath_t>();
}
