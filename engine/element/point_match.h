#pragma once

// Whether two points stand at one place: a box test on both coordinates, cheaper than a
// distance, used wherever element ends are joined or compared.

#include "engine/element/elem_records.h"

#include <cmath>

// The gap below which two ends count as one point throughout the engine.
constexpr double kPointMatchTol = 1e-6;

// True when each coordinate differs by less than tol.
inline bool pt_match(pt_t a, pt_t b, double tol = kPointMatchTol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// True when each coordinate differs by tol at most (the bound itself still matches).
inline bool pt_match_incl(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
