/*
 * Turns the text behind a D code into an aperture record, drawing a named shape for it when no
 * plain aperture type fits. A definition goes through rs_aperture_define or
 * rs_aperture_define_replace, which read the code, add a list node and let build_template pick the
 * builder by the template letter, with macros as the fallback. Lengths are scaled by one factor
 * shared by the whole process, so it is set from the context's format before anything is built.
 * Custom shapes live in the aperture list beside the records that point to them, and both have to
 * be removed together.
 */
#include "engine/gerber/rs_aperture_define.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_records.h"
#include "engine/element/elem_reverse.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_init.h"
#include "engine/layers/apt_list.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using usrcl::math::kPi;

// Millimetres per file unit, 25.4 for inch and 1 for mm. It belongs to the process and not to a
// context, so each define call sets it again from its own context before reading lengths.
double g_unit_factor = 1.0;

// Splits "0.5X0.25" at the X and scales each item: with factor 25.4 it gives 12.7 and 6.35. Every
// item is scaled, even one that is no length, which build_polygon has to undo. Items after the
// first `wanted` are dropped, so a builder sees at most its body values plus two for a hole.
std::vector<double> template_values(const char* text, double factor, size_t wanted) {
    std::vector<double> values;
    const int32_t count = fld_item_count(text, 'X');
    for (int32_t k = 0; k < count && values.size() < wanted; ++k) {
        double v = 0;
        (void)fld_item_real(text, 'X', k, &v); // an item that is no number reads as 0
        values.push_back(v * factor);
    }
    return values;
}

// A w x h rectangle about the origin, turned by the angle in degrees.
void add_rect_path(shape_t* shape, int32_t polarity, double w, double h, double degrees = 0) {
    pt_t pts[4] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    if (std::fabs(degrees) >= 1e-9)
        for (pt_t& p : pts)
            vec_rotate(p.x, p.y, degrees * kPi / 180.0, &p);
    (void)shape_add_polygon(shape, polarity, 4, pts); // only no memory, which the command reports
}

// The hole of a template from its values after the first `base` ones: a round hole of one
// value, a rectangular hole of two (turned with a turned polygon); sizes below 1e-6 mean none.
bool add_hole(shape_t* shape, const std::vector<double>& v, size_t base, double degrees = 0) {
    // The number of values alone decides the kind of hole. For "R,2X1X0.5" the base is 2 and the
    // size 3, so a round hole of radius 0.25 is cleared; a fourth value would make it a rectangle.
    const pt_t origin{0, 0};
    if (v.size() == base + 1 && v[base] >= 1e-6) {
        // only no memory, which the command reports
        (void)shape_add_round_flash(shape, SHAPE_CLEAR, &origin, v[base] / 2);
        return true;
    }
    if (v.size() == base + 2 && v[base] >= 1e-6 && v[base + 1] >= 1e-6) {
        add_rect_path(shape, SHAPE_CLEAR, v[base], v[base + 1], degrees);
        return true;
    }
    return false;
}

// The same test as in add_hole without drawing, so that a builder can choose a plain aperture
// before it makes a shape. The two conditions have to stay alike.
bool has_hole(const std::vector<double>& v, size_t base) {
    return (v.size() == base + 1 && v[base] >= 1e-6) ||
           (v.size() == base + 2 && v[base] >= 1e-6 && v[base + 1] >= 1e-6);
}

// Shapes are looked up by name, so a taken name gets the first free number: "D10", then "D10_1",
// then "D10_2".
std::string unique_shape_name(const apt_list_t* list, const std::string& base) {
    shape_t* found = nullptr;
    (void)shapes_find(&list->shapes, base.c_str(), &found); // not found leaves found null
    if (!found)
        return base;
    for (int32_t n = 1;; ++n) {
        const std::string name = base + "_" + std::to_string(n);
        (void)shapes_find(&list->shapes, name.c_str(), &found); // not found leaves found null
        if (!found)
            return name;
    }
}

// Makes the aperture custom, drawing a new shape of the list named as given.
shape_t* make_custom(apt_list_t* list, apt_t* apt, const std::string& name) {
    shape_t* shape = nullptr;
    // The list owns the shape, while the record gets a pointer to it and its own copy of the name.
    // Null stands for any failure here, and the builders turn it into ST_NO_MEMORY.
    if (shapes_add(&list->shapes, unique_shape_name(list, name).c_str(), &shape) || !shape)
        return nullptr;
    (void)apt_init_custom(apt, shape); // cannot fail: the record and its shape are given
    apt->shape_name = str_dup(shape->name);
    return shape;
}

