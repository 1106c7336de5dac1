#include "engine/element/etext.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/element/angles.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/xform.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Texts and glyph loops of the target become its own copies of the source's.
template <typename T> int32_t copy_owned_parts(const T& src, T* dst) {
    dst->text = str_dup(src.text);
    dst->alt_text = str_dup(src.alt_text);
    dst->glyphs = nullptr;
    if (!src.glyphs)
        return ST_OK;
    dst->glyphs = loops_new();
    if (!dst->glyphs)
        return kern_err_raise(ST_NO_MEMORY);
    return loops_copy(src.glyphs, dst->glyphs);
}

template <typename T> void clear_owned_parts(T* t) {
    if (!t)
        return;
    mem_release(t->text);
    mem_release(t->alt_text);
    loops_free(t->glyphs);
    t->text = nullptr;
    t->alt_text = nullptr;
    t->glyphs = nullptr;
}

constexpr double DEG = 180 / usrcl::math::kPi;

// Start and end of line `index` of a text whose lines are separated by "\r\n".
const char* line_start(const char* text, int32_t index) {
    const char* p = text;
    for (int32_t i = 0; p && i < index; ++i) {
        p = std::strstr(p, "\r\n");
        if (p)
            p += 2;
    }
    return p;
}

struct frame_span_t {
    double left, bottom, width, height;
};

// The unturned frame of a text without glyphs: lines go downwards from the first one.
template <typename T, typename V> frame_span_t text_span(const T& t, V char_width) {
    const int32_t n = etext_line_count(t.text);
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i)
        m = std::max(m, etext_line_length(t.text, i));
    const double width = double(m) * char_width + double(m - 1) * t.pitch;
    const double drop = double(n - 1) * (double(t.height) + t.line_gap);
    return {double(t.x_of()), double(t.y_of()) - drop, width, drop + t.height};
}

void write_style(const etext_t& t, std::string* out) {
    std::string name;
    txtenc_encode_to(t.name, &name);
    char buf[64];
    std::snprintf(buf, sizeof buf, ",%d,%d,", t.tag, static_cast<int>(t.flags));
    *out += std::string(txt_real(t.height)) + "," + txt_real(t.width) + "," + txt_real(t.pitch) +
            "," + txt_real(t.line_gap) + "," + txt_real(t.angle * DEG) + buf + name;
}

// Reads the style items starting at item `first`.
void read_style(const char* text, int32_t first, etext_t* t) {
    double* lengths[] = {&t->height, &t->width, &t->pitch, &t->line_gap};
    // A missing or bad item leaves its value as it was.
    for (int32_t i = 0; i < 4; ++i)
        (void)fld_item_real_keep(text, ',', first + i, lengths[i]);
    double degrees = 0;
    (void)fld_item_real_keep(text, ',', first + 4, &degrees);
    t->angle = degrees / DEG;
    (void)fld_item_int_keep(text, ',', first + 5, &t->tag);
    int32_t flags = static_cast<int32_t>(t->flags);
    if (fld_item_int_keep(text, ',', first + 6, &flags) == ST_OK)
        t->flags = static_cast<uint32_t>(flags);
    std::string encoded, name;
    if (fld_item(text, ',', first + 7, &encoded) == ST_OK) {
        txtenc_decode_to(encoded.c_str(), &name);
        (void)etext_set_name(t, name.c_str()); // cannot fail: the record is set
    }
}

int32_t put_text(const std::string& s, char* out, size_t size) {
    if (!out || size == 0)
        return kern_err_raise(ST_BAD_ARG);
    std::snprintf(out, size, "%s", s.c_str());
    return ST_OK;
}

} // namespace

int32_t etext_init(etext_t* t) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    *t = etext_t{};
    t->height = 2.54;
    t->width = 1.27;
    return ST_OK;
}

int32_t itext_init(itext_t* t) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    *t = itext_t{};
    t->height = 25400;
    t->width = 25400;
    return ST_OK;
}

void etext_clear(etext_t* t) {
    clear_owned_parts(t);
}

void itext_clear(itext_t* t) {
    clear_owned_parts(t);
}

int32_t etext_copy(const etext_t& src, etext_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    return copy_owned_parts(src, dst);
}

int32_t itext_copy(const itext_t& src, itext_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    return copy_owned_parts(src, dst);
}

