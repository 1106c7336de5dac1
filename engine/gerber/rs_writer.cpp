/*
 * Builds the blocks of a Gerber file as text and passes them through one buffer in the context to
 * the output file. The parameter writers format a finished block and hand it to rs_write_raw,
 * while rs_write_block adds the end-of-block text itself; both paths end in append_out.
 * rs_open_write has to come first, and rs_finish_output or rs_abandon_output closes the sequence.
 * In between, the context remembers the aperture and last position, so that repeated selects and
 * moves can be left out. Write faults gather in output_ok, which is why many statuses are dropped
 * on the way.
 */
#include "engine/gerber/rs_writer.h"

#include "engine/base/file_replace.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/rs_aperture_define.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_write_coords.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/image_view.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool in_inch(const rs_ctx_t* ctx) {
    return ctx->format.inch == GBR_UNIT_INCH;
}

// Lengths are held in millimetres and converted only as they are written: 25.4 becomes 1.0 in an
// inch file. Ratios and angles must not go through here.
double to_unit(const rs_ctx_t* ctx, double mm) {
    return in_inch(ctx) ? mm / 25.4 : mm;
}

// Appends bytes to the output buffer, writing it out when it is full.
void append_out(rs_ctx_t* ctx, const char* bytes, int32_t n) {
    if (!ctx->out_file || n <= 0 || !ctx->output_ok)
        return;
    // The buffer is made at the first write. Failing to get it counts as a failed write, so later
    // calls return early and rs_finish_output reports it.
    if (!ctx->out_buf) {
        ctx->out_buf = static_cast<char*>(mem_realloc(nullptr, ctx->out_cap));
        if (!ctx->out_buf) {
            ctx->output_ok = 0;
            return;
        }
    }
    // What is already buffered goes out first, which keeps the bytes in order. With a capacity of
    // 4096, 4000 bytes held and 200 arriving, the 4000 are written and the 200 start the buffer
    // anew.
    if (ctx->out_len + n > ctx->out_cap)
        rs_write_out(ctx);
    // A text larger than the whole buffer goes straight to the file. The buffer is empty by now,
    // since the test above holds for any such text.
    if (n > ctx->out_cap) {
        if (std::fwrite(bytes, 1, static_cast<size_t>(n), ctx->out_file) != static_cast<size_t>(n))
            ctx->output_ok = 0;
        return;
    }
    std::memcpy(ctx->out_buf + ctx->out_len, bytes, static_cast<size_t>(n));
    ctx->out_len += n;
}

// The text in the file's character code: ASCII (codes 0 and 1) as it is, with a line end in a
// text file; another code converted, without one.
void emit(rs_ctx_t* ctx, const char* text, int32_t length) {
    if (ctx->format.code <= 1) {
        append_out(ctx, text, length);
        if (ctx->format.file_format == 1)
            append_out(ctx, "\n", 1);
        return;
    }
    // The conversion fills a text of the same length, one byte for each character.
    std::string converted(static_cast<size_t>(length), '\0');
    // Both texts are never null here.
    (void)rs_convert_output(ctx->format.code, length, text, &converted[0]);
    append_out(ctx, converted.data(), length);
}

// One block: its text, the end of block and, in a text file, a line end. ASCII goes straight
// into the output buffer, with no text put together first; another character code is rare, and
// its block is put together and converted as emit converts (without a line end).
void emit_block(rs_ctx_t* ctx, const char* text, int32_t length) {
    const char* eob = ctx->format.eob ? ctx->format.eob : "";
    // The end of block is joined on before converting, so that it too comes out in the file's
    // character code.
    if (ctx->format.code > 1) {
        const std::string block = std::string(text, static_cast<size_t>(length)) + eob;
        emit(ctx, block.data(), static_cast<int32_t>(block.size()));
        return;
    }
    append_out(ctx, text, length);
    append_out(ctx, eob, static_cast<int32_t>(std::strlen(eob)));
    if (ctx->format.file_format == 1)
        append_out(ctx, "\n", 1);
}

