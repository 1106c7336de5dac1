// The manual-operation dialog on a GRBL line, offscreen, driven by key and mouse events against
// the simulated controller in its own process: a held arrow key or jog button jogs until it is
// let go (a tapped button by the step), the key's auto-repeat starts nothing new, the dialog
// losing the focus cancels the jog, the travel test is the controller's, and the probe of the
// work's Z zero shows its result. The seeds' lines show no probe button.

#include "Utils/public_messages.h"
#include "app/manual_dialog_type6.h"
#include "grbl_machine_fixture.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "manual/click_button.h"
#include "support/manual_machine.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using grbl_test::Move;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// How long a wait for the controller may last before the test gives up, ms: generous, for the
// sanitizer build; nothing is timed.
constexpr int kWaitLimitMs = 20000;

class ManualGrblDialog : public ::testing::Test, protected grbl_test::GrblMachineSession {
protected:
    void TearDown() override {
        dialog.reset();
        if (machine_ && machine_->Link())
            machine_->Connection().Close();
    }
    // The controller homed with its soft limits on, the work origin at the machine point, the
    // head there at the safe height; the line's dialog shown with the pointer in the jog frame.
    void Open(double x, double y, std::vector<std::string> options = {"--speed", "10"}) {
        OpenWithWorkOrigin(x, y, -20, std::move(options));
        machine_->State().Proc.Type = machine::kGrblMachineType;
        testing_support::SetManualLimits(machine_->State().Settings().Tools.Limits);
        machine_->State().Proc.RapidSpeed = 60; // 1 mm/s, 10 mm/s at the simulator's speed
        dialog = std::make_unique<TJqMLManualDlg2>(nullptr, 1);
        dialog->show();
        QCursor::setPos(dialog->Bevel1->mapToGlobal(dialog->Bevel1->rect().center()));
        log_seen_ = LogLines().size();
    }
    // Lets the dialog's loop run until done holds; false when it never does.
    static bool RunUntil(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > kWaitLimitMs)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // The controller's machine position as it reports it now.
    grbl::TAxes ControllerAt() {
        EXPECT_TRUE(machine_->Link()->Poll());
        return machine_->Link()->Status().MachinePosition;
    }
    bool MovedFrom(const grbl::TAxes& from, double distance) {
        const grbl::TAxes at = ControllerAt();
        return std::hypot(at.X - from.X, at.Y - from.Y) >= distance;
    }
    void Key(QEvent::Type type, Qt::Key key, bool repeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(dialog->IDC_EDIT1, &event);
    }
    std::unique_ptr<TJqMLManualDlg2> dialog;
};

// The right arrow held, with the auto-repeat's presses and releases as the window system sends
// them: one jog towards +X, which stops where the key is let go; the box shows the position.
TEST_F(ManualGrblDialog, AHeldArrowKeyJogsUntilItIsLetGo) {
    Open(-100, -100);
    const grbl::TAxes pressed = ControllerAt();
    Key(QEvent::KeyPress, Qt::Key_Right);
    ASSERT_TRUE(RunUntil([&] { return MovedFrom(pressed, 0.5); })) << Messages();
    for (int i = 0; i < 3; ++i) {
        Key(QEvent::KeyRelease, Qt::Key_Right, true);
        Key(QEvent::KeyPress, Qt::Key_Right, true);
        QApplication::processEvents();
    }
    Key(QEvent::KeyRelease, Qt::Key_Right);
    const grbl::TAxes released = ControllerAt();
    EXPECT_EQ(machine_->Link()->Status().State, grbl::TState::Idle);
    EXPECT_GE(released.X, pressed.X + 0.5);
    EXPECT_LT(released.X, 0);
    EXPECT_DOUBLE_EQ(released.Y, pressed.Y);
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{Move("$J", released.X, -100, -15)}));
    EXPECT_EQ(dialog->IDC_ED_X->text(), QString::asprintf("%#.4lf", released.X + 100));
    // A stray repeat after the release starts nothing.
    Key(QEvent::KeyPress, Qt::Key_Right, true);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(ControllerAt().X, released.X);
    EXPECT_EQ(NewLogLines().size(), 1u);
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// A tap of a jog button jogs by the step; held longer the button jogs on until it is let go,
// and its click then jogs no step.
TEST_F(ManualGrblDialog, ATappedButtonJogsAStepAndAHeldOneJogsOn) {
    Open(-100, -100);
    QPushButton& prev = *dialog->Button("BtnPrev");
    manual::ClickButton(prev);
    ASSERT_TRUE(RunUntil([&] { return !NewLogLines().empty(); }));
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{Move("$J", -100, -101, -15)}));
    log_seen_ = LogLines().size();

    const grbl::TAxes pressed = ControllerAt();
    manual::PressMouseOn(prev);
    ASSERT_TRUE(RunUntil([&] { return MovedFrom(pressed, 0.5); })) << Messages();
    manual::ReleaseMouseOn(prev);
    const grbl::TAxes released = ControllerAt();
    EXPECT_LE(released.Y, pressed.Y - 0.5);
    EXPECT_GT(released.Y, -200);
    QApplication::processEvents();
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{Move("$J", -100, released.Y, -15)}));
    EXPECT_DOUBLE_EQ(ControllerAt().Y, released.Y) << "no step after the held jog";
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// The dialog losing the focus while the key is held cancels the jog.
TEST_F(ManualGrblDialog, TheFocusLostWhileAKeyIsHeldCancelsTheJog) {
    Open(-100, -100);
    const grbl::TAxes pressed = ControllerAt();
    Key(QEvent::KeyPress, Qt::Key_Up);
    ASSERT_TRUE(RunUntil([&] { return MovedFrom(pressed, 0.5); })) << Messages();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(dialog.get(), &deactivate);
    const grbl::TAxes stopped = ControllerAt();
    EXPECT_EQ(machine_->Link()->Status().State, grbl::TState::Idle);
    EXPECT_GE(stopped.Y, pressed.Y + 0.5);
    Key(QEvent::KeyRelease, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(ControllerAt().Y, stopped.Y);
    EXPECT_EQ(NewLogLines().size(), 1u);
}

// The controller switched off while the key is held: the position read while the jog runs
// finds the link lost and tells it once; the release sends nothing more.
TEST_F(ManualGrblDialog, ALinkLostWhileAKeyIsHeldIsToldOnce) {
    Open(-100, -100);
    Key(QEvent::KeyPress, Qt::Key_Down);
    const std::size_t told = services_.messages().size();
    process_.Stop();
    ASSERT_TRUE(RunUntil([&] { return services_.messages().size() > told; }));
    EXPECT_TRUE(contains(LastMessage(), "was lost")) << Messages();
    Key(QEvent::KeyRelease, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(services_.messages().size(), told + 1) << Messages();
    EXPECT_FALSE(machine_->Status().Connected());
}

// At GRBL's machine zero the travel lies towards -X and -Y: the dialog leaves the test to the
// controller's travel, so a step to the right is refused with the travel named and nothing
// sent, and one to the left moves.
TEST_F(ManualGrblDialog, AtMachineZeroTheJogOutOfTheTravelIsRefusedAndOneIntoItMoves) {
    Open(0, 0, {"--speed", "100"});
    const std::size_t told = services_.messages().size();
    manual::ClickButton(*dialog->Button("BtnRight"));
    QApplication::processEvents();
    EXPECT_TRUE(contains(LastMessage(), "X = 1 mm")) << Messages();
    EXPECT_TRUE(contains(LastMessage(), "travel of 0 to -200 mm")) << Messages();
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_EQ(services_.messages().size(), told + 1);
    manual::ClickButton(*dialog->Button("BtnLeft"));
    ASSERT_TRUE(RunUntil([&] { return !NewLogLines().empty(); }));
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{Move("$J", -1, 0, -15)}));
    EXPECT_EQ(services_.messages().size(), told + 1) << Messages();
}

