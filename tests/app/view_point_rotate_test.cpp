// Centring the view on a typed point and the turned view, driven as a user drives them: the
// numeric bar typed into, the centre picked in the view, and what a cancel leaves.

#include <gtest/gtest.h>

#include <cmath>

#include "app/commands/debug_commands.h"
#include "app/commands/view_commands.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class ViewPointRotate : public EditCommandFixture {
protected:
    point2 Centre() {
        point2 a, b;
        form->ViewCorners(a, b);
        return point2((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    }
    double Width() {
        point2 a, b;
        form->ViewCorners(a, b);
        return b.x() - a.x();
    }
    // The pixel of a document point, as a pair for comparisons.
    std::pair<int, int> Pixel(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        return {px.X, px.Y};
    }
};

TEST_F(ViewPointRotate, ViewPointCentresOnTheTypedPointKeepingTheZoom) {
    const double width = Width();
    EditCommandDriver user(*form);
    user.Type("@10,5");
    form->Registry->Family<ViewCommands>().ViewPointExecute();
    EXPECT_TRUE(user.Finished());
    EXPECT_NEAR(Centre().x(), 10, 0.15);
    EXPECT_NEAR(Centre().y(), 5, 0.15);
    EXPECT_NEAR(Width(), width, width * 1e-6);
}

TEST_F(ViewPointRotate, ViewPointCancelledCentresOnThePointTheBarHeld) {
    form->Form14->FBaseX = -7;
    form->Form14->FBaseY = 3;
    EditCommandDriver user(*form);
    user.Type("@10,5", true);
    form->Registry->Family<ViewCommands>().ViewPointExecute();
    EXPECT_TRUE(user.Finished());
    EXPECT_NEAR(Centre().x(), -7, 0.15);
    EXPECT_NEAR(Centre().y(), 3, 0.15);
}

TEST_F(ViewPointRotate, ViewPointIsAMenuEntryHiddenUntilTheDebugSettingShowsIt) {
    EXPECT_FALSE(form->Action("ViewPoint")->Visible);
    // The turned view is the user's: in the View menu without the debug setting.
    for (const char* name : {"ViewRotate", "ViewResetRotate"}) {
        EXPECT_TRUE(form->Action(name)->Visible) << name;
        EXPECT_NE(form->FindComponent(std::string("Menu") + name), nullptr) << name;
    }
    EXPECT_NE(form->FindComponent("MenuViewPoint"), nullptr);
    form->Settings.UseDebugToolbar = 1;
    form->Registry->Family<DebugCommands>().ShowDevelopmentActions();
    EXPECT_TRUE(form->Action("ViewPoint")->Visible);
    EXPECT_TRUE(form->Action("ViewRotate")->Visible);
}

TEST_F(ViewPointRotate, RotationTurnsTheViewAboutThePickedPointUntilReset) {
    const std::string base = form->Action("ViewRotate")->Caption;
    const auto centre_pixel = Pixel({2, 1});
    const auto east_pixel = Pixel({12, 1});
    EditCommandDriver user(*form);
    std::string prompt;
    user.During([&] { prompt = form->Status->Text(2); }).Click({2, 1}).Type("90");
    form->Registry->Family<ViewCommands>().ViewRotateExecute();
    EXPECT_TRUE(user.Finished());
    // The pick asks for the centre of the turn and says that the angle comes next.
    EXPECT_EQ(prompt, form->Messages->GetMessage(2070));
    EXPECT_NE(prompt, form->Messages->GetMessage(2025));
    EXPECT_FALSE(form->Action("ViewRotate")->Checked);
    EXPECT_EQ(form->Action("ViewRotate")->Caption, base + "(90)");
    // The centre stays where it was; a point 10 mm east of it (100 pixels right) turned a
    // quarter about it.
    const auto centre_after = Pixel({2, 1});
    EXPECT_NEAR(centre_after.first, centre_pixel.first, 1);
    EXPECT_NEAR(centre_after.second, centre_pixel.second, 1);
    const auto east_after = Pixel({12, 1});
    EXPECT_NEAR(east_after.first, centre_pixel.first, 1);
    EXPECT_NEAR(std::abs(east_after.second - centre_pixel.second),
                east_pixel.first - centre_pixel.first, 1);
    // The picked centre's mark is gone.
    EXPECT_TRUE(db().cross_marks.empty());

    // A second rotation starts from the plain view, not from the turned one.
    EditCommandDriver again(*form);
    again.Click({2, 1}).Type("-30.5");
    form->Registry->Family<ViewCommands>().ViewRotateExecute();
    EXPECT_TRUE(again.Finished());
    EXPECT_EQ(form->Action("ViewRotate")->Caption, base + "(-30.5)");

    form->Registry->Family<ViewCommands>().ViewResetRotateExecute();
    EXPECT_EQ(Pixel({12, 1}), east_pixel);
    EXPECT_EQ(form->Action("ViewRotate")->Caption, base + "(0)");
}

// The whole view of a turned view stays turned, with the whole drawing inside the view; the
// reset turns it back.
TEST_F(ViewPointRotate, TheWholeViewKeepsTheTurn) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    db().GetDrawingExtents(x0, y0, x1, y1, 0, false);
    ASSERT_LT(x0, x1);
    // The screen angle of the drawing's bottom edge, in degrees.
    const auto edge_angle = [&] {
        const auto left = Pixel({x0, y0});
        const auto right = Pixel({x1, y0});
        return std::atan2(left.second - right.second, right.first - left.first) * 180 /
               3.141592653589793;
    };
    EditCommandDriver user(*form);
    user.Click({2, 1}).Type("30");
    form->Registry->Family<ViewCommands>().ViewRotateExecute();
    ASSERT_TRUE(user.Finished());
    const double turned = edge_angle();
    EXPECT_NEAR(std::abs(turned), 30, 1);
    form->Registry->Family<ViewCommands>().ViewZwholeExecute();
    EXPECT_NEAR(edge_angle(), turned, 0.5) << "the whole view keeps the turn";
    // Every corner of the drawing is in the view.
    for (const point2& corner : {point2(x0, y0), point2(x1, y0), point2(x0, y1), point2(x1, y1)}) {
        const auto pixel = Pixel(corner);
        EXPECT_GE(pixel.first, 0);
        EXPECT_LE(pixel.first, form->PlotBox1->Width());
        EXPECT_GE(pixel.second, 0);
        EXPECT_LE(pixel.second, form->PlotBox1->Height());
    }
    form->Registry->Family<ViewCommands>().ViewResetRotateExecute();
    form->Registry->Family<ViewCommands>().ViewZwholeExecute();
    EXPECT_NEAR(edge_angle(), 0, 0.5) << "after the reset the whole view is not turned";
}

