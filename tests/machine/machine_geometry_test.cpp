// The machine layer's arithmetic against hand-worked values.

#include "machine/machine.h"
#include "machine/machine_geometry.h"
#include "machine/machine_state.h"
#include "machine/machine_types.h"

#include <gtest/gtest.h>

#include <cmath>

using machine::TPoint;

namespace {

class MachineGeometry : public ::testing::Test {
protected:
    void TearDown() override {
        machine::MachineState().Reset();
        machine::MachineState().Settings() = mware::TMachineSettings();
        machine::CurrentMachine().SetPolicy(machine::MainProgramPolicy());
    }
    machine::TProcSection& Proc() { return machine::MachineState().Proc; }
    mware::TSoftLimits& Limits() { return machine::MachineState().SoftLimits(); }
};

TEST_F(MachineGeometry, MillimetresToStepsRoundHalfAwayFromZero) {
    Proc().XResolt = 0.5;
    Proc().YResolt = 0.25;
    Proc().ZResolt = 0.5;
    const machine::TStepPoint s = Mach_MmToSteps({1.25, -0.375});
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, -2);
    EXPECT_EQ(Mach_MmToSteps({-1.25, 0.125}).x, -3);
    EXPECT_EQ(Mach_ZMmToSteps(0.75), 2);
    const TPoint back = Mach_StepsToMm({3, -2});
    EXPECT_DOUBLE_EQ(back.x, 1.5);
    EXPECT_DOUBLE_EQ(back.y, -0.5);
}

TEST_F(MachineGeometry, AnglesInDegrees) {
    EXPECT_DOUBLE_EQ(Atan2Deg(0, 0), 0);
    EXPECT_DOUBLE_EQ(Atan2Deg(1, 1), 45);
    EXPECT_DOUBLE_EQ(Atan2Deg(-1, 0), 270);
    TPoint out;
    RotatePointDeg({1, 1}, {2, 1}, out, 90);
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 2, 1e-12);
}

TEST_F(MachineGeometry, CorrectionTurnsAboutP1ThenSkews) {
    Proc().CorrectDeg = 90;
    TPoint out;
    Mach_ApplyCorrection({1, 0}, out);
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    // Axes at 60 degrees: (x, y) -> (x + cos 60 y, sin 60 y).
    Proc().CorrectDeg = 0;
    Proc().CorrectCross = 60;
    Mach_ApplyCorrection({1, 2}, out);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, std::sqrt(3.0), 1e-12);
    // The other form: (x, y) -> (cos 30 x, sin 30 x + y).
    Proc().CrossMethod = 1;
    Mach_ApplyCorrection({2, 1}, out);
    EXPECT_NEAR(out.x, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(out.y, 2, 1e-12);
}

TEST_F(MachineGeometry, RotationFromP2OfATurnedBoard) {
    // The nominal (10, 10) measured turned by 30 degrees: same length, no skew.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    ASSERT_EQ(Mach_CalcRotationFromP2({10, 10}, {10 * c - 10 * s, 10 * s + 10 * c}), 1);
    EXPECT_NEAR(Proc().CorrectDeg, 30, 1e-9);
    EXPECT_DOUBLE_EQ(Proc().CorrectCross, 90);
}

TEST_F(MachineGeometry, RotationFromP2OfSkewedAxes) {
    // Axes at 80 degrees carry (10, 10) to (10 + 10 cos 80, 10 sin 80): the law of cosines
    // gives cos = (200 - 234.73) / 200 = -0.1736, CorrectCross = 180 - 100 = 80, no turn.
    const double a = 80 * M_PI / 180;
    ASSERT_EQ(Mach_CalcRotationFromP2({10, 10}, {10 + 10 * std::cos(a), 10 * std::sin(a)}), 1);
    EXPECT_NEAR(Proc().CorrectCross, 80, 1e-9);
    EXPECT_NEAR(Proc().CorrectDeg, 0, 1e-9);
}

TEST_F(MachineGeometry, RotationFromP2FailsAndKeepsTheOldCorrections) {
    Proc().CorrectDeg = 1.5;
    Proc().CorrectCross = 89;
    // On an axis.
    EXPECT_EQ(Mach_CalcRotationFromP2({10, 0}, {10, 1}), 0);
    // No skew makes (1, 1) as long as (10, 10).
    EXPECT_EQ(Mach_CalcRotationFromP2({1, 1}, {10, 10}), 0);
    EXPECT_DOUBLE_EQ(Proc().CorrectDeg, 1.5);
    EXPECT_DOUBLE_EQ(Proc().CorrectCross, 89);
}

