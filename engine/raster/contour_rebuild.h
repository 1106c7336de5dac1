#pragma once

// The contour rebuild: a traced contour, a list of cell points each tagged with the source
// element whose outline produced it, turned back into exact geometry. The list is split into
// pieces that each follow one source element; each piece becomes that element cut to the piece
// (or its chord where the arc would be wrong or pointless); consecutive pieces meet at the
// intersection of their elements; collinear line pieces are merged. The loop then holds lines,
// arcs and circles of the artwork itself instead of a staircase of cells.
//
// Tolerances are tied to the grid: one cell is 1 / sy world units.

#include "engine/element/loop.h"
#include "engine/raster/raster_grid.h"
#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Corner sharpening, in place: where the source changes between two rows, the corner point is
// moved onto the scan line crossing of the source element.
void rbld_corners(const rast_t* grid, std::vector<rtov_cell_t>* list);
// Rebuilds the point list into the (new, empty) loop: 0, or ST_NO_MEMORY when a piece cannot be
// added (the loop then holds the pieces before it).
[[nodiscard]] int32_t rbld_contour(const rtov_ctx_t* ctx, const rast_t* grid,
                                   const std::vector<rtov_cell_t>& list, loop_t* loop);
// 1 when the arc piece from a to b is better drawn as its chord: a and b coincide, b lies
// before a along the arc, or both lie within t of each other and the arc is within 10 % of its
// chord. Points within `cell` of the arc's ends count as those ends. Other kinds: 0.
int32_t rbld_chord_test(const elem_t* elem, pt_t a, pt_t b, double t, double cell);

// A long ring's rebuild (rtov_assemble_ring) in up to `parts` parts, cut where the serial
// rebuild starts afresh (ring_cuts.h) and joined in order: the same points, and the same loop,
// bit for bit. It runs in passes (the corners' parts, the pieces' stretches, the pieces' refined
// parts), each pass's parts on any threads, in any order, so that they can be queued among other
// work: begin() gives the first pass's parts, run(j) runs part j of the pass, and once every part
// of a pass has run, next_pass() takes the steps up to the next pass on the calling thread and
// gives its parts; 0 when the ring is rebuilt (into a loop added to `out`). Where no cut fits (a
// ring of one source, a ring too short) the rest is rebuilt whole there; in the segments mode
// the contour always is.
class rbld_parted_ring_t {
public:
    rbld_parted_ring_t(const rtov_ctx_t* ctx, const rast_t* grid,
                       const std::vector<rtov_cell_t>& cells, size_t parts, loops_t* out);
    ~rbld_parted_ring_t();
    rbld_parted_ring_t(const rbld_parted_ring_t&) = delete;
    rbld_parted_ring_t& operator=(const rbld_parted_ring_t&) = delete;

    [[nodiscard]] size_t begin();
    void run(size_t j);
    [[nodiscard]] size_t next_pass();
    // 0, or the rebuild's failure (the loop then holds the pieces before it), once done.
    [[nodiscard]] int32_t status() const;

private:
    struct state_t;
    size_t after_corners();
    size_t after_stretches();
    void after_refine();
    size_t finish(int32_t status);
    void free_pieces();

    std::unique_ptr<state_t> s_;
};

// Runs job(0) .. job(count - 1), on several threads where it can, and returns once every one
// has run.
using rbld_fan_t = std::function<void(size_t count, const std::function<void(size_t)>& job)>;

// rbld_parted_ring_t's passes, each through `fan`; the status.
[[nodiscard]] int32_t rbld_ring_in_parts(const rtov_ctx_t* ctx, const rast_t* grid,
                                         const std::vector<rtov_cell_t>& cells, size_t parts,
                                         const rbld_fan_t& fan, loops_t* out);
