#pragma once

// Offset contours of a drawing through the engine: the drawing is written as a Gerber file,
// the engine computes one outline pass with each offset distance, and every result is read
// back as figures at the drawing's own place.

#include "usrcl/io/composite2_prim.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mware {

struct ContoraOffsetRequest {
    unsigned count = 1;          // offsets to draw
    double first_distance = 0.0; // mm from the outline to the first offset
    double step = 0.0;           // mm between offsets
    bool outside = true;         // outward (positive) or inward (negative)
    bool corner_arc = true;      // false: the arcs the offset puts at corners become sharp corners
    std::size_t pattern_count = 0; // patterns of the drawing; chooses the raster grid
    // Extents of the drawing in mm.
    double min_x = 0.0;
    double min_y = 0.0;
    double max_x = 0.0;
    double max_y = 0.0;
};

struct ContoraOffsetResult {
    double offset = 0.0; // signed distance
    std::vector<cutils::TGeometricDatasComposite> figures;
};

enum class ContoraOffsetStatus {
    Done,
    NothingToDo,   // the drawing is larger than the engine's window, or has no figure
    EngineMissing, // reported to the user
    NoTemporaryFolder,
    InputNotWritten,
    LoadFailed,    // reported by the bridge
    OutlineFailed, // reported by the bridge
    SaveFailed,    // reported by the bridge
    ResultUnreadable,
    Cancelled,
};

// Writes the drawing, with shift_x and shift_y added to every coordinate, as a Gerber file at
// path (millimetres); false when it could not be written.
using ContoraInputWriter =
    std::function<bool(const std::string& path, double shift_x, double shift_y)>;

// The raster grid of the engine for a drawing of that many patterns.
double ContoraOutlineGrid(std::size_t pattern_count);

// Reads an engine result file back as figures, shift_x and shift_y taken off every coordinate
// and, unless corner_arc, the corner arcs of radius up to offset + 0.001 made sharp. 0 when
// figures were read, 1 when the file held none, 2 when it could not be read.
int ReadContoraResult(const std::string& path, double offset, double shift_x, double shift_y,
                      bool corner_arc, std::vector<cutils::TGeometricDatasComposite>& figures);

// Runs the offsets of the request. results receives one entry per offset computed, also when a
// later one fails or the user cancels; the run log goes to ContoraOutlineLogPath().
ContoraOffsetStatus CreateOffsetByContora(const ContoraOffsetRequest& request,
                                          const ContoraInputWriter& write_input,
                                          std::vector<ContoraOffsetResult>& results);

} // namespace mware
