#include "engine/layers/elem_text.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/element/angles.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/etext.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kRadiusEps = 1e-6;
constexpr char kTextMark[] = "!";

// The comma-separated fields of a record under construction.
class fields_out {
public:
    explicit fields_out(std::string* out, uint32_t kind) : out_(out) {
        *out_ = txt_int(static_cast<int32_t>(kind));
        out_->push_back('|');
    }
    fields_out& real(double v) { return add(txt_real_record(v)); }
    fields_out& integer(int32_t v) { return add(txt_int(v)); }
    fields_out& point(pt_t p) { return real(p.x).real(p.y); }
    fields_out& add(const char* text) {
        if (!first_)
            out_->push_back(',');
        first_ = false;
        out_->append(text);
        return *this;
    }

private:
    std::string* out_;
    bool first_ = true;
};

// The fields of a record being read; missing or malformed fields are 0.
class fields_in {
public:
    explicit fields_in(const char* text) : items_(fld_items(text, ',')) {}
    const char* text(int32_t n) const {
        return n < static_cast<int32_t>(items_.size()) ? items_[n].c_str() : "";
    }
    double real(int32_t n) const { return txt_atof(text(n)); }
    int32_t integer(int32_t n) const { return txt_atoi(text(n)); }
    pt_t point(int32_t n) const { return {real(n), real(n + 1)}; }

private:
    std::vector<std::string> items_;
};

double degrees(double radians) {
    return radians * 180.0 / K_PI;
}

double radians(double degrees) {
    return degrees * K_PI / 180.0;
}

void write_text(const etext_t& t, std::string* out) {
    std::string encoded;
    txtenc_encode_to(str_nonnull(t.text), &encoded);
    fields_out(out, ELEM_TEXT)
        .add(kTextMark)
        .integer(static_cast<int32_t>(t.flags))
        .integer(t.tag)
        .point(t.pos)
        .real(t.height)
        .real(t.width)
        .real(t.pitch)
        .real(t.line_gap)
        .real(degrees(t.angle))
        .real(t.extra)
        .add(encoded.c_str());
}

void write_fields(const elem_t* e, std::string* out) {
    const uint32_t kind = elem_kind(e->flags);
    switch (kind) {
    case ELEM_POINT:
        fields_out(out, kind).point(*static_cast<const pt_t*>(e->data));
        break;
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        fields_out(out, kind).point(l->start).point(l->end);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        if (a->radius < kRadiusEps) {
            fields_out(out, ELEM_LINE).point(a->start).point(a->end);
            break;
        }
        fields_out(out, kind)
            .point(a->start)
            .point(a->end)
            .point(a->mid)
            .point(a->centre)
            .real(a->radius)
            .integer(a->dir)
            .real(a->start_angle)
            .real(a->end_angle);
        break;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(e->data);
        fields_out(out, kind).integer(c->dir_code).point(c->centre).real(c->radius);
        break;
    }
    case ELEM_RECT: {
        // The sizes go height first: the order the stored files have always had.
        const auto* r = static_cast<const rect_t*>(e->data);
        fields_out(out, kind).integer(r->code).point(r->centre).real(r->height).real(r->width).real(
            r->angle);
        break;
    }
    case ELEM_BOX: {
        const auto* b = static_cast<const box_t*>(e->data);
        fields_out(out, kind).real(b->xmin).real(b->ymin).real(b->xmax).real(b->ymax);
        break;
    }
    case ELEM_TEXT:
        write_text(*static_cast<const etext_t*>(e->data), out);
        break;
    default:
        out->clear();
        break;
    }
}

void read_arc(const fields_in& f, elem_t* out) {
    arc_t* a = arc_tmp();
    *a = arc_t{};
    a->start = f.point(0);
    a->end = f.point(2);
    a->mid = f.point(4);
    a->centre = f.point(6);
    a->radius = f.real(8);
    a->dir = f.integer(9);
    double angle = 0.0;
    (void)pt_angle_about(a->centre, a->start, &angle); // coincident points give the angle 0
    a->start_angle = ang_norm(angle);
    angle = 0.0;
    (void)pt_angle_about(a->centre, a->end, &angle); // coincident points give the angle 0
    a->end_angle = ang_norm(angle);
    elem_bind(out, ELEM_ARC, a);
}

// The current form starts with "!" and carries the value after the angle; the older one has
// neither.
void read_text(const fields_in& f, elem_t* out) {
    const bool current = str_cmp(f.text(0), kTextMark) == 0;
    const int32_t n = current ? 1 : 0;
    etext_t t{};
    (void)etext_init(&t); // cannot fail: the record is set
    t.flags = static_cast<uint32_t>(f.integer(n));
    t.tag = f.integer(n + 1);
    t.pos = f.point(n + 2);
    t.height = f.real(n + 4);
    t.width = f.real(n + 5);
    t.pitch = f.real(n + 6);
    t.line_gap = f.real(n + 7);
    t.angle = radians(f.real(n + 8));
    if (current)
        t.extra = f.real(n + 9);
    std::string decoded;
    txtenc_decode_to(f.text(current ? n + 10 : n + 9), &decoded);
    // The name field holds what fits of the text; the text itself is kept whole.
    (void)str_copy(t.name, sizeof t.name, decoded.c_str());
    t.text = decoded.empty() ? nullptr : decoded.data();
    etext_t* slot = nullptr;
    etext_tmp_copy(t, &slot);
    elem_bind(out, ELEM_TEXT, slot);
}

void read_fields(uint32_t kind, const fields_in& f, elem_t* out) {
    switch (kind) {
    case ELEM_POINT:
        elem_set_tmp_point(out, f.real(0), f.real(1));
        break;
    case ELEM_LINE: {
        line_t* l = line_tmp();
        *l = {f.point(0), f.point(2)};
        elem_bind(out, ELEM_LINE, l);
        break;
    }
    case ELEM_ARC:
        read_arc(f, out);
        break;
    case ELEM_CIRCLE: {
        circle_t* c = circle_tmp();
        *c = {f.integer(0), f.point(1), f.real(3)};
        elem_bind(out, ELEM_CIRCLE, c);
        break;
    }
    case ELEM_RECT: {
        rect_t* r = rect_tmp();
        *r = {f.integer(0), f.point(1), f.real(4), f.real(3), f.real(5)};
        elem_bind(out, ELEM_RECT, r);
        break;
    }
    case ELEM_BOX: {
        box_t* b = box_tmp();
        *b = {f.real(0), f.real(1), f.real(2), f.real(3)};
        elem_bind(out, ELEM_BOX, b);
        break;
    }
    case ELEM_TEXT:
        read_text(f, out);
        break;
    default:
        break;
    }
}

} // namespace

int32_t elem_to_text(const elem_t* e, std::string* out) {
    if (!e || !out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    if (e->data)
        write_fields(e, out);
    return 0;
}

const char* elem_text(const elem_t* e) {
    std::string text;
    if (elem_to_text(e, &text) != 0)
        return nullptr;
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str());
    return scratch;
}

int32_t elem_text_read(const char* record, elem_t* out) {
    if (!record || !out)
        return err_raise(ST_BAD_ARG);
    const char* bar = str_chr(record, '|');
    if (!bar)
        return 0;
    const uint32_t kind = static_cast<uint32_t>(txt_atoi(record));
    read_fields(kind, fields_in(bar + 1), out);
    return 0;
}
