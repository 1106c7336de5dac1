#include "engine/gerber/rs_ctx.h"

#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_input.h"
#include "engine/gerber/rs_plot.h"
#include "engine/gerber/rs_region.h"
#include "engine/gerber/rs_writer.h"
#include "engine/items/gitem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The first piece of a data block: its length and whether the data filter keeps every byte of
// it as it is (nearly every block of a file), so that the filter can be passed over.
struct piece_t {
    int32_t length;
    bool plain;
    bool has_g; // a 'G' among its bytes
};

// Cuts the text before the second G or D code unless a comment keeps the rest whole; the cut's
// offset, or -1 when the text is one piece. The first piece comes out of the same pass.
// What split_offset looks for in each byte, so that the bytes it passes over (digits,
// coordinate letters, signs, nearly all of a block) cost one look-up: the end, a byte the data
// filter changes or drops, and the code letters G and D as they stand.
constexpr uint8_t kSplitEnd = 1;
constexpr uint8_t kSplitFiltered = 2;
constexpr uint8_t kSplitG = 4;
constexpr uint8_t kSplitD = 8;

struct split_classes_t {
    uint8_t of[256] = {};
    explicit split_classes_t(const char* kept) {
        for (int32_t c = 1; c < 256; ++c)
            if (kept[c] != static_cast<char>(c))
                of[c] = kSplitFiltered;
        of[0] = kSplitEnd;
        of[static_cast<unsigned char>('G')] |= kSplitG;
        of[static_cast<unsigned char>('D')] |= kSplitD;
    }
};

int32_t split_offset(const char* text, piece_t* piece) {
    static const split_classes_t classes(rs_data_char_map()); // a constant of the filter
    int32_t g = 0;
    int32_t d = 0;
    bool plain = true;
    bool has_g = false;
    // Walked by pointer alone: the offsets are taken once, where the walk stops.
    const char* p = text;
    for (;; ++p) {
        const uint8_t what = classes.of[static_cast<unsigned char>(*p)];
        if (what == 0)
            continue;
        if (what & kSplitEnd)
            break;
        has_g = has_g || (what & kSplitG) != 0;
        if (what & kSplitFiltered) {
            plain = false;
        } else if (what & kSplitG) {
            if (p[1] == '4' || (p[1] == '0' && p[2] == '4')) {
                *piece = {static_cast<int32_t>(p - text + std::strlen(p)), false, true};
                return -1;
            }
            if (++g == 2)
                break;
        } else if (++d == 2) {
            break;
        }
    }
    const auto k = static_cast<int32_t>(p - text);
    *piece = {k, plain, has_g};
    return *p ? k : -1;
}

// The field storage of the context grown to hold n characters.
char* field_storage(rs_ctx_t* ctx, int32_t n) {
    if (n + 1 > ctx->field_cap) {
        char* grown = static_cast<char*>(mem_realloc(ctx->field_text, n + 1));
        if (!grown)
            return nullptr;
        ctx->field_text = grown;
        ctx->field_cap = n + 1;
    }
    return ctx->field_text;
}

const char* field_copy(rs_ctx_t* ctx, const char* from, int32_t n) {
    char* out = field_storage(ctx, n);
    if (!out)
        return nullptr;
    std::memcpy(out, from, static_cast<size_t>(n));
    out[n] = 0;
    return out;
}

int32_t read_count_after(const char* text, char letter) {
    const char* at = std::strchr(text, letter);
    return at ? std::atoi(at + 1) : 0;
}

} // namespace

