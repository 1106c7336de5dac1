#include "engine/element/fixed_records.h"

#include "engine/element/rounding.h"

#include <cstring>

namespace {

// The unit change of one value, by its form: real millimetres to units and back. Each kind's
// conversion below names its fields once and serves both directions through these.
int32_t scaled(double v) {
    return fixed_from_mm(v);
}

double scaled(int32_t v) {
    return mm_from_fixed(v);
}

ipt_t scaled(pt_t p) {
    return {scaled(p.x), scaled(p.y)};
}

pt_t scaled(ipt_t p) {
    return {scaled(p.x), scaled(p.y)};
}

template <typename To, typename From> To line_scaled(const From& l) {
    return {scaled(l.start), scaled(l.end)};
}

template <typename To, typename From> To arc_scaled(const From& a) {
    return {scaled(a.start),  scaled(a.mid), scaled(a.end), scaled(a.centre),
            scaled(a.radius), a.dir,         a.start_angle, a.end_angle};
}

template <typename To, typename From> To circle_scaled(const From& c) {
    return {c.dir_code, scaled(c.centre), scaled(c.radius)};
}

// By name: the two forms order width and height differently.
template <typename To, typename From> To rect_scaled(const From& r) {
    To out{};
    out.code = r.code;
    out.centre = scaled(r.centre);
    out.width = scaled(r.width);
    out.height = scaled(r.height);
    out.angle = r.angle;
    return out;
}

template <typename To, typename From> To mark_scaled(const From& m) {
    return {scaled(m.pos), scaled(m.size), m.angle, m.text};
}

// Runs one per-kind converter into its static record and hands the record out as an element.
template <typename In, typename Out, typename Convert>
void convert_static(uint32_t kind, const void* record, elem_t* out, Convert convert) {
    static Out result;
    convert(*static_cast<const In*>(record), &result);
    *out = {kind, &result};
}

// The text fields that both forms hold by the same names: the sizes scaled; angle, texts,
// name, tag and flags carried.
template <typename From, typename To> void text_fields_scaled(const From& src, To* dst) {
    dst->height = scaled(src.height);
    dst->width = scaled(src.width);
    dst->pitch = scaled(src.pitch);
    dst->line_gap = scaled(src.line_gap);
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
    *out = scaled(p);
}

void pt_from_fixed(ipt_t p, pt_t* out) {
    *out = scaled(p);
}

void line_to_fixed(line_t line, iline_t* out) {
    *out = line_scaled<iline_t>(line);
}

void line_from_fixed(iline_t line, line_t* out) {
    *out = line_scaled<line_t>(line);
}

void arc_to_fixed(arc_t a, iarc_t* out) {
    *out = arc_scaled<iarc_t>(a);
}

void arc_from_fixed(iarc_t a, arc_t* out) {
    *out = arc_scaled<arc_t>(a);
}

void circle_to_fixed(circle_t c, icircle_t* out) {
    *out = circle_scaled<icircle_t>(c);
}

void circle_from_fixed(icircle_t c, circle_t* out) {
    *out = circle_scaled<circle_t>(c);
}

void rect_to_fixed(rect_t r, irect_t* out) {
    *out = rect_scaled<irect_t>(r);
}

void rect_from_fixed(irect_t r, rect_t* out) {
    *out = rect_scaled<rect_t>(r);
}

void stext_to_fixed(mark_t m, imark_t* out) {
    *out = mark_scaled<imark_t>(m);
}

void stext_from_fixed(imark_t m, mark_t* out) {
    *out = mark_scaled<mark_t>(m);
}

void box_to_fixed(box_t b, ibox_t* out) {
    *out = {scaled(pt_t{b.xmin, b.ymin}), scaled(pt_t{b.xmax, b.ymax})};
}

void box_from_fixed(ibox_t b, box_t* out) {
    const pt_t lo = scaled(b.min);
    const pt_t hi = scaled(b.max);
    *out = {lo.x, lo.y, hi.x, hi.y};
}

void text_to_fixed(const etext_t& t, itext_t* out) {
    out->x = scaled(t.pos.x);
    out->y = scaled(t.pos.y);
    text_fields_scaled(t, out);
}

void text_from_fixed(const itext_t& t, etext_t* out) {
    out->pos = {scaled(t.x), scaled(t.y)};
    text_fields_scaled(t, out);
}

int32_t elem_from_fixed(uint32_t kind, const void* record, elem_t* out) {
    return convert_elem<false>(kind, record, out);
}

int32_t elem_to_fixed(uint32_t kind, const void* record, elem_t* out) {
    return convert_elem<true>(kind, record, out);
}