std::string format_text(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The result is cut at 1023 characters. Callers that insert free text limit it in the pattern, so
// that the closing characters still fit: a layer name takes at most 3 + 1000 + 2.
std::string format_text(const char* pattern, ...) {
    char line[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(line, sizeof line, pattern, args);
    va_end(args);
    return line;
}

} // namespace

// On success the caller owns the context; on failure *out stays null once both arguments were
// valid. The path is copied, so it need not outlive the call.
int32_t rs_open_write(const char* path, rs_ctx_t** out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    rs_ctx_t* ctx = nullptr;
    if (int32_t status = rs_ctx_new(&ctx))
        return status;
    ctx->out_target = str_dup(path);
    ctx->out_text = mem_new_zeroed<file_text_t>();
    if (!ctx->out_target || !ctx->out_text || file_text_open(ctx->out_text)) {
        rs_ctx_release(ctx);
        return err_raise(ST_NO_MEMORY);
    }
    // The stream belongs to out_text and is only borrowed here, so out_file has to be cleared
    // whenever out_text is given up.
    ctx->out_file = ctx->out_text->stream;
    (void)gbr_format_set_eob(&ctx->format, "*"); // the context's own record is never null
    // With 0 as the current aperture, a first rs_select_aperture of 10 is written out.
    ctx->cur_aperture = 0;
    *out = ctx;
    return 0;
}

void rs_write_out(rs_ctx_t* ctx) {
    if (!ctx || !ctx->out_file || ctx->out_len == 0)
        return;
    if (ctx->output_ok && std::fwrite(ctx->out_buf, 1, static_cast<size_t>(ctx->out_len),
                                      ctx->out_file) != static_cast<size_t>(ctx->out_len))
        ctx->output_ok = 0;
    // The buffer is emptied after a failure too: its bytes are dropped, and append_out can rely on
    // having room.
    ctx->out_len = 0;
}

// Without an open output this returns 0, so a second call does nothing. The context itself is not
// released.
int32_t rs_finish_output(rs_ctx_t* ctx) {
    if (!ctx || !ctx->out_text)
        return 0;
    rs_write_out(ctx);
    int32_t status = 0;
    if (ctx->output_ok)
        status = file_text_replace(ctx->out_text, ctx->out_target);
    else
        file_text_discard(ctx->out_text);
    // A fault from the replacement keeps its own status; ST_WRITE stands for an earlier write that
    // failed.
    if (!ctx->output_ok && !status)
        status = err_raise(ST_WRITE);
    // With out_file null, append_out ignores whatever is written to this context afterwards.
    ctx->out_file = nullptr;
    mem_release(ctx->out_text);
    mem_release(ctx->out_target);
    ctx->out_text = nullptr;
    ctx->out_target = nullptr;
    return status;
}

// Bytes still in the buffer are not written. The context must not be null here, unlike in
// rs_finish_output.
void rs_abandon_output(rs_ctx_t* ctx) {
    if (ctx->out_text)
        file_text_discard(ctx->out_text);
    ctx->out_file = nullptr;
    mem_release(ctx->out_text);
    mem_release(ctx->out_target);
    ctx->out_text = nullptr;
    ctx->out_target = nullptr;
}

// The quiet mode holds back only the parameter blocks that test it, such as FS, LN, LP and SR;
// aperture definitions, comments and region marks are still written. It is a flag, not a count, so
// one rs_quiet_off ends it.
void rs_quiet_on(rs_ctx_t* ctx) {
    if (ctx)
        ctx->quiet = 1;
}

void rs_quiet_off(rs_ctx_t* ctx) {
    if (ctx)
        ctx->quiet = 0;
}

int32_t rs_write_block(rs_ctx_t* ctx, const char* text) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    // A null text writes nothing, but an empty one still writes the end of block.
    if (!text)
        return 0;
    emit_block(ctx, text, static_cast<int32_t>(std::strlen(text)));
    return 0;
}

// The length is taken on trust from the caller and must not exceed the characters at text.
int32_t rs_write_block_length(rs_ctx_t* ctx, const char* text, int32_t length) {
    if (!ctx || length < 0)
        return err_raise(ST_BAD_ARG);
    if (!text)
        return 0;
    emit_block(ctx, text, length);
    return 0;
}

