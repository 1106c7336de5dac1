// The work origin set by hand reaches the GRBL controller: the origin procedures of the manual
// dialogs (their jog machinery, without a dialog around it) on the simulated controller in its
// own process. The origin set at the head is the controller's work offset at once, the moves
// that follow count from it and a new connection finds it; a controller that refuses it is told
// in GRBL's words, and the state keeps the controller's origin (a side change that moved it
// is undone).

#include "grbl_machine_fixture.h"

#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "manual/jog_machinery.h"

#include <cmath>
#include <optional>
#include <ostream>

namespace grbl_test {
namespace {

using machine::TPoint;

// The log's and the status report's micrometres.
constexpr double kLoggedMm = 0.0015;
// The work origin the controller starts with (machine mm); the head stands over it at the
// line's safe height, 5 mm above the work's zero.
constexpr double kStartX = -100, kStartY = -100, kStartZ = -20;
constexpr double kHeadZ = kStartZ + 5;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The controller opened with its work origin, the head over it, in a manual operation whose
// jog machinery has no boxes to fill.
class GrblOriginSession : protected GrblMachineSession {
protected:
    void OpenForManualOperation() {
        ASSERT_NO_FATAL_FAILURE(OpenWithWorkOrigin(kStartX, kStartY, kStartZ));
        manual_.emplace();
        jog_ = std::make_unique<manual::TJogMachinery>(context_, manual::TManualBoxes{});
    }
    ~GrblOriginSession() {
        jog_.reset();
        manual_.reset();
    }
    // The head moved by hand by the distance (CAD axes, mm), as the jog cross moves it.
    void JogBy(const TPoint& d) {
        TPoint current = machine_->State().CurrentPos;
        ASSERT_EQ(Mach_Jog({current.x + d.x, current.y + d.y}, current), machine::kOk)
            << Messages();
    }
    // "HOME" pressed, its question answered.
    void PressHome(int answer) {
        services_.answer_next(answer);
        jog_->HomeButton();
    }
    // The controller's work offset and head as its next status report gives them.
    const grbl::TStatusReport& Reported() {
        EXPECT_TRUE(machine_->Link()->Poll()) << machine_->Link()->LastError();
        return machine_->Link()->Status();
    }
    TPoint Origin() const { return machine_->State().Proc.P1ABS; }
    // Where the state has the head: the origin and the position from it, machine mm.
    TPoint HeadInState() const {
        const machine::TMachineState& s = machine_->State();
        return {s.Proc.P1ABS.x + s.CurrentPos.x, s.Proc.P1ABS.y + s.CurrentPos.y};
    }

    manual::TJogContext context_;
    std::optional<machine::TManualOperationScope> manual_;
    std::unique_ptr<manual::TJogMachinery> jog_;
};

class GrblOrigin : public ::testing::Test, protected GrblOriginSession {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenForManualOperation()); }
};

// Each origin set where the head was jogged to, one after the other: the state's origin is the
// head, the controller's next report gives it as the work offset (Z as it was), "P1" (the
// origin return) goes there, and a new connection finds it. Answered Yes, the head goes on to
// the nominal second hole counted from the new origin.
TEST_F(GrblOrigin, TheOriginSetAtTheHeadIsTheControllersWorkOffset) {
    machine_->State().Proc.P2 = {40, 30};
    const struct {
        TPoint jog;
        int answer;
    } cases[] = {
        {{12.5, -7.25}, platform::IDNO},
        {{-30.125, 40}, platform::IDNO},
        {{0.004, -0.003}, platform::IDNO},
        {{25, 15}, platform::IDYES},
    };
    TPoint expected{kStartX, kStartY};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "jog " << c.jog.x << ", " << c.jog.y);
        ASSERT_NO_FATAL_FAILURE(JogBy(c.jog));
        expected = {expected.x + c.jog.x, expected.y + c.jog.y};
        log_seen_ = LogLines().size();
        const std::size_t told = services_.messages().size();
        PressHome(c.answer);
        EXPECT_EQ(services_.messages().size(), told + 1)
            << "more than the question: " << Messages();
        EXPECT_NEAR(Origin().x, expected.x, kLoggedMm);
        EXPECT_NEAR(Origin().y, expected.y, kLoggedMm);
        const grbl::TStatusReport& status = Reported();
        EXPECT_NEAR(status.WorkOffset.X, expected.x, kLoggedMm);
        EXPECT_NEAR(status.WorkOffset.Y, expected.y, kLoggedMm);
        EXPECT_NEAR(status.WorkOffset.Z, kStartZ, kLoggedMm);
        if (c.answer == platform::IDYES) {
            // The move to P2, and nothing else, counted from the new origin.
            EXPECT_EQ(
                Motions(NewLogLines()),
                (std::vector<std::string>{Move("G0", expected.x + 40, expected.y + 30, kHeadZ)}));
            jog_->HomeStep = 0;
        } else {
            EXPECT_EQ(Motions(NewLogLines()), std::vector<std::string>{});
        }
    }
    ASSERT_EQ(Mach_ReturnOrigin(), machine::kOk) << Messages();
    EXPECT_EQ(Motions(LogLines()).back(), Move("G0", expected.x, expected.y, kHeadZ));

    ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    EXPECT_NEAR(Origin().x, expected.x, kLoggedMm);
    EXPECT_NEAR(Origin().y, expected.y, kLoggedMm);
}

