#pragma once

// The geometry kernel's columns of the kinds' operations: what the kernel does with an element
// (walking along it, cutting it, its directions at a point, changing its length, placing it,
// transforming it, snapping it to a grid, the point at a length) is
// looked up once per kind instead of being switched on in every operation. The element floor's own
// table (engine/element/elem_kind_ops.h) holds what every floor needs; these columns sit here
// because their routines belong to the kernel.
//
// Each operation's per-kind routines live beside the operation (element_walk.h, split.h,
// directions.h, length_change.h, placement.h,
// elem_transform.h, grid_snap.h, point_at_length.h, side_tests.h, element_offset.h, elem_pool.h,
// elem_signature.h, aperture_box.h, apt_outlines.h, ring_square_outlines.h, centroids.h); this
// table only gathers them. A null entry means the kind has no such operation, and the operation's
// own entry point gives what it documents for that case. Records are of the real form, except in
// the `i` columns, which take the integer twin.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

#include <cstdint>

struct apt_parts_t;
struct elem_sig_t;
struct epool_t;
struct owalk_t;
struct xform_t;

struct kern_kind_ops_t {
    // The point d along from the start or back from the end, with the distance left over
    // (elem_point_from_start, elem_point_from_end).
    void (*point_from_start)(const void* data, double d, pt_t* point, double* overrun);
    void (*point_from_end)(const void* data, double d, pt_t* point, double* overrun);
    // The point d on from P or back from P (elem_point_after, elem_point_before).
    void (*point_after)(const void* data, pt_t p, double d, pt_t* point, double* overrun);
    void (*point_before)(const void* data, pt_t p, double d, pt_t* point, double* overrun);
    // The temporary piece of length d from P on or back (elem_piece_after, elem_piece_before).
    elem_t* (*piece_after)(const void* data, pt_t p, double d, double* overrun);
    elem_t* (*piece_before)(const void* data, pt_t p, double d, double* overrun);
    // Cuts at P into two temporary pieces; `flags` is the element's whole kind word, which
    // pieces of the element's own kind keep (elem_split_at).
    void (*split_at)(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second);
    // The temporary piece from P1 to P2 (elem_part_between), and the element given the ends
    // P1 and P2 (elem_with_ends).
    void (*part_between)(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
    void (*with_ends)(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
    // The directions into and out of P (elem_dirs_at) and the tangent's angle at P
    // (elem_tangent_at).
    void (*dirs_at)(const void* data, pt_t p, double* back, double* fwd);
    void (*tangent_at)(const void* data, pt_t p, double* out);
    // Lengthens (mode 1) or shortens (mode 0) the record at its start or (end != 0) its end by
    // `amount` (geo_extend), and the integer record by `amount` units (ielem_extend).
    int32_t (*extend)(void* data, int32_t end, int32_t mode, double amount);
    int32_t (*iextend)(void* data, int32_t end, int32_t mode, int32_t amount);
    // Gives the record the length, keeping its start or (from_end) its end (geo_set_length,
    // geo_set_length_from_end, ielem_set_length, ielem_set_length_from_end).
    void (*set_length)(void* data, bool from_end, double length);
    void (*iset_length)(void* data, bool from_end, int32_t length);
    // The placement the loop computation sorts by: a reference point, two sizes and an angle
    // into cleared outputs (geo_placement, ielem_placement).
    void (*placement)(const void* data, pt_t* ref, double* size1, double* size2, double* angle);
    void (*iplacement)(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle);
    // Applies the placement transform to the real record in place (elem_transform).
    void (*transform)(void* data, const xform_t* t);
    // Rounds the real record's defining coordinates to the grid 1 / scale, an arc's centre
    // only without keep_centre (elem_snap, elem_snap_keep_centre).
    void (*snap)(void* data, int32_t scale, bool keep_centre);
    // The point at `length` from the start, the length already clamped to the record's `total`
    // (geo_point_at_len).
    int32_t (*point_at_len)(const void* data, double length, double total, pt_t* out);
    // The side of the record P lies on: +1 left, -1 right, 0 on it, into `out`, which comes as 0
    // (geo_side); a circle is tested as its closed arc.
    void (*side)(const void* data, pt_t p, int32_t* out);
    // The record moved `distance` to the side (elem_offset_in), a piece of the pool (or a
    // temporary without one); a circle is offset as its closed arc.
    void (*offset)(epool_t* pool, int32_t side, double distance, const void* data, elem_t** out);
    // A copy of the element in the pool (epool_copy).
    elem_t* (*pool_copy)(epool_t* pool, const elem_t* elem);
    // The key point, sizes and angle the pattern search matches by, into a cleared `out`
    // (elem_signature).
    void (*signature)(const void* data, elem_sig_t* out);
    // The record's box widened by the aperture (elem_box_apt); null: its own box widened.
    int32_t (*box_apt)(const void* data, const apt_t* apt, box_t* out);
    // The parts of the record drawn (a point: flashed) with the aperture (apt_outline).
    void (*apt_parts)(const void* data, const apt_t* apt, apt_parts_t* parts);
    // The record drawn with a square of half side w (apt_square_outline).
    int32_t (*square_outline)(const void* data, double w, int32_t* count, elem_t** out);
    // The record's segments handed to the centroid walk (owalk_elem).
    int32_t (*owalk)(owalk_t* walk, const void* data, int arg);
};

// The kernel's row of the element kind in `flags` (the holder's marks and the form mark
// ignored), or null for a kind the kernel has no operations for.
const kern_kind_ops_t* kern_kind_ops(uint32_t flags);
