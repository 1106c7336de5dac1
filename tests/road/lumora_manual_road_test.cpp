// Manual operation from Lumora's Machining menu on each machine line: the maker jogs the head
// by the jog cross's buttons and by the keys (the arrow keys and PageUp / PageDown while an edit
// box of the dialog has the focus and the pointer rests in the jog cross), runs the spindle at
// the speed of the spindle box (thousands of rpm) and stops it, measures the tool tip (the
// line given the sensor), adjusts the height where the form has it, and leaves with OK, then
// opens the dialog again and leaves with Cancel. Every step is in the machine's log as the head's
// moves, its Z levels and the spindle's commands; neither way out complains.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::MachineText;
using road::Path;

struct ManualLine {
    int type;
    const char* mode; // its caption in the Mode menu, the same in both languages
    const char* folder;
    const char* dialog;     // the manual dialog's form
    bool height_adjustment; // the form offers it (the Mosaic2 form does not)
    const char* name;       // for the test's name
};

constexpr ManualLine kManualLines[] = {
    {2, "CAM QY", "qy", "JqMLManualDlg", true, "QY"},
    {6, "CAM Mosaic2", "mosaic2", "JqMLManualDlg2", false, "Mosaic2"},
    {14, "CAM HLM-600", "hlm600", "JqHLMManualDlg", true, "HLM600"},
};

// The work origin on the machine's table, mm from its origin, well inside the travel so that
// every jog is allowed.
constexpr const char* kWorkOrigin = "50;-100";
// The jog step typed into the dialog, mm, and the spindle speed, thousands of rpm.
constexpr const char* kJogStepMm = "2";
constexpr double kJogStepSteps = 2 / road::MachineTrack::kMillimetresPerStep;
constexpr const char* kSpindleThousands = "20";

// The height adjustment's last small Z step, as typed and as a number, mm.
constexpr const char* kZStepMm = "0.05";
constexpr double kZStepValueMm = 0.05;
// The form's boxes show four decimals.
constexpr double kShownRoundingMm = 0.00005;
// The adjustment's form.
const QString kHeightDialog = "JqZPoslDlg";

// The tool-tip measurement's form, and its buttons with the command each sends: the head to
// the sensor and up, or (the Mosaic2) the air on and off.
const QString kToolCheckDialog = "IDD_TOOLCHECK";
struct ToolCheckStep {
    const char* button;
    const char* command;
};
constexpr ToolCheckStep kSensorSteps[] = {{"IDC_BTN_DOWN", "P2"}, {"IDC_BTN_UP", "P0"}};
constexpr ToolCheckStep kAirSteps[] = {{"IDC_BTN_DOWN2", "AR 1"}, {"IDC_BTN_UP2", "AR 0"}};

// Where the pointer rests in the jog cross's frame without being over a button, pixels from
// its corner.
constexpr int kFrameEdge = 2;

// A jog, given by a button or by a key, and where it takes the head in the machine's steps
// (the machine counts Y towards the user).
struct JogStep {
    const char* button;
    const char* key;
    long long dx, dy;
};

const JogStep kJogs[] = {
    {"BtnLeft", "Left", -1, 0},
    {"BtnRight", "Right", 1, 0},
    {"BtnBack", "Up", 0, -1},
    {"BtnPrev", "Down", 0, 1},
};

class LumoraManualRoad : public ::testing::TestWithParam<std::tuple<road::Language, ManualLine>> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// The message boxes shown now, their texts; empty when none is.
QString MessageShown(road::RoadProgram& lumora) {
    return lumora.WindowShown(":QMessageBox") ? lumora.Texts(":QMessageBox").join(" | ")
                                              : QString();
}

// The commands the machine received from `first` on.
std::vector<std::string> ReceivedSince(const road::RoadMachine& machine, std::size_t first) {
    const std::vector<std::string> all = machine.Received();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
}

// Until the machine has received the command since `first` and the program waits for the user
// again.
bool WaitForCommand(road::RoadProgram& lumora, const road::RoadMachine& machine, std::size_t first,
                    const std::string& command) {
    return lumora.WaitFor(
        [&] {
            const std::vector<std::string> since = ReceivedSince(machine, first);
            return std::find(since.begin(), since.end(), command) != since.end() && lumora.Idle();
        },
        "the machine receiving \"" + command + "\"");
}

// The cut level the machine was last given ("ZP2 <steps>") in the commands; -1 when none.
long long LastCutLevel(const std::vector<std::string>& commands) {
    long long steps = -1;
    for (const std::string& command : commands)
        if (command.rfind("ZP2 ", 0) == 0)
            steps = std::stoll(command.substr(4));
    return steps;
}