// A procedure the user cancels, or whose origin its own soft-limit test refuses, gives the
// controller nothing: its work offset stays, and so do the state's origin and head.
TEST_F(GrblOrigin, ACancelledOrRefusedProcedureLeavesTheControllersOffset) {
    const struct {
        const char* name;
        bool soft_limits;
        int answer;
    } cases[] = {
        {"cancelled", false, platform::IDCANCEL},
        {"P1 beyond the soft limits", true, platform::IDNO},
    };
    mware::TSoftLimits& limits = machine_->State().SoftLimits();
    limits.SLimit0 = {-200, -200};
    limits.SLimit1 = {kStartX + 5, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        limits.SLimitFlag = c.soft_limits;
        ASSERT_NO_FATAL_FAILURE(JogBy({8, 6}));
        const TPoint head = HeadInState();
        PressHome(c.answer);
        EXPECT_NEAR(Origin().x, kStartX, kLoggedMm);
        EXPECT_NEAR(Origin().y, kStartY, kLoggedMm);
        EXPECT_NEAR(HeadInState().x, head.x, kLoggedMm);
        EXPECT_NEAR(HeadInState().y, head.y, kLoggedMm);
        const grbl::TStatusReport& status = Reported();
        EXPECT_NEAR(status.WorkOffset.X, kStartX, kLoggedMm);
        EXPECT_NEAR(status.WorkOffset.Y, kStartY, kLoggedMm);
    }
}

// The board turned over on a two-hole origin: the origin moves to the other hole and the
// controller takes it; turned back, the first hole is its origin again.
TEST_F(GrblOrigin, TheOriginTheSideChangeMovesIsTheControllersToo) {
    machine::TProcSection& proc = machine_->State().Proc;
    proc.Home = 2;
    proc.P2 = {40, 30};
    jog_->SelectBottomSide();
    EXPECT_EQ(proc.CurTB, 1);
    EXPECT_NEAR(Reported().WorkOffset.X, kStartX + 40, kLoggedMm);
    EXPECT_NEAR(Reported().WorkOffset.Y, kStartY + 30, kLoggedMm);
    jog_->SelectTopSide();
    EXPECT_EQ(proc.CurTB, 0);
    EXPECT_NEAR(Reported().WorkOffset.X, kStartX, kLoggedMm);
    EXPECT_NEAR(Reported().WorkOffset.Y, kStartY, kLoggedMm);
    EXPECT_EQ(Messages(), "");
}

// A controller that does not take the origin: the user is told in GRBL's words (or why the
// offset is not the one given), nothing moves, and the state's origin is the controller's, the
// head where it stands.
class GrblOriginRefused;

struct TRefusal {
    const char* name;
    // Done to the controller after the head was jogged, before HOME.
    void (GrblOriginRefused::*fault)();
    const char* told;
    // Whether the controller still answers afterwards.
    bool answers;
};

