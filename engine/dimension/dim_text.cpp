#include "engine/dimension/dim_text.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"
#include "engine/element/elist.h"
#include "engine/element/kern_err.h"
#include "engine/element/length_units.h"
#include "engine/element/point_distance.h"
#include "engine/element/xform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

const char DIM_DEGREE_SIGN[] = "\x81\x8B";
const char DIM_PLUS_MINUS_SIGN[] = "\x81\x7D";

namespace {

constexpr double kRadToDeg = 180.0 / K_PI;
constexpr const char* kLineBreak = "\r\n";

// The engine-wide unit text element; it owns its text.
etext_t& unit_elem() {
    static etext_t elem = [] {
        etext_t e;
        (void)etext_init(&e); // cannot fail: the record is set
        return e;
    }();
    return elem;
}

double measured_value(int32_t type, pt_t p0, pt_t p1, pt_t p2) {
    switch (type) {
    case DIM_HORIZONTAL:
        return p1.x - p0.x;
    case DIM_VERTICAL:
        return p1.y - p0.y;
    case DIM_ALIGNED:
    case DIM_RADIUS:
        return pt_dist(p0.x, p0.y, p1.x, p1.y);
    case DIM_DIAMETER:
        return 2.0 * pt_dist(p0.x, p0.y, p1.x, p1.y);
    case DIM_ANGLE: {
        double a1 = 0;
        double a2 = 0;
        dim_angle_sweep(p0, p1, p2, &a1, &a2);
        return (a2 - a1) * kRadToDeg;
    }
    default:
        return 0.0;
    }
}

// A copy of the element's sizes, gaps and angle without its text, font name and glyphs.
void plain_copy(const etext_t& src, etext_t* dst) {
    etext_clear(dst);
    *dst = src;
    dst->text = nullptr;
    dst->alt_text = nullptr;
    dst->glyphs = nullptr;
    dst->name[0] = '\0';
}

// The element replaced by a plain copy of the value text element scaled by percent.
void scale_from(const etext_t& value, double percent, etext_t* elem) {
    plain_copy(value, elem);
    elem->height = value.height * percent / 100.0;
    elem->width = value.width * percent / 100.0;
}

bool is_unit_of_angle(const dim_work_t* work, const etext_t* elem) {
    return elem == &unit_elem() && work->type == DIM_ANGLE && (work->style.flags & DIMF_UNIT);
}

double width_of(const dim_work_t* work, const etext_t* elem, const char* text) {
    const double pitch = elem->width != 0.0 ? elem->width : elem->height;
    double n = static_cast<double>(str_length(text));
    // The degree sign after an angle takes one character cell, not the two of its bytes.
    if (is_unit_of_angle(work, elem))
        n -= 1;
    return n * pitch + (n - 1) * elem->pitch;
}

int32_t append_text(elist_t* list, const etext_t& elem) {
    return elist_append(list, ELEM_TEXT, &elem);
}

} // namespace

void dim_angle_sweep(pt_t p0, pt_t p1, pt_t p2, double* a1, double* a2) {
    *a1 = 0;
    *a2 = 0;
    (void)pt_angle_about(p0, p1, a1); // coincident points give the angle 0
    (void)pt_angle_about(p0, p2, a2); // coincident points give the angle 0
    *a1 = ang_norm(*a1);
    *a2 = ang_norm(*a2);
    while (*a2 < *a1)
        *a2 += K_2PI;
}

const char* dim_unit_name(int32_t unit) {
    return unit >= -1 && unit <= DIM_UNIT_NM ? lunit_name(unit, 0) : "mm";
}

int32_t dim_value_text(int32_t type, pt_t p0, pt_t p1, pt_t p2, const dim_style_t& style,
                       char out[DIM_VALUE_TEXT_SIZE]) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    out[0] = '\0';
    if (type == 0 || type == DIM_LEADER)
        return ST_OK;
    double value = measured_value(type, p0, p1, p2);
    if (type != DIM_ANGLE) {
        const double mm = value;
        value = 0.0;
        if (style.unit >= -1 && style.unit <= DIM_UNIT_NM)
            (void)mm_to_lunit(style.unit, mm, &value); // the unit is checked just above
    }
    // Digits beyond the buffer could not be shown anyway; a count from a damaged style line must
    // not reach the formatter as a negative or huge precision.
    const int32_t digits = std::clamp<int32_t>(style.decimals, 0, DIM_VALUE_TEXT_SIZE);
    std::snprintf(out, DIM_VALUE_TEXT_SIZE, "%.*f", static_cast<int>(digits), value);
    if (!style.keep_zeros)
        str_trim_zeros(out);
    return ST_OK;
}

