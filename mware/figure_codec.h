#pragma once

// The stored form of the figures of patterns and pens: a figure record holds a tag (the
// alternative of the figure) and the record of its shape, or for a group the member figures.
// Auxiliary figures are marks of the session and are never stored: a group leaves them out
// and counts only what it writes.
//
// Every writer leaves the writer failed when one of its writes failed. Every reader changes its
// target only when the whole record was read; otherwise it fails the reader and leaves the
// target as it was.

#include "mware/body_reader.h"
#include "mware/body_writer.h"
#include "mware/db_cad2.h"

#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

namespace mware {

using figure2 = db_cad2::figure_type;

// Nested groups deeper than this are refused on reading: the reader recurses once per level,
// and a damaged file must not be able to exhaust the stack.
inline constexpr int max_group_depth = 512;

void write_record(body_writer& w, const usrcl::geometric::point2<double>& p);
void write_record(body_writer& w, const usrcl::geometric::rect2<double>& r);
void write_record(body_writer& w, const usrcl::geometric::circle2<double>& c);
// Fails the writer, writing nothing, for a figure that is itself an auxiliary figure.
void write_record(body_writer& w, const figure2& figure);

bool read_record(body_reader& r, usrcl::geometric::point2<double>& p);
bool read_record(body_reader& r, usrcl::geometric::rect2<double>& rect);
bool read_record(body_reader& r, usrcl::geometric::circle2<double>& c);
bool read_record(body_reader& r, figure2& figure);
// The same into a figure made for it, without the exchange that keeps a target as it was: a
// failed read leaves the figure part-read, for the caller to discard.
bool read_new_record(body_reader& r, figure2& figure);
// Steps over a figure record without building it, to where read_record would end; fails the
// reader where the record's structure (not its values) is damaged.
bool skip_figure_record(body_reader& r);

} // namespace mware