// A case by its name in the test's failures.
void PrintTo(const TRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class GrblOriginRefused : public ::testing::TestWithParam<TRefusal>, protected GrblOriginSession {
public:
    // A rapid beyond the soft limits sent past the machine: GRBL's ALARM:2, which locks out
    // every G-code line until the unlock.
    void RaiseAlarm() {
        EXPECT_FALSE(
            machine_->Link()->Command(grbl::MoveLine(false, 150, std::nullopt, std::nullopt)));
    }
    // G92 makes the head's work position zero on top of G54's offset; the state takes the
    // controller's offset as it reports it.
    void ShiftByG92() {
        EXPECT_TRUE(machine_->Link()->Command("G92 X0 Y0")) << machine_->Link()->LastError();
        EXPECT_EQ(Mach_ReadPosition(), machine::kOk) << Messages();
    }
    void SwitchOff() { process_.Stop(); }
};

TEST_P(GrblOriginRefused, IsToldAndTheStateKeepsTheControllersOrigin) {
    const TRefusal& refusal = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenForManualOperation());
    ASSERT_NO_FATAL_FAILURE(JogBy({10, 5}));
    (this->*refusal.fault)();
    const TPoint before = Origin();
    const TPoint head = HeadInState();
    const std::size_t told_before = services_.messages().size();
    log_seen_ = LogLines().size();

    PressHome(platform::IDNO);
    ASSERT_GT(services_.messages().size(), told_before) << "nothing told";
    EXPECT_TRUE(contains(LastMessage(), refusal.told)) << Messages();
    EXPECT_EQ(Motions(NewLogLines()), std::vector<std::string>{}) << "the head moved";
    if (refusal.answers) {
        const grbl::TStatusReport& status = Reported();
        EXPECT_NEAR(Origin().x, status.WorkOffset.X, kLoggedMm);
        EXPECT_NEAR(Origin().y, status.WorkOffset.Y, kLoggedMm);
        EXPECT_NEAR(HeadInState().x, status.MachinePosition.X, kLoggedMm);
        EXPECT_NEAR(HeadInState().y, status.MachinePosition.Y, kLoggedMm);
    } else {
        EXPECT_NEAR(Origin().x, before.x, kLoggedMm);
        EXPECT_NEAR(Origin().y, before.y, kLoggedMm);
        EXPECT_NEAR(HeadInState().x, head.x, kLoggedMm);
        EXPECT_NEAR(HeadInState().y, head.y, kLoggedMm);
    }
}

// The board turned over on a two-hole origin while the controller does not take the other
// hole: told, and the board lies on the side it was, the origin the controller's.
TEST_P(GrblOriginRefused, ASideChangeIsToldAndUndone) {
    const TRefusal& refusal = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenForManualOperation());
    machine::TProcSection& proc = machine_->State().Proc;
    proc.Home = 2;
    proc.P2 = {40, 30};
    ASSERT_NO_FATAL_FAILURE(JogBy({10, 5}));
    (this->*refusal.fault)();
    const TPoint before = Origin();
    const std::size_t told_before = services_.messages().size();

    jog_->SelectBottomSide();
    ASSERT_GT(services_.messages().size(), told_before) << "nothing told";
    EXPECT_TRUE(contains(LastMessage(), refusal.told)) << Messages();
    EXPECT_EQ(proc.CurTB, 0);
    EXPECT_DOUBLE_EQ(proc.P2.x, 40);
    EXPECT_DOUBLE_EQ(proc.P2.y, 30);
    const TPoint controllers =
        refusal.answers ? TPoint{Reported().WorkOffset.X, Reported().WorkOffset.Y} : before;
    EXPECT_NEAR(Origin().x, controllers.x, kLoggedMm);
    EXPECT_NEAR(Origin().y, controllers.y, kLoggedMm);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GrblOriginRefused,
    ::testing::Values(
        TRefusal{"Alarm", &GrblOriginRefused::RaiseAlarm, "G-code locked out during alarm", true},
        TRefusal{"OffsetOnTop", &GrblOriginRefused::ShiftByG92, "which G92.1 clears", true},
        TRefusal{"LinkLost", &GrblOriginRefused::SwitchOff, "was lost", false}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace grbl_test