double dim_text_width(const dim_work_t* work, const etext_t* elem) {
    if (work == nullptr || elem == nullptr)
        return 0.0;
    return width_of(work, elem, elem->text);
}

etext_t* dim_tol_element(dim_tol_style_t* tol) {
    if (tol == nullptr)
        return nullptr;
    if (tol->mode == TOL_DEVIATION)
        return &tol->pair_elem;
    if (tol->mode == TOL_SYMMETRIC)
        return &tol->sym_elem;
    return nullptr;
}

double dim_tol_text(dim_work_t* work, const etext_t* value_elem) {
    if (work == nullptr || value_elem == nullptr)
        return 0.0;
    dim_tol_style_t& tol = work->tol;
    etext_t* elem = dim_tol_element(&tol);
    if (elem == nullptr)
        return 0.0;
    std::string text;
    double width = 0.0;
    if (tol.mode == TOL_DEVIATION) {
        if (tol.flags & TOLF_PAIR_SCALED)
            scale_from(*value_elem, tol.pair_percent, elem);
        elem->line_gap = tol.line_gap;
        const std::string upper =
            ((tol.flags & TOLF_UPPER_PLUS) ? "+" : "-") + std::string(str_nonnull(tol.upper));
        const std::string lower =
            ((tol.flags & TOLF_LOWER_PLUS) ? "+" : "-") + std::string(str_nonnull(tol.lower));
        const std::string& longer = lower.size() > upper.size() ? lower : upper;
        width = width_of(work, elem, longer.c_str());
        text = upper + kLineBreak + lower;
    } else {
        if (tol.flags & TOLF_SYM_SCALED)
            scale_from(*value_elem, tol.sym_percent, elem);
        text = DIM_PLUS_MINUS_SIGN + std::string(str_nonnull(tol.sym_text));
        width = width_of(work, elem, text.c_str());
    }
    (void)etext_set_text(elem, text.c_str()); // cannot fail: the record is set
    return width;
}

int32_t dim_emit_tolerance(elist_t* list, dim_tol_style_t* tol) {
    if (list == nullptr || tol == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    etext_t* elem = dim_tol_element(tol);
    if (elem == nullptr)
        return ST_OK;
    int32_t st = ST_OK;
    if (tol->mode == TOL_SYMMETRIC) {
        st = append_text(list, *elem);
    } else if (const char* brk = elem->text ? std::strstr(elem->text, kLineBreak) : nullptr) {
        // Each deviation line becomes a text element of its own, the second one line lower.
        char* whole = elem->text;
        const pt_t pos = elem->pos;
        const std::string first(whole, static_cast<size_t>(brk - whole));
        const std::string second(brk + std::strlen(kLineBreak));
        etext_t line = *elem;
        line.text = const_cast<char*>(first.c_str());
        st = append_text(list, line);
        pt_rotate_about(pos.x, pos.y, pos.x, pos.y - elem->height - elem->line_gap, elem->angle,
                        &line.pos);
        line.text = const_cast<char*>(second.c_str());
        if (st == ST_OK)
            st = append_text(list, line);
    }
    (void)etext_set_text(elem, nullptr); // cannot fail: the record is set
    return st;
}

int32_t dim_fill_unit_element(const dim_work_t* work, const etext_t* value_elem) {
    if (work == nullptr || value_elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    etext_t& unit = unit_elem();
    plain_copy(*value_elem, &unit);
    const char* name = work->type == DIM_ANGLE ? DIM_DEGREE_SIGN : dim_unit_name(work->style.unit);
    return etext_set_text(&unit, name);
}

etext_t* dim_unit_element(const dim_work_t* work) {
    return work != nullptr && (work->style.flags & DIMF_UNIT) ? &unit_elem() : nullptr;
}
