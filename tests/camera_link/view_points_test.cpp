// Where the camera looks in the main view's frame, and back, through the work's rotation, skew
// and shift; and the snapshot turned with the work.

#include "camera_link/view_points.h"

#include "machine/machine_state.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace camera_link {
namespace {

using machine::TPoint;

class ViewPointsTest : public ::testing::Test {
protected:
    void TearDown() override { machine::MachineState().Reset(); }
    machine::TMachineState& State() { return machine::MachineState(); }
};

// No rotation: the head less the display offset, shifted by the work shift (mirrored in X on
// the bottom side).
TEST_F(ViewPointsTest, WithoutRotationTheShiftIsMirroredOnTheBottomSide) {
    State().WorkShift = {{0, 0}, {2, 3}};
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        State().Proc.CurTB = side;
        const TPoint view = HeadToViewPoint({20, 10}, {25, 12});
        EXPECT_NEAR(view.x, 5 + (side == 0 ? 2 : -2), 1e-12);
        EXPECT_NEAR(view.y, 2 + 3, 1e-12);
    }
}

// The way back gives the head again: exactly for a right-angled work, within a micrometre for
// one whose axes are 0.1 degree off square, on either side and either skew method.
TEST_F(ViewPointsTest, ViewPointToHeadTakesTheViewPointBackToTheHead) {
    State().P1 = {5, -5};
    State().Proc.CorrectDeg = 1.5;
    State().WorkShift = {{1, 1}, {1.5, 0.25}};
    const struct {
        double cross;
        int method;
        int side;
        double tolerance;
    } cases[] = {{90, 0, 0, 1e-9}, {90, 1, 1, 1e-9}, {89.9, 0, 0, 1e-3}, {90.1, 1, 1, 1e-3}};
    const TPoint offset{20, 10}, head{60, 45};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cross) + " " + std::to_string(c.method));
        State().Proc.CorrectCross = c.cross;
        State().Proc.CrossMethod = c.method;
        State().Proc.CurTB = c.side;
        const TPoint back = ViewPointToHead(offset, HeadToViewPoint(offset, head));
        EXPECT_NEAR(back.x, head.x, c.tolerance);
        EXPECT_NEAR(back.y, head.y, c.tolerance);
    }
}

// A quarter turn swaps width and height and fills the picture; a small turn frames the turned
// corners in black.
TEST_F(ViewPointsTest, TheTurnedSnapshotHoldsTheTurnedCorners) {
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::white);
    const QImage quarter = RotateSnapshot(source, M_PI / 2);
    EXPECT_EQ(quarter.size(), QSize(20, 40));
    EXPECT_EQ(qGray(quarter.pixel(10, 20)), 255);

    const QImage tilted = RotateSnapshot(source, 0.3);
    const int width = static_cast<int>(40 * std::cos(0.3) + 20 * std::sin(0.3));
    EXPECT_NEAR(tilted.width(), width, 1);
    EXPECT_EQ(qGray(tilted.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(tilted.pixel(tilted.width() / 2, tilted.height() / 2)), 255);
}

} // namespace
} // namespace camera_link
