#include "engine/element/elem_copy.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/block_alloc.h"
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

int32_t copy_real(uint32_t kind, const void* data, elem_t* out) {
    switch (kind) {
    case ELEM_POINT: {
        auto* p = static_cast<const pt_t*>(data);
        return elem_set_point(out, p->x, p->y);
    }
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(data);
        return elem_set_line(out, l->start.x, l->start.y, l->end.x, l->end.y);
    }
    case ELEM_ARC:
        return elem_set_arc(out, static_cast<const arc_t*>(data));
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(data);
        return elem_set_circle(out, c->dir_code, c->centre.x, c->centre.y, c->radius);
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<const rect_t*>(data);
        return kind == ELEM_RECT ? elem_set_rect(out, r->code, r->centre.x, r->centre.y, r->width,
                                                 r->height, r->angle)
                                 : elem_set_rect7(out, r->code, r->centre.x, r->centre.y, r->width,
                                                  r->height, r->angle);
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<const parray_t*>(data);
        return elem_set_parray(out, a->code, a->count, a->pts);
    }
    case ELEM_GROUP:
        return group_copy(kind, static_cast<const group_t*>(data), out);
    case ELEM_MARK: {
        auto* m = static_cast<const mark_t*>(data);
        return elem_set_mark(out, m->pos.x, m->pos.y, m->size, m->angle, m->text);
    }
    case ELEM_BOX: {
        auto* b = static_cast<const box_t*>(data);
        return elem_set_box(out, b->xmin, b->ymin, b->xmax, b->ymax);
    }
    case ELEM_TEXT: {
        etext_t* t = mem_new_zeroed<etext_t>();
        if (!t)
            return kern_err_raise(ST_NO_MEMORY);
        int32_t st = etext_copy(*static_cast<const etext_t*>(data), t);
        out->flags = ELEM_TEXT;
        out->data = t;
        return st;
    }
    case ELEM_ELLARC:
        return elem_set_rec17(out, static_cast<const ellarc_t*>(data));
    case ELEM_PATH:
        return epath_elem_copy(ELEM_PATH, static_cast<const epath_t*>(data), out);
    case ELEM_IPATH: // one record serves both forms, so the real copy copies it too
        return elem_set_ipath(ELEM_IPATH, static_cast<const ipath_t*>(data), out);
    default: // kinds without a copy stay empty
        return ST_OK;
    }
}

int32_t make_int(uint32_t flags, const void* data, elem_t* out) {
    switch (elem_kind(flags)) {
    case ELEM_POINT: {
        auto* p = static_cast<const ipt_t*>(data);
        return elem_set_ipoint(out, p->x, p->y);
    }
    case ELEM_LINE: {
        auto* l = static_cast<const iline_t*>(data);
        return elem_set_iline(out, l->start.x, l->start.y, l->end.x, l->end.y);
    }
    case ELEM_ARC:
        return elem_set_iarc(out, static_cast<const iarc_t*>(data));
    case ELEM_CIRCLE: {
        auto* c = static_cast<const icircle_t*>(data);
        return elem_set_icircle(out, c->dir_code, c->centre.x, c->centre.y, c->radius);
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<const irect_t*>(data);
        return elem_kind(flags) == ELEM_RECT
                   ? elem_set_irect(out, r->code, r->centre.x, r->centre.y, r->width, r->height,
                                    r->angle)
                   : elem_set_irect7(out, r->code, r->centre.x, r->centre.y, r->width, r->height,
                                     r->angle);
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<const iparray_t*>(data);
        return elem_set_iparray(out, a->code, a->count, a->pts);
    }
    case ELEM_MARK: {
        auto* m = static_cast<const imark_t*>(data);
        return elem_set_imark(out, m->pos.x, m->pos.y, m->size, m->angle, m->text);
    }
    case ELEM_BOX: {
        auto* b = static_cast<const ibox_t*>(data);
        return elem_set_ibox(out, b->min.x, b->min.y, b->max.x, b->max.y);
    }
    case ELEM_TEXT: {
        itext_t* t = mem_new_zeroed<itext_t>();
        if (!t)
            return kern_err_raise(ST_NO_MEMORY);
        int32_t st = itext_copy(*static_cast<const itext_t*>(data), t);
        out->data = t;
        return st;
    }
    case ELEM_PATH:
        return ivpath_elem_copy(ELEM_PATH, static_cast<const ivpath_t*>(data), out);
    case ELEM_IPATH:
        return elem_set_ipath(ELEM_IPATH, static_cast<const ipath_t*>(data), out);
    default:
        return ST_OK;
    }
}

template <typename T> void release_points_record(void* data) {
    if (data)
        mem_release(static_cast<T*>(data)->pts);
    mem_release(data);
}

// Frees the records that both forms release alike: the flat ones, whose block is all they hold;
// a mark with its text; point arrays and lists with their points; compact paths. Returns false,
// freeing nothing, for any other kind.
template <typename Form> bool form_free_data(uint32_t flags, void* data) {
    switch (elem_kind(flags)) {
    case ELEM_POINT:
    case ELEM_LINE:
    case ELEM_ARC:
    case ELEM_CIRCLE:
    case ELEM_RECT:
    case ELEM_RECT2:
    case ELEM_BOX:
        mem_release(data);
        return true;
    case ELEM_MARK:
        if (data)
            mem_release(static_cast<typename Form::mark*>(data)->text);
        mem_release(data);
        return true;
    case ELEM_PARRAY:
        release_points_record<typename Form::parray>(data);
        return true;
    case ELEM_PLIST:
        release_points_record<typename Form::plist>(data);
        return true;
    case ELEM_IPATH: {
        elem_t e{ELEM_IPATH, data};
        elem_free_ipath(&e);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

int32_t elem_copy(uint32_t flags, const void* data, elem_t* out) {
    out->flags = 0;
    out->data = nullptr;
    int32_t st = copy_real(elem_kind(flags), data, out);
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
    int32_t st = make_int(flags, data, out);
    if (st == ST_OK)
        out->flags = flags;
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
    if (form_free_data<real_form>(flags, data))
        return;
    switch (elem_kind(flags)) {
    case ELEM_ELLARC:
        mem_release(data);
        break;
    case ELEM_GROUP: {
        elem_t e{flags, data};
        (void)group_free(&e); // e is a local holder, never null
        break;
    }
    case ELEM_TEXT:
        etext_clear(static_cast<etext_t*>(data));
        mem_release(data);
        break;
    case ELEM_PATH: {
        elem_t e{flags, data};
        (void)epath_elem_free(&e); // cannot fail: the element is set
        break;
    }
    default:
        break;
    }
}

void elem_free(elem_t* e) {
    if (!e)
        return;
    elem_free_data(e->flags, e->data);
    mem_release(e);
}

void ielem_free_data(uint32_t flags, void* data) {
    if (form_free_data<int_form>(flags, data))
        return;
    switch (elem_kind(flags)) {
    case ELEM_GROUP: {
        // An integer group owns integer members.
        auto* g = static_cast<group_t*>(data);
        if (g)
            (void)elist_clear_int(&g->members); // g is checked above
        mem_release(data);
        break;
    }
    case ELEM_TEXT:
        itext_clear(static_cast<itext_t*>(data));
        mem_release(data);
        break;
    case ELEM_PATH: {
        elem_t e{ELEM_PATH, data};
        (void)ivpath_elem_free(&e); // cannot fail: the element is set
        break;
    }
    default:
        break;
    }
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
