/*
 * Turns pens, tags, groups and shapes into text commands, one per line. The plain calls pass the
 * current file held in g_ire to their _to twins, which build the line and hand it to emit, where
 * the file or standard output is chosen. Coordinates and radii go through ire_num and so take the
 * scale and number form in force. Pens and groups equal to the last one written are left out, so
 * g_ire has to stay in step with the text. The plain drawing calls take effect only between
 * ire_open and ire_close.
 */
#include "engine/debug/ire_writer.h"

#include "engine/base/dates.h"
#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/debug/ire_paths.h"
#include "engine/element/apt_record.h"

#include <cmath>
#include <string>

namespace {

// The writer's process-wide state; the pen, tag and group in force are those last written.
struct ire_state_t {
    FILE* file = nullptr;
    // -1 means no pen is known. Negative pens are never selected, so the first real selection
    // differs from it and gets written.
    int32_t pen = -1;
    // One slot, not a stack: a second push before the pop replaces the pen saved by the first.
    int32_t saved_pen = -1;
    int32_t tag = -1;
    int32_t group = -1;
    double scale = 1.0;
    int32_t to_file = 1;
    int32_t short_numbers = 1;
};

ire_state_t g_ire;

// Style 6 is drawn by the viewers' pen style 25.
constexpr int32_t kStyleRemapFrom = 6;
constexpr int32_t kStyleRemapTo = 25;
// What ire_open returns for a drawing that cannot be created, as the engine's computations
// expect it; the file's own failure (0xF005) stays recorded as the last status.
constexpr int32_t kOpenFailed = ST_READ_OPEN;
// Points of a polygon this close are the same point.
constexpr double kSamePoint = 1e-6;

void emit(FILE* file, const std::string& line) {
    // A null file stops the output even when standard output is selected.
    if (!file)
        return;
    FILE* sink = g_ire.to_file ? file : stdout;
    std::fputs(line.c_str(), sink);
    std::fputc('\n', sink);
}

std::string point_text(double x, double y) {
    // ire_num returns a scratch text, so the x text is copied into the string before the call for
    // y can overwrite it. At scale 2 the point 1.5,3 is written with the values 3 and 6.
    std::string text = ire_num(x);
    text += ',';
    text += ire_num(y);
    return text;
}

std::string point_text(pt_t p) {
    return point_text(p.x, p.y);
}

std::string int_text(int32_t v) {
    return std::to_string(v);
}

void write_point_command(FILE* file, const char* command, double x, double y) {
    if (file)
        emit(file, std::string(command) + ' ' + point_text(x, y));
}

} // namespace

int32_t ire_open_file(const char* path, FILE** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!path)
        return err_raise(ST_BAD_ARG);
    std::string target;
    // A result of 1 means the target lies in the temporary folder, which has to exist before the
    // file can be created.
    if (ire_path_for(path, &target) == 1 && ire_make_temp_folder() != ST_OK)
        return kOpenFailed;
    FILE* file = nullptr;
    if (file_open(target.c_str(), "w", &file) != ST_OK)
        return kOpenFailed;
    // Written before the caller gets the handle, so that the header is the first line, where
    // ire_is_file looks for it.
    ire_put_header_to(file);
    *out = file;
    return ST_OK;
}

// Writes straight to the stream instead of through emit, so the header and date reach the file
// even after ire_out_stdout. The stream must not be null.
void ire_put_header_to(FILE* file) {
    std::fputs(IRE_HEADER, file);
    std::fputc('\n', file);
    std::fprintf(file, ";%s\n", date_text_now());
}

int32_t ire_open(const char* path) {
    // An open drawing wins: the path is not looked at, not even for null, and output goes on into
    // the open file.
    if (g_ire.file)
        return ST_OK;
    FILE* file = nullptr;
    if (int32_t status = ire_open_file(path, &file))
        return status;
    g_ire.file = file;
    // The new file holds no pen line yet. Without this, a first pen equal to the last one of the
    // previous drawing would be skipped.
    g_ire.pen = -1;
    return ST_OK;
}

