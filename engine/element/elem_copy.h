#pragma once

// Ownership of element data: deep copies of both element forms and their release.
//
// An element made by elem_copy, elem_dup or elem_make owns its record and every block the
// record points to; its holder releases it with the free operation of its form. Temporaries
// and views are borrowed and never freed.

#include "engine/element/ielem_records.h"
#include "engine/element/record_forms.h"

// Deep copy of a real-form record into `out` (cleared first). On success the holder's marks
// (bits 20-31 of `flags`) are carried into out->flags. An arc whose radius is negative or not
// a number is copied as the line from its start to its end. A record marked as of the integer
// form (ELEM_INT_FORM) is copied by elem_make, so one copy serves every marked record.
[[nodiscard]] int32_t elem_copy(uint32_t flags, const void* data, elem_t* out);
// The record of a plain element: a line, an arc or a circle of the real form, which owns no
// block of its own.
union elem_plain_record_t {
    line_t line;
    arc_t arc;
    circle_t circle;
};
// Whether a copy of kind word `flags` (as elem_copy gives it) is a plain element.
inline bool elem_plain_kind(uint32_t flags) {
    const uint32_t kind = elem_kind(flags);
    return !elem_is_int(flags) && (kind == ELEM_LINE || kind == ELEM_ARC || kind == ELEM_CIRCLE);
}
// elem_copy of a plain element written into `room`, which the caller owns, so that no block is
// asked of the heap: 1 with *out naming the room (the flags and the record elem_copy would
// give); 0 for any other element (a circle whose code is outside 1..3 among them), nothing
// written, to be copied (or refused) by elem_copy.
int32_t elem_copy_plain(uint32_t flags, const void* data, elem_plain_record_t* room, elem_t* out);
// elem_copy_plain's copy of a line, or of an arc with its radius (nearly all of a board's
// elements), inline so that callers copying many skip its call and its switch on the kind:
// true with *out naming the room; false for any other element, nothing written.
inline bool elem_copy_line_or_arc(uint32_t flags, const void* data, elem_plain_record_t* room,
                                  elem_t* out) {
    if (elem_is_int(flags))
        return false;
    const uint32_t marks = flags & ELEM_MARK_MASK;
    const uint32_t kind = elem_kind(flags);
    if (kind == ELEM_LINE) {
        room->line = *static_cast<const line_t*>(data);
        *out = {ELEM_LINE | marks, &room->line};
        return true;
    }
    if (kind == ELEM_ARC && static_cast<const arc_t*>(data)->radius >= 0) {
        room->arc = *static_cast<const arc_t*>(data);
        *out = {ELEM_ARC | marks, &room->arc};
        return true;
    }
    return false;
}
// A new element filled by elem_copy; null when the element itself cannot be allocated.
elem_t* elem_dup(uint32_t flags, const void* data);
// Deep copy of an integer-form record; out->flags becomes the whole kind word on success, with
// the integer form's mark (ELEM_INT_FORM) where a copy was made of any kind but the compact
// path. A real copy never carries the mark.
[[nodiscard]] int32_t elem_make(uint32_t flags, const void* data, elem_t* out);
// elem_make into a new element; null when the element cannot be allocated or the copy fails.
elem_t* elem_make_new(uint32_t flags, const void* data);

// Releases a record of either form: a record marked as of the integer form (every integer
// constructor, elem_make, the integer path's parts and the stored items' integer views mark
// theirs) is released as one.
void elem_free_data(uint32_t flags, void* data);
void elem_free(elem_t* e);
// Releases an integer record, marked or not.
void ielem_free_data(uint32_t flags, void* data);
void ielem_free(elem_t* e);

[[nodiscard]] int32_t parray_set(int32_t code, int32_t count, const pt_t* pts, parray_t* out);
[[nodiscard]] int32_t iparray_set(int32_t code, int32_t count, const ipt_t* pts, iparray_t* out);

// The kinds' copies and releases, the copy and free columns of the kinds' operation table
// (elem_kind_ops.h). A copy builds a new record of the kind into `out` (its flags the bare
// kind); a release frees the record with everything it owns.
//
// The copies both forms make alike, written once: each builds the new record through its form's
// constructor of the kind (elem_set_line or elem_set_iline, ...).
template <typename Form> struct form_copy {
    static int32_t point(const void* data, elem_t* out);
    static int32_t line(const void* data, elem_t* out);
    static int32_t arc(const void* data, elem_t* out);
    static int32_t circle(const void* data, elem_t* out);
    static int32_t rect(const void* data, elem_t* out);
    static int32_t rect2(const void* data, elem_t* out);
    static int32_t parray(const void* data, elem_t* out);
    static int32_t mark(const void* data, elem_t* out);
    static int32_t plist(const void* data, elem_t* out);
};
extern template struct form_copy<real_form>;
extern template struct form_copy<int_form>;

// The copies each form makes its own way.
namespace kind_copy {
int32_t group(const void* data, elem_t* out);
int32_t box(const void* data, elem_t* out);
int32_t text(const void* data, elem_t* out);
int32_t ellarc(const void* data, elem_t* out);
int32_t path(const void* data, elem_t* out);
int32_t ipath(const void* data, elem_t* out);
} // namespace kind_copy

namespace kind_icopy {
// An integer group's copy holds integer copies of its members (elem_make); a member that cannot
// be copied leaves the copy shorter, and the status says so.
int32_t group(const void* data, elem_t* out);
int32_t box(const void* data, elem_t* out);
int32_t text(const void* data, elem_t* out);
int32_t path(const void* data, elem_t* out);
} // namespace kind_icopy

namespace kind_free {
void flat(void* data);
void mark(void* data);
void parray(void* data);
void plist(void* data);
void group(void* data);
void text(void* data);
void path(void* data);
void ipath(void* data);
} // namespace kind_free

namespace kind_ifree {
void mark(void* data);
void parray(void* data);
void plist(void* data);
void group(void* data);
void text(void* data);
void path(void* data);
} // namespace kind_ifree

// A copy of the element: written into `room` when it is plain (elem_copy_plain), otherwise a
// copy of its own (elem_copy); false, *out empty, when it cannot be made. Released by
// elem_free_copy_in with the same room.
// Inline: every element the walk places passes here.
inline bool elem_copy_in(const elem_t* from, elem_plain_record_t* room, elem_t* out) {
    if (elem_copy_plain(from->flags, from->data, room, out) ||
        elem_copy(from->flags, from->data, out) == 0)
        return true;
    *out = elem_t{};
    return false;
}

inline void elem_free_copy_in(const elem_t& e, const elem_plain_record_t* room) {
    if (e.data && e.data != room)
        elem_free_data(e.flags, e.data);
}