// The height adjustment from the manual dialog as the maker does it: the form opens with the
// cut level at the top and shows how far the nominal board surface lies below it (a negative
// correction); the tool is lowered by that much, to the nominal surface (correction 0), then by
// one small step more, where it touches; the correction is taken into the board thickness,
// which the manual dialog then shows that step thinner. The machine's cut level went down by
// the small step.
void AdjustTheHeight(road::RoadProgram& lumora, const road::RoadMachine& machine,
                     const QString& dialog) {
    const double thickness = lumora.TextOf(dialog, Path("IDC_EDIT6")).toDouble();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_ZPOS_SET")));
    ASSERT_TRUE(lumora.WaitForWindow(kHeightDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    const double to_surface = -lumora.TextOf(kHeightDialog, Path("IDC_EDIT2")).toDouble();
    ASSERT_GT(to_surface, 0) << lumora.Dump();
    for (const QString& step : {QString::number(to_surface, 'f', 4), QString(kZStepMm)}) {
        const long long level_before = LastCutLevel(machine.Received());
        ASSERT_TRUE(lumora.Type(kHeightDialog, Path("IDC_EDIT1"), step));
        const std::size_t sent = machine.Received().size();
        ASSERT_TRUE(lumora.Click(kHeightDialog, Path("BtnDown")));
        ASSERT_TRUE(WaitForCommand(lumora, machine, sent, "P2")) << MachineText(machine);
        EXPECT_EQ(LastCutLevel(ReceivedSince(machine, sent)) - level_before,
                  std::llround(step.toDouble() / road::MachineTrack::kMillimetresPerStep))
            << MachineText(machine);
    }
    EXPECT_NEAR(lumora.TextOf(kHeightDialog, Path("IDC_EDIT2")).toDouble(), kZStepValueMm,
                kShownRoundingMm);
    ASSERT_TRUE(lumora.Click(kHeightDialog, Path("IDC_SET_BTN1")));
    ASSERT_TRUE(lumora.WaitWindowGone(kHeightDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_TRUE(MessageShown(lumora).isEmpty()) << MessageShown(lumora).toStdString();
    EXPECT_NEAR(lumora.TextOf(dialog, Path("IDC_EDIT6")).toDouble(), thickness - kZStepValueMm,
                kShownRoundingMm)
        << "the board thickness did not take the correction";
}

// The tool-tip measurement from the manual dialog on a line with the tool-tip sensor: its note
// read and taken, the machine in its measuring mode ("DM 1") while the form is up, the head
// down to the sensor and up again (or, on the Mosaic2, the air blown and stopped), and the
// machine's measuring mode left ("DM 0") once OK closed it.
void MeasureTheToolTip(road::RoadProgram& lumora, const road::RoadMachine& machine,
                       const QString& dialog, bool by_air) {
    const std::size_t sent = machine.Received().size();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_TOOL_CHECK")));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitForWindow(kToolCheckDialog)) << lumora.Dump();
    ASSERT_TRUE(WaitForCommand(lumora, machine, sent, "DM 1")) << MachineText(machine);
    for (const ToolCheckStep& step : by_air ? kAirSteps : kSensorSteps) {
        const std::size_t before = machine.Received().size();
        ASSERT_TRUE(lumora.Click(kToolCheckDialog, Path(step.button)));
        ASSERT_TRUE(WaitForCommand(lumora, machine, before, step.command)) << MachineText(machine);
    }
    const std::size_t before_ok = machine.Received().size();
    ASSERT_TRUE(lumora.Click(kToolCheckDialog, Path("OkBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(kToolCheckDialog)) << lumora.Dump();
    ASSERT_TRUE(WaitForCommand(lumora, machine, before_ok, "DM 0")) << MachineText(machine);
    EXPECT_TRUE(MessageShown(lumora).isEmpty()) << MessageShown(lumora).toStdString();
}

// A click after which the pointer rests where it clicked, as the user leaves it in the jog
// cross before using the keys.
bool ClickAndRest(road::RoadProgram& lumora, const QString& dialog, const QString& step,
                  std::optional<QJsonArray> at = std::nullopt) {
    QJsonObject click{{"cmd", "click"}, {"window", dialog}, {"path", Path(step)}, {"rest", true}};
    if (at)
        click.insert("at", *at);
    return lumora.Do(click);
}

// The head after everything the machine received so far.
road::StepPoint HeadNow(const road::RoadMachine& machine) {
    return machine.Track().Head();
}

TEST_P(LumoraManualRoad, JogsByButtonsAndKeysAndTheSpindleReachTheMachine) {
    const auto& [language, line] = GetParam();
    road::RoadHome home;
    road::RoadMachine machine(home, line.type);
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    const std::string folder = home.SharedData() + "/" + line.folder;
    machine.PointLine(folder);
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "P1ABS", kWorkOrigin);
    // The line's machine has the tool-tip sensor.
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "HASAKIOption", "1");
    ASSERT_TRUE(road.ChooseMode(line.mode));

    const road::LumoraCaptions& captions = road.Captions();
    const QString dialog = line.dialog;
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {captions.machining, captions.manual_operation}));
    ASSERT_TRUE(lumora.WaitForWindow(dialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    ASSERT_TRUE(lumora.Type(dialog, Path("IDC_EDIT1"), kJogStepMm));
    // The spindle box shows thousands of rpm.
    ASSERT_TRUE(lumora.Type(dialog, Path("IDC_EDIT11"), kSpindleThousands));

    // Each jog by its button, then by its key with the step box focused and the pointer left
    // in the jog cross by the click.
    for (const JogStep& jog : kJogs) {
        for (const bool by_key : {false, true}) {
            const road::StepPoint before = HeadNow(machine);
            ASSERT_TRUE(by_key ? lumora.Keys(dialog, Path("IDC_EDIT1"), jog.key)
                               : ClickAndRest(lumora, dialog, jog.button));
            const std::string what = by_key ? jog.key : jog.button;
            ASSERT_TRUE(
                lumora.WaitFor([&] { return lumora.Idle() && !(HeadNow(machine) == before); },
                               "the head moved by " + what))
                << lumora.Dump() << MachineText(machine);
            EXPECT_TRUE(MessageShown(lumora).isEmpty()) << MessageShown(lumora).toStdString();
            const road::StepPoint after = HeadNow(machine);
            EXPECT_EQ(after.x - before.x, std::llround(jog.dx * kJogStepSteps))
                << what << "\n"
                << MachineText(machine);
            EXPECT_EQ(after.y - before.y, std::llround(jog.dy * kJogStepSteps))
                << what << "\n"
                << MachineText(machine);
        }
    }

    // The spindle on at the box's speed, and off.
    std::size_t sent = machine.Received().size();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_SPDL_ON")));
    ASSERT_TRUE(WaitForCommand(lumora, machine, sent, "SR 1")) << MachineText(machine);
    const std::vector<std::string> spindle = ReceivedSince(machine, sent);
    EXPECT_NE(std::find(spindle.begin(), spindle.end(), std::string("SP ") + kSpindleThousands),
              spindle.end())
        << MachineText(machine);
    sent = machine.Received().size();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_SPDL_OFF")));
    ASSERT_TRUE(WaitForCommand(lumora, machine, sent, "SR 0")) << MachineText(machine);
    EXPECT_TRUE(MessageShown(lumora).isEmpty()) << MessageShown(lumora).toStdString();

    // The head down by PageDown and up by PageUp, the key given while the step box has the
    // focus and the pointer rests in the jog cross again (clicked at its frame's edge, where
    // no button is); a head going down with the spindle standing asks first, and the user
    // forces it.
    for (const auto& [key, level] :
         {std::pair{"PgDown", road::MachineTrack::kCutLevel}, std::pair{"PgUp", 0}}) {
        ASSERT_TRUE(ClickAndRest(lumora, dialog, "Bevel1", QJsonArray{kFrameEdge, kFrameEdge}));
        ASSERT_TRUE(lumora.Keys(dialog, Path("IDC_EDIT1"), key));
        ASSERT_TRUE(lumora.WaitFor(
            [&] {
                if (lumora.WindowShown("F_WarningMsg")) {
                    lumora.Check("F_WarningMsg", Path("CheckBox1"));
                    lumora.Click("F_WarningMsg", Path("Button1"));
                    lumora.WaitWindowGone("F_WarningMsg");
                }
                return lumora.Idle() && machine.Track().Level() == level;
            },
            std::string("the head at level ") + std::to_string(level) + " by " + key))
            << lumora.Dump() << MachineText(machine);
    }

    ASSERT_NO_FATAL_FAILURE(MeasureTheToolTip(lumora, machine, dialog, line.type == 6));
    if (line.height_adjustment) {
        ASSERT_NO_FATAL_FAILURE(AdjustTheHeight(lumora, machine, dialog));
    }

    // OK leaves without a complaint; so does Cancel the next time.
    for (const char* leave : {"OKBtn", "CancelBtn"}) {
        if (!lumora.WindowShown(dialog)) {
            ASSERT_TRUE(
                lumora.Menu(road::kLumoraWindow, {captions.machining, captions.manual_operation}));
            ASSERT_TRUE(lumora.WaitForWindow(dialog)) << lumora.Dump();
        }
        ASSERT_TRUE(lumora.Click(dialog, Path(leave)));
        ASSERT_TRUE(lumora.WaitWindowGone(dialog)) << leave << "\n" << lumora.Dump();
        ASSERT_TRUE(lumora.Idle());
        EXPECT_TRUE(MessageShown(lumora).isEmpty())
            << leave << ": " << MessageShown(lumora).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLineInBothLanguages, LumoraManualRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kManualLines)),
                         road::LanguageAndLineName());

} // namespace