// Takes the shape out of the doubly linked list before freeing it, moving head or tail when it
// stood at an end. A null shape is accepted because plain apertures have none.
void shape_unlink_free(apt_list_t* list, shape_t* shape) {
    if (!shape)
        return;
    if (shape->prev)
        shape->prev->next = shape->next;
    else
        list->shapes.head = shape->next;
    if (shape->next)
        shape->next->prev = shape->prev;
    else
        list->shapes.tail = shape->prev;
    --list->shapes.count;
    shape_free(shape);
}

// The hole and sizes of a custom aperture whose body is drawn; its box refreshed. The record
// keeps its template letter and the hole's sizes, so that the writer gives it back as the
// template that viewers draw and flash alike.
int32_t finish_custom(shape_t* shape, apt_t* apt, const std::vector<double>& v, size_t base,
                      char letter) {
    // The hole goes in after the body, since the clear figure has to come later than the dark one
    // it cuts.
    add_hole(shape, v, base);
    apt->size[0] = v[0];
    if (base >= 2)
        apt->size[1] = v[1];
    apt->aux = letter;
    // Hole sizes start at slot 2 whatever the base. "C,3X1X0.5" has base 1 and fills slots 0, 2
    // and 3, while "R,2X1X0.5" has base 2 and fills slots 0, 1 and 2.
    for (size_t k = base; k < v.size() && k - base < 2; ++k)
        apt->size[RS_APT_HOLE_SIZE + (k - base)] = v[k];
    shape_update_box(shape);
    return 0;
}

int32_t build_circle(apt_list_t* list, apt_t* apt, int32_t dcode, const std::vector<double>& v) {
    if (v.empty())
        return err_raise(ST_BAD_STATE);
    // A circle with a round hole has an aperture type of its own and needs no shape. Only a
    // rectangular hole, given by three values, gets as far as the custom shape below.
    if (v.size() == 2 && v[1] >= 1e-6)
        return apt_init_donut(apt, v[0], v[1]);
    if (!has_hole(v, 1) || v.size() == 2)
        return apt_init_round(apt, v[0]);
    shape_t* shape = make_custom(list, apt, "D" + std::to_string(dcode));
    if (!shape)
        return err_raise(ST_NO_MEMORY);
    const pt_t origin{0, 0};
    if (const int32_t status = shape_add_round_flash(shape, SHAPE_DARK, &origin, v[0] / 2))
        return status;
    return finish_custom(shape, apt, v, 1, 'C');
}

int32_t build_rect(apt_list_t* list, apt_t* apt, int32_t dcode, const std::vector<double>& v) {
    if (v.size() < 2)
        return err_raise(ST_BAD_STATE);
    if (!has_hole(v, 2)) {
        // Sides that differ by less than 1e-6 count as equal and give a square, whose record takes
        // one size.
        if (std::fabs(v[0] - v[1]) >= 1e-6)
            return apt_init_rect(apt, v[0], v[1]);
        return apt_init_square(apt, v[0]);
    }
    shape_t* shape = make_custom(list, apt, "D" + std::to_string(dcode));
    if (!shape)
        return err_raise(ST_NO_MEMORY);
    add_rect_path(shape, SHAPE_DARK, v[0], v[1]);
    return finish_custom(shape, apt, v, 2, 'R');
}

int32_t build_oblong(apt_list_t* list, apt_t* apt, int32_t dcode, const std::vector<double>& v) {
    if (v.size() < 2)
        return err_raise(ST_BAD_STATE);
    if (!has_hole(v, 2))
        return apt_init_oblong(apt, v[0], v[1]);
    shape_t* shape = make_custom(list, apt, "D" + std::to_string(dcode));
    if (!shape)
        return err_raise(ST_NO_MEMORY);
    // A temporary oblong is flashed at the origin to draw the body, so its outline comes from the
    // same aperture type as an oblong without a hole.
    apt_t oblong{};
    (void)apt_init_oblong(&oblong, v[0], v[1]); // cannot fail: the record is given
    pt_t origin{0, 0};
    const elem_t at{ELEM_POINT, &origin};
    if (const int32_t status = shape_add_flash(shape, SHAPE_DARK, &oblong, &at))
        return status;
    return finish_custom(shape, apt, v, 2, 'O');
}

