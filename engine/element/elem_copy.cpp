#include "engine/element/elem_copy.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_new.h"
#include "engine/element/elist.h"
#include "engine/element/etext.h"
#include "engine/element/group.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/record_forms.h"

#include <cstring>

namespace {

// A copy of `count` points in a new block; the caller has checked count > 0.
template <typename P> int32_t copy_points(int32_t count, const P* pts, P** out) {
    *out = block_realloc<P>(nullptr, count);
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    std::memcpy(*out, pts, sizeof(P) * static_cast<size_t>(count));
    return ST_OK;
}

// A new record holding a plain copy of *src (records without owned blocks).
template <typename T> int32_t dup_plain(uint32_t kind, const void* src, elem_t* out) {
    T* rec = mem_new_zeroed<T>();
    if (!rec)
        return kern_err_raise(ST_NO_MEMORY);
    *rec = *static_cast<const T*>(src);
    out->flags = kind;
    out->data = rec;
    return ST_OK;
}

template <typename T> void release_points_record(void* data) {
    if (data)
        mem_release(static_cast<T*>(data)->pts);
    mem_release(data);
}

template <typename Form> void release_mark(void* data) {
    if (data)
        mem_release(static_cast<typename Form::mark*>(data)->text);
    mem_release(data);
}

} // namespace

namespace kind_copy {

int32_t point(const void* data, elem_t* out) {
    auto* p = static_cast<const pt_t*>(data);
    return elem_set_point(out, p->x, p->y);
}

int32_t line(const void* data, elem_t* out) {
    auto* l = static_cast<const line_t*>(data);
    return elem_set_line(out, l->start.x, l->start.y, l->end.x, l->end.y);
}

int32_t arc(const void* data, elem_t* out) {
    return elem_set_arc(out, static_cast<const arc_t*>(data));
}

int32_t circle(const void* data, elem_t* out) {
    auto* c = static_cast<const circle_t*>(data);
    return elem_set_circle(out, c->dir_code, c->centre.x, c->centre.y, c->radius);
}

int32_t rect(const void* data, elem_t* out) {
    auto* r = static_cast<const rect_t*>(data);
    return elem_set_rect(out, r->code, r->centre.x, r->centre.y, r->width, r->height, r->angle);
}

int32_t rect2(const void* data, elem_t* out) {
    auto* r = static_cast<const rect_t*>(data);
    return elem_set_rect7(out, r->code, r->centre.x, r->centre.y, r->width, r->height, r->angle);
}

int32_t parray(const void* data, elem_t* out) {
    auto* a = static_cast<const parray_t*>(data);
    return elem_set_parray(out, a->code, a->count, a->pts);
}

int32_t group(const void* data, elem_t* out) {
    return group_copy(ELEM_GROUP, static_cast<const group_t*>(data), out);
}

int32_t mark(const void* data, elem_t* out) {
    auto* m = static_cast<const mark_t*>(data);
    return elem_set_mark(out, m->pos.x, m->pos.y, m->size, m->angle, m->text);
}

int32_t box(const void* data, elem_t* out) {
    auto* b = static_cast<const box_t*>(data);
    return elem_set_box(out, b->xmin, b->ymin, b->xmax, b->ymax);
}

int32_t text(const void* data, elem_t* out) {
    etext_t* t = mem_new_zeroed<etext_t>();
    if (!t)
        return kern_err_raise(ST_NO_MEMORY);
    int32_t st = etext_copy(*static_cast<const etext_t*>(data), t);
    out->flags = ELEM_TEXT;
    out->data = t;
    return st;
}

int32_t ellarc(const void* data, elem_t* out) {
    return elem_set_rec17(out, static_cast<const ellarc_t*>(data));
}

int32_t path(const void* data, elem_t* out) {
    return epath_elem_copy(ELEM_PATH, static_cast<const epath_t*>(data), out);
}

// One record serves both forms, so both copies copy it.
int32_t ipath(const void* data, elem_t* out) {
    return elem_set_ipath(ELEM_IPATH, static_cast<const ipath_t*>(data), out);
}

} // namespace kind_copy