// No end of block is added, so the text has to bring its own "*" or "*%".
int32_t rs_write_raw(rs_ctx_t* ctx, const char* text) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (text)
        emit(ctx, text, static_cast<int32_t>(std::strlen(text)));
    return 0;
}

// This only writes the end code; rs_finish_output is still needed to put the file in place.
int32_t rs_write_end(rs_ctx_t* ctx) {
    return rs_write_block(ctx, "M02");
}

int32_t rs_write_comment(rs_ctx_t* ctx, const char* text) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    return rs_write_raw(ctx, format_text("G04 %.1000s *", text ? text : "").c_str());
}

// Writes the select even when the aperture is already current; rs_select_aperture is the one that
// skips repeats. Marking the position stale makes the next move or draw come out even if it stays
// at the same point.
int32_t rs_write_select(rs_ctx_t* ctx, int32_t aperture) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    (void)rs_write_aperture(ctx, aperture); // faults show when the output is finished
    ctx->cur_aperture = aperture;
    ctx->pos_stale = 1;
    return 0;
}

int32_t rs_select_aperture(rs_ctx_t* ctx, int32_t aperture) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    return aperture == ctx->cur_aperture ? 0 : rs_write_select(ctx, aperture);
}

namespace {

// A move (op 2) or draw (op 1) to the point, unless the same operation just reached it.
int32_t go_to(rs_ctx_t* ctx, double x, double y, int32_t op) {
    // Both the operation and the point must match. A second draw to (1, 1) is skipped, but a draw
    // to (1, 1) after a move there is written, so a draw of no length is kept.
    if (ctx->operation == op && !ctx->pos_stale && std::fabs(ctx->last_x - x) < 1e-6 &&
        std::fabs(ctx->last_y - y) < 1e-6)
        return 0;
    if (op == 2)
        (void)rs_write_move(ctx, x, y); // faults show when the output is finished
    else
        (void)rs_write_draw(ctx, x, y); // faults show when the output is finished
    ctx->last_x = x;
    ctx->last_y = y;
    ctx->pos_stale = 0;
    return 0;
}

} // namespace

int32_t rs_move_to(rs_ctx_t* ctx, double x, double y) {
    return go_to(ctx, x, y, 2);
}

int32_t rs_draw_to(rs_ctx_t* ctx, double x, double y) {
    return go_to(ctx, x, y, 1);
}

int32_t rs_write_image_params(rs_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (ctx->quiet)
        return 0;
    const gbr_format_t& f = ctx->format;
    // Digit counts of zero or less fall back to 3. With zero_omit 1, incremental 0 and no counts
    // given, the block is %FSLAX33Y33*%.
    const int32_t ints = f.integers > 0 ? f.integers : 3;
    const int32_t decs = f.decimals > 0 ? f.decimals : 3;
    // Faults show when the output is finished.
    (void)rs_write_raw(ctx, format_text("%%FS%s%sX%d%dY%d%d*%%", f.zero_omit == 1 ? "L" : "T",
                                        f.incremental == 0 ? "A" : "I", ints, decs, ints, decs)
                                .c_str());
    (void)rs_write_raw(ctx, format_text("%%MO%s*%%", in_inch(ctx) ? "IN" : "MM").c_str());
    (void)rs_write_scale(ctx, ctx->scale_a, ctx->scale_b);
    // The index holds A in its upper bit and B in its lower, so 2 gives A1B0. A negative value
    // means no block, and one above 3 is written as entry 0.
    static const char* const mirrors[] = {"A0B0", "A0B1", "A1B0", "A1B1"};
    if (ctx->mirror >= 0)
        (void)rs_write_raw(
            ctx, format_text("%%MI%s*%%", mirrors[ctx->mirror <= 3 ? ctx->mirror : 0]).c_str());
    if (ctx->image_polarity >= 0)
        (void)rs_write_raw(ctx, ctx->image_polarity == 0 ? "%IPPOS*%" : "%IPNEG*%");
    // The index counts quarter turns, with the same treatment of values outside 0 to 3 as the
    // mirror.
    static const char* const rotations[] = {"0", "90", "180", "270"};
    if (ctx->rotation >= 0)
        (void)rs_write_raw(
            ctx,
            format_text("%%IR%s*%%", rotations[ctx->rotation <= 3 ? ctx->rotation : 0]).c_str());
    return 0;
}