int32_t ire_close() {
    if (!g_ire.file)
        return err_raise(ST_BAD_ARG);
    const int32_t closed = file_close(g_ire.file);
    // Cleared before the result is judged, so a failed close also leaves no current file.
    g_ire.file = nullptr;
    return closed == 0 ? ST_OK : err_raise(ST_WRITE);
}

int32_t ire_is_open() {
    return g_ire.file ? 1 : 0;
}

FILE* ire_current_file() {
    return g_ire.file;
}

void ire_set_scale(double scale) {
    g_ire.scale = scale;
}

void ire_out_stdout() {
    g_ire.to_file = 0;
}

void ire_out_file() {
    g_ire.to_file = 1;
}

void ire_num_long() {
    g_ire.short_numbers = 0;
}

void ire_num_short() {
    g_ire.short_numbers = 1;
}

const char* ire_num(double value) {
    const double v = value * g_ire.scale;
    return g_ire.short_numbers ? txt_real(v) : txt_real12(v);
}

void ire_put_line_to(FILE* file, const char* text) {
    if (file && text)
        emit(file, text);
}

void ire_put_line(const char* text) {
    ire_put_line_to(g_ire.file, text);
}

void ire_put_i() {
    ire_put_line("i");
}

void ire_put_g(const char* text) {
    if (g_ire.file)
        emit(g_ire.file, std::string("g ") + fld_quote(text ? text : ""));
}

void ire_pen_style_to(FILE* file, int32_t pen, int32_t style) {
    // The style takes no part in this test: another style for the pen in force is written only
    // after ire_pen_reset.
    if (!file || pen < 0 || pen == g_ire.pen)
        return;
    if (style == kStyleRemapFrom)
        style = kStyleRemapTo;
    // Pen 3 with style 6 gives "n 3 25 -1", with style 0 or -1 just "n 3". The third number -1 is
    // below what the reader accepts, so its pen_extra stays as it was.
    if (style > 0)
        emit(file, "n " + int_text(pen) + ' ' + int_text(style) + " -1");
    else
        emit(file, "n " + int_text(pen));
    g_ire.pen = pen;
}

void ire_pen_style(int32_t pen, int32_t style) {
    ire_pen_style_to(g_ire.file, pen, style);
}

void ire_pen(int32_t pen) {
    ire_pen_style(pen, -1);
}

void ire_pen_reset() {
    g_ire.pen = -1;
}

int32_t ire_pen_current() {
    return g_ire.pen;
}

void ire_pen_push(int32_t pen) {
    // Saved first, because ire_pen replaces g_ire.pen.
    g_ire.saved_pen = g_ire.pen;
    ire_pen(pen);
}

void ire_pen_pop() {
    // When no pen was in force at the push, the saved value is -1: nothing is written and the
    // pushed pen stays.
    ire_pen(g_ire.saved_pen);
}

void ire_tag_apt_to(FILE* file, int32_t tag, const apt_t* apt) {
    if (!file)
        return;
    std::string line = "t " + int_text(tag);
    if (apt) {
        line += ' ' + int_text(apt->type);
        // The sizes bypass ire_num, so neither the scale nor the long number form reaches them.
        line += ' ' + std::string(txt_real(apt->size[0]));
        line += ' ' + std::string(txt_real(apt->size[1]));
        line += ' ' + std::string(fld_quote(apt->name ? apt->name : ""));
    }
    // Unlike pens and groups, a tag is written even when it equals the one in force;
    // ire_mark_point relies on this.
    emit(file, line);
    g_ire.tag = tag;
}

void ire_tag_to(FILE* file, int32_t tag) {
    ire_tag_apt_to(file, tag, nullptr);
}

void ire_tag(int32_t tag) {
    ire_tag_to(g_ire.file, tag);
}

void ire_tag_apt(int32_t tag, const apt_t* apt) {
    ire_tag_apt_to(g_ire.file, tag, apt);
}

int32_t ire_tag_current() {
    return g_ire.tag;
}

void ire_group_to(FILE* file, int32_t group) {
    if (!file || group == g_ire.group)
        return;
    emit(file, "k " + int_text(group));
    g_ire.group = group;
}

