#include "engine/element/ielem_new.h"

#include "engine/element/elem_copy.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ipath.h"
#include "engine/element/midpoint.h"
#include "engine/element/record_alloc.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Every record made here is of the integer form and says so in its kind word.
int32_t append(elist_t* list, uint32_t kind, void* rec, enode_t** out) {
    return record_append(list, elem_int_kind(kind), rec, out, ielem_free_data);
}

template <typename T> int32_t bind(elem_t* e, uint32_t kind, T* rec) {
    return record_bind(e, elem_int_kind(kind), rec);
}

int32_t span(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(b) - a));
}

} // namespace

ipt_t* ipoint_new(int32_t x, int32_t y) {
    return record_new(ipt_t{x, y});
}

int32_t elem_set_ipoint(elem_t* e, int32_t x, int32_t y) {
    return bind(e, ELEM_POINT, ipoint_new(x, y));
}

int32_t elist_add_ipoint(elist_t* list, int32_t x, int32_t y, enode_t** out) {
    return append(list, ELEM_POINT, ipoint_new(x, y), out);
}

iline_t* iline_new(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return record_new(iline_t{{x1, y1}, {x2, y2}});
}

int32_t elem_set_iline(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return bind(e, ELEM_LINE, iline_new(x1, y1, x2, y2));
}

int32_t elist_add_iline(elist_t* list, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        enode_t** out) {
    return append(list, ELEM_LINE, iline_new(x1, y1, x2, y2), out);
}

int32_t elem_set_iarc(elem_t* e, const iarc_t* arc) {
    return bind(e, ELEM_ARC, record_new(*arc));
}

iarc_t* iarc_new_3pts(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    iarc_t* a = record_alloc<iarc_t>();
    if (a) // a failure leaves the record of the three points with radius -1
        (void)iarc_from_3pts(x1, y1, x2, y2, x3, y3, a);
    return a;
}

int32_t elem_set_iarc_3pts(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3) {
    return bind(e, ELEM_ARC, iarc_new_3pts(x1, y1, x2, y2, x3, y3));
}

int32_t elist_add_iarc_3pts(elist_t* list, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t x3, int32_t y3, enode_t** out) {
    return append(list, ELEM_ARC, iarc_new_3pts(x1, y1, x2, y2, x3, y3), out);
}

iarc_t* iarc_new_cse(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy,
                     int32_t dir) {
    iarc_t* a = record_alloc<iarc_t>();
    if (a && iarc_make(sx, sy, ex, ey, cx, cy, dir, a) != ST_OK) {
        a->mid = {ihalfway(sx, ex), ihalfway(sy, ey)};
        a->radius = -1;
    }
    return a;
}

int32_t elem_set_iarc_cse(elem_t* e, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx,
                          int32_t cy, int32_t dir) {
    return bind(e, ELEM_ARC, iarc_new_cse(sx, sy, ex, ey, cx, cy, dir));
}

int32_t elist_add_iarc_cse(elist_t* list, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                           int32_t cx, int32_t cy, int32_t dir, enode_t** out) {
    return append(list, ELEM_ARC, iarc_new_cse(sx, sy, ex, ey, cx, cy, dir), out);
}

icircle_t* icircle_new(int32_t code, int32_t cx, int32_t cy, int32_t r) {
    return coded_record_new(code, icircle_t{code, {cx, cy}, r});
}

int32_t elem_set_icircle(elem_t* e, int32_t code, int32_t cx, int32_t cy, int32_t r) {
    return bind(e, ELEM_CIRCLE, icircle_new(code, cx, cy, r));
}

int32_t elist_add_icircle(elist_t* list, int32_t code, int32_t cx, int32_t cy, int32_t r,
                          enode_t** out) {
    return append(list, ELEM_CIRCLE, icircle_new(code, cx, cy, r), out);
}

irect_t* irect_new(int32_t code, int32_t cx, int32_t cy, int32_t width, int32_t height,
                   double angle) {
    return coded_record_new(code, irect_t{code, {cx, cy}, height, width, angle});
}

irect_t* irect_new_corner(int32_t code, int32_t x, int32_t y, int32_t width, int32_t height,
                          double angle) {
    return irect_new(code, x + width / 2, y + height / 2, width, height, angle);
}

irect_t* irect_new_span(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return irect_new(code, ihalfway(x1, x2), ihalfway(y1, y2), span(x1, x2), span(y1, y2), 0);
}

irect_t* irect7_new(int32_t code, int32_t cx, int32_t cy, int32_t width, int32_t height,
                    double angle) {
    return irect_new(code, cx, cy, width, height, angle);
}

int32_t elem_set_irect(elem_t* e, int32_t code, int32_t cx, int32_t cy, int32_t width,
                       int32_t height, double angle) {
    return bind(e, ELEM_RECT, irect_new(code, cx, cy, width, height, angle));
}

