#pragma once

// The loop depth engine: for each closed loop of a set, how deeply it lies inside the others.
// A vertical ray goes down from one probe point on each loop (the middle of its first segment,
// on its own boundary) and its crossings with the segments of the other loops are counted with
// their direction; one sweep over all segments sorted from left to right serves every probe at
// once. The signed count is the loop's depth: inside k counter-clockwise loops it is +k, inside
// k clockwise loops -k, so its parity tells whether the loop lies inside an odd number of loops.
//
// Probe coordinates are rounded to the 1e-6 grid.

#include "engine/element/loop.h"

#include <cstdint>
#include <vector>

enum : uint32_t {
    LDEP_POINT = 0x1,
    LDEP_LINE = 0x2,
    LDEP_ARC = 0x4,
    LDEP_OWNED = 0x400,    // the segment owns a copy of its data
    LDEP_REVERSED = 0x800, // start and end swapped (segment), reversed (loop)
};

struct ldep_loop_t;

// A monotone piece of a loop: a point (the probe), a line or an arc part.
struct ldep_seg_t {
    uint32_t flags;
    void* data; // pt_t, line_t or arc_t: referred to, or owned with LDEP_OWNED
    ldep_loop_t* loop;
    ldep_seg_t* next;
    ldep_seg_t* prev;
};

struct ldep_cross_t {
    double y;
    ldep_loop_t* other;
};

struct ldep_loop_t {
    uint32_t flags;
    int32_t total;  // the signed crossing count: the depth
    int32_t number; // position in the list, from 0
    int32_t root;   // number of the outermost ancestor (parent search)
    int32_t count;
    ldep_seg_t* head;
    ldep_seg_t* tail;
    void* tag; // the caller's loop
    ldep_seg_t* probe;
    std::vector<ldep_cross_t> crossings;
    ldep_loop_t* parent;
    ldep_loop_t* next;
    ldep_loop_t* prev;
};

struct ldep_t;
using ldep_poll_fn = int32_t (*)(ldep_t* engine);
// The element callbacks of the loose-element assembly (loop_assembly.h), keyed by the caller's
// value: the element to use reversed, and the element to keep after moving its start or end.
using ldep_reverse_fn = elem_t* (*)(int32_t value);
using ldep_move_fn = elem_t* (*)(int32_t value, double x, double y);

struct ldep_asm_t;

struct ldep_t {
    int32_t percent; // share of the caller's progress; 0 or less: the poll callback per segment
    ldep_poll_fn poll;
    ldep_reverse_fn reverse_elem;
    ldep_move_fn move_start;
    ldep_move_fn move_end;
    int32_t oriented;     // 1: loops keep their orientation; 0: all made counter-clockwise first
    int32_t no_crossings; // 1: crossings only counted; 0: also recorded for the parent search
    int32_t all_pairs;    // 1: every other loop counts; 0: only loops numbered at most the probe's
    double snap;          // end snapping of the assembly (0.001)
    ldep_asm_t* assembly;
    int32_t count;
    ldep_loop_t* head;
    ldep_loop_t* tail;
    std::vector<ldep_loop_t*> array;
    std::vector<ldep_seg_t*> segs;
};

[[nodiscard]] int32_t ldep_new(ldep_t** out);
[[nodiscard]] int32_t ldep_free(ldep_t* engine);
[[nodiscard]] int32_t ldep_add_loop(ldep_t* engine, void* tag, ldep_loop_t** out);
// A path part by part, each part copied; any other element by reference (it must outlive the
// engine's run). Lines, arcs (by their quadrant parts) and circles; other kinds are ignored.
[[nodiscard]] int32_t ldep_add_elem(ldep_loop_t* loop, const elem_t* e);
[[nodiscard]] int32_t ldep_add_list(ldep_loop_t* loop, const loop_t* elems);
// Orientation (oriented 0), probes, sort, sweep: 0 (also after a cancel), 0xF001.
[[nodiscard]] int32_t ldep_run(ldep_t* engine);
// Parent, root and order of the loops (after a run with no_crossings 0).
[[nodiscard]] int32_t ldep_find_parents(ldep_t* engine);
void ldep_set_oriented_off(ldep_t* engine);
void ldep_set_crossings_on(ldep_t* engine);
void ldep_set_pairs_lower(ldep_t* engine);
// The segment's start and end, its reversal respected.
void ldep_seg_ends(const ldep_seg_t* s, pt_t* start, pt_t* end);
