/*
 * Splits the text of an RS-274X parameter block at its asterisks, squeezes the parts that could
 * matter and hands each to a handler chosen by its two-letter code. The handlers share the builder
 * held in the reader's user_data: they store pending state such as transform, polarity and repeat,
 * and set current_array to null when the open array no longer fits it. Lengths are multiplied by
 * length_scale as they are read, so a unit parameter affects only the lengths after it. IP, IO and
 * IR are guarded by latches: once one is accepted, further ones are ignored while its latch stays
 * set.
 */
#include "engine/gerber/gbr_params.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/gbr_build.h"
#include "engine/gerber/rs_aperture_define.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/msg_log.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Only records the refusal; it neither throws nor returns a status, so the handler itself has to
// leave the builder unchanged.
void refuse(const char* text) {
    vrk274x_msg_70(text);
}

// The tolerance is absolute, so values that differ only by rounding after unit conversion do not
// split an array in two.
bool equal(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

// The number right after the first `letter`, as a real; `found` tells whether the letter is
// there.
double real_after(const char* text, char letter, bool* found) {
    const char* at = std::strchr(text, letter);
    if (found)
        *found = at != nullptr;
    // strtod stops at the first character that cannot belong to a number, so "SFA2B3" gives 2 for
    // 'A' without cutting the text. A letter with no number behind it gives 0.0 but still counts
    // as found.
    return at ? std::strtod(at + 1, nullptr) : 0.0;
}

// The array whose repeat and transform the builder compares with: for the inner array of a
// repeat pair, its outer array.
const arr_t* compared_array(const gbr_build_t* b) {
    const arr_t* a = b->current_array;
    // An inner array without a parent falls through and is compared as itself.
    if (a && arr_has_flag(a, ARR_REPEAT_INNER) && arr_parent(a))
        return arr_parent(a);
    return a;
}

// Zero stands for "not recognised", so neither polarity constant may be 0.
void param_lp(gbr_build_t* b, const char* text) {
    int32_t polarity = 0;
    if (std::strcmp(text, "LPD") == 0)
        polarity = GBR_POLARITY_DARK;
    else if (std::strcmp(text, "LPC") == 0)
        polarity = GBR_POLARITY_CLEAR;
    if (!polarity) {
        refuse(text);
        return;
    }
    // An unset polarity draws as dark. A first LPD therefore records the polarity but keeps the
    // open array, while a first LPC differs from dark and closes it.
    const int32_t current = b->polarity == GBR_POLARITY_UNSET ? GBR_POLARITY_DARK : b->polarity;
    if (polarity == current && b->polarity != GBR_POLARITY_UNSET)
        return;
    if (polarity != current)
        b->current_array = nullptr;
    b->polarity = polarity;
}

// The image placement the layer keeps for a save; none for a load without a layer.
image_view_t* layer_view(gbr_build_t* b) {
    return b->layer ? &b->layer->attr.view : nullptr;
}

// axis_ab also decides how later SR counts and steps are assigned to x and y, so it is set even
// when there is no layer to note it in.
void param_as(gbr_build_t* b, const char* text) {
    if (std::strcmp(text, "ASAXBY") == 0)
        b->axis_ab = 1;
    else if (std::strcmp(text, "ASAYBX") == 0)
        b->axis_ab = 0;
    else {
        refuse(text);
        return;
    }
    if (image_view_t* view = layer_view(b))
        view->axes_swapped = b->axis_ab ? 0 : 1;
}

bool starts_number(const char* p) {
    return (*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '+';
}

// One axis of a justification: the letter after `axis` ("C" or "L"), then an offset.
image_justify_t read_justify(const gbr_build_t* b, const char* text, char axis) {
    // An axis that is not named keeps this zero record. With inch units, "ALBC.5" gives A the
    // letter L without an offset, and B the letter C with the offset 0.5 * 25.4 = 12.7.
    image_justify_t j{0, 0, 0.0};
    const char* p = std::strchr(text, axis);
    if (!p)
        return j;
    ++p;
    if (*p == 'C' || *p == 'L')
        j.letter = *p++;
    if (starts_number(p)) {
        j.has_offset = 1;
        j.offset = std::strtod(p, nullptr) * b->length_scale;
    }
    return j;
}

void param_ij(gbr_build_t* b, const char* text) {
    // The check comes before the layer is looked up, so a text naming neither axis is refused even
    // in a load without a layer.
    if (!std::strchr(text + 2, 'A') && !std::strchr(text + 2, 'B')) {
        refuse(text);
        return;
    }
    if (image_view_t* view = layer_view(b)) {
        // Both axes are replaced together; one missing from this text loses what an earlier IJ
        // gave it.
        view->has_justify = 1;
        view->justify[0] = read_justify(b, text + 2, 'A');
        view->justify[1] = read_justify(b, text + 2, 'B');
    }
}

void param_ro(gbr_build_t* b, const char* text) {
    if (!starts_number(text + 2)) {
        refuse(text);
        return;
    }
    if (image_view_t* view = layer_view(b)) {
        // The rotation is only noted in the view here; the builder's transform is not turned.
        view->has_rotation = 1;
        view->rotation = std::strtod(text + 2, nullptr);
    }
}

void param_sf(gbr_build_t* b, const char* text) {
    bool has_a = false;
    bool has_b = false;
    const double a = real_after(text, 'A', &has_a);
    const double bv = real_after(text, 'B', &has_b);
    // Both factors must be present and not practically zero. They are ratios, so length_scale is
    // not applied.
    if (!has_a || !has_b || std::fabs(a) < 1e-6 || std::fabs(bv) < 1e-6) {
        refuse(text);
        return;
    }
    const arr_t* cur = compared_array(b);
    if (cur && equal(cur->xform.scale_x, a) && equal(cur->xform.scale_y, bv))
        return;
    b->current_array = nullptr;
    xform_set_scale(&b->transform, a, bv);
}

void param_mi(gbr_build_t* b, const char* text) {
    // The fixed length makes the two indexed reads below valid: in "MIA1B0", index 3 holds the A
    // digit and index 5 the B digit, giving mirror x on and mirror y off.
    if (std::strlen(text) != 6) {
        refuse(text);
        return;
    }
    const bool mx = text[3] != '0';
    const bool my = text[5] != '0';
    const arr_t* cur = b->current_array;
    if (cur && (xform_mirror_x(&cur->xform) != 0) == mx && (xform_mirror_y(&cur->xform) != 0) == my)
        return;
    b->current_array = nullptr;
    // The builder's transform outlives the array, so a mirror that is off has to be cleared
    // explicitly or the earlier one would carry over.
    if (mx)
        xform_set_mirror_x(&b->transform);
    else
        xform_clear_mirror_x(&b->transform);
    if (my)
        xform_set_mirror_y(&b->transform);
    else
        xform_clear_mirror_y(&b->transform);
}

bool read_ab(const gbr_build_t* b, const char* text, double* a, double* bv) {
    bool has_a = false;
    bool has_b = false;
    *a = real_after(text + 2, 'A', &has_a) * b->length_scale;
    *bv = real_after(text + 2, 'B', &has_b) * b->length_scale;
    // One letter is enough and the other axis becomes 0: "OFA2" in millimetres gives (2, 0).
    return has_a || has_b;
}

// The transform's shift from the image and layer offsets; a change starts a new array.
void apply_offsets(gbr_build_t* b) {
    // The shift is always rebuilt from both offsets, never added to the old shift. With an image
    // offset of 10 and a layer offset of 2 it is 12; a later layer offset of 3 makes it 13.
    const double x = b->image_offset.x + b->layer_offset.x;
    const double y = b->image_offset.y + b->layer_offset.y;
    const arr_t* cur = b->current_array;
    if (cur && equal(cur->xform.shift_x, x) && equal(cur->xform.shift_y, y))
        return;
    b->current_array = nullptr;
    xform_set_shift(&b->transform, x, y);
}

void param_of(gbr_build_t* b, const char* text) {
    double a = 0;
    double bv = 0;
    if (!read_ab(b, text, &a, &bv)) {
        refuse(text);
        return;
    }
    b->layer_offset = pt_t{a, bv};
    apply_offsets(b);
}

void param_ip(gbr_build_t* b, const char* text) {
    // The latch is set only on an accepted text, so a refused IP still lets a later valid one take
    // effect.
    if (gbr_latch_ip())
        return;
    if (std::strstr(text, "IPPOS")) {
        gbr_latch_set_ip();
    } else if (std::strstr(text, "IPNEG")) {
        gbr_latch_set_ip();
        if (b->image_array)
            (void)arr_set_flag(b->image_array, ARR_NEGATIVE); // cannot fail: checked above
    } else {
        refuse(text);
    }
}

void param_io(gbr_build_t* b, const char* text) {
    if (gbr_latch_io())
        return;
    double a = 0;
    double bv = 0;
    if (!read_ab(b, text, &a, &bv)) {
        refuse(text);
        return;
    }
    gbr_latch_set_io();
    // The offset moves the figures themselves, as a layer offset does: the layer's extent, its
    // pictures and its contours then show the image where the file puts it.
    b->image_offset = pt_t{a, bv};
    apply_offsets(b);
}

void param_ir(gbr_build_t* b, const char* text) {
    if (gbr_latch_ir())
        return;
    const int32_t angle = gbr_text_int(text + 2);
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) {
        refuse(text);
        return;
    }
    gbr_latch_set_ir();
    // The image array's transform counts quarter turns, so 270 is stored as 3. The items' own
    // transform is not touched.
    if (angle && b->image_array)
        xform_set_rotation(&b->image_array->xform, angle / 90);
}

void param_sr(gbr_build_t* b, const char* text) {
    int32_t nx = 1;
    int32_t ny = 1;
    double sx = 0;
    double sy = 0;
    // A bare "SR" ends the repetition: the initial values, one by one with zero steps, go through
    // the same comparison as any other repeat.
    if (std::strcmp(text, "SR") != 0) {
        const char* x = std::strchr(text, 'X');
        const char* y = std::strchr(text, 'Y');
        const int32_t ca = x ? gbr_text_int(x + 1) : 1;
        const int32_t cb = y ? gbr_text_int(y + 1) : 1;
        const char* i = std::strchr(text, 'I');
        const char* j = std::strchr(text, 'J');
        // A single row needs no J, so "SRX3Y1I5" passes, while "SRX1Y2I5" is refused because two
        // rows have no step between them.
        if (!j && (cb > 1 || (!i && ca > 1))) {
            refuse(text);
            return;
        }
        double si = i ? std::strtod(i + 1, nullptr) * b->length_scale : 0.0;
        double sj = j ? std::strtod(j + 1, nullptr) * b->length_scale : 0.0;
        nx = b->axis_ab ? ca : cb;
        ny = b->axis_ab ? cb : ca;
        sx = b->axis_ab ? si : sj;
        sy = b->axis_ab ? sj : si;
        if (nx < 1)
            nx = 1;
        if (ny < 1)
            ny = 1;
    }
    const arr_t* cur = compared_array(b);
    // A step matters only along an axis with at least two copies, so a different step on a single
    // copy does not start a new array.
    const bool same = cur && cur->nx == nx && cur->ny == ny && (nx < 2 || equal(cur->step_x, sx)) &&
                      (ny < 2 || equal(cur->step_y, sy));
    if (!same)
        b->current_array = nullptr;
    b->repeat_x = nx;
    b->repeat_y = ny;
    b->step_x = sx;
    b->step_y = sy;
}

void param_ko(gbr_build_t* b, const char* text) {
    if (std::strcmp(text, "KO") == 0) {
        gbr_ko_finish(b);
        return;
    }
    const char kind = text[2];
    if (kind != 'C' && kind != 'D') {
        refuse(text);
        return;
    }
    const int32_t polarity = kind == 'C' ? GBR_POLARITY_CLEAR : GBR_POLARITY_DARK;
    // With an X the text describes a box, which is complete at once; otherwise the area comes from
    // a margin and the knock-out is not finished here.
    if (std::strchr(text, 'X')) {
        bool has_y = false;
        bool has_i = false;
        const double x = real_after(text, 'X', nullptr) * b->length_scale;
        const double y = real_after(text, 'Y', &has_y) * b->length_scale;
        const double i = real_after(text, 'I', &has_i) * b->length_scale;
        const double j = real_after(text, 'J', nullptr) * b->length_scale;
        // Checked before gbr_ko_start, so a refused box does not begin a knock-out.
        if (!has_y || !has_i) {
            refuse(text);
            return;
        }
        if (gbr_ko_start(b, polarity))
            return;
        b->ko_margin = 0;
        // The box is kept as two opposite corners: X10 Y20 I5 J6 gives 10, 20, 15 and 26 before
        // conversion to knock-out units.
        b->ko_box[0] = gbr_ko_units(x);
        b->ko_box[1] = gbr_ko_units(y);
        b->ko_box[2] = gbr_ko_units(x + i);
        b->ko_box[3] = gbr_ko_units(y + j);
        b->ko_filled = 1;
        gbr_ko_finish(b);
        return;
    }
    // The search starts behind the kind letter because the code "KO" itself contains a K. Without
    // a margin K the margin is 0.
    const char* k = std::strchr(text + 3, 'K');
    if (gbr_ko_start(b, polarity))
        return;
    gbr_ko_by_margin(b, k ? gbr_ko_units(std::strtod(k + 1, nullptr) * b->length_scale) : 0);
}

void param_mo(rs_ctx_t* ctx, gbr_build_t* b, const char* text) {
    if (std::strcmp(text, "MOIN") == 0) {
        // Lengths are held in millimetres. The builder's scale and the reader's format have to
        // change together, or parameters and coordinates would disagree.
        b->length_scale = 25.4;
        ctx->format.inch = GBR_UNIT_INCH;
    } else if (std::strcmp(text, "MOMM") == 0) {
        b->length_scale = 1.0;
        ctx->format.inch = GBR_UNIT_MM;
    } else {
        refuse(text);
    }
    rs_unit_factor_from_format(ctx);
    (void)rs_set_unit_size(ctx); // the reader's context is never null here
}

void param_ad(rs_ctx_t* ctx, gbr_build_t* b, const char* text) {
    int32_t file_code = -1;
    apt_node_t* node = nullptr;
    // A definition that fails leaves no node or keeps what was built; no memory is what the
    // command reports.
    (void)rs_aperture_define(ctx, text, b->dmap.highest + 1, &file_code, &node);
    // Called even when the definition failed, before the early return below.
    gbr_build_codes_changed();
    if (!node || file_code < 0)
        return;
    // A negative dcode marks a node not yet numbered, which gets its number from the map. A node
    // that already has one keeps it, and the file's code is pointed at that number.
    if (node->dcode < 0) {
        // A code that finds no memory stays unmapped.
        (void)gbr_dmap_register(&b->dmap, file_code);
        node->dcode = gbr_dmap_redefine(&b->dmap, file_code);
    } else {
        // A code that finds no memory keeps its old mapping.
        (void)gbr_dmap_set(&b->dmap, file_code, node->dcode);
    }
}

// Whether a parameter can have one of the codes applied: its first letter once squeezed (the
// first that is neither blank nor a control byte) starts one. Most parameters of a file
// (attributes) are passed over without a copy.
bool may_be_applied(const char* p, size_t n) {
    for (size_t k = 0; k < n; ++k) {
        // As a signed value, a byte of 0x80 or above is negative and is skipped like a control
        // byte.
        const auto c = static_cast<signed char>(p[k]);
        if (c == ' ' || c == '\t' || c < 0x20)
            continue;
        // These are the first letters of the codes gbr_param_apply knows. A new code with another
        // first letter must be added here too, or it never reaches its handler.
        return std::strchr("LASMIOKR", c) != nullptr;
    }
    return false;
}

} // namespace

