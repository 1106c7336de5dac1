// The mark points command: only "追加" goes on to a pick, a name and a colour; the mark
// lands where it was picked, with the name typed or a dated "Mark" name and the colour chosen or
// 0xFFFF; a name that exists adds nothing; cancelling the name ends the command.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/point_names_dialog.h"
#include "app/view_interaction.h"
#include "dialog_test_support.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/color_dialog.h"
#include "shell_fixture.h"

#include <optional>
#include <string>

namespace {

// Plays the whole command in the started window, with the user's part taken from data. A test
// fills clicks_ and chosen_colour_, queues an answer for the name dialog and calls Run, which
// presses one button of the TForm10 form while the action DefineSP executes. Meanwhile the
// picking_ timer feeds the queued clicks to the plot box, and the replaced colour chooser answers
// from chosen_colour_. The tests then read the marks back from CadBasis, so the input has to be in
// place before Run.
class MarkPointsCommand : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        previous_chooser_ = SetColorChooser([this](TColor& colour) {
            // No colour set plays a cancelled colour dialog: the chooser reports false and leaves
            // the caller's colour alone.
            if (!chosen_colour_)
                return false;
            colour = *chosen_colour_;
            return true;
        });
        QObject::connect(&picking_, &QTimer::timeout, [this] {
            // A click is delivered only while the window's input state is 1, so clicks queued
            // before Run wait until the command asks for a point.
            if (form_->Interaction().inputState != 1 || clicks_.empty())
                return;
            const auto [pixel, button] = clicks_.front();
            // Removed before it is delivered, so a tick that comes while the handlers below are
            // still running cannot send the same click twice.
            clicks_.erase(clicks_.begin());
            if (button == mbMiddle) { // stands for Esc
                form_->EscapeKeyProcess();
                return;
            }
            form_->PlotBox1MouseDown(form_->PlotBox1, button, {}, pixel.X, pixel.Y);
            form_->PlotBox1MouseUp(form_->PlotBox1, button, {}, pixel.X, pixel.Y);
        });
        picking_.start(2);
    }
    void TearDown() override {
        // The timer's handler uses form_ and the chooser captures this fixture, so both are taken
        // out of use before the base class tears down.
        picking_.stop();
        SetColorChooser(previous_chooser_);
        StartedWindowTest::TearDown();
    }
    // Runs the command with the button of the form pressed.
    void Run(QPushButton* TForm10::*button) {
        // The user has to exist before the action starts, because the form is answered while
        // OnExecute is still running.
        ScopedUser user(ScopedUser::For<TForm10>([&](TForm10& form) {
            shown_names_ = form.StringGrid1->rowCount();
            (form.*button)->click();
        }));
        form_->Action("DefineSP")->OnExecute(form_.get());
    }
    // The outputs count only when this returns true; otherwise they may hold the values of another
    // mark that was read on the way.
    bool Mark(const std::string& name, TColor& colour, double& x, double& y) {
        for (int i = 0; i < form_->CadBasis.GetMarkPointCount(); ++i) {
            std::string n;
            if (form_->CadBasis.GetMarkPoint(i, n, colour, x, y) && n == name)
                return true;
        }
        return false;
    }

    QTimer picking_;
    std::vector<std::pair<TPoint, TMouseButton>> clicks_;
    std::optional<TColor> chosen_colour_;
    TColorChooser previous_chooser_;
    int shown_names_ = -1;
};