// The work origin is set in this dialog on a GRBL line: HOME is shown beside the retreat
// setting, and pressed after a jog (the question whether to go on to P2 answered No) it makes
// the head the controller's work origin in X and Y, without a move; the boxes show the head at
// the origin.
TEST_F(ManualGrblDialog, HomeSetsTheControllersWorkOriginAtTheHead) {
    Open(-100, -100, {"--speed", "100"});
    QPushButton* home = dialog->Button("IDC_SET_ORG");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(dialog->Button("IDC_SET_ORG0")->isVisible());
    manual::ClickButton(*dialog->Button("BtnRight"));
    ASSERT_TRUE(RunUntil([&] { return !NewLogLines().empty(); }));
    log_seen_ = LogLines().size();
    services_.answer_next(platform::IDNO);
    manual::ClickButton(*home);
    QApplication::processEvents();
    ASSERT_EQ(services_.messages().size(), 1u) << "the question alone: " << Messages();
    EXPECT_TRUE(NewLogLines().empty()) << "the head moved";
    ASSERT_TRUE(machine_->Link()->Poll());
    EXPECT_NEAR(machine_->Link()->Status().WorkOffset.X, -99, 0.0015);
    EXPECT_NEAR(machine_->Link()->Status().WorkOffset.Y, -100, 0.0015);
    EXPECT_NEAR(machine_->Link()->Status().WorkOffset.Z, -20, 0.0015);
    EXPECT_EQ(dialog->IDC_ED_X->text(), "0.0000");
    EXPECT_EQ(dialog->IDC_ED_Y->text(), "0.0000");
}

// The probe of the work's Z zero: its button is shown, and the result is in the message line.
TEST_F(ManualGrblDialog, TheProbeZeroButtonSetsTheWorkZAndShowsIt) {
    mware::TPublicMessages messages;
    ASSERT_TRUE(
        messages.LoadDefinitionFile(std::string(QX_SOURCE_DATA_DIR) + "/mw_messages_e.def"));
    mware::publish_messages(&messages);
    struct Unpublish {
        ~Unpublish() { mware::publish_messages(nullptr); }
    } unpublish;
    line_settings_.ProbePlate = 0.8;
    Open(-100, -100, {"--speed", "100", "--surface", "flat:-22"});
    QPushButton* probe = dialog->Button("IDC_PROBE_ZERO");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->isVisible());
    manual::ClickButton(*probe);
    EXPECT_TRUE(services_.messages().empty()) << Messages();
    EXPECT_TRUE(contains(dialog->IDC_MESSAGE->text().toStdString(),
                         "The work's Z is set to 0.800 mm at the probe's contact (machine Z -22.0"))
        << dialog->IDC_MESSAGE->text().toStdString();
    ASSERT_TRUE(machine_->Link()->Poll());
    EXPECT_NEAR(machine_->Link()->Status().WorkOffset.Z, -22.8, 0.011);
    EXPECT_NEAR(machine_->Link()->Status().WorkPosition.Z, 5, 0.0015);
}

} // namespace
