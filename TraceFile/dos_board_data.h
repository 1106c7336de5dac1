#pragma once

// The board data files of the older program's DOS version: a 200-byte header (words 101 and 4)
// and the drawing's flashes, lines, arcs and texts in 40-byte blocks, one to three per element.
// Each element becomes a TRACE/PAD element record in a record store, and the board file import's
// record walker hands them all to the document builder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Utils/aperture.h"

namespace tracefile {

class TRecordStore;

// Status codes of DosBoard_Read.
inline constexpr int kDosBoardNoFile = 57346;      // the file cannot be opened
inline constexpr int kDosBoardShort = 57347;       // short header, or an error element (101)
inline constexpr int kDosBoardStoreFailed = 57353; // an element could not be stored
inline constexpr int kDosBoardNotBoard = 57356;    // not a board data file
inline constexpr int kDosBoardNoStore = 900;       // the record store cannot be created

// The most records a DOS drawing may take, whatever the store holds.
inline constexpr std::int32_t kDosRecordLimit = 320000;

// Slot n (1 to 300) describes aperture n - 1 of the pattern board: shape code 3 circle,
// 4 rectangle, 2 another kind, 1 no aperture.
struct TShapeSlot {
    std::int16_t number = 0;
    std::int16_t shape = 0;
    double size1 = 0.0;
    double size2 = 0.0;
};
using TShapeTable = std::array<TShapeSlot, 300>;

// The process-wide shape table, rebuilt from the pattern board's apertures by each import (and
// kept as it was when the document has no pattern board: null).
void DosBoard_BuildShapeTable(const std::vector<cutils::TAperture>* pattern_apertures);
const TShapeTable& DosBoard_ShapeTable();

bool DosBoard_IsBoardFile(const std::string& path);

// Reads the file into a store of `store_size` records and imports its records: 0 or a status.
// The records stored before a failed element are imported; after an error element nothing is.
int DosBoard_Read(const std::string& path, std::int64_t store_size);

// One element (its blocks, 120 bytes with zeros past them) as a record appended to the store:
// 0 when stored or skipped, -1 when it could not be stored.
int DosBoard_AddElement(TRecordStore& store, const std::uint8_t* element);

// The aperture shape marks the pen's slot adds to a kind word on layers 0 and 1.
std::uint16_t DosBoard_ShapeMarks(int layer, int pen_field, std::uint16_t kind);

// The record's pen field (aperture index + 1) of a DOS pen code.
int DosPenField(int pen_code);

} // namespace tracefile
