#include "usrcl/geometric2/trsm2.h"
#include "usrcl/math/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace usrcl::math;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dtrsm2;
const double pi = 3.141592653589793;

void expect_matrix(const matrix& m, const double (&e)[9], double tolerance = 1e-12) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m[i][j], e[3 * i + j], tolerance) << "element " << i << ", " << j;
}

void expect_point(const dpoint2& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 1e-12);
    EXPECT_NEAR(p.y(), y, 1e-12);
}

TEST(Matrix, FactoriesMapPoints) {
    const matrix identity = make_scaling_matrix3_3(1, 1);
    const struct {
        const char* name;
        matrix m;
        dpoint2 p;
        double x, y;
    } cases[] = {
        {"identity", identity, {3.5, -2}, 3.5, -2},
        {"rotation by pi/2", make_rotating_matrix3_3(pi / 2), {1, 0}, 0, 1},
        {"translation", make_translating_matrix3_3(dpoint2(3, 4)), {1, 1}, 4, 5},
        {"mirroring scale", make_scaling_matrix3_3(-2, 3), {1, 1}, -2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_point(c.m * c.p, c.x, c.y);
    }
    const matrix m(1, 2, 3, 4, 5, 6, 7, 8, 10);
    expect_matrix(m * identity, {1, 2, 3, 4, 5, 6, 7, 8, 10});
    expect_matrix(identity * m, {1, 2, 3, 4, 5, 6, 7, 8, 10});
    EXPECT_DOUBLE_EQ(determinant(m), -3);
}

TEST(Matrix, Inverse) {
    matrix out(9, 9, 9, 9, 9, 9, 9, 9, 9);
    double det = 42;
    ASSERT_TRUE(inverse(make_translating_matrix3_3(3, 4), out, det));
    EXPECT_EQ(det, 1);
    expect_point(out * dpoint2(3, 4), 0, 0);

    const matrix m(1, 2, 3, 4, 5, 6, 7, 8, 10);
    ASSERT_TRUE(inverse(m, out, det));
    expect_matrix(m * out, {1, 0, 0, 0, 1, 0, 0, 0, 1});

    const matrix singular(1, 2, 3, 1, 2, 3, 4, 5, 6);
    const matrix before(9, 9, 9, 9, 9, 9, 9, 9, 9);
    out = before;
    det = 42;
    EXPECT_FALSE(inverse(singular, out, det));
    EXPECT_EQ(det, 0);
    expect_matrix(out, {9, 9, 9, 9, 9, 9, 9, 9, 9}, 0);
}

TEST(Matrix, WindowingMapsOneTriangleOntoAnother) {
    const matrix w = make_windowing_matrix3_3(dpoint2(0, 0), dpoint2(1, 0), dpoint2(0, 1),
                                              dpoint2(10, 10), dpoint2(12, 10), dpoint2(10, 13));
    expect_matrix(w, {2, 0, 10, 0, 3, 10, 0, 0, 1});

    const dpoint2 p[3] = {{1, 2}, {5, -1}, {-3, 7}};
    const dpoint2 q[3] = {{0, 0}, {100, 3}, {-8, 40}};
    const matrix general = make_windowing_matrix3_3(p[0], p[1], p[2], q[0], q[1], q[2]);
    for (int i = 0; i < 3; ++i)
        expect_point(general * p[i], q[i].x(), q[i].y());

    try {
        make_windowing_matrix3_3(dpoint2(0, 0), dpoint2(1, 1), dpoint2(2, 2), q[0], q[1], q[2]);
        FAIL() << "collinear source points must throw";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "make_windowing_matrix3_3<T>");
    }
}

TEST(Trsm2, ScalesThenRotatesThenTranslates) {
    const dtrsm2 t(dpoint2(10, 20), pi / 2, dpoint2(2, -1));
    // (1, 1) scaled to (2, -1), rotated to (1, 2), translated to (11, 22).
    expect_point(t.m * dpoint2(1, 1), 11, 22);
    EXPECT_EQ(t.s.x(), 2);
}

using MatrixDeathTest = ::testing::Test;

TEST(MatrixDeathTest, RowIndexAboveTwoIsAProgrammingError) {
    const matrix m = make_scaling_matrix3_3(1, 1);
    EXPECT_DEATH(m[3], "Assertion failed: i < M");
}

} // namespace