int32_t gbr_text_int(const char* text) {
    int64_t v = 0;
    for (const char* p = text; p && *p >= '0' && *p <= '9'; ++p)
        if (v < INT32_MAX / 10)
            v = v * 10 + (*p - '0');
    return static_cast<int32_t>(v);
}

int32_t gbr_param_hook(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text)
        return 0;
    if (auto* b = static_cast<gbr_build_t*>(ctx->user_data)) {
        // Taken once, before the first parameter and object, so that faults reported ahead of them
        // can be told from later ones.
        if (b->params_seen == 0 && b->objects_seen == 0)
            b->preamble_faults = rs_message_count(ctx, RS_MSG_BAD_BLOCK);
        ++b->params_seen;
    }
    // A macro's own body contains asterisks, so it is passed on whole before the splitting below.
    if (std::strncmp(text, "AM", 2) == 0)
        return rs_macro_define(ctx, text) == ST_NO_DEST ? -1 : 0;
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, '*');
        const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (may_be_applied(p, n)) {
            std::string param(p, n);
            str_squeeze(&param[0]);
            // Squeezing shortens the text in place; the string is cut at the new terminator so
            // that size() and the two-letter code fit the squeezed text.
            param.resize(std::strlen(param.c_str()));
            if (param.size() >= 2)
                gbr_param_apply(ctx, param.substr(0, 2).c_str(), param.c_str());
        }
        // Without a closing asterisk the last part runs to the terminator, which ends the loop.
        p = end ? end + 1 : p + n;
    }
    return 0;
}

void gbr_param_apply(rs_ctx_t* ctx, const char* code, const char* text) {
    auto* b = ctx ? static_cast<gbr_build_t*>(ctx->user_data) : nullptr;
    if (!b || !code || !text)
        return;
    const auto is = [code](const char* c) { return code[0] == c[0] && code[1] == c[1]; };
    if (is("LP"))
        param_lp(b, text);
    else if (is("AD"))
        param_ad(ctx, b, text);
    else if (is("AS"))
        param_as(b, text);
    else if (is("SF"))
        param_sf(b, text);
    else if (is("MI"))
        param_mi(b, text);
    else if (is("IJ"))
        param_ij(b, text);
    else if (is("IO"))
        param_io(b, text);
    else if (is("IR"))
        param_ir(b, text);
    else if (is("IP"))
        param_ip(b, text);
    else if (is("OF"))
        param_of(b, text);
    else if (is("SR"))
        param_sr(b, text);
    else if (is("KO"))
        param_ko(b, text);
    else if (is("MO"))
        param_mo(ctx, b, text);
    else if (is("RO"))
        param_ro(b, text);
}
