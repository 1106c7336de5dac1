#pragma once

// The pattern search: the placements (a turn about a reference point, then a shift) at which a
// set of elements, the pattern, lies on another set, the target, element for element. Elements
// match by kind, sizes and direction through their signatures; a placement is found by laying
// the pattern's first element (in pattern order) on every fitting target element and walking
// the rest of the pattern outward through both sorted lists. Target entries that a recorded
// placement uses take part in no further placement.
//
// One search runs at a time: the sort orders and the element match read the running search's
// tolerances from module-wide state.

#include "engine/element/apt_record.h"
#include "engine/kernel/elem_signature.h"

#include <cstdint>

struct pat_entry_t {
    elem_t elem; // own deep copy
    elem_sig_t sig;
    void* owner;         // the caller's tag
    int32_t active;      // 0 once the entry is part of a recorded placement
    int32_t index;       // position in pattern order (working and placed copies)
    pat_entry_t* source; // the entry a copy was made from; null for pattern and target entries
    pat_entry_t* next;
    pat_entry_t* prev;
};

struct pat_hit_t {
    pat_entry_t* target;
    pat_hit_t* next;
    pat_hit_t* prev;
};

struct pat_place_t {
    double rotation;
    pt_t ref;   // the pattern anchor's reference point
    pt_t shift; // moves the turned reference point onto the target's
    pt_t translation; // ref - R(ref) + shift: a pattern point p goes to R(p) + translation
    int32_t valid;
    int32_t count;    // one hit per pattern entry, in pattern order
    pat_hit_t* head;
    pat_hit_t* tail;
    pat_place_t* next;
    pat_place_t* prev;
};

struct pat_t;
using pat_order_fn = int32_t (*)(void* owner_a, void* owner_b);
using pat_veto_fn = int32_t (*)(void* pattern_owner, void* target_owner);
using pat_veto_user_fn = int32_t (*)(void* user, double rotation, void* pattern_owner,
                                     void* target_owner);

struct pat_impl_t;

struct pat_t {
    int32_t rotate_free; // 1: any turn; 0: the turn must equal fixed_angle within angle_tol
    double pos_tol;
    double angle_tol;
    int32_t mirror_mode; // 1: working copies mirrored about x = 0, 2: about y = 0
    double fixed_angle;
    int32_t progress_mode; // 1: steps through the break hook; above 1: engine progress
    int32_t percent;
    pat_order_fn target_order;
    pat_order_fn pattern_order;
    pat_veto_fn veto;
    pat_veto_user_fn veto_user;
    void* user;
    int32_t place_count;
    pat_place_t* place_head;
    pat_place_t* place_tail;
    pat_impl_t* impl; // the four entry lists
};

[[nodiscard]] int32_t pat_new(pat_t** out);
[[nodiscard]] int32_t pat_free(pat_t* search);
// A deep copy of the element as a new active entry; a path part by part with the same owner.
[[nodiscard]] int32_t pat_add_pattern(pat_t* search, uint32_t flags, const void* data, void* owner);
[[nodiscard]] int32_t pat_add_target(pat_t* search, uint32_t flags, const void* data, void* owner);
// With an aperture: type 0 as the element itself; a point flashed with a custom aperture as the
// segments of its shape's merged loops at the point; otherwise the aperture outline's parts
// (a rectangle-like part as its four edges).
[[nodiscard]] int32_t pat_add_pattern_apt(pat_t* search, uint32_t flags, const void* data,
                                          apt_t apt, void* owner);
[[nodiscard]] int32_t pat_add_target_apt(pat_t* search, uint32_t flags, const void* data, apt_t apt,
                                         void* owner);
// Runs the search: 0 (also when cancelled, then without placements), 0xF001, 0x1001.
[[nodiscard]] int32_t pat_run(pat_t* search);
[[nodiscard]] int32_t pat_target_count(const pat_t* search, int32_t* out);
// The placed copies into the current debug drawing, once the module's drawing switch is 0.
[[nodiscard]] int32_t pat_draw_placed(const pat_t* search);
void pat_set_drawing_switch(int32_t value);

// 1 same direction, 2 opposite direction, 0 no match of `p` (turned by `rotation`) against `s`,
// under the running search's tolerances (0 outside a run).
[[nodiscard]] int32_t pat_match_elem(double rotation, const pat_entry_t* p, const pat_entry_t* s);
// The direction part of the match: angles a and b compared within `bound` on [0, 2pi) and on
// [-pi, pi), so that directions on either side of zero agree.
[[nodiscard]] int32_t pat_match_dir(double a, double b, double bound);
