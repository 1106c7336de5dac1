#pragma once

// The board's height map kept in the document file. The file's body starts where its header
// says (`header_size`, at most 9999) and every reader seeks there, so the bytes between the
// 836 header bytes and the body are free to hold more without a reader noticing: the map is
// stored there, and a document with a map is still read by every version of the reader, which
// skips it. A document without a map keeps its 1024-byte header and reads as before.
//
// The section: the tag "QXPATH HEIGHT MAP", an int32 version word 0, the area (x, y, width,
// height) and the spacing as doubles, the int32 column and row counts, then the Z of every
// point row by row (NaN where not measured), all little-endian as the body is.

#include "mware/height_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace mware {

// The largest header a document may have: its size is written in four digits.
inline constexpr std::size_t kLargestHeaderSize = 9999;

// The section's bytes.
std::string height_map_section(const height_map& map);
// Whether the map's section fits between the header and the body.
bool fits_in_document(const height_map& map);
// The map of a header's free bytes (what follows its 836 bytes up to the body); nothing when
// they hold no map or a damaged one.
std::optional<height_map> read_height_map_section(std::string_view bytes);

} // namespace mware
