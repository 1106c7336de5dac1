#pragma once

// One result of the narrow-path search: a gap between two copper edges of a layer whose width
// lies between the search's bounds, with the box of the edges concerned, the patterns on its
// two sides and its narrowest crossing; and the binary result file (".nrw") that keeps a list
// of them.
//
// File: a 12-byte header (board handle, layer handle, record count: int32, int32, uint32), then
// 261-byte records, all little-endian without padding. Lengths are stored as they stand in the
// records (in the display unit in force when the results were converted).

#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cutils {

class TNarrowInfomation {
public:
    double gap_width = 0.0;
    double reserved_value = 0.0; // travels through the file; nothing else uses it
    double area_min_x = 0.0;
    double area_min_y = 0.0;
    double area_max_x = 0.0;
    double area_max_y = 0.0;
    std::int32_t board_handle = 0;
    std::int32_t layer_handle = 0;
    std::int32_t side_a_handle = 0;
    std::int32_t side_a_index = 0; // segment index within a stroke, -1 for other patterns
    std::int32_t side_b_handle = 0;
    std::int32_t side_b_index = 0;
    TutilsVertex gap_segment[2]; // end on side A, end on side B
    TutilsVertex second_pair[2]; // travels through the file; nothing else uses it
    bool flag = false;           // travels through the file; nothing else uses it
};

// Sizes of the stored forms.
inline constexpr std::size_t kNarrowVertexBytes = 45;
inline constexpr std::size_t kNarrowRecordBytes = 261;
inline constexpr std::size_t kNarrowHeaderBytes = 12;

// Writers: nothing happens on a failed stream; a failed write leaves the stream failed.
std::ostream& WriteNarrowInfomation(std::ostream& out, const TNarrowInfomation& record);
std::ostream& WriteNarrowValues(std::ostream& out, const TNarrowInfomation& record);
std::ostream& WriteNarrowVertex(std::ostream& out, const TutilsVertex& vertex);

// Readers: a short read or a mark other than 0 fails the stream and leaves the target exactly
// as it was. A vertex read gets tag -1 and its rectangle recomputed.
std::istream& ReadNarrowInfomation(std::istream& in, TNarrowInfomation& record);
std::istream& ReadNarrowValues(std::istream& in, TNarrowInfomation& record);
std::istream& ReadNarrowVertex(std::istream& in, TutilsVertex& vertex);

// A whole result file.
struct TNarrowResultFile {
    std::int32_t board_handle = 0;
    std::int32_t layer_handle = 0;
    std::vector<TNarrowInfomation> records;
};

// Writes the file whole, replacing an earlier one only once it was written completely. Raises
// EInOutError when it cannot be written.
void SaveNarrowResultFile(const std::string& path, const TNarrowResultFile& file);
// Reads a file; false (file untouched) when it cannot be read, is damaged or holds bytes its
// count does not account for.
bool LoadNarrowResultFile(const std::string& path, TNarrowResultFile& file);

} // namespace cutils