int32_t rs_write_ad_list(rs_ctx_t* ctx, const apt_list_t* list) {
    if (!ctx || !list)
        return err_raise(ST_BAD_ARG);
    for (const apt_node_t* node = list->head; node; node = node->next)
        // Faults show when the output is finished.
        (void)rs_write_ad(ctx, node->dcode, &node->apt);
    return 0;
}

int32_t rs_write_ad(rs_ctx_t* ctx, int32_t dcode, const apt_t* apt) {
    if (!ctx || !apt)
        return err_raise(ST_BAD_ARG);
    const double a = to_unit(ctx, apt->size[0]);
    const double b = to_unit(ctx, apt->size[1]);
    // Adds the second size only when there is one, tested in millimetres before conversion. A
    // donut of 1 mm with a 0.5 mm hole gives C,1.0000X0.5000 in a metric file; without a hole it
    // is a plain circle.
    const auto second = [&](double v) {
        return apt->size[1] > 1e-6 ? format_text("X%.4f", v) : std::string();
    };
    std::string text;
    switch (apt->type) {
    case APT_ROUND:
        text = format_text("%%ADD%dC,%.4f", dcode, a);
        break;
    case APT_SQUARE:
        text = format_text("%%ADD%dR,%.4fX%.4f", dcode, a, a);
        break;
    case APT_RECTANGLE:
        text = format_text("%%ADD%dR,%.4f", dcode, a) + second(b);
        break;
    case APT_DONUT:
        text = format_text("%%ADD%dC,%.4f", dcode, a) + second(b);
        break;
    case APT_OBLONG:
        text = format_text("%%ADD%dO,%.4f", dcode, a) + second(b);
        break;
    case APT_OCTAGON:
        // The turn of 22.5 degrees is half the 45 between corners, so flat sides face the axes.
        text = format_text("%%ADD%dP,%.4fX8X22.5", dcode, a);
        break;
    case APT_THERMAL: {
        // The angle is held in radians and written in degrees, 45 further on: 0 gives 45.0. In the
        // gap below, a and b are already in file units, so with 2.0 and 1.5 the ring width of 0.25
        // needs no conversion.
        const double degrees = apt->angle * 180.0 / usrcl::math::kPi + 45.0;
        // A thermal read from a macro keeps its gap; one of another source has none, and its
        // gaps are as wide as its ring.
        const double gap = apt->size[2] > 1e-6 ? to_unit(ctx, apt->size[2]) : (a - b) / 2;
        // Faults show when the output is finished.
        (void)rs_write_raw(
            ctx, format_text("%%AMD%d*7,0.0,0.0,%.4f,%.4f,%.4f,%.1f*%%", dcode, a, b, gap, degrees)
                     .c_str());
        // The macro was just written under the name D plus the code, so aperture 10 reads
        // %ADD10D10*%. The macro has to precede the definition that uses it.
        text = format_text("%%ADD%dD%d", dcode, dcode);
        break;
    }
    case APT_CUSTOM:
        if (rs_apt_is_template(apt)) {
            // Viewers draw with a template, not with a macro.
            text = format_text("%%ADD%d", dcode) +
                   rs_apt_template_text(apt, in_inch(ctx) ? 25.4 : 1.0);
            break;
        }
        // Without a shape name there is nothing to refer to: no block is written and the call
        // still succeeds.
        if (!apt->shape_name)
            return 0;
        text = format_text("%%ADD%d%.255s", dcode, apt->shape_name);
        break;
    // Other aperture types are passed over without a fault, so the rest of a list is still
    // written.
    default:
        return 0;
    }
    text += "*%";
    return rs_write_raw(ctx, text.c_str());
}

namespace {

// Writes both values as given; callers convert lengths first, and scale factors stay as they are.
int32_t write_pair(rs_ctx_t* ctx, const char* code, double a, double b) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (ctx->quiet)
        return 0;
    return rs_write_raw(ctx, format_text("%%%sA%.6fB%.6f*%%", code, a, b).c_str());
}

} // namespace