struct LimitCase {
    TPoint point;
    int lumora;
    int tarsis;
};

TEST_F(MachineGeometry, LimitSideBitsOfBothBuilds) {
    Limits().SLimitFlag = true;
    Limits().SLimit0 = {0, -200};
    Limits().SLimit1 = {300, 0};
    Limits().MSLimit0 = {-5, -205};
    Limits().MSLimit1 = {305, 5};
    // A margin of 0.9 step (0.0009 mm) around the box.
    const LimitCase cases[] = {
        {{150, -100}, 0, 0},     {{-0.0008, -100}, 0, 0}, {{-0.001, -100}, 1, -1},
        {{300.001, -100}, 2, 1}, {{150, 0.001}, 4, -2},   {{150, -200.001}, 8, 2},
        {{-1, 1}, 5, -1},        {{301, -201}, 10, 1},
    };
    for (const LimitCase& c : cases) {
        machine::CurrentMachine().SetPolicy(machine::MainProgramPolicy());
        EXPECT_EQ(Mach_CheckSoftLimit(c.point), c.lumora) << c.point.x << "," << c.point.y;
        machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
        EXPECT_EQ(Mach_CheckSoftLimit(c.point), c.tarsis) << c.point.x << "," << c.point.y;
    }
    machine::CurrentMachine().SetPolicy(machine::MainProgramPolicy());
    EXPECT_EQ(Mach_CheckMachineLimit({-1, 1}), 0);
    EXPECT_EQ(Mach_CheckMachineLimit({-6, 6}), 5);
    Limits().SLimitFlag = false;
    EXPECT_EQ(Mach_CheckSoftLimit({-1, 1}), 0);
    EXPECT_EQ(Mach_CheckMachineLimit({-6, 6}), 0);
}

TEST_F(MachineGeometry, MachineLimitIsOffWhileNoTravelRangeIsSet) {
    Limits().SLimitFlag = true;
    EXPECT_EQ(Mach_CheckMachineLimit({-100, 100}), 0);
}

// The travel of the seeds' types reaches right and towards the user from their origin; a GRBL
// controller's machine space is its own (a homed one's runs from -travel to 0), which its
// machine tests itself, so the table's travel refuses none of its points.
TEST_F(MachineGeometry, TheTypesTravelHoldsForTheSeedsMachinesOnly) {
    const struct {
        int type;
        TPoint absolute;
        int sides;
    } cases[] = {
        {2, {10, -10}, 0},
        {2, {-1, -10}, 1},
        {2, {10, 1}, 4},
        {machine::kGrblMachineType, {-150, -100}, 0},
        {machine::kGrblMachineType, {50, 80}, 0},
    };
    for (const auto& c : cases) {
        Proc().Type = c.type;
        EXPECT_EQ(Mach_CheckTravel(c.absolute), c.sides)
            << c.type << ": " << c.absolute.x << "," << c.absolute.y;
    }
}

TEST_F(MachineGeometry, WorkOffsetAndSideChangeOfATwoHoleBoard) {
    Proc().Home = 1;
    Proc().P1ABS = {50, -60};
    Proc().P2 = {80, 0};
    Proc().P0ABS = {10, -10};
    Proc().CorrectDeg = 0.5;
    Mach_CalcWorkOffset(0);
    EXPECT_DOUBLE_EQ(machine::MachineState().WorkShift.Difference().x, 0);
    EXPECT_DOUBLE_EQ(machine::MachineState().P0.x, -40);

    TPoint p1, p2;
    Mach_OtherSidePoints(1, p1, p2);
    EXPECT_DOUBLE_EQ(p1.x, 130);
    EXPECT_DOUBLE_EQ(p2.x, 50);

    Mach_ChangeSide(1);
    EXPECT_EQ(Proc().CurTB, 1);
    EXPECT_DOUBLE_EQ(Proc().P1ABS.x, 130);
    EXPECT_DOUBLE_EQ(Proc().P2.x, -80);
    EXPECT_DOUBLE_EQ(Proc().CorrectDeg, -0.5);
    EXPECT_DOUBLE_EQ(machine::MachineState().WorkShift.Difference().x, -80);
    // The same side again changes nothing.
    Mach_ChangeSide(1);
    EXPECT_DOUBLE_EQ(Proc().CorrectDeg, -0.5);
}

} // namespace