int32_t etext_set_name(etext_t* t, const char* name) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    (void)str_ncopy(t->name, sizeof t->name, name, ETEXT_NAME_SIZE - 1); // cutting is intended
    return ST_OK;
}

int32_t etext_copy_text(const etext_t& src, etext_t* dst) {
    etext_t plain = src;
    plain.glyphs = nullptr;
    return etext_copy(plain, dst);
}

int32_t etext_set_text(etext_t* t, const char* text) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    char* copy = str_dup(text);
    mem_release(t->text);
    t->text = copy;
    return ST_OK;
}

void etext_set_alt(etext_t* t, const char* text) {
    if (!t)
        return;
    char* copy = str_dup(text);
    mem_release(t->alt_text);
    t->alt_text = copy;
}

const char* etext_shown_text(const etext_t* t) {
    if (!t)
        return nullptr;
    return t->alt_text ? t->alt_text : t->text;
}

int32_t etext_equal(const etext_t* a, const etext_t* b) {
    if (!a || !b)
        return kern_err_raise(ST_BAD_ARG);
    auto close = [](double x, double y) { return std::fabs(x - y) < 1e-6; };
    const bool same = close(a->pos.x, b->pos.x) && close(a->pos.y, b->pos.y) &&
                      close(a->height, b->height) && close(a->width, b->width) &&
                      close(a->pitch, b->pitch) && close(a->line_gap, b->line_gap) &&
                      close(a->angle, b->angle) && str_cmp(a->text, b->text) == 0 &&
                      str_cmp(a->name, b->name) == 0 && a->tag == b->tag && a->flags == b->flags;
    if (!same)
        return 0;
    return (a->flags & ETEXT_OUTLINE) && !close(a->extra, b->extra) ? 0 : 1;
}

int32_t etext_line_count(const char* text) {
    int32_t n = 1;
    for (const char* p = text ? std::strstr(text, "\r\n") : nullptr; p;
         p = std::strstr(p + 2, "\r\n"))
        if (p[2] != '\0')
            ++n;
    return n;
}

int32_t etext_line_length(const char* text, int32_t index) {
    if (index < 0 || index >= etext_line_count(text))
        return 0;
    const char* start = line_start(text, index);
    if (!start)
        return 0;
    const char* end = std::strstr(start, "\r\n");
    return static_cast<int32_t>(end ? end - start : std::strlen(start));
}

namespace {

// Views that give both text forms the same field names for text_span.
struct etext_view_t {
    const etext_t& t;
    const char* text;
    double pitch, line_gap, height;
    double x_of() const { return t.pos.x; }
    double y_of() const { return t.pos.y; }
};

struct itext_view_t {
    const itext_t& t;
    const char* text;
    double pitch, line_gap, height;
    double x_of() const { return t.x; }
    double y_of() const { return t.y; }
};

} // namespace

int32_t etext_frame(const etext_t& t, rect_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    if (t.glyphs) {
        box_t b{};
        (void)loops_box(t.glyphs, &b); // the glyphs are checked above
        *out = {1,
                {b.xmin + (b.xmax - b.xmin) / 2, b.ymin + (b.ymax - b.ymin) / 2},
                b.xmax - b.xmin,
                b.ymax - b.ymin,
                0};
        return ST_OK;
    }
    double w = t.width;
    if (std::fabs(w) < 1e-6)
        w = (t.flags & ETEXT_OUTLINE) ? t.height : t.height / 2;
    const frame_span_t f = text_span(etext_view_t{t, t.text, t.pitch, t.line_gap, t.height}, w);
    *out = {1, {f.left + f.width / 2, f.bottom + f.height / 2}, f.width, f.height, 0};
    // Mirroring a frame about the text's position moves only its centre.
    if (t.flags & ETEXT_MIRROR_X)
        out->centre.x = 2 * t.pos.x - out->centre.x;
    if (t.flags & ETEXT_MIRROR_Y)
        out->centre.y = 2 * t.pos.y - out->centre.y;
    if (std::fabs(t.angle) >= 1e-6) {
        pt_rotate_about(t.pos.x, t.pos.y, out->centre.x, out->centre.y, t.angle, &out->centre);
        out->angle = t.angle;
    }
    return ST_OK;
}

