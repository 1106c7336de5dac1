#include "grbl/sim/probe_surface.h"

#include "grbl/grbl_axes.h"

#include <cmath>
#include <limits>

namespace grbl::sim {

double TProbeSurface::HeightAt(double x, double y) const {
    switch (Kind) {
    case TKind::Plane:
        return Z0 + DX * x + DY * y;
    case TKind::Bowl: {
        const double r2 = x * x + y * y;
        if (r2 >= Radius * Radius)
            return std::numeric_limits<double>::infinity();
        return Z0 + Radius - std::sqrt(Radius * Radius - r2);
    }
    case TKind::Flat:
        break;
    }
    return Z0;
}

bool ParseProbeSurface(const std::string& text, TProbeSurface& surface) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = text.substr(0, colon);
    const std::string values = text.substr(colon + 1);
    TProbeSurface parsed;
    double v[3];
    if (kind == "flat" && ParseNumbers(values, v, 1)) {
        parsed.Z0 = v[0];
    } else if (kind == "plane" && ParseNumbers(values, v, 3)) {
        parsed = {TProbeSurface::TKind::Plane, v[0], v[1], v[2], 0};
    } else if (kind == "bowl" && ParseNumbers(values, v, 2) && v[1] > 0) {
        parsed = {TProbeSurface::TKind::Bowl, v[0], 0, 0, v[1]};
    } else {
        return false;
    }
    surface = parsed;
    return true;
}

} // namespace grbl::sim