TEST_F(ViewPointRotate, RotationCancelledAtThePickOrInTheBarLeavesTheView) {
    const std::string base = form->Action("ViewRotate")->Caption;
    const auto before = std::make_pair(Pixel({2, 1}), Pixel({12, 7}));
    struct Case {
        const char* what;
        std::function<void(EditCommandDriver&)> script;
    };
    const Case cases[] = {
        {"right click at the centre", [](EditCommandDriver& u) { u.RightClick(); }},
        {"Esc at the centre", [](EditCommandDriver& u) { u.Escape(); }},
        {"Esc in the bar",
         [](EditCommandDriver& u) {
             u.Click({2, 1}).Type("45", true);
         }},
    };
    for (const Case& c : cases) {
        EditCommandDriver user(*form);
        c.script(user);
        form->Registry->Family<ViewCommands>().ViewRotateExecute();
        EXPECT_TRUE(user.Finished()) << c.what;
        EXPECT_EQ(std::make_pair(Pixel({2, 1}), Pixel({12, 7})), before) << c.what;
        EXPECT_EQ(form->Action("ViewRotate")->Caption, base) << c.what;
        EXPECT_FALSE(form->Action("ViewRotate")->Checked) << c.what;
        EXPECT_FALSE(form->Interaction().cancelled) << c.what;
        EXPECT_TRUE(db().cross_marks.empty()) << c.what;
    }
}

TEST_F(ViewPointRotate, RotationAlreadyRunningIsNotStartedAgain) {
    const std::string base = form->Action("ViewRotate")->Caption;
    form->Action("ViewRotate")->Checked = true;
    form->Registry->Family<ViewCommands>().ViewRotateExecute();
    EXPECT_TRUE(form->Action("ViewRotate")->Checked);
    EXPECT_EQ(form->Interaction().inputState, 0);
    EXPECT_EQ(form->Action("ViewRotate")->Caption, base);
}

TEST(RotatedViewCaption, ReplacesOnlyATrailingAngle) {
    EXPECT_EQ(ViewCommands::RotatedViewCaption("回転表示", 30), "回転表示(30)");
    EXPECT_EQ(ViewCommands::RotatedViewCaption("回転表示(30)", 12.5), "回転表示(12.5)");
    EXPECT_EQ(ViewCommands::RotatedViewCaption("Rotate(&R)", 5), "Rotate(&R)(5)");
}

} // namespace
