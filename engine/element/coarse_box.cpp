#include "engine/element/coarse_box.h"

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"

#include <cstring>

namespace {

// Stores one cell index clamped to a byte; false when it had to be clamped.
bool put_cell(int64_t q, uint8_t* out) {
    const int64_t c = q + 127;
    *out = static_cast<uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
    return c >= 0 && c <= 255;
}

int32_t finish(bool in_range, uint8_t out[4]) {
    if (in_range)
        return 1;
    out[0] = 255;
    return 0;
}

void no_code(uint8_t out[4]) {
    std::memset(out, 255, 4);
}

// out := no code; a null record keeps it; otherwise the code of the record's real or integer box.
template <typename R, typename BoxOf>
int32_t record_coarse(const R* rec, uint8_t out[4], BoxOf box_of) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    no_code(out);
    if (rec)
        box_of(*rec, out);
    return ST_OK;
}

template <typename R> int32_t real_kind_coarse(uint32_t kind, const R* rec, uint8_t out[4]) {
    return record_coarse(rec, out, [kind](const R& r, uint8_t* o) {
        box_t b{};
        (void)elem_box(kind, &r, &b); // an unknown kind gives an empty box
        box_coarse(b, o);
    });
}

template <typename R> int32_t int_kind_coarse(uint32_t kind, const R* rec, uint8_t out[4]) {
    return record_coarse(rec, out, [kind](const R& r, uint8_t* o) {
        ibox_t b{};
        (void)ielem_box(kind, &r, &b); // an unknown kind gives an empty box
        ibox_coarse(b, o);
    });
}

} // namespace

int32_t box_coarse(const box_t& box, uint8_t out[4]) {
    const double v[4] = {box.xmin, box.ymin, box.xmax, box.ymax};
    bool in_range = true;
    for (int i = 0; i < 4; ++i)
        in_range &= put_cell(ipt_round(v[i] / 10), &out[i]);
    return finish(in_range, out);
}

int32_t ibox_coarse(const ibox_t& box, uint8_t out[4]) {
    const int32_t v[4] = {box.min.x, box.min.y, box.max.x, box.max.y};
    bool in_range = true;
    for (int i = 0; i < 4; ++i)
        in_range &= put_cell(v[i] / 10000000, &out[i]);
    return finish(in_range, out);
}

int32_t elem_coarse(const elem_t* e, uint8_t out[4]) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    no_code(out);
    if (!e)
        return ST_OK;
    box_t b{};
    (void)elem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
    box_coarse(b, out);
    return ST_OK;
}

int32_t ielem_coarse(const elem_t* e, uint8_t out[4]) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    no_code(out);
    if (!e)
        return ST_OK;
    ibox_t b{};
    (void)ielem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
    ibox_coarse(b, out);
    return ST_OK;
}

int32_t point_coarse(const pt_t* p, uint8_t out[4]) {
    return real_kind_coarse(ELEM_POINT, p, out);
}
int32_t ipoint_coarse(const ipt_t* p, uint8_t out[4]) {
    return int_kind_coarse(ELEM_POINT, p, out);
}
int32_t line_coarse(const line_t* l, uint8_t out[4]) {
    return real_kind_coarse(ELEM_LINE, l, out);
}
int32_t iline_coarse(const iline_t* l, uint8_t out[4]) {
    return int_kind_coarse(ELEM_LINE, l, out);
}
int32_t arc_coarse(const arc_t* a, uint8_t out[4]) {
    return real_kind_coarse(ELEM_ARC, a, out);
}
int32_t iarc_coarse(const iarc_t* a, uint8_t out[4]) {
    return int_kind_coarse(ELEM_ARC, a, out);
}
int32_t circle_coarse(const circle_t* c, uint8_t out[4]) {
    return real_kind_coarse(ELEM_CIRCLE, c, out);
}
int32_t icircle_coarse(const icircle_t* c, uint8_t out[4]) {
    return int_kind_coarse(ELEM_CIRCLE, c, out);
}
int32_t rect_coarse(const rect_t* r, uint8_t out[4]) {
    return real_kind_coarse(ELEM_RECT, r, out);
}
int32_t irect_coarse(const irect_t* r, uint8_t out[4]) {
    return int_kind_coarse(ELEM_RECT, r, out);
}
int32_t parray_coarse(const parray_t* a, uint8_t out[4]) {
    return real_kind_coarse(ELEM_PARRAY, a, out);
}
int32_t iparray_coarse(const iparray_t* a, uint8_t out[4]) {
    return int_kind_coarse(ELEM_PARRAY, a, out);
}
int32_t etext_coarse(const etext_t* t, uint8_t out[4]) {
    return real_kind_coarse(ELEM_TEXT, t, out);
}
int32_t itext_coarse(const itext_t* t, uint8_t out[4]) {
    return int_kind_coarse(ELEM_TEXT, t, out);
}
int32_t epath_coarse(const epath_t* p, uint8_t out[4]) {
    return real_kind_coarse(ELEM_PATH, p, out);
}
int32_t ivpath_coarse(const ivpath_t* p, uint8_t out[4]) {
    return int_kind_coarse(ELEM_PATH, p, out);
}
int32_t ipath_coarse(const ipath_t* p, uint8_t out[4]) {
    return int_kind_coarse(ELEM_IPATH, p, out);
}

void coarse_to_box(const uint8_t code[4], box_t* out) {
    *out = {(code[0] - 127) * 10.0 - 5, (code[1] - 127) * 10.0 - 5, (code[2] - 127) * 10.0 + 5,
            (code[3] - 127) * 10.0 + 5};
}

void box_coarse_span(const box_t& box, int32_t* x_span, int32_t* y_span) {
    *x_span = 0;
    *y_span = 0;
    uint8_t c[4];
    if (box_coarse(box, c) == 1) {
        *x_span = c[2] - c[0];
        *y_span = c[3] - c[1];
    }
}

int32_t coarse_overlap(const uint8_t a[4], const uint8_t b[4]) {
    return a[2] >= b[0] && b[2] >= a[0] && a[3] >= b[1] && b[3] >= a[1];
}

int32_t boxes_overlap(const box_t& a, const box_t& b) {
    return b.xmin <= a.xmax && b.xmax >= a.xmin && b.ymin <= a.ymax && b.ymax >= a.ymin;
}

int32_t coarse_cmp(const uint8_t a[4], const uint8_t b[4]) {
    const uint8_t none[4] = {255, 255, 255, 255};
    if (std::memcmp(a, none, 4) == 0 || std::memcmp(b, none, 4) == 0)
        return -3;
    return a[0] == b[0] ? 0 : (a[0] > b[0] ? 1 : -1);
}

uint8_t coarse_xmin(const uint8_t code[4]) {
    return code[0];
}
