#pragma once

// The nesting finder of the merge: each loop as a polygon of straight edges on a 1e-4 grid,
// every polygon turned counter-clockwise, one probe point per polygon, and a ray from each
// probe straight down through an x-sorted sweep of all edges. The signed count of crossings is
// the number of polygons around the probe (its depth); the crossings recorded as hits give the
// polygon that directly encloses it (its parent).

#include "engine/element/loop.h"

#include <cstdint>
#include <vector>

struct mrg_loop_t;
struct nest_poly_t;

struct nest_edge_t {
    box_t box;
    pt_t start;
    pt_t end;
    nest_poly_t* poly;
    bool probe;
};

struct nest_hit_t {
    double y;
    nest_poly_t* poly; // null once it drops out
};

struct nest_poly_t {
    int32_t winding; // after the run: the depth
    int32_t id;
    std::vector<nest_edge_t> edges;
    nest_edge_t probe_edge; // valid when has_probe
    bool has_probe;
    std::vector<nest_hit_t> hits;
    mrg_loop_t* owner;
    nest_poly_t* parent;
};

struct nest_t {
    int32_t next_id;
    std::vector<nest_poly_t*> polys;
    int32_t oriented;  // 1: the polygons are oriented already (the default)
    int32_t no_hits;   // 1: crossings only counted (the default); 0: also recorded as hits
    int32_t all_pairs; // 1 (the default); 0: a probe skips polygons of greater ids
    double step_deg;   // arc flattening step in degrees (10; below 1e-6 also 10)
};

[[nodiscard]] int32_t nest_new(nest_t** out);
void nest_free(nest_t* n);
// A new polygon standing for the merge loop; it is the current one.
[[nodiscard]] int32_t nest_begin_poly(nest_t* n, mrg_loop_t* owner);
// An element's edges added to the current polygon (paths part by part): lines, arcs at the
// step, circles as two half arcs; other kinds add nothing.
void nest_add_elem(nest_t* n, const elem_t* elem);
void nest_add_loop(nest_t* n, const loop_t* loop);
// The edge with its ends rounded to the 1e-4 grid (half away from zero); dropped when both
// ends fall on one grid point.
void nest_add_edge(nest_t* n, pt_t a, pt_t b);
// Reverses the current polygon when its edges turn clockwise.
void nest_orient_poly(nest_poly_t* p);
// Probes, the edge sort and the sweep.
[[nodiscard]] int32_t nest_run(nest_t* n);
// The innermost polygon around the polygon's probe, null when none.
nest_poly_t* nest_parent(nest_poly_t* p);
