#pragma once

// Dimension annotations: the data of a stored dimension item (three defining points, a type and
// two styles), the drawing style with its value text, the tolerance style, and the working record
// of one generation. The drawable form of a dimension is a list of plain elements generated from
// these data (dim_generate) and cached in the item (`prims`).
//
// Lengths are in the drawing unit (millimetres); the style keeps its arrow angle in degrees.
// Every record owns its texts and its text elements' texts and glyphs: copies are deep.

#include "engine/element/etext.h"
#include "engine/items/glist.h"

#include <cstdint>

// Dimension types (the item's `type`). What the three points mean:
//   horizontal, vertical: the measured points, and p2 placing the dimension line (its y, or its
//     x) and, in outside mode, the text;
//   aligned: the measured points, and p2 whose signed distance from the line p0-p1 is the offset
//     of the dimension line;
//   diameter, radius: centre, a point on the circle, placement point;
//   angle: vertex, start of the arc, end of the arc (counter-clockwise from p1);
//   leader: arrow tip, bend, end of the landing.
enum : int32_t {
    DIM_HORIZONTAL = 1,
    DIM_VERTICAL = 2,
    DIM_ALIGNED = 3,
    DIM_DIAMETER = 4,
    DIM_RADIUS = 5,
    DIM_ANGLE = 6,
    DIM_LEADER = 7,
};

// Switches of dim_style_t::flags.
enum : uint32_t {
    DIMF_OUTSIDE = 0x1, // arrows outside pointing in, the line run on by outside_ext
    DIMF_EXT1 = 0x2,    // extension line at the first measured point
    DIMF_EXT2 = 0x4,    // extension line at the second measured point
    DIMF_ARROW1 = 0x8,
    DIMF_ARROW2 = 0x10,
    DIMF_AUTO_TEXT = 0x20, // the value text is the measured value
    DIMF_UNIT = 0x40,      // a unit text follows the value text
    DIMF_TOLERANCE = 0x400,
};

constexpr uint32_t DIM_STYLE_DEFAULT_FLAGS =
    DIMF_EXT1 | DIMF_EXT2 | DIMF_ARROW1 | DIMF_ARROW2 | DIMF_AUTO_TEXT;

// Unit codes of dim_style_t::unit (4 and 5 show thousandths and millionths of a millimetre).
enum : int32_t {
    DIM_UNIT_MM = 0,
    DIM_UNIT_INCH = 1,
    DIM_UNIT_MIL = 2,
    DIM_UNIT_CM = 3,
    DIM_UNIT_UM = 4,
    DIM_UNIT_NM = 5,
};

// Switches of dim_tol_style_t::flags.
enum : uint32_t {
    TOLF_PAIR_SCALED = 0x1, // deviation texts sized pair_percent of the value text
    TOLF_SYM_SCALED = 0x2,  // symmetric text sized sym_percent of the value text
    TOLF_UPPER_PLUS = 0x4,  // the upper deviation is shown with "+", else "-"
    TOLF_LOWER_PLUS = 0x8,
};

// Tolerance modes; any other mode shows no tolerance.
enum : int32_t {
    TOL_DEVIATION = 0, // upper and lower deviation on two lines
    TOL_SYMMETRIC = 1, // one plus-minus tolerance
};

struct dim_style_t {
    uint32_t flags;        // DIMF_*, default DIM_STYLE_DEFAULT_FLAGS (0x3E)
    double arrow_len;      // length of an arrowhead's wings, 1.27
    double text_gap;       // baseline of the text above the dimension line, 1.27
    double ext_gap;        // gap between a measured point and its extension line, 2.54
    double ext_over;       // extension lines pass the dimension line by this, 1.27
    double outside_ext;    // run-on of the dimension line past each end in outside mode, 3.81
    int32_t filled_arrows; // nonzero: filled triangles; zero: two wing lines
    double arrow_angle;    // degrees between each wing and the line, 30
    int32_t unit;          // DIM_UNIT_*
    int32_t decimals;      // digits after the point of the value text, 4
    int32_t keep_zeros;    // nonzero: trailing zeros of the value text stay
    char* text;            // the value text (owned, null for none)
    etext_t text_elem;     // template of the value text element: sizes, gaps, font
};

