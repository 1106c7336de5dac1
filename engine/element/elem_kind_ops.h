#pragma once

// One row of operations per element kind, so that what every kind does alike (its box, moving,
// turning round, measuring) is looked up once instead of being spelt out as a switch in every
// operation. Each operation's routines live beside the operation (kind_box in elem_box.h and so
// on); this table only gathers them. A missing entry (null) means the kind has no such
// operation, and the operation's own entry point decides what that gives (an error or nothing
// to do), exactly as the operation documents.
//
// Records of both forms share the kind numbers, so a row holds the real-form routine and, where
// the integer record differs, its integer twin (the `i` columns).

#include "engine/element/elem_records.h"
#include "engine/element/ielem_records.h"

#include <cstddef>
#include <cstdint>

struct area_acc_t;
struct ext_t;
struct iturn_t;
struct ptvec_t;
struct turn_t;

struct elem_kind_ops_t {
    // A deep copy of the record into `out`, which comes empty (elem_copy, elem_make).
    int32_t (*copy)(const void* data, elem_t* out);
    int32_t (*icopy)(const void* data, elem_t* out);
    // Releases the record and what it owns (elem_free_data, ielem_free_data).
    void (*free)(void* data);
    void (*ifree)(void* data);
    // The box of the record into a cleared `out` (elem_box, ielem_box).
    int32_t (*box)(const void* data, box_t* out);
    int32_t (*ibox)(const void* data, ibox_t* out);
    // Shifts the real record by (dx, dy) (elem_move, elem_move_data).
    void (*move)(void* data, double dx, double dy);
    // Shifts the integer record by (dx, dy) millionths (ielem_move).
    int32_t (*imove)(void* data, int32_t dx, int32_t dy);
    // Turns the record round in place: start and end swapped, the sense flipped
    // (elem_reverse, ielem_reverse).
    int32_t (*reverse)(void* data);
    int32_t (*ireverse)(void* data);
    // The start and end points into `s` and `e`, which come cleared (elem_ends, ielem_ends).
    int32_t (*ends)(const void* data, pt_t* s, pt_t* e);
    int32_t (*iends)(const void* data, ipt_t* s, ipt_t* e);
    // Scales the real record about the origin by (sx, sy) (elem_scale_xy); `scale` is the
    // uniform scale where a kind's differs from scale_xy by (f, f), null where it does not
    // (elem_scale).
    void (*scale_xy)(void* data, double sx, double sy);
    void (*scale)(void* data, double f);
    // Scales the integer record about the origin by num / den (ielem_scale).
    void (*iscale)(void* data, int32_t num, int32_t den);
    // Moves the start or (at_end) the end of the record to the point by the setter's flavour
    // (elem_move.h: plain, keeping the middle, fitting; elem_set_start and the others), and the
    // integer twin, plain or fitting (ielem_set_start and the others); null: nothing to move.
    int32_t (*set_end)(void* data, bool at_end, int32_t flavour, double x, double y);
    int32_t (*iset_end)(void* data, bool at_end, bool fit, int32_t x, int32_t y);
    // Turns the record in place by a rotation or a mirror (geo_rotate, geo_mirror_x,
    // geo_mirror_y; ielem_rotate, ielem_mirror_x, ielem_mirror_y).
    void (*turn)(void* data, const turn_t& op);
    void (*iturn)(void* data, const iturn_t& op);
    // References to the smaller and larger end coordinates (ext_of_elem), and whether a point
    // lies on the real record within a tolerance (pt_on_elem_tol), for the kinds the contour
    // merge compares so.
    void (*extent)(const void* data, ext_t* out);
    int (*on_tol)(const void* data, pt_t p, double tol);
    // The kind's place in the pair tables (pair_table.h: the real and integer pair distances,
    // the integer pair relations); 0 for kinds without pair measures.
    int32_t pair_rank;
    // The middle point into a cleared `out` (elem_mid_point, ielem_mid_point).
    int32_t (*mid)(const void* data, pt_t* out);
    int32_t (*imid)(const void* data, ipt_t* out);
    // The length of the record's drawn line into a cleared `out` (geo_length, ielem_length).
    int32_t (*length)(const void* data, double* out);
    int32_t (*ilength)(const void* data, int32_t* out);
    // The direction in which the real record leaves its start or (at_end) its end, back into
    // it (elem_start_dir, elem_end_dir), and its direction at its middle (elem_mid_dir); `out`
    // comes as 0.
    void (*leave_dir)(const void* data, bool at_end, double* out);
    void (*mid_dir)(const void* data, double* out);
    // The lowest or highest point of the real record, for kinds where it need not be an end
    // (elem_lowest_point, elem_highest_point); null: the lower or higher end.
    void (*extreme)(const void* data, bool highest, pt_t* out);
    // The start or end point inside the real record, for kinds that hold them (elem_start_ref,
    // elem_end_ref).
    pt_t* (*end_ref)(void* data, bool at_end);
    // The point of the real record nearest to P, kept on segments and arcs (elem_nearest_point),
    // and the closest point to (x, y), kept on the element only with `clip`
    // (elem_closest_point); `out` comes as the given point.
    void (*nearest)(const void* data, pt_t p, pt_t* out);
    int32_t (*closest)(const void* data, int clip, double x, double y, pt_t* out);
    // The real record's steps added to a shoelace sum (area_acc_add), and the area it encloses
    // into `out`, which comes as 0 (elem_area).
    void (*area_add)(area_acc_t* acc, const void* data);
    void (*area)(const void* data, double tol, double* out);
    // The exact box of the real record into a cleared `out`, for kinds whose box is found
    // otherwise than by elem_box (elem_tight_box).
    void (*tight_box)(const void* data, box_t* out);
};

// The row of the element kind in `flags` (the holder's marks and the integer form's mark
// ignored: a row serves both forms), or null for a kind number that names no kind.
const elem_kind_ops_t* elem_kind_ops(uint32_t flags);

// The pair rank of the kind in `flags` (the marks ignored); 0 for kinds without one.
int32_t elem_pair_rank(uint32_t flags);

// The row of the kind in `flags` in a table indexed by kind number (the marks ignored), null
// past the table's end: the lookup of this table and of the kernel's columns.
template <typename Row, size_t N> const Row* kind_row(const Row* const (&rows)[N], uint32_t flags) {
    const uint32_t kind = elem_kind(flags);
    return kind < N ? rows[kind] : nullptr;
}
