#pragma once

// The plane geometry of the views, taken from the geometry templates: points and rectangles in
// doubles and the 3 x 3 matrix that maps window coordinates to viewport pixels.

#include <cmath>

#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/geometric2/trsm2.h"
#include "usrcl/math/matrix.h"

namespace Usrvcl {

using point2 = usrcl::geometric::point2<double>;
using rect2 = usrcl::geometric::rect2<double>;
using trsm2 = usrcl::geometric::trsm2<double>;
using matrix = usrcl::math::matrix;

// Pixel coordinates of the views: doubles truncated toward zero. A point far outside the view (a
// zoomed-in board) saturates at plus or minus 2^29 pixels instead of overflowing the int, so
// that differences of two coordinates still fit one; NaN gives 0.
inline int TruncToPixel(double v) {
    constexpr double kLimit = 536870912.0; // 2^29
    if (!(v > -kLimit))
        return v != v ? 0 : -static_cast<int>(kLimit);
    if (v > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(std::trunc(v));
}

// Window to pixel rounding of the views: trunc(v + 0.5), truncated toward zero, saturating.
inline int RoundToPixel(double v) {
    return TruncToPixel(v + 0.5);
}

inline matrix identity_matrix() {
    return matrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

// Exact comparison of all nine elements: a view reports a change only when one differs.
inline bool same_matrix(const matrix& a, const matrix& b) {
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (a[i][j] != b[i][j])
                return false;
    return true;
}

} // namespace Usrvcl