void ire_group(int32_t group) {
    ire_group_to(g_ire.file, group);
}

void ire_point_to(FILE* file, pt_t p) {
    write_point_command(file, "p", p.x, p.y);
}

void ire_point(pt_t p) {
    ire_point_to(g_ire.file, p);
}

void ire_move_to(FILE* file, double x, double y) {
    write_point_command(file, "u", x, y);
}

void ire_move(double x, double y) {
    ire_move_to(g_ire.file, x, y);
}

void ire_draw_to(FILE* file, double x, double y) {
    write_point_command(file, "d", x, y);
}

void ire_draw(double x, double y) {
    ire_draw_to(g_ire.file, x, y);
}

void ire_polyline_to(FILE* file, int32_t n, const pt_t* pts) {
    if (!file || !pts || n <= 0)
        return;
    // With n = 1 this move is the only line, so nothing is drawn.
    ire_move_to(file, pts[0].x, pts[0].y);
    for (int32_t i = 1; i < n; ++i)
        ire_draw_to(file, pts[i].x, pts[i].y);
}

void ire_polyline(int32_t n, const pt_t* pts) {
    ire_polyline_to(g_ire.file, n, pts);
}

void ire_polygon_to(FILE* file, int32_t n, const pt_t* pts) {
    if (!file || !pts || n <= 0)
        return;
    ire_polyline_to(file, n, pts);
    const pt_t first = pts[0];
    const pt_t last = pts[n - 1];
    // Compared before scaling. The corners 0,0 10,0 10,10 0,10 end 10 away in y, so a stroke back
    // to 0,0 is added; with 0,0 repeated as a fifth point it is not.
    if (n > 1 &&
        (std::fabs(last.x - first.x) >= kSamePoint || std::fabs(last.y - first.y) >= kSamePoint))
        ire_draw_to(file, first.x, first.y);
}

void ire_polygon(int32_t n, const pt_t* pts) {
    ire_polygon_to(g_ire.file, n, pts);
}

void ire_mark_point(pt_t p) {
    if (!g_ire.file)
        return;
    // Read before ire_tag replaces it. With tag 10 in force the lines are "t 9990112", the "p"
    // line and "t 10".
    const int32_t tag = g_ire.tag;
    ire_tag(IRE_MARK_TAG);
    ire_point(p);
    ire_tag(tag);
}

void ire_cross(pt_t p, int32_t kind, double size) {
    // The size is the side of the square around p, so diagonal strokes are longer than it. At 0,0
    // with size 2, kind 1 draws -1,1 to 1,-1 and 1,1 to -1,-1.
    const double h = size / 2.0;
    if (kind == 1) {
        ire_move(p.x - h, p.y + h);
        ire_draw(p.x + h, p.y - h);
        ire_move(p.x + h, p.y + h);
        ire_draw(p.x - h, p.y - h);
    } else if (kind == 2) {
        ire_move(p.x - h, p.y);
        ire_draw(p.x + h, p.y);
        ire_move(p.x, p.y + h);
        ire_draw(p.x, p.y - h);
    }
}

void ire_cross_x(pt_t p, double size) {
    ire_cross(p, 1, size);
}

void ire_line_to(FILE* file, line_t line) {
    if (file)
        emit(file, "l " + point_text(line.start) + ' ' + point_text(line.end));
}

void ire_line(line_t line) {
    ire_line_to(g_ire.file, line);
}

void ire_arc_to(FILE* file, arc_t arc) {
    if (file)
        emit(file, "a " + point_text(arc.start) + ' ' + point_text(arc.end) + ' ' +
                       point_text(arc.centre) + ' ' + ire_num(arc.radius) + ' ' +
                       int_text(arc.dir));
}

void ire_arc(arc_t arc) {
    ire_arc_to(g_ire.file, arc);
}

void ire_circle_to(FILE* file, circle_t circle) {
    if (file)
        emit(file, "c " + point_text(circle.centre) + ' ' + ire_num(circle.radius) + ' ' +
                       int_text(circle.dir_code));
}

void ire_circle(circle_t circle) {
    ire_circle_to(g_ire.file, circle);
}
