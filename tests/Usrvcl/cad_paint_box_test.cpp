#include <gtest/gtest.h>

#include <cmath>

#include "Usrvcl/TCadPaintBox.h"
#include "Usrvcl/Usrgeoms3.h"
#include "platform/sysutils.h"

namespace Usrvcl {
namespace {

class CadPaintBoxTest : public ::testing::Test {
protected:
    CadPaintBoxTest() : box(nullptr) {
        box.SetBounds(0, 0, 655, 407);
        box.OnChange = [this](TObject*) { ++changes; };
    }
    TAPCadBox box;
    int changes = 0;
};

TEST_F(CadPaintBoxTest, SettersWithTheCurrentValueChangeNothing) {
    box.SetScale(1.0);
    box.SetTranslation({0, 0});
    box.SetMirror(false, false);
    box.ResetRotate();
    EXPECT_EQ(changes, 0);
}

TEST_F(CadPaintBoxTest, MirrorOfYGivesTheMainViewMatrix) {
    box.SetMirror(false, true);
    EXPECT_TRUE(same_matrix(box.GetMatrix(), matrix(1, 0, 0, 0, -1, 0, 0, 0, 1)));
    bool x = true, y = false;
    box.GetMirror(x, y);
    EXPECT_FALSE(x);
    EXPECT_TRUE(y);
    EXPECT_EQ(changes, 1);
}

TEST_F(CadPaintBoxTest, WindowRectIsCentredAtTheSmallerScale) {
    box.SetMirror(false, true);
    box.SetWindowRect(rect2({0, 0}, {100, 50}));
    EXPECT_DOUBLE_EQ(box.Scale(), 6.55);
    EXPECT_DOUBLE_EQ(box.Translation().x(), -1);
    EXPECT_DOUBLE_EQ(box.Translation().y(), 367.5);
    const point2 centre = box.GetMatrix() * point2(50, 25);
    EXPECT_NEAR(centre.x(), 326.5, 1e-9);
    EXPECT_NEAR(centre.y(), 203.75, 1e-9);
    EXPECT_EQ(box.WindowToViewport(50, 25), TPoint(327, 204));
    // Corners given the other way round fit the same.
    box.SetWindowRect(rect2({100, 50}, {0, 0}));
    EXPECT_DOUBLE_EQ(box.Translation().y(), 367.5);
}

TEST_F(CadPaintBoxTest, EmptyWindowRectRaisesAfterResettingTheView) {
    box.SetScale(3);
    EXPECT_THROW(box.SetWindowRect(rect2({5, 5}, {5, 9})), EZeroDivide);
    EXPECT_EQ(box.Scale(), 1.0);
}

TEST_F(CadPaintBoxTest, RotationLastsUntilTheNextRebuild) {
    box.SetScale(2);
    const matrix plain = box.GetMatrix();
    box.SetRotate({100, 100}, 0.3);
    EXPECT_FALSE(same_matrix(box.GetMatrix(), plain));
    box.ResetRotate();
    EXPECT_TRUE(same_matrix(box.GetMatrix(), plain));
    box.SetRotate({100, 100}, 0.3);
    box.SetScale(4);
    EXPECT_EQ(box.GetMatrix()[0][1], 0.0);
    EXPECT_EQ(box.GetMatrix()[0][0], 4.0);
}

TEST_F(CadPaintBoxTest, TransformPartsCarryScaleMirrorAndTranslation) {
    box.SetScale(2.5);
    box.SetTranslation({10, 20});
    box.SetMirror(false, true);
    trsm2 t;
    Usrgeoms3::GetTRSM2(&box, t);
    EXPECT_EQ(t.s, point2(2.5, -2.5));
    EXPECT_EQ(t.t, point2(10, 20));
    EXPECT_EQ(t.angle, 0.0);
    EXPECT_TRUE(same_matrix(t.m, box.GetMatrix()));
}

// A turned view's parts carry the turn: the drawing maps points by the box's own matrix, and
// radii by the unchanged scale.
TEST_F(CadPaintBoxTest, TransformPartsOfATurnedViewCarryTheTurn) {
    box.SetScale(2.5);
    box.SetTranslation({10, 20});
    box.SetMirror(false, true);
    box.SetRotate({100, 50}, 0.4);
    trsm2 t;
    Usrgeoms3::GetTRSM2(&box, t);
    EXPECT_TRUE(same_matrix(t.m, box.GetMatrix()));
    EXPECT_NEAR(t.s.x(), 2.5, 1e-12);
    EXPECT_NEAR(t.s.y(), -2.5, 1e-12);
    EXPECT_NEAR(t.angle, 0.4, 1e-12);
    // The parts make the same matrix again.
    const trsm2 rebuilt(t.t, t.angle, t.s);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(rebuilt.m[i][j], t.m[i][j], 1e-9) << i << j;
    const TPoint p = box.WindowToViewport(7, 3);
    const point2 mapped = t.m * point2(7, 3);
    EXPECT_EQ(p.X, RoundToPixel(mapped.x()));
    EXPECT_EQ(p.Y, RoundToPixel(mapped.y()));
}

} // namespace
} // namespace Usrvcl
