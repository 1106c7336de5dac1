#pragma once

// Inner records of the graph merge (mrg2.h), shared by its stages: the sources, the flattened
// segments with their cut points, the nodes and the merged edges of the planar graph.

#include "engine/element/apt_record.h"
#include "engine/element/elem_copy.h"
#include "engine/kernel/box_sweep.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_key_map.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One source element: a line, or an arc (a circle is a full arc) with its signed sweep.
struct mrg2_src_t {
    int32_t is_arc;
    pt_t a;        // start
    pt_t b;        // end
    pt_t centre;   // arcs
    double radius; // arcs
    double a0;     // start angle (arcs)
    double sweep;  // signed sweep, positive counter-clockwise (arcs)
    int32_t tag;
};

// A point of the graph: its grid key and an exact position.
struct mrg2_vtx_t {
    mrg2_key_t key;
    pt_t p;
};

// A cut point on a segment: its fraction along the segment and the point.
struct mrg2_cut_t {
    double s;
    mrg2_vtx_t v;
};

// One chord of a flattened source, in source direction; `t0`, `t1` are positions along the
// source (angle offsets of arcs, fractions of lines).
struct mrg2_seg_t {
    mrg2_vtx_t a;
    mrg2_vtx_t b;
    int32_t src;
    double t0;
    double t1;
    int32_t chain; // position of the segment in its chain (chains are consecutive)
};

// A cut point offered to segment `seg`. The offers of all segments go into one list in the order
// they are made (no list of its own per segment to allocate); a segment's cuts are its offers in
// that order.
struct mrg2_offer_t {
    int32_t seg;
    mrg2_cut_t cut;
};

// A piece of a segment between two nodes (in segment direction).
struct mrg2_piece_t {
    int32_t u;
    int32_t v;
    int32_t seg;
    double t0;
    double t1;
};

// An edge of the graph between nodes lo < hi: `w` counts the pieces from lo to hi minus those
// from hi to lo; fwd and back name one piece of each direction (-1 when none).
struct mrg2_edge_t {
    int32_t lo;
    int32_t hi;
    int32_t w;
    int32_t fwd;
    int32_t back;
    int32_t wind_left; // winding number left of lo -> hi (boundary mode)
    int32_t wind_right;
};

struct mrg2_node_t {
    mrg2_key_t key;
    pt_t p;        // exact position, refined on arc sources before the loops are rebuilt
    int32_t exact; // 1 when p is an end of a source element
};

// An element drawn with a width (own copy of the element; the aperture copied without its
// names, its shape referred to).
struct mrg2_stroke_t {
    elem_t elem;
    apt_t apt;
    int32_t tag;
};

struct mrg2_stroke_list_t {
    std::vector<mrg2_stroke_t> items;
    void clear() {
        for (mrg2_stroke_t& s : items)
            elem_free_data(s.elem.flags, s.elem.data);
        items.clear();
    }
    mrg2_stroke_list_t() = default;
    mrg2_stroke_list_t(const mrg2_stroke_list_t&) = delete;
    mrg2_stroke_list_t& operator=(const mrg2_stroke_list_t&) = delete;
    ~mrg2_stroke_list_t() { clear(); }
};

struct mrg2_impl_t {
    mrg2_stroke_list_t strokes; // used by the window-scan branch only
    std::vector<mrg2_src_t> srcs;
    std::vector<int32_t> chain_heads; // first source of every chain
    std::vector<mrg2_seg_t> segs;
    std::vector<mrg2_offer_t> offers;
    // The box sweep of the segments (reference mode, over seg_lines): the cut stage fills and
    // runs it, the snap stage adds the nodes behind the same items and runs it again, and then
    // empties it.
    sweep_t seg_sweep{};
    std::vector<line_t> seg_lines;
    std::vector<mrg2_node_t> nodes;
    mrg2_key_map_t node_index;
    std::vector<mrg2_piece_t> pieces;
    std::vector<mrg2_edge_t> edges;

    mrg2_impl_t() = default;
    mrg2_impl_t(const mrg2_impl_t&) = delete;
    mrg2_impl_t& operator=(const mrg2_impl_t&) = delete;
    ~mrg2_impl_t() { (void)sweep_clear(&seg_sweep); } // a member, never null
};

// Stages (mrg2_graph.cpp, mrg2_wind.cpp, mrg2_rings.cpp). Each returns 0, -3 on cancel.
[[nodiscard]] int32_t mrg2_flatten(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_cut_segments(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_snap_to_nodes(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_build_edges(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_label_edges(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_trace(mrg2_t* ctx);

// The pieces a result loop is rebuilt from, appended to `loop`: an arc of the circle at `centre`
// of `radius` from p to q turning `dir` (1 counter-clockwise, -1 clockwise) through `sweep`
// radians, its angles and middle point taken from its ends; a line from p to q.
[[nodiscard]] int32_t mrg2_add_arc(loop_t* loop, pt_t centre, double radius, int32_t dir, pt_t p,
                                   pt_t q, double sweep);
[[nodiscard]] int32_t mrg2_add_line(loop_t* loop, pt_t p, pt_t q);

mrg2_key_t mrg2_key_of(const mrg2_t* ctx, pt_t p);
[[nodiscard]] int32_t mrg2_node_of(mrg2_impl_t* m, const mrg2_vtx_t& v, int32_t exact);