int32_t build_polygon(apt_list_t* list, apt_t* apt, int32_t dcode, const std::vector<double>& raw,
                      double factor) {
    if (raw.size() < 2)
        return err_raise(ST_BAD_STATE);
    // The vertex count and the rotation are not lengths.
    const int32_t n = static_cast<int32_t>(std::lround(raw[1] / factor));
    // The bounds are checked before a shape is made, so a bad vertex count leaves nothing behind
    // in the shape list.
    if (n < 3 || n > 10000)
        return err_raise(ST_BAD_STATE);
    // Dividing by the factor restores the written numbers. "P,1X6X30" in inches arrives as 25.4,
    // 152.4 and 762 and gives 6 vertices turned by 30 degrees; lround takes up the error of the
    // two floating-point steps.
    const double rotation = raw.size() > 2 ? raw[2] / factor : 0.0;
    shape_t* shape = make_custom(list, apt, "D" + std::to_string(dcode));
    if (!shape)
        return err_raise(ST_NO_MEMORY);
    std::vector<pt_t> pts;
    // The first value is the diameter of the circle through the vertices, and without a rotation
    // the first vertex lies on the positive x axis.
    const double r = raw[0] / 2;
    for (int32_t k = 0; k < n; ++k) {
        const double a = (rotation + k * 360.0 / n) * kPi / 180.0;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    if (const int32_t status = shape_add_polygon(shape, SHAPE_DARK, n, pts.data()))
        return status;
    // The hole starts at the fourth value, so a polygon with a hole has to state its rotation too,
    // even when it is 0. The template letter is not kept in aux here, unlike in finish_custom.
    add_hole(shape, raw, 3, rotation);
    apt->size[0] = raw[0];
    shape_update_box(shape);
    return 0;
}

int32_t build_macro(rs_ctx_t* ctx, apt_list_t* list, apt_t* apt, int32_t dcode, const char* text) {
    if (!*text)
        return err_raise(ST_BAD_STATE);
    rs_macro_call_t call;
    rs_macro_call_init(&call);
    const char* comma = std::strchr(text, ',');
    // The name ends at the comma, or without one at a newline or the end of the text.
    std::string name = comma ? std::string(text, static_cast<size_t>(comma - text))
                             : std::string(text, std::strcspn(text, "\n"));
    name = name.substr(0, RS_NAME_MAX);
    (void)str_copy(call.name, sizeof call.name, name.c_str()); // cut to the name's room
    std::vector<double> values;
    if (comma) {
        const int32_t count = fld_item_count(comma + 1, 'X');
        for (int32_t k = 0; k < count && k < 10000; ++k) {
            double v = 0;
            (void)fld_item_real(comma + 1, 'X', k, &v); // an item that is no number reads as 0
            // Macro values stay unscaled, as only the macro knows which of them are lengths; the
            // factor is handed to rs_macro_eval instead.
            values.push_back(v);
        }
        if (values.empty()) {
            rs_macro_call_clear(&call);
            return err_raise(ST_BAD_STATE);
        }
        call.values = static_cast<double*>(
            mem_realloc(nullptr, static_cast<int32_t>(values.size() * sizeof(double))));
        if (call.values) {
            std::memcpy(call.values, values.data(), values.size() * sizeof(double));
            call.value_count = static_cast<int32_t>(values.size());
        }
    }
    const rs_macro_t* macro = rs_macro_find(&ctx->macros, name.c_str());
    int32_t thermal = 0;
    int32_t status = 0;
    if (macro)
        (void)rs_macro_eval(macro, &call, &thermal, g_unit_factor); // neither is null
    // A macro called with values can differ for each D code, so its shape name carries the code,
    // as in "THERM_D12". Without values the macro's name is enough.
    const std::string base = comma ? name + "_D" + std::to_string(dcode) : name;
    shape_t* shape = nullptr;
    // no memory leaves shape null: no custom aperture
    (void)shapes_add(&list->shapes, unique_shape_name(list, base).c_str(), &shape);
    if (macro && shape) {
        const int32_t type = thermal ? APT_THERMAL : APT_CUSTOM;
        apt->type = type;
        apt->shape_name = str_dup(shape->name);
        apt->shape = shape;
        apt->size[0] = call.size_x;
        apt->size[1] = call.size_y;
        if (thermal) {
            // The angle is stored in radians and counted from 45 degrees: a call angle of 45 gives
            // 0, and 0 gives minus a quarter of pi.
            apt->angle = (call.angle - 45.0) * kPi / 180.0;
            apt->size[2] = call.gap; // the writer gives the thermal back its own gaps
        }
        // The shape keeps the figures filled before a failure; the status goes on.
        status = rs_elements_to_shape(&call.elements, shape, type);
    }
    // The call's elements are read by rs_elements_to_shape just above, so they can be released
    // only now.
    rs_macro_call_clear(&call);
    return status;
}

// Builds the aperture of a template text (behind the D code) into the node.
int32_t build_template(rs_ctx_t* ctx, apt_list_t* list, apt_node_t* node, const char* text) {
    const double f = g_unit_factor;
    const int32_t dcode = node->dcode;
    // The comma has to follow the letter at once, so a macro called "CROSS" is not taken for a
    // circle. Other single letters leave the switch and are looked up as macros.
    if (text[0] && text[1] == ',') {
        const char* values = text + 2;
        switch (text[0]) {
        case 'C':
            return build_circle(list, &node->apt, dcode, template_values(values, f, 3));
        case 'R':
            return build_rect(list, &node->apt, dcode, template_values(values, f, 4));
        case 'O':
            return build_oblong(list, &node->apt, dcode, template_values(values, f, 4));
        case 'P':
            return build_polygon(list, &node->apt, dcode, template_values(values, f, 5), f);
        default:
            break;
        }
    }
    return build_macro(ctx, list, &node->apt, dcode, text);
}

void remove_node(apt_list_t* list, apt_node_t* node) {
    // The shape pointer is fetched first, because the node must not be read once it is removed
    // from the list.
    shape_t* shape = node->apt.shape;
    apt_list_remove(list, node);
    shape_unlink_free(list, shape);
}

} // namespace