TEST_F(MarkPointsCommand, AddPlacesANamedColouredMarkAtThePickedPoint) {
    struct Case {
        const char* name;
        std::optional<TColor> colour;
        TColor expected;
    };
    const Case cases[] = {{"Hole A", std::nullopt, 0xFFFF}, {"Hole B", 0x0000FF, 0x0000FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_ = {{{60, 50}, mbLeft}};
        chosen_colour_ = c.colour;
        dialogs::QueueAnswer({1, false, {c.name}});
        Run(&TForm10::Button3);
        TColor colour = 0;
        double x = 0, y = 0;
        ASSERT_TRUE(Mark(c.name, colour, x, y));
        EXPECT_EQ(colour, c.expected);
        // The expected place comes from the view's own mapping of pixel (60, 50), so the test does
        // not depend on the scale the window started with.
        const Usrvcl::point2 picked = form_->PlotBox1->ViewportToWindow(60, 50);
        EXPECT_NEAR(x, picked.x(), 1e-9);
        EXPECT_NEAR(y, picked.y(), 1e-9);
        EXPECT_EQ(form_->Settings.SpecialMarkPoints.back().Name, c.name);
    }
    // Each Run overwrites the count before pressing the button, so this is what the second opening
    // showed: one row, for Hole A.
    EXPECT_EQ(shown_names_, 1) << "the form listed the mark added first";
}

TEST_F(MarkPointsCommand, AnEmptyNameGivesADatedMarkNameAndAnExistingNameAddsNothing) {
    clicks_ = {{{40, 40}, mbLeft}};
    dialogs::QueueAnswer({1, false, {""}});
    Run(&TForm10::Button3);
    ASSERT_EQ(form_->CadBasis.GetMarkPointCount(), 1);
    std::string name;
    TColor colour = 0;
    double x = 0, y = 0;
    ASSERT_TRUE(form_->CadBasis.GetMarkPoint(0, name, colour, x, y));
    // A match at position 0 means the name begins with Mark; a length above 4 means something
    // follows it.
    EXPECT_EQ(name.rfind("Mark", 0), 0u) << name;
    EXPECT_GT(name.size(), 4u);

    // A different pixel from the first pick, so an unchanged x shows that the old mark was not
    // moved to the new point.
    clicks_ = {{{70, 30}, mbLeft}};
    dialogs::QueueAnswer({1, false, {name}});
    Run(&TForm10::Button3);
    EXPECT_EQ(form_->CadBasis.GetMarkPointCount(), 1);
    double x2 = 0, y2 = 0;
    ASSERT_TRUE(Mark(name, colour, x2, y2));
    EXPECT_EQ(x2, x) << "the mark of that name stays where it was";
    EXPECT_EQ(form_->Settings.SpecialMarkPoints.size(), 1u);
    EXPECT_EQ(form_->Interaction().inputState, 0) << "the loop ended";
}

TEST_F(MarkPointsCommand, OnlyAddGoesOnAndCancellingTheNameAddsNothing) {
    for (QPushButton* TForm10::*button :
         {&TForm10::Button1, &TForm10::Button2, &TForm10::Button4, &TForm10::Button5}) {
        clicks_ = {{{40, 40}, mbLeft}};
        Run(button);
        EXPECT_EQ(clicks_.size(), 1u) << "no point was asked for";
    }
    clicks_ = {{{40, 40}, mbLeft}};
    dialogs::QueueAnswer({0, false, {"never"}});
    Run(&TForm10::Button3);
    // The click was used up, so the command did reach the pick and it was the refused name, answer
    // 0, that kept the mark out.
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(form_->CadBasis.GetMarkPointCount(), 0);
}

TEST_F(MarkPointsCommand, ARightClickAsksAgainAndEscapeGivesUp) {
    // Both clicks are used in one run: the right click at (40, 40) places nothing, and the mark
    // lands at (50, 50).
    clicks_ = {{{40, 40}, mbRight}, {{50, 50}, mbLeft}};
    dialogs::QueueAnswer({1, false, {"Second"}});
    Run(&TForm10::Button3);
    TColor colour = 0;
    double x = 0, y = 0;
    ASSERT_TRUE(Mark("Second", colour, x, y));
    EXPECT_NEAR(x, form_->PlotBox1->ViewportToWindow(50, 50).x(), 1e-9);

    // The middle button becomes Esc in the timer's handler, which ignores the pixel given with it.
    clicks_ = {{{40, 40}, mbRight}, {{0, 0}, mbMiddle}};
    Run(&TForm10::Button3);
    EXPECT_EQ(form_->CadBasis.GetMarkPointCount(), 1);
    EXPECT_FALSE(form_->Loop->StopRequest);
    EXPECT_TRUE(dialogs::ShownDialogs().size() == 1u) << "no name was asked the second time";
}

} // namespace
