#pragma once
// Elements written as Gerber draws and flashes: points flash, lines and paths draw, arcs and
// circles use circular interpolation (chords where the format cannot hold the arc or arcs are
// switched off), rectangles, boxes and point arrays draw their outlines, texts are drawn in the
// built-in stroke font. The caller selects the aperture and wraps region outlines in G36/G37.
#include "engine/element/elem_records.h"
#include "engine/element/ipath.h"

#include <cstdint>

struct cseg_t;
struct font_settings_t;
struct gitem_t;
struct loop_t;
struct rs_ctx_t;

[[nodiscard]] int32_t rs_write_elem(rs_ctx_t* ctx, const elem_t* element);
[[nodiscard]] int32_t rs_write_loop(rs_ctx_t* ctx, const loop_t* loop);
[[nodiscard]] int32_t rs_write_gitem(rs_ctx_t* ctx, gitem_t* item);
// A compact path's segment (cpath_segments.h) written as rs_write_elem writes the real primitive
// the path's walk makes of it (cpath_walk.h), the same bytes, without making the primitive.
[[nodiscard]] int32_t rs_write_seg(rs_ctx_t* ctx, const cseg_t& seg);
// Every segment of a compact path, so written.
void rs_write_cpath(rs_ctx_t* ctx, const ipath_t* path);
[[nodiscard]] int32_t rs_write_arc_elem(rs_ctx_t* ctx, const arc_t* arc);
[[nodiscard]] int32_t rs_write_arc_chords(rs_ctx_t* ctx, const arc_t* arc);
[[nodiscard]] int32_t rs_write_circle(rs_ctx_t* ctx, const circle_t* circle);
// A marker outline (rs_markers.h) centred at the point, position and size rounded to 1/10000 mm.
[[nodiscard]] int32_t rs_write_marker(rs_ctx_t* ctx, int32_t type, double x, double y, double size);
// A text in the stroke font (rs_font.h) from the point (x, y), in 1/10000 mm: every line and
// arc the font makes is written as a draw.
[[nodiscard]] int32_t rs_write_stroke_text(rs_ctx_t* ctx, const char* text, int32_t x, int32_t y,
                                           const font_settings_t* settings);
