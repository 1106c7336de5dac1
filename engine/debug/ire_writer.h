#pragma once

// The writer of "ire-draw" debug drawings: a plain-text list of pen, tag and drawing commands
// in the engine's working units, one command per line.
//
//   ire-draw v-1.00.00
//   ;2024/01/31 14:05:09
//   n 3
//   t 10
//   l 0.0,0.0 10.0,0.0
//
// One drawing file is current per process. Everything here is diagnostic: with no file open
// every call returns at once and writes nothing, so the computations keep their tracing calls
// in place for good, and a drawing that cannot be written never stops the computation that
// traces into it (ire_open reports it by its status, and later calls write nothing).
//
// Each writing operation has a twin ending in _to that writes to a file handle of the caller's
// (from ire_open_file); the plain forms write to the current file. Both forms share the pen,
// tag, group, scale and number-form state. Single-threaded, like the engine.

#include "engine/element/elem_records.h"

#include <cstdint>
#include <cstdio>

struct apt_t;

// The header line every drawing file begins with.
constexpr const char* IRE_HEADER = "ire-draw v-1.00.00";
// The tag ire_mark_point draws its point under.
constexpr int32_t IRE_MARK_TAG = 9990112;

// Opens the current file (placed by ire_path_for, so Windows names go to the Temp folder),
// writes the header and the date line, and forgets the pen in force. While a file is open this
// does nothing. A null path is 0xF001; a file that cannot be created is 0xF004 with no file
// current (0xF005 is recorded as the last status).
[[nodiscard]] int32_t ire_open(const char* path);
// The same file set-up without making the file current; *out null on failure.
[[nodiscard]] int32_t ire_open_file(const char* path, FILE** out);
// The header and the date line a drawing begins with, written to a stream of the caller's.
void ire_put_header_to(FILE* file);
// Closes the current file; 0xF001 when none is open.
[[nodiscard]] int32_t ire_close();
// 1 while a current file is open.
int32_t ire_is_open();

// Process-wide switches, kept until changed: the factor applied to every coordinate and radius
// written; standard output instead of the file (a file must still be open); the number form
// (short: txt_real, long: twelve decimals with trailing zeros removed).
void ire_set_scale(double scale);
void ire_out_stdout();
void ire_out_file();
void ire_num_long();
void ire_num_short();
// A coordinate as written: value times scale in the number form in force (a scratch text).
const char* ire_num(double value);

void ire_put_line(const char* text);
void ire_put_line_to(FILE* file, const char* text);
// "i", a marker line that readers ignore.
void ire_put_i();
// "g", a note that readers ignore, quoted when it is empty or holds blanks or quotes.
void ire_put_g(const char* text);

// Pen selection: nothing for a negative pen or the pen in force; a style above 0 writes
// "n pen style -1" (style 6 is written as 25), otherwise "n pen".
void ire_pen(int32_t pen);
void ire_pen_style(int32_t pen, int32_t style);
void ire_pen_style_to(FILE* file, int32_t pen, int32_t style);
// Forgets the pen in force, so the next selection is written.
void ire_pen_reset();
int32_t ire_pen_current();
// Saves the pen in force, then selects the new one; ire_pen_pop selects the saved pen again.
void ire_pen_push(int32_t pen);
void ire_pen_pop();

// "t tag", and with an aperture "t tag type size0 size1 name" (sizes unscaled).
void ire_tag(int32_t tag);
void ire_tag_to(FILE* file, int32_t tag);
void ire_tag_apt(int32_t tag, const apt_t* apt);
void ire_tag_apt_to(FILE* file, int32_t tag, const apt_t* apt);
int32_t ire_tag_current();
// "k group" unless the group is already in force.
void ire_group(int32_t group);
void ire_group_to(FILE* file, int32_t group);

// "p", "u" (move without drawing) and "d" (stroke from the current position).
void ire_point(pt_t p);
void ire_point_to(FILE* file, pt_t p);
void ire_move(double x, double y);
void ire_move_to(FILE* file, double x, double y);
void ire_draw(double x, double y);
void ire_draw_to(FILE* file, double x, double y);
// A move to the first point, then a stroke to each further one; nothing for n <= 0.
void ire_polyline(int32_t n, const pt_t* pts);
void ire_polyline_to(FILE* file, int32_t n, const pt_t* pts);
// The polyline, closed back to its first point unless its last point already lies there.
void ire_polygon(int32_t n, const pt_t* pts);
void ire_polygon_to(FILE* file, int32_t n, const pt_t* pts);
// The point under IRE_MARK_TAG, then the tag in force before selected again.
void ire_mark_point(pt_t p);
// Kind 1 a diagonal cross, kind 2 an upright one, size across; other kinds nothing.
void ire_cross(pt_t p, int32_t kind, double size);
void ire_cross_x(pt_t p, double size);

// "l", "a" (start, end, centre, radius, dir) and "c" (centre, radius, dir code) lines.
void ire_line(line_t line);
void ire_line_to(FILE* file, line_t line);
void ire_arc(arc_t arc);
void ire_arc_to(FILE* file, arc_t arc);
void ire_circle(circle_t circle);
void ire_circle_to(FILE* file, circle_t circle);

// The current file, null when none is open.
FILE* ire_current_file();