int32_t rs_write_image_offset(rs_ctx_t* ctx, double a, double b) {
    // The null test comes before write_pair's own because to_unit already reads the context.
    return ctx ? write_pair(ctx, "IO", to_unit(ctx, a), to_unit(ctx, b)) : err_raise(ST_BAD_ARG);
}

int32_t rs_write_offset(rs_ctx_t* ctx, double a, double b) {
    return ctx ? write_pair(ctx, "OF", to_unit(ctx, a), to_unit(ctx, b)) : err_raise(ST_BAD_ARG);
}

int32_t rs_write_scale(rs_ctx_t* ctx, double a, double b) {
    // A scale of one gets a fixed short text. A null context or the quiet mode falls through to
    // write_pair, which deals with both.
    if (ctx && !ctx->quiet && std::fabs(a - 1.0) < 1e-6 && std::fabs(b - 1.0) < 1e-6)
        return rs_write_raw(ctx, "%SFA1.000B1.000*%");
    return write_pair(ctx, "SF", a, b);
}

namespace {

// The part for one axis, or nothing if neither letter nor offset was given. Axis A with letter L
// and an offset of 25.4 mm gives AL1.000000 in an inch file.
std::string justify_text(const rs_ctx_t* ctx, char axis, const image_justify_t& j) {
    if (!j.letter && !j.has_offset)
        return std::string();
    std::string text(1, axis);
    if (j.letter)
        text += j.letter;
    if (j.has_offset)
        text += format_text("%.6f", to_unit(ctx, j.offset));
    return text;
}

} // namespace

int32_t rs_write_view(rs_ctx_t* ctx, const image_view_t* view) {
    if (!ctx || !view)
        return err_raise(ST_BAD_ARG);
    if (ctx->quiet)
        return 0;
    // Faults show when the output is finished.
    if (view->axes_swapped)
        (void)rs_write_raw(ctx, "%ASAYBX*%");
    const std::string a = justify_text(ctx, 'A', view->justify[0]);
    const std::string b = justify_text(ctx, 'B', view->justify[1]);
    // The text is tested as well as the flag, so an IJ block with no content is not written.
    if (view->has_justify && !(a + b).empty())
        (void)rs_write_raw(ctx, ("%IJ" + a + b + "*%").c_str());
    if (view->has_rotation)
        (void)rs_write_raw(ctx, format_text("%%RO%.6f*%%", view->rotation).c_str());
    return 0;
}

int32_t rs_write_layer_name(rs_ctx_t* ctx, const char* name) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (ctx->quiet)
        return 0;
    return rs_write_raw(ctx, format_text("%%LN%.1000s*%%", name ? name : "").c_str());
}

int32_t rs_write_lpd(rs_ctx_t* ctx) {
    // A null context gives 0 here, not ST_BAD_ARG as in most writers.
    return ctx && !ctx->quiet ? rs_write_raw(ctx, "%LPD*%") : 0;
}

int32_t rs_write_lpc(rs_ctx_t* ctx) {
    return ctx && !ctx->quiet ? rs_write_raw(ctx, "%LPC*%") : 0;
}

int32_t rs_write_region_start(rs_ctx_t* ctx) {
    // Region marks ignore the quiet mode, and a null context is caught by rs_write_raw.
    return rs_write_raw(ctx, "G36*");
}

int32_t rs_write_region_end(rs_ctx_t* ctx) {
    return rs_write_raw(ctx, "G37*");
}

int32_t rs_write_sr(rs_ctx_t* ctx, const rs_sr_t* record) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    if (ctx->quiet)
        return 0;
    if (!record)
        return rs_write_raw(ctx, "%SR*%");
    // Only the steps are lengths. Two by three copies at 25.4 mm give %SRX2Y3I1.00000J1.00000*% in
    // an inch file.
    return rs_write_raw(ctx, format_text("%%SRX%dY%dI%.5fJ%.5f*%%", record->nx, record->ny,
                                         to_unit(ctx, record->step_i), to_unit(ctx, record->step_j))
                                 .c_str());
}
