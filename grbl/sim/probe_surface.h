#pragma once

// The work surface the simulated controller's probe (G38.2) finds, in machine millimetres:
//   flat:Z          the level Z everywhere
//   plane:Z0,DX,DY  a tilted plane, Z0 + DX * x + DY * y
//   bowl:Z0,R       a spherical bowl of radius R whose lowest point Z0 is above the origin

#include <string>

namespace grbl::sim {

struct TProbeSurface {
    enum class TKind { Flat, Plane, Bowl };
    TKind Kind = TKind::Flat;
    double Z0 = 0;
    double DX = 0;
    double DY = 0;
    double Radius = 0;

    // The surface's height at (x, y); a bowl rises vertically at its rim.
    double HeightAt(double x, double y) const;
};

// Reads one of the forms above; false for anything else (a bowl's radius must be positive).
bool ParseProbeSurface(const std::string& text, TProbeSurface& surface);

} // namespace grbl::sim