int32_t elem_set_irect_corner(elem_t* e, int32_t code, int32_t x, int32_t y, int32_t width,
                              int32_t height, double angle) {
    return bind(e, ELEM_RECT, irect_new_corner(code, x, y, width, height, angle));
}

int32_t elem_set_irect_span(elem_t* e, int32_t code, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2) {
    return bind(e, ELEM_RECT, irect_new_span(code, x1, y1, x2, y2));
}

int32_t elem_set_irect7(elem_t* e, int32_t code, int32_t cx, int32_t cy, int32_t width,
                        int32_t height, double angle) {
    return bind(e, ELEM_RECT2, irect7_new(code, cx, cy, width, height, angle));
}

int32_t elist_add_irect(elist_t* list, int32_t code, int32_t cx, int32_t cy, int32_t width,
                        int32_t height, double angle, enode_t** out) {
    return append(list, ELEM_RECT, irect_new(code, cx, cy, width, height, angle), out);
}

int32_t elist_add_irect7(elist_t* list, int32_t code, int32_t cx, int32_t cy, int32_t width,
                         int32_t height, double angle, enode_t** out) {
    return append(list, ELEM_RECT2, irect7_new(code, cx, cy, width, height, angle), out);
}

iparray_t* iparray_new(int32_t code, int32_t count, const ipt_t* pts) {
    return coded_points_record_new<iparray_t>(code, count, pts);
}

int32_t elem_set_iparray(elem_t* e, int32_t code, int32_t count, const ipt_t* pts) {
    return bind(e, ELEM_PARRAY, iparray_new(code, count, pts));
}

int32_t elist_add_iparray(elist_t* list, int32_t code, int32_t count, const ipt_t* pts,
                          enode_t** out) {
    return append(list, ELEM_PARRAY, iparray_new(code, count, pts), out);
}

group_t* igroup_new(int32_t mode) {
    group_t group{};
    group.mode = mode;
    return coded_record_new(mode, group);
}

int32_t elem_set_igroup(elem_t* e, int32_t mode) {
    return bind(e, ELEM_GROUP, igroup_new(mode));
}

int32_t elist_add_igroup(elist_t* list, int32_t mode, enode_t** out) {
    return append(list, ELEM_GROUP, igroup_new(mode), out);
}

iplist_t* iplist_new(int32_t count, const ipt_t* pts) {
    return points_record_new<iplist_t>(count, pts);
}

int32_t elem_set_iplist(elem_t* e, int32_t count, const ipt_t* pts) {
    return bind(e, ELEM_PLIST, iplist_new(count, pts));
}

int32_t elist_add_iplist(elist_t* list, int32_t count, const ipt_t* pts, enode_t** out) {
    return append(list, ELEM_PLIST, iplist_new(count, pts), out);
}

imark_t* imark_new(int32_t x, int32_t y, int32_t size, double angle, const char* text) {
    return text_record_new(imark_t{{x, y}, size, angle, nullptr}, text);
}

int32_t elem_set_imark(elem_t* e, int32_t x, int32_t y, int32_t size, double angle,
                       const char* text) {
    return bind(e, ELEM_MARK, imark_new(x, y, size, angle, text));
}

int32_t elist_add_imark(elist_t* list, int32_t x, int32_t y, int32_t size, double angle,
                        const char* text, enode_t** out) {
    return append(list, ELEM_MARK, imark_new(x, y, size, angle, text), out);
}

ibox_t* ibox_new(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return record_new(ibox_t{{x1, y1}, {x2, y2}});
}

int32_t elem_set_ibox(elem_t* e, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return bind(e, ELEM_BOX, ibox_new(x1, y1, x2, y2));
}

int32_t elist_add_ibox(elist_t* list, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       enode_t** out) {
    return append(list, ELEM_BOX, ibox_new(x1, y1, x2, y2), out);
}

int32_t elem_set_ipath(uint32_t flags, const ipath_t* src, elem_t* out) {
    *out = elem_t{};
    if (elem_kind(flags) != ELEM_IPATH || !src)
        return ST_OK;
    ipath_t* copy = ipath_new();
    if (!copy)
        return kern_err_raise(ST_NO_MEMORY);
    int32_t st = ipath_copy(src->count, src->steps, copy);
    *out = {flags, copy};
    return st;
}

int32_t elem_new_ipath(elem_t* e) {
    if (!e)
        return ST_OK;
    ipath_t* path = ipath_new();
    if (!path)
        return kern_err_raise(ST_NO_MEMORY);
    *e = {ELEM_IPATH, path};
    return ST_OK;
}

void elem_free_ipath(elem_t* e) {
    if (!e || elem_kind(e->flags) != ELEM_IPATH)
        return;
    ipath_free(static_cast<ipath_t*>(e->data));
    e->data = nullptr;
}
