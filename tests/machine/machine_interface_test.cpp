// The machine as an object: the Mach_ operations reach the concerns of the current machine,
// whatever its kind, and each machine keeps its own state and link.

#include "machine/machine.h"
#include "machine/machine_geometry.h"
#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/seeds_machine.h"
#include "simulated_machine.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using machine::TPoint;
using testing::ElementsAre;

namespace {

// A kind of machine that only records what it was asked, one line per call: what a new kind
// implements to be driven by every caller of the Mach_ operations.
class TRecordingMachine final : public machine::TMachine,
                                machine::TMachineConnection,
                                machine::TMachinePosition,
                                machine::TMachineMoves,
                                machine::TMachineTools,
                                machine::TMachineSurface,
                                machine::TMachineJog,
                                machine::TMachineStatus {
public:
    std::vector<std::string> calls;

    machine::TMachineConnection& Connection() override { return *this; }
    machine::TMachinePosition& Position() override { return *this; }
    machine::TMachineMoves& Moves() override { return *this; }
    machine::TMachineTools& Tools() override { return *this; }
    machine::TMachineSurface& Surface() override { return *this; }
    machine::TMachineJog& Jog() override { return *this; }
    const machine::TMachineStatus& Status() const override { return *this; }

private:
    int Record(const std::string& call) {
        calls.push_back(call);
        return 0;
    }
    static std::string Pair(const TPoint& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    int Open() override { return Record("open"); }
    int Close() override { return Record("close"); }
    int ReadPosition() override { return Record("read position"); }
    int ReturnOrigin() override { return Record("origin"); }
    int ReturnAxisOrigin(int axis) override { return Record("origin " + std::to_string(axis)); }
    int WaitPending(int flags) override { return Record("wait " + std::to_string(flags)); }
    int MoveTo(const TPoint& target, TPoint& current) override {
        current = target;
        return Record("move " + Pair(target));
    }
    int MoveToAbs(const TPoint& target, const TPoint&, TPoint&) override {
        return Record("move abs " + Pair(target));
    }
    int HeadUp(int level, int) override { return Record("up " + std::to_string(level)); }
    int HeadDown(int level, int) override { return Record("down " + std::to_string(level)); }
    int DrillOnce() override { return Record("drill"); }
    int SetSpeed(int speed) override { return Record("speed " + std::to_string(speed)); }
    int SetZSpeed(int, int speed) override { return Record("z speed " + std::to_string(speed)); }
    int Spindle(int on, int) override { return Record("spindle " + std::to_string(on)); }
    int SetSpindleSpeed(int speed) override { return Record("rpm " + std::to_string(speed)); }
    int ChangeTool(int pocket) override { return Record("tool " + std::to_string(pocket)); }
    int FeedSolder(double, double, int count) override {
        return Record("solder " + std::to_string(count));
    }
    int SendPM(int n) override { return Record("pm " + std::to_string(n)); }
    int ToolCheckMode(int mode) override { return Record("check " + std::to_string(mode)); }
    int Air(int on) override { return Record("air " + std::to_string(on)); }
    int SetCameraLevel(int on) override { return Record("camera " + std::to_string(on)); }
    int SetCutDepth(double) override { return Record("depth"); }
    int SendZLevels() override { return Record("z levels"); }
    double AdjustZ(double, int* result) override {
        *result = Record("adjust");
        return 0;
    }
    double SetZLevelsSteps(std::int32_t z, int* result) override {
        *result = Record("z steps " + std::to_string(z));
        return 0;
    }
    int DetectSurface(double& z) override {
        z = 1.5;
        return Record("surface");
    }
    int Jog(const TPoint& target, TPoint& current) override {
        current = target;
        return Record("jog " + Pair(target));
    }
    bool Connected() const override { return false; }
    bool PositionKnown() const override { return false; }
};

// Makes the machine current for the test's life and the default one current again after.
class CurrentMachineScope {
public:
    explicit CurrentMachineScope(machine::TMachine& machine) { machine::UseMachine(&machine); }
    ~CurrentMachineScope() { machine::UseMachine(nullptr); }
};

TEST(MachineInterface, EveryOperationReachesTheConcernOfTheCurrentMachine) {
    TRecordingMachine recorder;
    recorder.State().Proc.Type = 99;
    {
        CurrentMachineScope current(recorder);
        EXPECT_EQ(machine::MachineState().Proc.Type, 99) << "the state is the machine's own";
        TPoint at;
        double z = 0;
        int result = -1;
        Mach_Open();
        Mach_MoveTo({3, 4}, at);
        Mach_Jog({5, 6}, at);
        Mach_MoveToAbs({7, 8}, {}, at);
        Mach_WaitPend(machine::kWaitAfterMove);
        Mach_ReadPosition();
        Mach_ReturnOrigin();
        Mach_ReturnAxisOrigin(3);
        Mach_HeadDown(2, 0);
        Mach_HeadUp(0, 0);
        Mach_DrillOnce();
        Mach_SetSpeed(1200);
        Mach_SetZSpeed(0, 300);
        Mach_Spindle(1, 10);
        Mach_SetSpindleSpeed(12);
        Mach_ChangeTool(4);
        Mach_FeedSolder(1, 2, 3);
        Mach_SendPM(5);
        Mach_ToolCheckMode(1);
        Mach_Air(0);
        Mach_SetCameraLevel(1);
        Mach_SetCutDepth(0.1);
        Mach_SendZLevels();
        Mach_AdjustZ(0.5, &result);
        Mach_SetZLevelsSteps(700, &result);
        Mach_DetectSurface(z);
        Mach_Close();
        EXPECT_EQ(at.x, 5) << "the jog's target, not the absolute move's, is the current point";
        EXPECT_EQ(z, 1.5);
        EXPECT_EQ(result, 0);
    }
    EXPECT_THAT(recorder.calls,
                ElementsAre("open", "move 3,4", "jog 5,6", "move abs 7,8", "wait 6",
                            "read position", "origin", "origin 3", "down 2", "up 0", "drill",
                            "speed 1200", "z speed 300", "spindle 1", "rpm 12", "tool 4",
                            "solder 3", "pm 5", "check 1", "air 0", "camera 1", "depth", "z levels",
                            "adjust", "z steps 700", "surface", "close"));
    EXPECT_NE(&machine::MachineState(), &recorder.State()) << "the default machine again";
}

class MachineObjects : public machine_testing::SimulatedMachine {};

// A second machine has a state, link and policy of its own: making it current leaves the
// connected machine's link open and its position known, and the first takes up again where it
// stood.
TEST_F(MachineObjects, EachMachineKeepsItsOwnStateLinkAndPolicy) {
    ASSERT_EQ(Connect(), 0);
    machine::TMachine& first = machine::CurrentMachine();
    machine::TSeedsMachine second(machine::CalibrationPolicy());
    {
        CurrentMachineScope current(second);
        EXPECT_FALSE(machine::LinkOpen());
        EXPECT_FALSE(machine::MachineState().PositionValid);
        EXPECT_EQ(machine::MachineState().Proc.Type, machine::kNoMachineType);
        EXPECT_EQ(&machine::MachinePolicy(), &machine::CalibrationPolicy());
        EXPECT_TRUE(first.Status().Connected());
        EXPECT_TRUE(first.Status().PositionKnown());
        EXPECT_FALSE(second.Status().Connected());
    }
    EXPECT_EQ(&machine::MachinePolicy(), &machine::MainProgramPolicy());
    Mark();
    const TPoint from = State().CurrentPos;
    ASSERT_EQ(Mach_Jog({from.x + 2, from.y - 1}, State().CurrentPos), 0);
    EXPECT_THAT(Sent(), ElementsAre("M 2000,1000", "WP")) << "a hand move waits for the machine";
}

// The table answers what a type has for every type the suite drives, and the usual values
// for a type it does not know.
// The program's settings go to the default machine and are taken back from it, whichever
// machine is current at either moment: a line's machine current while the program let go
// once left the default machine pointing at settings that were gone.
TEST(MachineInterface, TheProgramsSettingsAreTheDefaultMachinesWhicheverMachineIsCurrent) {
    machine::TMachineState& fallback = machine::DefaultMachine().State();
    const mware::TMachineSettings* own = &fallback.Settings();
    TRecordingMachine line_machine;
    const struct {
        const char* moment;
        bool line_current_at_attach, line_current_at_release;
    } cases[] = {{"no line", false, false},
                 {"a line entered after the attach", false, true},
                 {"a line current at the attach", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        mware::TMachineSettings program_settings;
        {
            std::optional<CurrentMachineScope> line;
            if (c.line_current_at_attach)
                line.emplace(line_machine);
            Mach_AttachSettings(&program_settings);
            EXPECT_EQ(&fallback.Settings(), &program_settings);
            EXPECT_NE(&line_machine.State().Settings(), &program_settings);
            line.reset();
            if (c.line_current_at_release)
                line.emplace(line_machine);
            Mach_AttachSettings(nullptr);
        }
        EXPECT_EQ(&fallback.Settings(), own) << "the default machine's own settings again";
    }
}

TEST(MachineTypeTable, EveryRowIsFoundByItsTypeAndAnUnknownTypeHasTheUsualValues) {
    for (const machine::TMachineTypeRow& row : machine::kMachineTypes) {
        EXPECT_EQ(&machine::MachineTypeRow(row.Type), &row) << row.Type;
        // The seeds' command layer talks to the seeds' machines only.
        EXPECT_EQ(machine::UsesCommandLayer(row.Type), row.Kind == machine::TMachineKind::Seeds)
            << row.Type;
        EXPECT_GT(row.TravelX, 0) << row.Type;
        EXPECT_GT(row.TravelY, 0) << row.Type;
    }
    const machine::TMachineTypeRow& unknown = machine::MachineTypeRow(5);
    EXPECT_FALSE(machine::UsesCommandLayer(5));
    EXPECT_EQ(unknown.ManualDialog, machine::TManualDialogKind::Standard);
    EXPECT_FALSE(unknown.ToolChanger);
    EXPECT_TRUE(unknown.PocketShown);
    EXPECT_TRUE(unknown.ToolCheckJig);
    EXPECT_EQ(unknown.TallStack, 0);
}

} // namespace
