#include "engine/element/fixed_records.h"

#include "engine/element/rounding.h"

#include <cstring>

namespace {

ipt_t to_fixed(pt_t p) {
    return {fixed_from_mm(p.x), fixed_from_mm(p.y)};
}

pt_t from_fixed(ipt_t p) {
    return {mm_from_fixed(p.x), mm_from_fixed(p.y)};
}

// Runs one per-kind converter into its static record and hands the record out as an element.
template <typename In, typename Out, typename Convert>
void convert_static(uint32_t kind, const void* record, elem_t* out, Convert convert) {
    static Out result;
    convert(*static_cast<const In*>(record), &result);
    *out = {kind, &result};
}

// The text fields that both forms hold alike: angle, texts, name, tag and flags.
template <typename From, typename To> void copy_carried_text_fields(const From& src, To* dst) {
    dst->angle = src.angle;
    dst->text = src.text;
    dst->alt_text = src.alt_text;
    std::memcpy(dst->name, src.name, sizeof dst->name);
    dst->name[sizeof dst->name - 1] = '\0';
    dst->tag = src.tag;
    dst->flags = src.flags;
}

// One kind in the direction asked for.
template <bool ToFixed, typename Real, typename Fixed, typename To, typename From>
void convert_kind(uint32_t kind, const void* record, elem_t* out, To to, From from) {
    if constexpr (ToFixed)
        convert_static<Real, Fixed>(kind, record, out, to);
    else
        convert_static<Fixed, Real>(kind, record, out, from);
}

template <bool ToFixed> int32_t convert_elem(uint32_t kind, const void* record, elem_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = {0, nullptr};
    kind = elem_kind(kind);
    switch (kind) {
    case ELEM_POINT:
        convert_kind<ToFixed, pt_t, ipt_t>(kind, record, out, pt_to_fixed, pt_from_fixed);
        break;
    case ELEM_LINE:
        convert_kind<ToFixed, line_t, iline_t>(kind, record, out, line_to_fixed, line_from_fixed);
        break;
    case ELEM_ARC:
        convert_kind<ToFixed, arc_t, iarc_t>(kind, record, out, arc_to_fixed, arc_from_fixed);
        break;
    case ELEM_CIRCLE:
        convert_kind<ToFixed, circle_t, icircle_t>(kind, record, out, circle_to_fixed,
                                                   circle_from_fixed);
        break;
    case ELEM_RECT:
        convert_kind<ToFixed, rect_t, irect_t>(kind, record, out, rect_to_fixed, rect_from_fixed);
        break;
    case ELEM_MARK:
        convert_kind<ToFixed, mark_t, imark_t>(kind, record, out, stext_to_fixed, stext_from_fixed);
        break;
    case ELEM_BOX:
        convert_kind<ToFixed, box_t, ibox_t>(kind, record, out, box_to_fixed, box_from_fixed);
        break;
    case ELEM_TEXT:
        convert_kind<ToFixed, etext_t, itext_t>(kind, record, out, text_to_fixed, text_from_fixed);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

int32_t fixed_from_mm(double v) {
    return iround(v * FIXED_PER_MM);
}

double mm_from_fixed(int32_t v) {
    return v / FIXED_PER_MM;
}

void pt_to_fixed(pt_t p, ipt_t* out) {
    *out = to_fixed(p);
}

void pt_from_fixed(ipt_t p, pt_t* out) {
    *out = from_fixed(p);
}

void line_to_fixed(line_t line, iline_t* out) {
    *out = {to_fixed(line.start), to_fixed(line.end)};
}

void line_from_fixed(iline_t line, line_t* out) {
    *out = {from_fixed(line.start), from_fixed(line.end)};
}

void arc_to_fixed(arc_t a, iarc_t* out) {
    *out = {to_fixed(a.start),       to_fixed(a.mid), to_fixed(a.end), to_fixed(a.centre),
            fixed_from_mm(a.radius), a.dir,           a.start_angle,   a.end_angle};
}

void arc_from_fixed(iarc_t a, arc_t* out) {
    *out = {from_fixed(a.start),     from_fixed(a.mid),
            from_fixed(a.end),       from_fixed(a.centre),
            mm_from_fixed(a.radius), a.dir,
            a.start_angle,           a.end_angle};
}

void circle_to_fixed(circle_t c, icircle_t* out) {
    *out = {c.dir_code, to_fixed(c.centre), fixed_from_mm(c.radius)};
}

void circle_from_fixed(icircle_t c, circle_t* out) {
    *out = {c.dir_code, from_fixed(c.centre), mm_from_fixed(c.radius)};
}

void rect_to_fixed(rect_t r, irect_t* out) {
    *out = {r.code, to_fixed(r.centre), fixed_from_mm(r.height), fixed_from_mm(r.width), r.angle};
}

void rect_from_fixed(irect_t r, rect_t* out) {
    *out = {r.code, from_fixed(r.centre), mm_from_fixed(r.width), mm_from_fixed(r.height), r.angle};
}

void stext_to_fixed(mark_t m, imark_t* out) {
    *out = {to_fixed(m.pos), fixed_from_mm(m.size), m.angle, m.text};
}

void stext_from_fixed(imark_t m, mark_t* out) {
    *out = {from_fixed(m.pos), mm_from_fixed(m.size), m.angle, m.text};
}

void box_to_fixed(box_t b, ibox_t* out) {
    *out = {to_fixed({b.xmin, b.ymin}), to_fixed({b.xmax, b.ymax})};
}

void box_from_fixed(ibox_t b, box_t* out) {
    const pt_t lo = from_fixed(b.min);
    const pt_t hi = from_fixed(b.max);
    *out = {lo.x, lo.y, hi.x, hi.y};
}

void text_to_fixed(const etext_t& t, itext_t* out) {
    out->x = fixed_from_mm(t.pos.x);
    out->y = fixed_from_mm(t.pos.y);
    out->height = fixed_from_mm(t.height);
    out->width = fixed_from_mm(t.width);
    out->pitch = fixed_from_mm(t.pitch);
    out->line_gap = fixed_from_mm(t.line_gap);
    copy_carried_text_fields(t, out);
}

void text_from_fixed(const itext_t& t, etext_t* out) {
    out->pos = {mm_from_fixed(t.x), mm_from_fixed(t.y)};
    out->height = mm_from_fixed(t.height);
    out->width = mm_from_fixed(t.width);
    out->pitch = mm_from_fixed(t.pitch);
    out->line_gap = mm_from_fixed(t.line_gap);
    copy_carried_text_fields(t, out);
}

int32_t elem_from_fixed(uint32_t kind, const void* record, elem_t* out) {
    return convert_elem<false>(kind, record, out);
}

int32_t elem_to_fixed(uint32_t kind, const void* record, elem_t* out) {
    return convert_elem<true>(kind, record, out);
}