bool rs_apt_is_template(const apt_t* apt) {
    return apt && apt->type == APT_CUSTOM &&
           (apt->aux == 'C' || apt->aux == 'R' || apt->aux == 'O') &&
           apt->size[RS_APT_HOLE_SIZE] >= 1e-6;
}

// Sizes are held in mm and divided by `unit`. A rectangle of 2.54 by 1.27 with a hole of 0.508 and
// unit 25.4 gives "R,0.1000X0.0500X0.0200".
std::string rs_apt_template_text(const apt_t* apt, double unit) {
    if (!rs_apt_is_template(apt) || unit <= 0)
        return std::string();
    char number[64];
    std::string text(1, static_cast<char>(apt->aux));
    const auto add = [&](char separator, double mm) {
        std::snprintf(number, sizeof number, "%c%.4f", separator, mm / unit);
        text += number;
    };
    add(',', apt->size[0]);
    if (apt->aux != 'C')
        add('X', apt->size[1]);
    add('X', apt->size[RS_APT_HOLE_SIZE]);
    if (apt->size[RS_APT_HOLE_SIZE + 1] >= 1e-6)
        add('X', apt->size[RS_APT_HOLE_SIZE + 1]);
    return text;
}

// A null context counts as mm.
void rs_unit_factor_from_format(rs_ctx_t* ctx) {
    g_unit_factor = ctx && ctx->format.inch == GBR_UNIT_INCH ? 25.4 : 1.0;
}

int32_t rs_unit_from_mo(rs_ctx_t* ctx, const char* field) {
    if (!ctx || !field)
        return err_raise(ST_BAD_ARG);
    // Changes the format and the factor together so that they agree. A field with neither unit
    // changes nothing and still returns 0.
    if (std::strncmp(field, "MOMM", 4) == 0) {
        ctx->format.inch = GBR_UNIT_MM;
        g_unit_factor = 1.0;
    } else if (std::strncmp(field, "MOIN", 4) == 0) {
        ctx->format.inch = GBR_UNIT_INCH;
        g_unit_factor = 25.4;
    }
    return 0;
}

double rs_unit_factor() {
    return g_unit_factor;
}

int32_t rs_macro_define(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text)
        return err_raise(ST_BAD_ARG);
    rs_unit_factor_from_format(ctx);
    rs_macro_t* macro = nullptr;
    if (rs_macro_add(&ctx->macros, &macro) || !macro)
        return err_raise(ST_NO_DEST);
    const char* first = rs_field_first(ctx, text);
    // The text starts with the two letters "AM", which are skipped: "AMDONUT*" names the macro
    // DONUT. The pointer lies in the context's field storage, so the name is copied before the
    // loop reads the next field into it.
    if (!first || std::strlen(first) < 2)
        return err_raise(ST_BAD_STATE);
    (void)str_copy(macro->name, sizeof macro->name, first + 2); // cut to the name's room
    // `rest` points into the block itself and not into the field storage, so it stays valid while
    // rs_field_first overwrites that storage in each round.
    for (const char* rest = rs_field_next(ctx, text); rest; rest = rs_field_next(ctx, rest)) {
        const char* line = rs_field_first(ctx, rest);
        // A line that cannot be stored is left out (no memory, which the command reports).
        if (line)
            (void)rs_mline_parse(macro, line);
    }
    return 0;
}

