#pragma once

// Encoding whole structures into compact paths in one go: loop lists, loops, real and integer
// paths and single integer elements. Every operation walks its source twice, counting first,
// so the path gets exactly one value block and one step array. The output record is taken as
// empty (blocks it held are not freed).

#include "engine/element/elem_records.h"
#include "engine/element/ipath.h"

#include <cstddef>
#include <memory>
#include <vector>

struct loop_t;
struct loops_t;
struct lpack_t;
struct lpack_loop_t;
struct epath_t;
struct ivpath_t;
struct istep_chain_t;
struct segtab_t;

// The arc step from the current point p about c to e: codes 20/22 when the centre shares p's x,
// 21/23 when it shares p's y, else 30/31 (the first of each pair clockwise). Returns the number
// of values written to `values` (3 or 4).
int32_t ipath_arc_values(ipt_t p, ipt_t c, ipt_t e, int32_t dir, uint32_t* code, int32_t values[4]);
[[nodiscard]] int32_t ipath_from_loops(const loops_t* loops, ipath_t* out);
[[nodiscard]] int32_t ipath_from_loop(const loop_t* loop, ipath_t* out);
// ipath_from_loop, also giving the path's box as cpath_box finds it, bit for bit, made as the
// steps are written (an arc's box by cpath_arc_extent_add): *boxed is true when the path
// draws anything.
// `backwards` writes the path of the loop reversed (loop_reverse_classified) without turning
// the loop itself; only then can a path part's copy fail (0x1001, the output left empty).
[[nodiscard]] int32_t ipath_from_loop_boxed(const loop_t* loop, bool backwards, ipath_t* out,
                                            box_t* box, bool* boxed);
// ipath_from_loop_boxed of the packed loop `rec` of `pack` (one path element, lpack_peek_packed)
// read from the pack's vertices: the same steps as the loop unpacked, without its path rebuilt.
[[nodiscard]] int32_t ipath_from_packed_boxed(const lpack_t* pack, const lpack_loop_t* rec,
                                              bool backwards, ipath_t* out, box_t* box,
                                              bool* boxed);
// ipath_from_packed_boxed of a long loop read in order, written in stretches that may be
// written at once on several threads and then joined: the same steps and box, bit for bit. A
// stretch begins just after a line vertex of the path (one no arc centre before it takes as its
// end), where the writer's state is that line's end alone; a path with no such place is one
// stretch.
class ipath_stretches_t {
public:
    // Up to `parts` stretches of `rec`, each of about `least` vertices or more.
    ipath_stretches_t(const lpack_t* pack, const lpack_loop_t* rec, size_t parts, size_t least);
    ~ipath_stretches_t();
    ipath_stretches_t(const ipath_stretches_t&) = delete;
    ipath_stretches_t& operator=(const ipath_stretches_t&) = delete;
    size_t count() const;
    // Writes stretch j (j < count()); each stretch on any thread, once.
    void write(size_t j);
    // Every stretch written, their steps joined into `out` (taken as empty) with the path's box:
    // ipath_from_packed_boxed's result. 0 or ST_NO_MEMORY (nothing kept).
    [[nodiscard]] int32_t join(ipath_t* out, box_t* box, bool* boxed);

private:
    struct stretch_t;
    const lpack_t* pack_;
    const lpack_loop_t* rec_;
    std::vector<std::unique_ptr<stretch_t>> stretches_;
};
[[nodiscard]] int32_t ipath_from_epath(const epath_t* path, ipath_t* out);
[[nodiscard]] int32_t ipath_from_intpath(const ivpath_t* path, ipath_t* out);
[[nodiscard]] int32_t ipath_from_ielem(const elem_t* e, ipath_t* out);
// The steps of the chain (ipath_steps.h) from the origin. A line starts with a move when it is
// the first step written or when steps that draw nothing moved the current point; an arc only
// in the latter case. Nothing (the output untouched) when either argument is null.
[[nodiscard]] int32_t ipath_from_steps(const istep_chain_t* chain, ipath_t* out);
// The compact path of a segment table's segments in order (cpath_segments.h): a
// move before a segment whose start is not the previous end (and before the first), then its
// step, written by the same rules as every other source (lines as V, H or D steps); unknown
// types write nothing. Null output: nothing; a null table gives an empty path.
[[nodiscard]] int32_t ipath_from_segtab(const segtab_t* table, ipath_t* out);
// The compact path turned around, into dst (taken as empty).
[[nodiscard]] int32_t ipath_reverse(const ipath_t* path, ipath_t* dst);