int32_t itext_frame(const itext_t& t, irect_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t w = t.width != 0 ? t.width : t.height; // a zero width counts as the height
    const frame_span_t f = text_span(
        itext_view_t{t, t.text, double(t.pitch), double(t.line_gap), double(t.height)}, w);
    ipt_t c{ipt_round(f.left + f.width / 2), ipt_round(f.bottom + f.height / 2)};
    if (t.flags & ETEXT_MIRROR_X)
        c.x = 2 * t.x - c.x;
    if (t.flags & ETEXT_MIRROR_Y)
        c.y = 2 * t.y - c.y;
    double angle = 0;
    if (std::fabs(t.angle) >= 1e-6) {
        (void)ipt_rotate_about(t.x, t.y, c.x, c.y, t.angle,
                               &c); // a centre that would leave the grid stays unturned
        angle = t.angle;
    }
    *out = {1, c, ipt_round(f.height), ipt_round(f.width), angle};
    return ST_OK;
}

int32_t etext_style_text(const etext_t* t, char* out, size_t size) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    std::string s;
    write_style(*t, &s);
    return put_text(s, out, size);
}

int32_t etext_full_text(const etext_t* t, char* out, size_t size) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    std::string s = std::string(txt_real(t->pos.x)) + "," + txt_real(t->pos.y) + ",";
    write_style(*t, &s);
    return put_text(s, out, size);
}

int32_t etext_parse_style(const char* text, etext_t* t) {
    if (!text || !t)
        return kern_err_raise(ST_BAD_ARG);
    (void)etext_init(t); // cannot fail: the record is set
    read_style(text, 0, t);
    return 8;
}

int32_t etext_parse_full(const char* text, etext_t* t) {
    if (!text || !t)
        return kern_err_raise(ST_BAD_ARG);
    (void)etext_init(t); // cannot fail: the record is set
    // A missing or bad item leaves its value as it was.
    (void)fld_item_real_keep(text, ',', 0, &t->pos.x);
    (void)fld_item_real_keep(text, ',', 1, &t->pos.y);
    read_style(text, 2, t);
    return ST_OK;
}

int32_t etext_outline_flag(const etext_t* t) {
    return t && (t->flags & ETEXT_OUTLINE) ? 1 : 0;
}

void etext_set_outline_flag(etext_t* t) {
    if (t)
        t->flags |= ETEXT_OUTLINE;
}

void etext_clear_outline_flag(etext_t* t) {
    if (t)
        t->flags &= ~ETEXT_OUTLINE;
}

int32_t etext_flag40(const etext_t* t) {
    return t && (t->flags & ETEXT_FLAG40) ? 1 : 0;
}

double etext_extra(const etext_t* t) {
    return etext_outline_flag(t) ? t->extra : 0;
}

void etext_set_extra(etext_t* t, double extra) {
    if (etext_outline_flag(t))
        t->extra = extra;
}

int32_t itext_outline_flag(const itext_t* t) {
    return t && (t->flags & ETEXT_OUTLINE) ? 1 : 0;
}

void itext_set_outline_flag(itext_t* t) {
    if (t)
        t->flags |= ETEXT_OUTLINE;
}

void itext_clear_outline_flag(itext_t* t) {
    if (t)
        t->flags &= ~ETEXT_OUTLINE;
}

int32_t itext_extra(const itext_t* t) {
    return itext_outline_flag(t) ? t->extra : 0;
}

void itext_set_extra(itext_t* t, int32_t extra) {
    if (itext_outline_flag(t))
        t->extra = extra;
}

loops_t* etext_glyphs(const etext_t* t) {
    return t ? t->glyphs : nullptr;
}

void etext_forget_glyphs(etext_t* t) {
    if (t)
        t->glyphs = nullptr;
}

void etext_free_glyphs(etext_t* t) {
    if (!t)
        return;
    loops_free(t->glyphs);
    t->glyphs = nullptr;
}

int32_t etext_set_glyphs(etext_t* t, const loops_t* glyphs) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    etext_free_glyphs(t);
    if (!glyphs)
        return ST_OK;
    t->glyphs = loops_new();
    if (!t->glyphs)
        return kern_err_raise(ST_NO_MEMORY);
    return loops_copy(glyphs, t->glyphs);
}