struct dim_tol_style_t {
    uint32_t flags;      // TOLF_*, default 7
    int32_t mode;        // TOL_*, default TOL_DEVIATION
    double pair_percent; // 50
    double sym_percent;  // 100
    etext_t pair_elem;   // text element of the deviation pair
    etext_t sym_elem;    // text element of the symmetric tolerance
    char* upper;         // upper deviation digits (owned)
    char* lower;         // lower deviation digits (owned)
    char* sym_text;      // symmetric tolerance digits (owned)
    double gap;          // between the value text and the tolerance text
    double line_gap;     // between the two deviation lines
};

// The data of a stored dimension item (kind 102). `prims` caches the generated elements as
// stored items; it stays empty until the item's primitives are first asked for. `next` and
// `prev` link the record into an annotation set and are not part of its value.
struct dim_t {
    pt_t p0;
    pt_t p1;
    pt_t p2;
    int32_t type;
    dim_style_t style;
    dim_tol_style_t tol;
    glist_t prims;
    dim_t* next;
    dim_t* prev;
};

// One generation works on its own deep copies, never on the item's records.
struct dim_work_t {
    int32_t type;
    dim_style_t style;
    dim_tol_style_t tol;
    pt_t p0;
    pt_t p1;
    pt_t p2;
};

// Every operation returns 0, or 0xF001 for a null record; copies report 0x1001 when memory runs
// out. A copy's target is taken as empty: free what it held first.
[[nodiscard]] int32_t dim_style_init(dim_style_t* style);
[[nodiscard]] int32_t dim_style_free(dim_style_t* style);
[[nodiscard]] int32_t dim_style_copy(dim_style_t src, dim_style_t* dst);
// 1 when equal: lengths and the arrow angle within 1e-6, the rest exactly, texts by content.
int32_t dim_style_equal(const dim_style_t* a, const dim_style_t* b);

[[nodiscard]] int32_t dim_tol_style_init(dim_tol_style_t* tol);
[[nodiscard]] int32_t dim_tol_style_free(dim_tol_style_t* tol);
[[nodiscard]] int32_t dim_tol_style_copy(dim_tol_style_t src, dim_tol_style_t* dst);
int32_t dim_tol_style_equal(const dim_tol_style_t* a, const dim_tol_style_t* b);

[[nodiscard]] int32_t dim_work_init(dim_work_t* work);
[[nodiscard]] int32_t dim_work_free(dim_work_t* work);
[[nodiscard]] int32_t dim_work_copy(dim_work_t src, dim_work_t* dst);
// 1 when the types agree, the points lie within 1e-6 and both styles are equal.
int32_t dim_work_equal(const dim_work_t* a, const dim_work_t* b);

// The primitive cache. init forgets the nodes, clear frees them with their items; a null list
// does nothing. The box is the union of the cached items' boxes (the zero box when none).
void dim_prims_init(glist_t* prims);
void dim_prims_clear(glist_t* prims);
[[nodiscard]] int32_t dim_prims_box(const dim_t* dim, box_t* out);

// The names by which the element model's annotation record knows these operations: its text
// block is the tolerance style, and "set" fills a record from one holding every field.
using dim_text_t = dim_tol_style_t;
[[nodiscard]] inline int32_t dim_style_term(dim_style_t* style) {
    return dim_style_free(style);
}
[[nodiscard]] inline int32_t dim_style_set(const dim_style_t* values, dim_style_t* style) {
    return values != nullptr ? dim_style_copy(*values, style) : dim_style_init(style);
}
[[nodiscard]] inline int32_t dim_text_init(dim_text_t* text) {
    return dim_tol_style_init(text);
}
[[nodiscard]] inline int32_t dim_text_term(dim_text_t* text) {
    return dim_tol_style_free(text);
}
[[nodiscard]] inline int32_t dim_text_set(const dim_text_t* values, dim_text_t* text) {
    return values != nullptr ? dim_tol_style_copy(*values, text) : dim_tol_style_init(text);
}
inline int32_t dim_text_equal(const dim_text_t* a, const dim_text_t* b) {
    return dim_tol_style_equal(a, b);
}
