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

// Each form's constructors of the records its copies build.
template <typename Form> struct form_makers;

template <> struct form_makers<real_form> {
    static constexpr auto point = elem_set_point;
    static constexpr auto line = elem_set_line;
    static constexpr auto arc = elem_set_arc;
    static constexpr auto circle = elem_set_circle;
    static constexpr auto rect = elem_set_rect;
    static constexpr auto rect2 = elem_set_rect7;
    static constexpr auto parray = elem_set_parray;
    static constexpr auto mark = elem_set_mark;
    static constexpr auto plist = elem_set_plist;
};

template <> struct form_makers<int_form> {
    static constexpr auto point = elem_set_ipoint;
    static constexpr auto line = elem_set_iline;
    static constexpr auto arc = elem_set_iarc;
    static constexpr auto circle = elem_set_icircle;
    static constexpr auto rect = elem_set_irect;
    static constexpr auto rect2 = elem_set_irect7;
    static constexpr auto parray = elem_set_iparray;
    static constexpr auto mark = elem_set_imark;
    static constexpr auto plist = elem_set_iplist;
};

template <typename Form> int32_t form_copy<Form>::point(const void* data, elem_t* out) {
    auto* p = static_cast<const typename Form::point*>(data);
    return form_makers<Form>::point(out, p->x, p->y);
}

template <typename Form> int32_t form_copy<Form>::line(const void* data, elem_t* out) {
    auto* l = static_cast<const typename Form::line*>(data);
    return form_makers<Form>::line(out, l->start.x, l->start.y, l->end.x, l->end.y);
}

template <typename Form> int32_t form_copy<Form>::arc(const void* data, elem_t* out) {
    return form_makers<Form>::arc(out, static_cast<const typename Form::arc*>(data));
}

template <typename Form> int32_t form_copy<Form>::circle(const void* data, elem_t* out) {
    auto* c = static_cast<const typename Form::circle*>(data);
    return form_makers<Form>::circle(out, c->dir_code, c->centre.x, c->centre.y, c->radius);
}

template <typename Form> int32_t form_copy<Form>::rect(const void* data, elem_t* out) {
    auto* r = static_cast<const typename Form::rect*>(data);
    return form_makers<Form>::rect(out, r->code, r->centre.x, r->centre.y, r->width, r->height,
                                   r->angle);
}

// The second rectangle kind keeps its kind.
template <typename Form> int32_t form_copy<Form>::rect2(const void* data, elem_t* out) {
    auto* r = static_cast<const typename Form::rect*>(data);
    return form_makers<Form>::rect2(out, r->code, r->centre.x, r->centre.y, r->width, r->height,
                                    r->angle);
}

template <typename Form> int32_t form_copy<Form>::parray(const void* data, elem_t* out) {
    auto* a = static_cast<const typename Form::parray*>(data);
    return form_makers<Form>::parray(out, a->code, a->count, a->pts);
}

template <typename Form> int32_t form_copy<Form>::plist(const void* data, elem_t* out) {
    auto* l = static_cast<const typename Form::plist*>(data);
    return form_makers<Form>::plist(out, l->count, l->pts);
}

template <typename Form> int32_t form_copy<Form>::mark(const void* data, elem_t* out) {
    auto* m = static_cast<const typename Form::mark*>(data);
    return form_makers<Form>::mark(out, m->pos.x, m->pos.y, m->size, m->angle, m->text);
}

template struct form_copy<real_form>;
template struct form_copy<int_form>;

namespace kind_copy {

int32_t group(const void* data, elem_t* out) {
    return group_copy(ELEM_GROUP, static_cast<const group_t*>(data), out);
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

int32_t group(const void* data, elem_t* out) {
    const auto* src = static_cast<const group_t*>(data);
    group_t* g = group_new();
    if (!g)
        return kern_err_raise(ST_NO_MEMORY);
    g->mode = src->mode;
    out->data = g;
    int32_t status = ST_OK;
    for (const enode_t* n = src->members.head; n; n = n->next) {
        enode_t* node = nullptr;
        int32_t st = group_new_node(g, &node);
        if (st == ST_OK)
            st = elem_make(n->elem.flags, n->elem.data, &node->elem);
        if (st != ST_OK)
            status = st;
    }
    return status;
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
    // A marked record is of the integer form, whichever copy its holder calls.
    if (elem_is_int(flags))
        return elem_make(flags, data, out);
    // Kinds without a copy stay empty.
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    const int32_t st = ops && ops->copy ? ops->copy(data, out) : ST_OK;
    if (st == ST_OK)
        out->flags = elem_kind(out->flags) | (flags & ELEM_MARK_MASK);
    return st;
}

int32_t elem_copy_plain(uint32_t flags, const void* data, elem_plain_record_t* room, elem_t* out) {
    if (elem_is_int(flags))
        return 0;
    if (elem_copy_line_or_arc(flags, data, room, out))
        return 1;
    const uint32_t marks = flags & ELEM_MARK_MASK;
    switch (elem_kind(flags)) {
    case ELEM_ARC: { // negative or not a number: its line, as elem_set_arc makes
        const auto* arc = static_cast<const arc_t*>(data);
        room->line = {arc->start, arc->end};
        *out = {ELEM_LINE | marks, &room->line};
        return 1;
    }
    case ELEM_CIRCLE: {
        const auto* circle = static_cast<const circle_t*>(data);
        if (circle->dir_code < 1 || circle->dir_code > 3)
            return 0;
        room->circle = *circle;
        *out = {ELEM_CIRCLE | marks, &room->circle};
        return 1;
    }
    default:
        return 0;
    }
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
    if (elem_is_int(flags))
        return ielem_free_data(flags, data);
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
