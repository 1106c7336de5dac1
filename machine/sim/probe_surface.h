#pragma once

// The work surface both simulated machines measure, as a height in millimetres over the
// machine's XY (up positive):
//   flat:Z          the level Z everywhere
//   plane:Z0,DX,DY  a tilted plane, Z0 + DX * x + DY * y
//   bowl:Z0,R       a spherical bowl of radius R whose lowest point Z0 is above the origin
// The GRBL controller's probe (G38.2) touches it in machine Z; the seeds' machine counts its Z
// in steps down from the top of its travel, so its surface check ("NS") finds the surface
// -height millimetres below the top.

#include <string>

namespace machine::sim {

struct TProbeSurface {
    enum class TKind { Flat, Plane, Bowl };
    TKind Kind = TKind::Flat;
    double Z0 = 0;
    double DX = 0;
    double DY = 0;
    double Radius = 0;

    // The surface's height at (x, y); a bowl rises vertically at its rim (infinity beyond).
    double HeightAt(double x, double y) const;
};

// Reads one of the forms above; false for anything else (a bowl's radius must be positive).
bool ParseProbeSurface(const std::string& text, TProbeSurface& surface);

} // namespace machine::sim
