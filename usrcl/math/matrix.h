#pragma once

// The 3 x 3 matrix of plane transformations, acting on points written as columns (x, y, 1).
// Point mapping ignores the third row (there is no projective division).

#include "usrcl/container/array2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace usrcl::math {

class matrix {
public:
    using row_type = container::array2<double, 3, 3>::row_type;

    // Leaves every element unset.
    matrix() = default;
    // The nine elements row by row.
    matrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
           double m21, double m22) {
        set_row(0, m00, m01, m02);
        set_row(1, m10, m11, m12);
        set_row(2, m20, m21, m22);
    }

    row_type& operator[](std::size_t i) { return elements_[i]; }
    const row_type& operator[](std::size_t i) const { return elements_[i]; }

private:
    void set_row(std::size_t i, double a, double b, double c) {
        elements_[i][0] = a;
        elements_[i][1] = b;
        elements_[i][2] = c;
    }

    container::array2<double, 3, 3> elements_;
};

inline matrix operator*(const matrix& a, const matrix& b) {
    matrix p;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j)
            p[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
    return p;
}

inline matrix product(const matrix& a, const matrix& b) {
    return a * b;
}
inline matrix product(const matrix& a, const matrix& b, const matrix& c) {
    return a * b * c;
}

template <class T> geometric::point2<T> operator*(const matrix& m, const geometric::point2<T>& p) {
    return geometric::point2<T>(m[0][0] * p.x() + m[0][1] * p.y() + m[0][2],
                                m[1][0] * p.x() + m[1][1] * p.y() + m[1][2]);
}

inline matrix make_translating_matrix3_3(double tx, double ty) {
    return matrix(1, 0, tx, 0, 1, ty, 0, 0, 1);
}

template <class T> matrix make_translating_matrix3_3(const geometric::point2<T>& t) {
    return make_translating_matrix3_3(t.x(), t.y());
}

// Counter-clockwise rotation about the origin.
inline matrix make_rotating_matrix3_3(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return matrix(c, -s, 0, s, c, 0, 0, 0, 1);
}

// A negative factor mirrors that axis.
inline matrix make_scaling_matrix3_3(double sx, double sy) {
    return matrix(sx, 0, 0, 0, sy, 0, 0, 0, 1);
}

inline double determinant(const matrix& m) {
    return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
           m[0][0] * m[1][2] * m[2][1] - m[0][2] * m[1][1] * m[2][0] - m[0][1] * m[1][0] * m[2][2];
}

// The adjugate divided by the determinant. The determinant is always written; false (out
// untouched) when the matrix is singular or an element of the inverse would overflow.
inline bool inverse(const matrix& m, matrix& out, double& det) {
    det = determinant(m);
    // Cofactor of element (i, j): the 2 x 2 minor of the other rows and columns, signed.
    auto cofactor = [&m](std::size_t i, std::size_t j) {
        const std::size_t r0 = i == 0 ? 1 : 0, r1 = i == 2 ? 1 : 2;
        const std::size_t c0 = j == 0 ? 1 : 0, c1 = j == 2 ? 1 : 2;
        const double minor = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
        return (i + j) % 2 == 0 ? minor : -minor;
    };
    matrix inv;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (!checked_divide(cofactor(j, i), det, inv[i][j]))
                return false;
        }
    }
    out = inv;
    return true;
}

// The affine matrix that maps p0, p1, p2 onto q0, q1, q2. Throws std::domain_error when the
// source points do not span the plane.
template <class T>
matrix make_windowing_matrix3_3(const geometric::point2<T>& p0, const geometric::point2<T>& p1,
                                const geometric::point2<T>& p2, const geometric::point2<T>& q0,
                                const geometric::point2<T>& q1, const geometric::point2<T>& q2) {
    const matrix source(p0.x(), p1.x(), p2.x(), p0.y(), p1.y(), p2.y(), 1, 1, 1);
    matrix source_inverse;
    double det;
    if (!inverse(source, source_inverse, det))
        throw std::domain_error("make_windowing_matrix3_3<T>");
    const matrix target(q0.x(), q1.x(), q2.x(), q0.y(), q1.y(), q2.y(), 1, 1, 1);
    return target * source_inverse;
}

} // namespace usrcl::math