int32_t rs_ctx_init(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    *ctx = rs_ctx_t{};
    msg_list_init(&ctx->messages);
    ctx->direct_elements = 1;
    ctx->object_aperture = -1;
    (void)loop_init(&ctx->draw_state.path);  // a member, never null
    (void)loop_init(&ctx->region.collected); // a member, never null
    (void)gbr_format_init(&ctx->format);     // the context's own record is never null
    ctx->unit_to_mm = 1.0;
    rs_pos_reset(&ctx->pos);
    ctx->pos_stale = 1;
    ctx->cur_aperture = RS_NO_APERTURE;
    ctx->default_aperture = 10;
    ctx->operation = -1;
    ctx->ipol_mode = -1;
    ctx->last_circular = -1;
    ctx->region_flag = 1;
    ctx->tolerance = 1e-6;
    ctx->single_sr = 1;
    ctx->quiet = 1;
    ctx->g70_as_mo = 1;
    ctx->path_switch = 1;
    ctx->first_aperture_code = 10;
    (void)rs_macro_list_init(&ctx->macros); // a member, never null
    ctx->write_arcs = 1;
    ctx->chord_tol = 5e-05;
    ctx->scale_a = 1.0;
    ctx->scale_b = 1.0;
    ctx->rotation = -1;
    ctx->owned = 1;
    ctx->g75_pending = 1;
    ctx->quadrant_mode = 1;
    ctx->whole_arcs = 1;
    ctx->no_offset = 1;
    ctx->output_ok = 1;
    ctx->no_error = 1;
    ctx->keep_reading = 1;
    ctx->out_cap = 100000;
    return 0;
}

int32_t rs_ctx_init_inplace(rs_ctx_t* ctx) {
    const int32_t status = rs_ctx_init(ctx);
    if (ctx)
        ctx->owned = 0;
    return status;
}

int32_t rs_ctx_new(rs_ctx_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto* ctx = static_cast<rs_ctx_t*>(mem_realloc(nullptr, sizeof(rs_ctx_t)));
    if (!ctx)
        return err_raise(ST_NO_MEMORY);
    (void)rs_ctx_init(ctx); // not null: allocated above
    *out = ctx;
    return 0;
}

void rs_ctx_release(rs_ctx_t* ctx) {
    if (!ctx)
        return;
    msg_list_clear(&ctx->messages);
    while (ctx->inputs.count > 0)
        rs_file_pop(ctx);
    rs_draw_discard(ctx);
    rs_region_reset(ctx);
    (void)rs_macro_list_clear(&ctx->macros); // a member, never null
    mem_release(ctx->field_text);
    ctx->field_text = nullptr;
    ctx->field_cap = 0;
    mem_release(ctx->out_buf);
    ctx->out_buf = nullptr;
    rs_abandon_output(ctx);
    if (ctx->owned)
        mem_release(ctx);
}

int32_t rs_open_file(rs_ctx_t* ctx, const char* path, const char* mode) {
    if (!ctx || !path || !mode)
        return err_raise(ST_BAD_ARG);
    const bool reading = mode[0] == 'r' || mode[0] == 'R';
    if (reading && ctx->inputs.count == 0 && !file_exists(path)) {
        rs_add_message(ctx, RS_MSG_FILE_MISSING, path);
        return 0;
    }
    return rs_file_open(ctx, path, mode);
}

int32_t rs_open_read_ex(const char* path, int32_t percent, rs_ctx_t** out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!file_exists(path))
        return 0;
    rs_ctx_t* ctx = nullptr;
    if (int32_t status = rs_ctx_new(&ctx))
        return status;
    if (const int32_t status = rs_open_file(ctx, path, "r")) {
        rs_ctx_release(ctx);
        return status;
    }
    int64_t size = 0;
    (void)file_size(path, &size); // for progress only: an unknown size stays 0
    ctx->input_size = size;
    // One progress step per piece of input the block input reads.
    // Progress only.
    if (percent > 0 && size > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(percent),
                              static_cast<uint32_t>((size + RS_PIECE - 1) / RS_PIECE));
    *out = ctx;
    return 0;
}

int32_t rs_close_files(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    while (ctx->inputs.count > 0)
        rs_file_pop(ctx);
    return rs_finish_output(ctx);
}

int32_t rs_close(rs_ctx_t* ctx) {
    if (!ctx)
        return 0;
    // The writer's result (a file that could not be written) is the caller's to report.
    const int32_t status = rs_close_files(ctx);
    rs_ctx_release(ctx);
    return status;
}

