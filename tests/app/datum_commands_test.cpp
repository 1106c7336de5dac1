// The datum commands: "Yes" moves every figure by minus the picked point and the view with
// them, so the drawing stays where it was on the screen; "No" or a cancelled pick changes
// nothing; the cross mark of the pick goes away in every case; a second start while one runs
// does nothing.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/commands/datum_commands.h"
#include "app/view_interaction.h"
#include "shell_fixture.h"
#include "tests/support/gerber_document.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using point2 = Usrvcl::point2;

// This board is optional: LoadBoard() returns false when the file is not there, and the test that
// needs it is skipped.
const fs::path kBoard = fs::path(QX_CORPUS_DIR) / "kicad/ecc83-pp/rs274x/ecc83-pp-B_Cu.gbr";

// The fixture has the same name as the command family it tests, so the tests write ::DatumCommands
// to reach the family in the registry.
class DatumCommands : public StartedWindowTest {
protected:
    mware::mware_basis& db() { return form_->CadBasis; }
    Usrvcl::TAPCadBox& box() { return *form_->PlotBox1; }

    bool LoadBoard() {
        if (!fs::exists(kBoard))
            return false;
        EXPECT_NE(testing_support::add_gerber_board(db(), kBoard.string()), 0);
        form_->ZoomWhole();
        return true;
    }
    void Extents(double& x0, double& y0, double& x1, double& y1) {
        db().GetDrawingExtents(x0, y0, x1, y1, 0, false);
    }
    // Runs the step from the event loop once the command waits for a point, as the user's
    // input would come.
    void WhenPicking(std::function<void()> step) {
        // Without this the step of an earlier call would stay connected and run together with the
        // new one.
        QObject::disconnect(&picking_, nullptr, nullptr, nullptr);
        QObject::connect(&picking_, &QTimer::timeout, [this, step] {
            // The input state is 1 while a command waits for a point. Until then the timer just
            // fires again, so a step cannot come too early.
            if (form_->Interaction().inputState != 1)
                return;
            // Stopped before the step runs, so that a step during which events are handled is not
            // started a second time.
            picking_.stop();
            step();
        });
        picking_.start(2);
    }
    QTimer picking_;
    void Click(const TPoint& p, TMouseButton button = mbLeft) {
        form_->PlotBox1MouseDown(&box(), button, {}, p.X, p.Y);
        form_->PlotBox1MouseUp(&box(), button, {}, p.X, p.Y);
    }
};

TEST_F(DatumCommands, YesMovesTheOriginAndKeepsTheDrawingOnTheScreen) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board not found: " << kBoard;
    struct Case {
        const char* action;
        TMouseButton button;
        int answer;
        bool moved;
    };
    const Case cases[] = {{"DefineDatum", mbLeft, platform::IDYES, true},
                          {"DefineDatumCAM", mbLeft, platform::IDYES, true},
                          {"DefineDatum", mbLeft, platform::IDNO, false},
                          {"DefineDatum", mbRight, platform::IDYES, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.answer));
        double x0, y0, x1, y1;
        Extents(x0, y0, x1, y1);
        // The corner's pixel and the picked point are both worked out with the view as it is
        // before the command, because a "Yes" moves the view.
        const point2 corner(x0, y0);
        const TPoint corner_px = box().WindowToViewport(corner);
        const TPoint picked_px{box().Width() / 3, box().Height() / 2};
        const point2 picked = box().ViewportToWindow(picked_px.X, picked_px.Y);
        shell_.services.answer_next(c.answer);
        // The step holds references to locals of this round. That is fine because Execute()
        // returns only after the pick is over.
        WhenPicking([&] { Click(picked_px, c.button); });
        auto* action = dynamic_cast<TAction*>(form_->FindComponent(c.action));
        ASSERT_NE(action, nullptr);
        action->Execute();
        bool done = true;
        form_->ApplicationEvents1Idle(form_.get(), done);

        EXPECT_FALSE(action->Checked);
        EXPECT_TRUE(db().cross_marks.empty());
        double n0, m0, n1, m1;
        Extents(n0, m0, n1, m1);
        // The picked point becomes the new origin. If it were (10, 5), a corner at (12, 9) would
        // go to (2, 4); without a move the extents have to stay equal.
        const point2 shift = c.moved ? picked : point2(0, 0);
        EXPECT_NEAR(n0, x0 - shift.x(), 1e-9);
        EXPECT_NEAR(m0, y0 - shift.y(), 1e-9);
        EXPECT_NEAR(n1, x1 - shift.x(), 1e-9);
        EXPECT_NEAR(m1, y1 - shift.y(), 1e-9);
        // The board's corner is where it was on the screen, under its new coordinates.
        const TPoint now_px = box().WindowToViewport(point2(n0, m0));
        // The pixels must match exactly, which holds only if the view is shifted by the same
        // amount as the figures.
        EXPECT_EQ(now_px.X, corner_px.X);
        EXPECT_EQ(now_px.Y, corner_px.Y);
        if (c.moved) {
            EXPECT_TRUE(form_->DocumentChanged());
        }
    }
}

TEST_F(DatumCommands, ThePickIsConfirmedByMessage1030) {
    WhenPicking([&] { Click({40, 40}); });
    shell_.services.answer_next(platform::IDNO);
    form_->Registry->Family<::DatumCommands>().DefineDatumExecute();
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1030));
    EXPECT_TRUE(db().cross_marks.empty());
}

TEST_F(DatumCommands, InAMachineModeThePickIsMadeInTheCadModeAndTheModeComesBack) {
    form_->Loop->CurrentActionName = "ModeCAMQY";
    form_->ModeCAMExecute(nullptr);
    ASSERT_EQ(form_->Mode->CurrentModeName, "ModeCAMQY");
    std::string mode_during_pick;
    // The mode is read inside the step because it is switched only for the length of the pick. The
    // right click then cancels the pick, so the return to the machine mode is shown for a
    // cancelled command.
    WhenPicking([&] {
        mode_during_pick = form_->Mode->CurrentModeName;
        Click({40, 40}, mbRight);
    });
    form_->Registry->Family<::DatumCommands>().DefineDatumExecute();
    EXPECT_EQ(mode_during_pick, "Simplan");
    EXPECT_EQ(form_->Mode->CurrentModeName, "ModeCAMQY");
    EXPECT_EQ(form_->Loop->CurrentActionName, "ModeCAMQY");
}

TEST_F(DatumCommands, ASecondStartWhileOneRunsDoesNothing) {
    // The Checked flag marks a running command, so setting it by hand stands for a first run that
    // has not ended.
    form_->Action("DefineDatum")->Checked = true;
    const std::size_t shown = shell_.services.messages().size();
    form_->Registry->Family<::DatumCommands>().DefineDatumExecute();
    EXPECT_EQ(form_->Interaction().inputState, 0) << "no pick was started";
    EXPECT_EQ(shell_.services.messages().size(), shown);
    // The refused start leaves the flag set, since it belongs to the run that is still going on.
    EXPECT_TRUE(form_->Action("DefineDatum")->Checked);
}

} // namespace
