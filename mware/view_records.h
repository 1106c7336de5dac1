#pragma once

// Small records the CAD view reads from the database: marks drawn over the document, the system
// palette's indices, the grid, the paper sizes and the rubber band.

#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mware {

using TColor = std::int32_t; // 0x00BBGGRR

// A named cross drawn at (x, y); the box is (x - size, y + size, x + size, y - size).
struct TCrossPoint {
    std::string label;
    double box_left = 0;
    double box_top = 0;
    double box_right = 0;
    double box_bottom = 0;
    TColor color = 0;
    double x = 0;
    double y = 0;
    double size2 = 0; // stored unchanged
};

// A named list of arrow positions.
struct TArrowPoint {
    std::string label;
    TColor color = 0;
    std::vector<std::pair<double, double>> points;
};

// Indices into the system palette.
struct TSystemColorIndex {
    int grid = 2;
    int selection = 12;
    int rubber_band = 11;
    int background = 15;
    int marks = 4; // marks and major grid points
};

struct TGridRecord {
    double origin_x = 0;
    double origin_y = 0;
    double pitch_x = 2.54;
    double pitch_y = 2.54;
    int major_x = 5; // a major point every so many pitches
    int major_y = 5;
};

using TPaperType = int; // 0 .. 8: the A-series sheets A0 .. A8, landscape

struct TRubberBand {
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    bool clockwise = false; // the arc direction, set by the arc drawing
    int kind = 0;           // 0 none; the view draws by kind and sets it back to 0
};

} // namespace mware