int32_t rs_set_format(rs_ctx_t* ctx, const gbr_format_t* format) {
    if (!ctx || !format)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_copy(&ctx->format, format); // not null: checked above
    ctx->quadrant_mode = format->multi_quadrant;
    return rs_set_unit_size(ctx);
}

int32_t rs_set_unit_size(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->coord_unit_mm = rs_format_unit(&ctx->format);
    ctx->unit_to_mm = rs_unit_factor_mm(ctx->format.inch);
    return 0;
}

int32_t rs_field_count(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text || !ctx->format.eob || !ctx->format.eob[0])
        return 0;
    const char sep = ctx->format.eob[0];
    int32_t count = 1;
    for (const char* p = text; *p; ++p)
        if (*p == sep && p[1])
            ++count;
    return count;
}

const char* rs_field(rs_ctx_t* ctx, int32_t n, const char* text) {
    if (!ctx || !text || !ctx->format.eob || !ctx->format.eob[0])
        return nullptr;
    const char sep = ctx->format.eob[0];
    const char* p = text;
    for (int32_t k = 0; k < n; ++k) {
        p = std::strchr(p, sep);
        if (!p || !p[1])
            return nullptr;
        ++p;
    }
    while (*p == ' ')
        ++p;
    const char* end = std::strchr(p, sep);
    return field_copy(ctx, p, static_cast<int32_t>(end ? end - p : std::strlen(p)));
}

const char* rs_field_first(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text)
        return nullptr;
    const char* end = std::strchr(text, '*');
    return field_copy(ctx, text, static_cast<int32_t>(end ? end - text : std::strlen(text)));
}

const char* rs_field_next(rs_ctx_t* ctx, const char* text) {
    if (!ctx || !text || !ctx->format.eob || !ctx->format.eob[0])
        return nullptr;
    const char* star = std::strchr(text, '*');
    return star && star[1] ? star + 1 : nullptr;
}

void rs_add_message(rs_ctx_t* ctx, int32_t code, const char* text) {
    if (ctx)
        msg_list_add(&ctx->messages, code, text);
}

int32_t rs_message_count(const rs_ctx_t* ctx, int32_t code) {
    int32_t n = 0;
    for (const msg_node_t* m = ctx ? ctx->messages.head : nullptr; m; m = m->next)
        n += m->code == code ? m->count : 0;
    return n;
}

int32_t rs_report_error(rs_ctx_t* ctx, const char* text) {
    if (ctx) {
        ctx->no_error = 0;
        if (ctx->error_hook)
            ctx->error_hook(ctx, text);
    }
    return ST_BAD_ARG;
}

int32_t rs_set_offset(rs_ctx_t* ctx, double dx, double dy) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->no_offset = 0;
    ctx->offset_x = dx;
    ctx->offset_y = dy;
    return 0;
}

int32_t rs_clear_offset(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->no_offset = 1;
    return 0;
}

const char* rs_split_block(const char* text, char** piece, int32_t* piece_cap) {
    piece_t first{};
    const int32_t cut = split_offset(text, &first);
    const int32_t n = first.length;
    if (n + 1 > *piece_cap) {
        char* grown = static_cast<char*>(mem_realloc(*piece, n + 1));
        if (!grown)
            return nullptr;
        *piece = grown;
        *piece_cap = n + 1;
    }
    std::memcpy(*piece, text, static_cast<size_t>(n));
    (*piece)[n] = 0;
    return cut < 0 ? nullptr : text + cut;
}

int32_t rs_param_block(rs_ctx_t* ctx, const char* text) {
    const int32_t result = ctx->param_hook ? ctx->param_hook(ctx, text) : 0;
    if (std::strncmp(text, "LPC", 3) == 0)
        ctx->clear_polarity = 1;
    else if (std::strncmp(text, "LPD", 3) == 0)
        ctx->clear_polarity = 0;
    if (std::strncmp(text, "SR", 2) == 0)
        ctx->single_sr = read_count_after(text, 'X') > 1 || read_count_after(text, 'Y') > 1 ? 0 : 1;
    return result;
}