int32_t rs_read_dcode(const char** text) {
    const char* p = *text;
    int64_t value = 0;
    int32_t digits = 0;
    while (*p >= '0' && *p <= '9') {
        // Digits after the ninth are passed over but not added, which keeps the value within int32
        // and still leaves the pointer behind the whole number.
        if (digits < 9)
            value = value * 10 + (*p - '0');
        ++digits;
        ++p;
    }
    *text = p;
    return digits ? static_cast<int32_t>(value) : -1;
}

int32_t rs_aperture_define(rs_ctx_t* ctx, const char* text, int32_t minimum, int32_t* dcode,
                           apt_node_t** apt) {
    if (apt)
        *apt = nullptr;
    if (!ctx || !text || !ctx->aperture_set)
        return err_raise(ST_BAD_ARG);
    // Text that is no usable definition is ignored with status 0 and a null *apt, so callers have
    // to check the node as well as the status.
    if (std::strlen(text) <= 4 || std::strncmp(text, "ADD", 3) != 0)
        return 0;
    rs_unit_factor_from_format(ctx);
    const char* p = text + 3;
    const int32_t code = rs_read_dcode(&p);
    if (code < 0)
        return 0;
    if (dcode)
        *dcode = code;
    if (!*p)
        return 0;
    apt_list_t* list = ctx->aperture_set;
    // Looked up before the new node joins the list, so the search cannot return the node being
    // defined.
    apt_node_t* existing = nullptr;
    // Cannot fail: out is given; a missing D code leaves it null.
    (void)apt_list_find(list, code, &existing);
    apt_node_t* node = nullptr;
    if (int32_t status = apt_list_add(list, &node))
        return status;
    node->dcode = code;
    const int32_t status = build_template(ctx, list, node, p);
    apt_node_t* result = node;
    // Reuse is tried only when the code is already defined; a new code keeps its own node even if
    // another aperture looks the same. The earlier aperture of the code is compared first, then
    // those from `minimum` up.
    if (existing) {
        apt_node_t* equal = nullptr;
        if (apt_node_equal(existing, node)) {
            equal = existing;
        } else {
            // Cannot fail: out is given; none equal leaves it null.
            (void)apt_list_find_equal_from(list, node, minimum, &equal);
            // The new node is in the list itself and may be found as its own equal, which is no
            // reuse.
            if (equal == node)
                equal = nullptr;
        }
        if (equal) {
            remove_node(list, node);
            result = equal;
        } else {
            // If D10 is defined again with another shape and no equal exists, the new node gets
            // -10 and the old D10 stays, so earlier uses keep their aperture.
            node->dcode = -code;
        }
    }
    if (apt)
        *apt = result;
    // The status of the build is returned after *apt is set, so a node can come back together with
    // an error.
    return status;
}

int32_t rs_aperture_define_replace(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text || !ctx->aperture_set)
        return err_raise(ST_BAD_ARG);
    if (std::strlen(text) <= 4 || std::strncmp(text, "ADD", 3) != 0)
        return 0;
    rs_unit_factor_from_format(ctx);
    const char* p = text + 3;
    const int32_t code = rs_read_dcode(&p);
    // Checked before the old aperture is touched, so a definition without a template leaves it in
    // place.
    if (code < 0 || !*p)
        return 0;
    apt_node_t* existing = nullptr;
    // Cannot fail: out is given; a missing D code leaves it null.
    (void)apt_list_find(ctx->aperture_set, code, &existing);
    // Removing the old node first also frees its shape's name, so the new shape can be "D10" again
    // and not "D10_1". Pointers to the old node or shape are invalid from here on.
    if (existing)
        remove_node(ctx->aperture_set, existing);
    apt_node_t* node = nullptr;
    if (int32_t status = apt_list_add(ctx->aperture_set, &node))
        return status;
    node->dcode = code;
    return build_template(ctx, ctx->aperture_set, node, p);
}

int32_t rs_param_code(const char* text) {
    // The position in this table plus one is the returned code, so the order is fixed: "AD" gives
    // 13 and "LP" 16. The loop bound of 19 has to match the table's length.
    static const char* const codes[] = {"FS", "AS", "MI", "MO", "OF", "SF", "IJ", "IN", "IO", "IP",
                                        "IR", "PF", "AD", "AM", "LN", "LP", "KO", "SR", "RO"};
    // Only the first two letters are compared, so a whole field such as "LPC" can be passed.
    if (!text || std::strlen(text) < 2)
        return -1;
    for (int32_t k = 0; k < 19; ++k)
        if (text[0] == codes[k][0] && text[1] == codes[k][1])
            return k + 1;
    return -1;
}
