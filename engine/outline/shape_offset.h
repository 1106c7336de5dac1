#pragma once

// The shape offset of one closed chain of lines and arcs: the offset as the boundary of a union
// rather than of moved and trimmed elements. Every element gets its sleeve (the element
// thickened by the distance on both sides, closed by half-circle caps at its ends, a
// counter-clockwise loop); where two elements meet smoothly their sleeves share the corner
// points on the bisectors. The sleeves are united one after the other into a ring, and the
// boundary rings on the requested side, at the full distance from the chain, are the result.
// The union is kept by the sleeve merge (sleeve_merge.h), element by element.
// It is the robust way for chains whose direct offset does not close; when it does not give
// exactly one closed loop either, the raster offset of one loop (roff_loop) takes over.

#include "engine/element/loop.h"
#include "engine/outline/sleeve_merge.h"
#include "engine/outline/vector_offset.h"

#include <cstdint>
#include <vector>

struct soff_input_t {
    int32_t kind; // ELEM_LINE, ELEM_ARC or ELEM_CIRCLE
    line_t line;
    arc_t arc;
    circle_t circle;
    void* src;             // the caller's tag
    int32_t has_l, has_r;  // shared corners at the start (smooth joints)
    pt_t corner_l, corner_r;
};

struct soff_t {
    int32_t side;     // +1: left of the direction of travel, -1: right; other values select none
    double distance;
    double tolerance; // arcs bulging no more than this are taken as lines
    int32_t current;  // the input merged last (-1 before the first)
    int32_t status;   // 1 ok, 0 the merge failed
    int32_t running;  // 0 after a cancel or a failure
    std::vector<soff_input_t> inputs;
    soff_list_t ring; // the union's boundary
    loops_t result; // the result when the caller gives no list
};

enum : int32_t { SOFF_MERGE_FAILED = -9001 };

// An input as an element view, its extent (an arc's whole circle) and a point's distance to it.
elem_t soff_input_elem(soff_input_t* in);
box_t soff_input_extent(const soff_input_t& in);
double soff_input_distance(const soff_input_t& in, pt_t p);
bool soff_box_meets(const box_t& a, const box_t& b);

// Side 1, distance 0.02, tolerance 0.0001, status and running 1.
void soff_init(soff_t* ctx);
void soff_term(soff_t* ctx);
// One element of the chain (a path part by part), its coordinates rounded to 1e-5: a line
// shorter than 1e-6 is dropped, an arc of radius below 1e-6 or bulging no more than the
// tolerance is taken as its chord.
void soff_add_elem(soff_t* ctx, const elem_t* elem, void* src);
// The offset of the elements added into out (the context's own list when null): 0, -3 after a
// cancel, SOFF_MERGE_FAILED when the union could not be made.
[[nodiscard]] int32_t soff_run(soff_t* ctx, loops_t* out);

// The loop offset by the distance to the side into out (emptied first; the tolerance a quarter
// of the given one): the run's status, or 0xF001 for a null loop or out.
[[nodiscard]] int32_t soff_offset(const loop_t* loop, double distance, int32_t side,
                                  double tolerance, loops_t* out);
// soff_offset, kept only when it gives exactly one closed loop; otherwise the raster offset of
// one loop with the same loop, side and distance on cells of the tolerance, its loops turned
// like the chain.
[[nodiscard]] int32_t soff_offset_or_fallback(const loop_t* loop, double distance, int32_t side,
                                              double tolerance, loops_t* out);
// The road of the chain offset when its raw offset of a closed chain does not close: the chain
// offset by the parameters' side and distance through soff_offset_or_fallback (tolerance
// 0.0001), and the segments of every result loop appended to out in order, without tags.
// Returns 0; 0xF001 for a null argument.
[[nodiscard]] int32_t soff_loop_offset(const voff_param_t* params, const loop_t* chain,
                                       loop_t* out);
// "ku_soff: %s\n" on standard output.
void soff_trace(const char* text);