int32_t rs_flush(rs_ctx_t* ctx) {
    const int32_t status = rs_region_flush(ctx);
    rs_draw_flush(ctx);
    return status;
}

namespace {

bool is_comment_code(const char* piece) {
    return piece[0] == 'G' && piece[1] == '0' && piece[2] == '4';
}

// Runs one piece of a data block, ended by a zero; -3 when the data hook stops the reading, 1
// when it skips the rest of the block.
int32_t run_piece(rs_ctx_t* ctx, char* text, const piece_t& piece) {
    if (ctx->data_hook) {
        ctx->data_without_g = piece.has_g ? 0 : 1;
        const int32_t hook = ctx->data_hook(ctx, text);
        ctx->data_without_g = 0;
        if (hook == RS_STOPPED)
            return RS_STOPPED;
        if (hook != 0)
            return 1;
    }
    const int32_t length = piece.plain ? piece.length : rs_filter_data_block(text, piece.length);
    // A bad block is in the messages and the reading goes on; no memory is what the command
    // reports.
    if (length > 0 && !is_comment_code(text))
        (void)rs_exec_data_block(ctx, text);
    return 0;
}

// Runs the pieces of one data block; -3 when the data hook stops the reading. The pieces are
// cut in place: the byte after a piece is held aside while the piece, ended by a zero there,
// runs (its filter only shortens it), and put back for the next piece.
int32_t run_data_block(rs_ctx_t* ctx, char* text) {
    char* rest = text;
    while (*rest) {
        piece_t piece{};
        const int32_t cut = split_offset(rest, &piece);
        const char held = rest[piece.length];
        rest[piece.length] = 0;
        const int32_t ran = run_piece(ctx, rest, piece);
        rest[piece.length] = held;
        if (ran == RS_STOPPED)
            return RS_STOPPED;
        if (ran != 0 || cut < 0)
            return 0;
        rest += cut;
    }
    return 0;
}

// Whether a data block is G70 or G71, the codes some files give for the unit.
bool is_unit_code(const char* text) {
    return text[0] == 'G' && text[1] == '7' && (text[2] == '0' || text[2] == '1') && !text[3];
}

bool is_code(const char* text, char tens, char ones) {
    return text[0] == 'G' && text[1] == tens && text[2] == ones && !text[3];
}

} // namespace

int32_t rs_read(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    (void)rs_set_unit_size(ctx); // not null: checked above
    if ((!ctx->format.eob || !ctx->format.eob[0]) && ctx->inputs.count > 0)
        rs_detect_eob(ctx);
    int32_t result = 0;
    char mo_text[8];
    for (;;) {
        if (!ctx->keep_reading) {
            result = RS_STOPPED;
            break;
        }
        char* text = nullptr;
        result = rs_next_block(ctx, &text);
        if (result || !text)
            break;
        if (ctx->g70_as_mo && is_unit_code(text) && rs_file_in_param(ctx, 1)) {
            rs_file_set_param(ctx, 0);
            std::strcpy(mo_text, text[2] == '0' ? "MOIN" : "MOMM");
            text = mo_text;
        }
        if (rs_file_in_param(ctx, 0)) {
            (void)rs_flush(ctx); // only no memory, which the command reports
            result = rs_param_block(ctx, text);
            if (result)
                break;
            continue;
        }
        if (is_code(text, '3', '7')) {
            // Only no memory can fail here, which the command reports.
            (void)rs_region_close_contour(ctx);
            (void)rs_flush(ctx);
        } else if (is_code(text, '3', '6')) {
            ctx->region.count = 0;
            (void)rs_flush(ctx); // only no memory, which the command reports
        }
        if (run_data_block(ctx, text) == RS_STOPPED) {
            result = RS_STOPPED;
            break;
        }
    }
    if (result == RS_STOPPED) {
        if (ctx->keep_reading)
            (void)rs_flush(ctx); // only no memory, which the command reports
        rs_draw_discard(ctx);
        rs_region_reset(ctx);
    } else {
        (void)rs_flush(ctx); // only no memory, which the command reports
    }
    return result;
}
