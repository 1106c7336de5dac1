#include "engine/gerber/rs_write_coords.h"

#include "engine/base/code_pages.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_writer.h"
#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using usrcl::math::kPi;

bool same(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

struct grid_pt_t {
    double x;
    double y;
};

grid_pt_t round_point(const rs_ctx_t* ctx, double x, double y) {
    return {rs_round_to_grid(&ctx->format, x), rs_round_to_grid(&ctx->format, y)};
}

void append_value(const rs_ctx_t* ctx, std::string* block, char letter, double value) {
    char text[64];
    (void)rs_value_to_text(&ctx->format, value, text); // cannot fail: format and text are given
    *block += letter;
    *block += text;
}

// The X and Y words of a point (file units), left out where they repeat the current point.
void append_xy(rs_ctx_t* ctx, std::string* block, grid_pt_t p, bool always) {
    double cx = 0;
    double cy = 0;
    rs_pos_get(&ctx->pos, &cx, &cy);
    const bool incremental = ctx->format.incremental == 1;
    const double x = incremental ? p.x - cx : p.x;
    const double y = incremental ? p.y - cy : p.y;
    const bool keep_x = always || ctx->ipol_mode == -1 || !same(p.x, cx);
    bool keep_y = always || ctx->ipol_mode == -1 || !same(p.y, cy);
    if (!keep_x && !keep_y)
        keep_y = true;
    if (keep_x)
        append_value(ctx, block, 'X', x);
    if (keep_y)
        append_value(ctx, block, 'Y', y);
}

// Writes one move (op 2), draw (1) or flash (3) block.
int32_t write_point(rs_ctx_t* ctx, double x_mm, double y_mm, int32_t op) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    const grid_pt_t p = round_point(ctx, x_mm, y_mm);
    double cx = 0;
    double cy = 0;
    rs_pos_get(&ctx->pos, &cx, &cy);
    const bool at_current = same(p.x, cx) && same(p.y, cy);
    if (op == 2 && !ctx->pos_stale && at_current)
        return 0;
    if (op == 1 && !ctx->pos_stale && at_current && ctx->operation == 1)
        return 0;
    std::string block;
    if (op == 1 && ctx->ipol_mode != 1)
        block += "G01";
    append_xy(ctx, &block, p, false);
    if (op == 3 || op != ctx->operation)
        block += op == 1 ? "D01" : op == 2 ? "D02" : "D03";
    ctx->operation = op;
    ctx->ipol_mode = op == 1 ? 1 : 0;
    rs_pos_set(&ctx->pos, p.x, p.y);
    return rs_write_block(ctx, block.c_str());
}

double sweep_of(pt_t s, pt_t e, pt_t c, int32_t direction) {
    const double a0 = std::atan2(s.y - c.y, s.x - c.x);
    const double a1 = std::atan2(e.y - c.y, e.x - c.x);
    return usrcl::geometric::whole_turn_sweep(direction == 1 ? a1 - a0 : a0 - a1);
}

} // namespace

int32_t rs_write_move(rs_ctx_t* ctx, double x, double y) {
    return write_point(ctx, x, y, 2);
}

int32_t rs_write_draw(rs_ctx_t* ctx, double x, double y) {
    return write_point(ctx, x, y, 1);
}

int32_t rs_write_flash(rs_ctx_t* ctx, double x, double y) {
    return write_point(ctx, x, y, 3);
}

int32_t rs_write_arc(rs_ctx_t* ctx, pt_t start, pt_t end, pt_t centre, int32_t direction,
                     int32_t unchecked) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    const grid_pt_t rs = round_point(ctx, start.x, start.y);
    const grid_pt_t re = round_point(ctx, end.x, end.y);
    const grid_pt_t rc = round_point(ctx, centre.x, centre.y);
    const double i = rc.x - rs.x;
    const double j = rc.y - rs.y;
    if (!unchecked) {
        const int32_t d = ctx->format.decimals;
        const int32_t n = ctx->format.integers;
        const double h = d >= 1 && d <= 6 ? 0.5 * std::pow(10.0, -d) : 0.0;
        const double limit = n >= 1 && n <= 8 ? std::pow(10.0, n) : 1e9;
        if (std::fabs(i) + h + 1e-6 >= limit - 1e-6 || std::fabs(j) + h + 1e-6 >= limit - 1e-6)
            return 1;
    }
    (void)rs_move_to(ctx, start.x, start.y); // faults show when the output is finished
    const bool rounded_closed = same(rs.x, re.x) && same(rs.y, re.y);
    const bool exact_closed =
        std::fabs(start.x - end.x) < 1e-12 && std::fabs(start.y - end.y) < 1e-12;
    if (rounded_closed && !exact_closed && sweep_of(start, end, centre, direction) < kPi) {
        rs_pos_set(&ctx->pos, re.x, re.y);
        return 0;
    }
    if (ctx->g75_pending && ctx->format.word_d == 0) {
        (void)rs_write_block(ctx, "G75"); // faults show when the output is finished
        ctx->g75_pending = 0;
    }
    std::string block = direction == 1 ? "G03" : "G02";
    ctx->ipol_mode = -1;
    append_xy(ctx, &block, re, true);
    const bool first_arc = !ctx->arc_written;
    if (first_arc || std::fabs(i) >= 1e-6)
        append_value(ctx, &block, 'I', i);
    if (first_arc || std::fabs(j) >= 1e-6)
        append_value(ctx, &block, 'J', j);
    ctx->arc_written = 1;
    if (ctx->operation != 1)
        block += "D01";
    ctx->operation = 1;
    rs_pos_set(&ctx->pos, re.x, re.y);
    ctx->last_x = end.x;
    ctx->last_y = end.y;
    ctx->pos_stale = 0;
    return rs_write_block(ctx, block.c_str());
}

int32_t rs_write_aperture(rs_ctx_t* ctx, int32_t dcode) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    char text[40];
    std::snprintf(text, sizeof text, "%sD%d", ctx->format.no_g54 ? "" : "G54", dcode);
    return rs_write_block(ctx, text);
}

int32_t rs_convert_output(int32_t code, int32_t length, const char* source, char* target) {
    if (!source || !target)
        return err_raise(ST_BAD_ARG);
    switch (code) {
    case 2:
        cp_to_ebcdic_n(source, length, target);
        break;
    case 3:
        cp_to_iso_n(source, length, target);
        break;
    case 4:
        cp_to_eia_n(source, length, target);
        break;
    default:
        std::memcpy(target, source, static_cast<size_t>(length));
        break;
    }
    return 0;
}
