#include "engine/gerber/rs_write_coords.h"

#include "engine/base/code_pages.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber/rs_writer.h"
#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using usrcl::math::kPi;

// Half a unit of the last of d decimals (d 1 to 6), and the first value that n whole digits
// cannot write (n 1 to 8): an arc's offsets are checked against them for every arc written.
constexpr double kHalfLastDecimal[] = {0.0, 0.5e-1, 0.5e-2, 0.5e-3, 0.5e-4, 0.5e-5, 0.5e-6};
constexpr double kWholeLimit[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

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

// The most words of a value a block has (an arc's X, Y, I and J) and the most G and D codes.
constexpr int32_t kMaxValueWords = 4;
constexpr int32_t kMaxCodes = 2;
constexpr int32_t kCodeChars = 3; // a letter and two digits: "G01", "D02"
// A value word is its letter and a text of at most RS_VALUE_TEXT_SIZE - 1 characters, whose
// terminating zero is written too: so every block the writer makes fits, the zero of its last
// value included.
constexpr int32_t kBlockSize = kMaxCodes * kCodeChars + kMaxValueWords * (1 + RS_VALUE_TEXT_SIZE);

// One move, draw, flash or arc block, put together on the stack: these blocks are most of what
// a save writes, and a string for each would cost an allocation and copies of its text.
class block_t {
public:
    // A G or D code of two digits ("G01", "D03").
    void add_code(char letter, int32_t number) {
        if (!has_room(kCodeChars))
            return;
        text_[length_++] = letter;
        text_[length_++] = static_cast<char>('0' + number / 10);
        text_[length_++] = static_cast<char>('0' + number % 10);
    }
    // The word of a value (file units), as rs_value_to_text writes it.
    void add_value(const gbr_format_t& format, char letter, double value) {
        if (!has_room(1 + RS_VALUE_TEXT_SIZE))
            return;
        text_[length_] = letter;
        // Cannot fail: format and text are given.
        length_ += 1 + rs_value_to_text_length(&format, value, text_ + length_ + 1);
    }
    // Writes the block. kBlockSize holds every block the writer makes; were one ever cut, it
    // is not written short: the output fails as a whole instead.
    int32_t write(rs_ctx_t* ctx) const {
        if (cut_) {
            ctx->output_ok = 0;
            return err_raise(ST_RANGE);
        }
        return rs_write_block_length(ctx, text_, length_);
    }

private:
    // Whether n more characters fit; a block they would not fit in is marked cut.
    bool has_room(int32_t n) {
        cut_ = cut_ || length_ + n > kBlockSize;
        return !cut_;
    }

    char text_[kBlockSize];
    int32_t length_ = 0;
    bool cut_ = false;
};

// The X and Y words of a point (file units), left out where they repeat the current point.
void append_xy(rs_ctx_t* ctx, block_t* block, grid_pt_t p, bool always) {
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
        block->add_value(ctx->format, 'X', x);
    if (keep_y)
        block->add_value(ctx->format, 'Y', y);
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
    block_t block;
    if (op == 1 && ctx->ipol_mode != 1)
        block.add_code('G', 1);
    append_xy(ctx, &block, p, false);
    if (op == 3 || op != ctx->operation)
        block.add_code('D', op);
    ctx->operation = op;
    ctx->ipol_mode = op == 1 ? 1 : 0;
    rs_pos_set(&ctx->pos, p.x, p.y);
    return block.write(ctx);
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
        const double h = d >= 1 && d <= 6 ? kHalfLastDecimal[d] : 0.0;
        const double limit = n >= 1 && n <= 8 ? kWholeLimit[n] : 1e9;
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
    block_t block;
    block.add_code('G', direction == 1 ? 3 : 2);
    ctx->ipol_mode = -1;
    append_xy(ctx, &block, re, true);
    const bool first_arc = !ctx->arc_written;
    if (first_arc || std::fabs(i) >= 1e-6)
        block.add_value(ctx->format, 'I', i);
    if (first_arc || std::fabs(j) >= 1e-6)
        block.add_value(ctx->format, 'J', j);
    ctx->arc_written = 1;
    if (ctx->operation != 1)
        block.add_code('D', 1);
    ctx->operation = 1;
    rs_pos_set(&ctx->pos, re.x, re.y);
    ctx->last_x = end.x;
    ctx->last_y = end.y;
    ctx->pos_stale = 0;
    return block.write(ctx);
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
