#pragma once

// The height map's own file, a small text that a user can read and a script can write:
//
//   # qxpath height map 1
//   origin <x> <y>
//   size <width> <height>
//   spacing <spacing>
//   counts <columns> <rows>
//   <z of row 0, one value per column, left to right>
//   ...                                   (rows from the lowest y up)
//
// Millimetres; "nan" marks a point not measured. The size is written because the last column
// and row lie at the far edge, which the spacing alone does not give; the counts must agree
// with it, so a file cut short or edited by hand is caught. Numbers are written in their
// shortest exact form: a map read back is the same map. Spaces or tabs separate the values,
// a line may end in CR LF, and blank lines may follow the last row.

#include "mware/height_map.h"

#include <string>

namespace mware {

inline constexpr const char* kHeightMapHeader = "# qxpath height map 1";

std::string height_map_text(const height_map& map);

// The map of the text; out unchanged and the line and flaw named when it is no height map.
height_map_problem parse_height_map(const std::string& text, height_map& out);

// The file read whole (the problem names it), and written through a temporary file and a
// rename, so a full disk or a crash leaves the old file whole.
height_map_problem read_height_map(const std::string& path, height_map& out);
height_map_problem write_height_map(const std::string& path, const height_map& map);

} // namespace mware
