#pragma once

// A placement transform kept both as its parameters and as its matrix: a point is scaled
// first, then rotated, then translated. The view carries one to map document points to pixels
// (with m) and radii (with s.x).

#include "usrcl/geometric2/point2.h"
#include "usrcl/math/matrix.h"

namespace usrcl::geometric {

template <class T> struct trsm2 {
    point2<T> t; // translation
    T angle;     // rotation in radians, counter-clockwise
    point2<T> s; // scale factors along x and y; a negative factor mirrors
    math::matrix m;

    // Leaves every member unset.
    trsm2() = default;
    trsm2(const point2<T>& t, T angle, const point2<T>& s)
        : t(t), angle(angle), s(s),
          m(math::product(math::make_translating_matrix3_3(t), math::make_rotating_matrix3_3(angle),
                          math::make_scaling_matrix3_3(s.x(), s.y()))) {}
};

using dtrsm2 = trsm2<double>;

} // namespace usrcl::geometric
