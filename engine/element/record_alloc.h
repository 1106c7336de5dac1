#pragma once

// Shared plumbing of the record constructors of both element forms.

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elist.h"
#include "engine/element/kern_err.h"

#include <cstring>

// A zeroed record, or null with 0x1001 raised.
template <typename T> T* record_alloc() {
    T* rec = mem_new_zeroed<T>();
    if (!rec)
        kern_err_raise(ST_NO_MEMORY);
    return rec;
}

// A record holding `value`, or null with 0x1001 raised.
template <typename T> T* record_new(const T& value) {
    T* rec = record_alloc<T>();
    if (rec)
        *rec = value;
    return rec;
}

// The same for the marks: the record holds its own copy of the text in its `text` field, made
// only once the record is had, so that a record that cannot be had leaks no text.
template <typename T> T* text_record_new(const T& value, const char* text) {
    T* rec = record_new(value);
    if (rec)
        rec->text = str_dup(text);
    return rec;
}

// The same for the kinds whose record leads with a code word in 1..3: a code outside that is
// refused with 0xF001 before anything is allocated.
template <typename T> T* coded_record_new(int32_t code, const T& value) {
    if (chk_1to3(code) != ST_OK)
        return nullptr;
    return record_new(value);
}

// *out = a zeroed record appended to `list` (a null list leaves it unlinked: the caller owns it
// alone). Null out: 0xF001; out of memory: 0x1001 with *out null.
template <typename List, typename Node> int32_t record_list_append(List* list, Node** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<Node>();
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    if (list)
        dlist_append(list, *out);
    return ST_OK;
}

// A record with an own copy of `count` points in its `pts` field. An empty point block is
// refused as a bad argument: it is not an allocation failure and must not cancel the command.
template <typename Rec, typename P> Rec* points_record_new(int32_t count, const P* pts) {
    if (count <= 0 || !pts) {
        kern_err_raise(ST_BAD_ARG);
        return nullptr;
    }
    Rec* rec = record_alloc<Rec>();
    if (!rec)
        return nullptr;
    rec->count = count;
    rec->pts = block_realloc<P>(nullptr, count);
    if (!rec->pts) {
        mem_release(rec);
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    std::memcpy(rec->pts, pts, sizeof(P) * static_cast<size_t>(count));
    return rec;
}

// The same for the point arrays, whose record leads with a code word in 1..3.
template <typename Rec, typename P>
Rec* coded_points_record_new(int32_t code, int32_t count, const P* pts) {
    if (chk_1to3(code) != ST_OK)
        return nullptr;
    Rec* rec = points_record_new<Rec>(count, pts);
    if (rec)
        rec->code = code;
    return rec;
}

// Makes `e` refer to a freshly built record; a null record leaves `e` as it was and returns the
// status its constructor recorded.
template <typename T> int32_t record_bind(elem_t* e, uint32_t kind, T* rec) {
    if (!rec)
        return err_last();
    e->flags = kind;
    e->data = rec;
    return ST_OK;
}

// Appends a node holding a freshly built record. When no node can be had the record is freed
// again with `free_data`, so nothing leaks.
template <typename T>
[[nodiscard]] int32_t record_append(elist_t* list, uint32_t kind, T* rec, enode_t** out,
                                    void (*free_data)(uint32_t, void*)) {
    if (!rec)
        return err_last();
    int32_t st = elist_push_record(list, kind, rec, out);
    if (st != ST_OK)
        free_data(kind, rec);
    return st;
}