namespace kind_icopy {

int32_t point(const void* data, elem_t* out) {
    auto* p = static_cast<const ipt_t*>(data);
    return elem_set_ipoint(out, p->x, p->y);
}

int32_t line(const void* data, elem_t* out) {
    auto* l = static_cast<const iline_t*>(data);
    return elem_set_iline(out, l->start.x, l->start.y, l->end.x, l->end.y);
}

int32_t arc(const void* data, elem_t* out) {
    return elem_set_iarc(out, static_cast<const iarc_t*>(data));
}

int32_t circle(const void* data, elem_t* out) {
    auto* c = static_cast<const icircle_t*>(data);
    return elem_set_icircle(out, c->dir_code, c->centre.x, c->centre.y, c->radius);
}

int32_t rect(const void* data, elem_t* out) {
    auto* r = static_cast<const irect_t*>(data);
    return elem_set_irect(out, r->code, r->centre.x, r->centre.y, r->width, r->height, r->angle);
}

int32_t rect2(const void* data, elem_t* out) {
    auto* r = static_cast<const irect_t*>(data);
    return elem_set_irect7(out, r->code, r->centre.x, r->centre.y, r->width, r->height, r->angle);
}

int32_t parray(const void* data, elem_t* out) {
    auto* a = static_cast<const iparray_t*>(data);
    return elem_set_iparray(out, a->code, a->count, a->pts);
}

int32_t mark(const void* data, elem_t* out) {
    auto* m = static_cast<const imark_t*>(data);
    return elem_set_imark(out, m->pos.x, m->pos.y, m->size, m->angle, m->text);
}

int32_t box(const void* data, elem_t* out) {
    auto* b = static_cast<const ibox_t*>(data);
    return elem_set_ibox(out, b->min.x, b->min.y, b->max.x, b->max.y);
}

int32_t text(const void* data, elem_t* out) {
    itext_t* t = mem_new_zeroed<itext_t>();
    if (!t)
        return kern_err_raise(ST_NO_MEMORY);
    int32_t st = itext_copy(*static_cast<const itext_t*>(data), t);
    out->data = t;
    return st;
}

int32_t path(const void* data, elem_t* out) {
    return ivpath_elem_copy(ELEM_PATH, static_cast<const ivpath_t*>(data), out);
}

} // namespace kind_icopy

namespace kind_free {

// Records whose block is all they hold.
void flat(void* data) {
    mem_release(data);
}

void mark(void* data) {
    release_mark<real_form>(data);
}

void parray(void* data) {
    release_points_record<parray_t>(data);
}

void plist(void* data) {
    release_points_record<plist_t>(data);
}

void group(void* data) {
    elem_t e{ELEM_GROUP, data};
    (void)group_free(&e); // e is a local holder, never null
}

void text(void* data) {
    etext_clear(static_cast<etext_t*>(data));
    mem_release(data);
}

void path(void* data) {
    elem_t e{ELEM_PATH, data};
    (void)epath_elem_free(&e); // cannot fail: the element is set
}

// One record in both forms.
void ipath(void* data) {
    elem_t e{ELEM_IPATH, data};
    elem_free_ipath(&e);
}

} // namespace kind_free

namespace kind_ifree {

void mark(void* data) {
    release_mark<int_form>(data);
}

void parray(void* data) {
    release_points_record<iparray_t>(data);
}

void plist(void* data) {
    release_points_record<iplist_t>(data);
}

// An integer group owns integer members.
void group(void* data) {
    auto* g = static_cast<group_t*>(data);
    if (g)
        (void)elist_clear_int(&g->members); // g is checked above
    mem_release(data);
}

void text(void* data) {
    itext_clear(static_cast<itext_t*>(data));
    mem_release(data);
}

void path(void* data) {
    elem_t e{ELEM_PATH, data};
    (void)ivpath_elem_free(&e); // cannot fail: the element is set
}

} // namespace kind_ifree

int32_t elem_copy(uint32_t flags, const void* data, elem_t* out) {
    out->flags = 0;
    out->data = nullptr;
    // Kinds without a copy stay empty.
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    const int32_t st = ops && ops->copy ? ops->copy(data, out) : ST_OK;
    if (st == ST_OK)
        out->flags = elem_kind(out->flags) | (flags & ELEM_MARK_MASK);
    return st;
}

elem_t* elem_dup(uint32_t flags, const void* data) {
    elem_t* e = mem_new_zeroed<elem_t>();
    if (!e) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    if (elem_copy(flags, data, e) != ST_OK) {
        mem_release(e);
        return nullptr;
    }
    return e;
}

int32_t elem_make(uint32_t flags, const void* data, elem_t* out) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    const bool copies = ops && ops->icopy;
    const int32_t st = copies ? ops->icopy(data, out) : ST_OK;
    // The copy is an integer record and says so; the compact path is one record in both forms.
    if (st == ST_OK)
        out->flags = copies && elem_kind(flags) != ELEM_IPATH ? flags | ELEM_INT_FORM : flags;
    return st;
}

elem_t* elem_make_new(uint32_t flags, const void* data) {
    elem_t* e = mem_new_zeroed<elem_t>();
    if (!e) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    if (elem_make(flags, data, e) != ST_OK) {
        mem_release(e);
        return nullptr;
    }
    return e;
}

void elem_free_data(uint32_t flags, void* data) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    if (ops && ops->free)
        ops->free(data);
}

void elem_free(elem_t* e) {
    if (!e)
        return;
    elem_free_data(e->flags, e->data);
    mem_release(e);
}

void ielem_free_data(uint32_t flags, void* data) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    if (ops && ops->ifree)
        ops->ifree(data);
}

void ielem_free(elem_t* e) {
    if (!e)
        return;
    ielem_free_data(e->flags, e->data);
    mem_release(e);
}

int32_t parray_set(int32_t code, int32_t count, const pt_t* pts, parray_t* out) {
    out->code = code;
    out->count = count;
    out->pts = nullptr;
    return count > 0 ? copy_points(count, pts, &out->pts) : ST_OK;
}

int32_t iparray_set(int32_t code, int32_t count, const ipt_t* pts, iparray_t* out) {
    out->code = code;
    out->count = count;
    out->pts = nullptr;
    return count > 0 ? copy_points(count, pts, &out->pts) : ST_OK;
}
