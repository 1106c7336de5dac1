#pragma once

// The box around the image of Gerber figures as the conversion builds them: each flash and
// draw widened by its aperture, each region by nothing. A knockout given by its margin alone
// takes its box from the image of the figures that follow it.

#include "Utils/aperture.h"
#include "usrcl/io/composite2_prim.h"

#include <cstddef>
#include <vector>

namespace cutils {

// The box of an image: lower left and upper right corners, millimetres.
struct TImageBox {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool empty = true;

    void Add(double ax, double ay, double bx, double by);
};

// The box an aperture's image takes about the point it is flashed at, in millimetres: the
// standard shapes' sizes are millimetres, macro outlines are in file units and take
// `outline_factor`. Empty for an aperture without extent.
TImageBox ApertureReach(const TAperture& aperture, double outline_factor);

// The box of the image of figures[from..]: every vertex, arc extreme and flash point widened
// by the reach of its pen (apertures by pen index; a figure without pen is widened by nothing).
TImageBox FiguresImageBox(const std::vector<TComposite2Triple>& figures, std::size_t from,
                          const std::vector<TAperture>& apertures, double outline_factor);

} // namespace cutils
