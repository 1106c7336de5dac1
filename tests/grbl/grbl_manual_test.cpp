// The GRBL machine moved by hand, driving the simulated controller in its own process: a jog
// held by the user runs towards the end of the travel and stops where it is cancelled, a head
// at the end of the travel jogs no further, a link lost while jogging is told once, the one
// travel test of a move by hand is the controller's, and the probe of the work's Z zero sets
// the work Z on the plate or tells GRBL's alarm and leaves the head up.

#include "grbl_machine_fixture.h"

#include "machine/comm_link.h"
#include "machine/machine_operations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace grbl_test {
namespace {

using machine::TPoint;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The log's micrometres.
constexpr double kLoggedMm = 0.0015;
// A held jog stops this short of the travel's end, mm (grbl_machine_jog.cpp).
constexpr double kJogEndMargin = 0.005;

class GrblManual : public GrblMachineFixture {
protected:
    // Reads the position until the head stands at least `distance` mm along X or Y from
    // `from` (machine mm); false when it never gets there.
    bool WaitUntilMoved(const grbl::TAxes& from, double distance) {
        for (int i = 0; i < 500; ++i) {
            if (machine_->Position().ReadPosition() != machine::kOk)
                return false;
            const grbl::TAxes at = machine_->Link()->Status().MachinePosition;
            if (std::hypot(at.X - from.X, at.Y - from.Y) >= distance)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Reads the position until the controller is Idle; false when it never is.
    bool WaitUntilIdle() {
        for (int i = 0; i < 500; ++i) {
            if (machine_->Position().ReadPosition() != machine::kOk)
                return false;
            if (machine_->Link()->Status().State == grbl::TState::Idle)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    grbl::TAxes MachineAt() const { return machine_->Link()->Status().MachinePosition; }
};

// The work origin 5 mm from the travel's end on X and Y (machine space -200 to 0): a held jog
// towards that end runs to it and stops there by itself; one the other way runs until the
// user lets go, and the head stays where the cancel caught it.
TEST_F(GrblManual, AHeldJogRunsTowardsTheTravelsEndAndStopsWhereItIsCancelled) {
    OpenWithWorkOrigin(-195, -195, -20, {"--speed", "10"});
    machine::TManualOperationScope manual;
    machine_->State().Proc.RapidSpeed = 60; // 1 mm/s, 10 mm/s at the simulator's speed

    ASSERT_EQ(machine_->Jog().JogStart({-1, 0}), machine::kOk) << Messages();
    ASSERT_TRUE(WaitUntilIdle()) << Messages();
    ASSERT_EQ(machine_->Jog().JogStop(), machine::kOk) << Messages();
    EXPECT_EQ(NewLogLines(),
              (std::vector<std::string>{Move("$J", -200 + kJogEndMargin, -195, -15)}));
    EXPECT_NEAR(machine_->State().CurrentPos.x, -5 + kJogEndMargin, kLoggedMm);

    // At the end there is nowhere to go: told, nothing sent.
    const std::size_t logged = LogLines().size();
    EXPECT_EQ(machine_->Jog().JogStart({-1, 0}), machine::kOutOfRange);
    EXPECT_TRUE(contains(LastMessage(), "end of the travel on X")) << Messages();
    EXPECT_TRUE(contains(LastMessage(), "nothing was sent")) << Messages();
    EXPECT_EQ(LogLines().size(), logged);
    EXPECT_TRUE(machine_->Status().Connected()) << "a refusal is no failure";

    // Towards +Y, 195 mm of room: cancelled on the way.
    const grbl::TAxes pressed = MachineAt();
    const std::size_t told = services_.messages().size();
    ASSERT_EQ(machine_->Jog().JogStart({0, 1}), machine::kOk) << Messages();
    ASSERT_TRUE(WaitUntilMoved(pressed, 1)) << Messages();
    ASSERT_EQ(machine_->Jog().JogStop(), machine::kOk) << Messages();
    const grbl::TAxes released = MachineAt();
    EXPECT_EQ(machine_->Link()->Status().State, grbl::TState::Idle);
    EXPECT_GT(released.Y, pressed.Y + 1);
    EXPECT_LT(released.Y, -kJogEndMargin);
    EXPECT_DOUBLE_EQ(released.X, pressed.X);
    EXPECT_EQ(LogLines().back(), Move("$J", released.X, released.Y, released.Z));
    EXPECT_NEAR(machine_->State().CurrentPos.y, released.Y + 195, kLoggedMm);
    // Nothing runs on after the cancel.
    const std::size_t after = LogLines().size();
    ASSERT_EQ(machine_->Position().ReadPosition(), machine::kOk);
    EXPECT_DOUBLE_EQ(MachineAt().Y, released.Y);
    EXPECT_EQ(LogLines().size(), after);
    EXPECT_EQ(services_.messages().size(), told) << Messages();
    // A stop without a jog running does nothing.
    EXPECT_EQ(machine_->Jog().JogStop(), machine::kOk);
}

TEST_F(GrblManual, ALinkLostWhileJoggingIsToldOnceAndNothingMoreIsTried) {
    OpenWithWorkOrigin(-100, -100, -20, {"--speed", "1"});
    machine::TManualOperationScope manual;
    machine_->State().Proc.RapidSpeed = 60;
    ASSERT_EQ(machine_->Jog().JogStart({1, 0}), machine::kOk) << Messages();
    process_.Stop();
    EXPECT_EQ(machine_->Position().ReadPosition(), machine::kLinkLost);
    EXPECT_TRUE(contains(LastMessage(), "was lost")) << Messages();
    const std::size_t told = services_.messages().size();
    EXPECT_EQ(machine_->Jog().JogStop(), machine::kNotConnected);
    EXPECT_EQ(machine_->Jog().JogStart({1, 0}), machine::kNotConnected);
    EXPECT_EQ(services_.messages().size(), told) << Messages();
    EXPECT_FALSE(machine_->Status().Connected());
}

// At GRBL's machine zero after homing (the work offset none in XY) the travel lies towards -X and
// -Y: a move by hand into it may go, one out of it is refused with the travel named, and the
// jog a dialog makes after the check reaches the controller.
TEST_F(GrblManual, TheTestOfAMoveByHandIsTheControllersTravel) {
    // Homed, the work's Z zero 20 mm down, so that the safe height lies within the travel.
    OpenWithWorkOrigin(0, 0, -20);
    machine::TManualOperationScope manual;
    struct Case {
        const char* name;
        TPoint target;
        const char* refusal; // the axis named, none for a move that may go
    } const cases[] = {
        {"into the travel along -X", {-2, 0}, nullptr},
        {"into the travel along -Y", {0, -2}, nullptr},
        {"out of it along +X", {2, 0}, "X = 2 mm"},
        {"out of it along +Y", {0, 2}, "Y = 2 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t told = services_.messages().size();
        const TPoint absolute{machine_->State().Proc.P1ABS.x + c.target.x,
                              machine_->State().Proc.P1ABS.y + c.target.y};
        EXPECT_EQ(Mach_JogRefused(absolute), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_TRUE(contains(LastMessage(), c.refusal)) << Messages();
            EXPECT_TRUE(contains(LastMessage(), "travel of 0 to -200 mm")) << Messages();
            EXPECT_TRUE(NewLogLines().empty());
            EXPECT_TRUE(machine_->Status().PositionKnown()) << "a refusal loses nothing";
            continue;
        }
        EXPECT_EQ(services_.messages().size(), told) << Messages();
        TPoint current;
        ASSERT_EQ(Mach_Jog(c.target, current), machine::kOk) << Messages();
        EXPECT_EQ(NewLogLines().back(), Move("$J", c.target.x, c.target.y, -15));
        ASSERT_EQ(Mach_Jog({0, 0}, current), machine::kOk) << Messages();
        log_seen_ = LogLines().size();
    }
}

// The plate lies on the work; the probe goes down from the safe height (machine Z -15 over the
// work origin at -20) by the probing depth, 10 mm.
TEST_F(GrblManual, TheProbeZeroSetsTheWorkZOnThePlateOrTellsGrblsAlarm) {
    struct Case {
        const char* name;
        const char* surface; // the plate's top, machine Z
        const char* alarm;   // GRBL's alarm, none for a contact
    } const cases[] = {
        {"a contact", "flat:-21.5", nullptr},
        {"nothing within the distance", "flat:-40", "ALARM:5"},
        {"the probe touching already", "flat:-10", "ALARM:4"},
    };
    line_settings_.ProbePlate = 1.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithWorkOrigin(-100, -100, -20, {"--speed", "100", "--surface", c.surface});
        machine::TManualOperationScope manual;
        ASSERT_TRUE(machine_->Surface().ProbesZeroZ());
        const std::size_t told = services_.messages().size();
        machine::TZeroProbe probe;
        const int result = machine_->Surface().ProbeZeroZ(probe);
        const std::vector<std::string> log = NewLogLines();
        if (!c.alarm) {
            ASSERT_EQ(result, machine::kOk) << Messages();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(services_.messages().size(), told) << Messages();
            EXPECT_NEAR(probe.ContactMachineZ, -21.5, 0.011);
            EXPECT_DOUBLE_EQ(probe.WorkZ, 1.5);
            // The contact is work Z 1.5: the head up at the safe height, 5 mm above the zero.
            EXPECT_EQ(log.front().rfind("G38.2 X-100.000 Y-100.000 Z", 0), 0u) << log.front();
            ASSERT_EQ(machine_->Position().ReadPosition(), machine::kOk);
            const grbl::TStatusReport& status = machine_->Link()->Status();
            EXPECT_NEAR(status.WorkOffset.Z, probe.ContactMachineZ - 1.5, kLoggedMm);
            EXPECT_NEAR(status.WorkPosition.Z, 5, kLoggedMm);
            EXPECT_EQ(log.back(), Move("G0", -100, -100, status.MachinePosition.Z));
        } else {
            EXPECT_NE(result, machine::kOk);
            EXPECT_EQ(services_.messages().size(), told + 1) << Messages();
            EXPECT_TRUE(contains(LastMessage(), c.alarm)) << Messages();
            // No work Z set; the head up at the safe height over the old zero, and the machine
            // goes on.
            ASSERT_EQ(machine_->Position().ReadPosition(), machine::kOk) << Messages();
            const grbl::TStatusReport& status = machine_->Link()->Status();
            EXPECT_EQ(status.State, grbl::TState::Idle);
            EXPECT_NEAR(status.WorkOffset.Z, -20, kLoggedMm);
            EXPECT_NEAR(status.MachinePosition.X, -100, kLoggedMm);
            EXPECT_NEAR(status.MachinePosition.Z, -15, kLoggedMm);
            EXPECT_TRUE(machine_->Status().Connected());
            TPoint current;
            EXPECT_EQ(machine_->Jog().Jog({1, 0}, current), machine::kOk) << Messages();
        }
        machine_->Connection().Close();
        process_.Stop();
    }
}

} // namespace
} // namespace grbl_test
