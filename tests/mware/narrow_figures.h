#pragma once

// The copper of the narrow-path tests: straight tracks and arc tracks about the origin drawn
// with the pens of the fixture's artwork board.

#include "database_fixture.h"
#include "support/gerber_document.h"

#include <string>

namespace db_test {

constexpr int round_pen = 0;     // circle 0.4: tracks 0.4 wide, round pads of radius 0.2
constexpr int rectangle_pen = 1; // rectangle 1.0 x 0.5

inline figure track(double x0, double y0, double x1, double y1) {
    return corners({{x0, y0}, {x1, y1}}, false, false);
}

inline figure arc_track(double r, double a0, double a1) {
    return figure(chain(geo::arc2<double>(point(0, 0), r, a0, a1), false, false, false));
}

// A copper layer of the corpus's kit-dev-coldfire board ("F_Cu", "B_Cu"), by its file.
inline std::string coldfire_copper(const std::string& side) {
    return std::string(QX_CORPUS_DIR) +
           "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-" + side +
           ".gbr";
}

// A Gerber file read as a board of its own: the board's handle (0 when the file is unread) and
// its first layer's.
struct loaded_layer {
    int board = 0;
    int layer = 0;
};

inline loaded_layer add_file_layer(mware::mware_basis& db, mware::TProp_Cad& props,
                                   const std::string& file) {
    loaded_layer out;
    out.board = testing_support::add_gerber_board(db, props, file);
    for (const mware::Prop_Board& b : props.boards)
        if (b.handle == out.board)
            out.layer = b.layer_props.front().handle;
    return out;
}

} // namespace db_test
