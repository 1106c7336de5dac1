// A view or information command run while another command waits for input: the waiting
// command's interaction is suspended and resumed around it, with its prompt, rubber band, flags
// and menu.

#include <gtest/gtest.h>

#include <string>

#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"

namespace {

class InteractionSuspension : public EditCommandFixture {
protected:
    struct State {
        int input_state, pick_kind, rubber_kind;
        Usrvcl::point2 first, second;
        std::string prompt, command_text;
        bool pick_pending, choice_menu_armed;
    };
    State Now() const {
        return {form->Interaction().inputState,     form->Interaction().pickKind,
                form->Interaction().rubberKind,     form->Interaction().rubberFirst,
                form->Interaction().rubberSecond,   form->Status->Text(2),
                form->StaticText1->Caption(),       form->Interaction().pickPending,
                form->Interaction().choiceMenuArmed};
    }
    static void ExpectSame(const State& a, const State& b, const char* what) {
        EXPECT_EQ(a.input_state, b.input_state) << what;
        EXPECT_EQ(a.pick_kind, b.pick_kind) << what;
        EXPECT_EQ(a.rubber_kind, b.rubber_kind) << what;
        EXPECT_DOUBLE_EQ(a.first.x(), b.first.x()) << what;
        EXPECT_DOUBLE_EQ(a.first.y(), b.first.y()) << what;
        EXPECT_DOUBLE_EQ(a.second.x(), b.second.x()) << what;
        EXPECT_DOUBLE_EQ(a.second.y(), b.second.y()) << what;
        EXPECT_EQ(a.prompt, b.prompt) << what;
        EXPECT_EQ(a.command_text, b.command_text) << what;
        EXPECT_EQ(a.pick_pending, b.pick_pending) << what;
        EXPECT_EQ(a.choice_menu_armed, b.choice_menu_armed) << what;
    }
};

// The line command waits for its second point with the rubber band from the first; the object
// information runs inside that wait, is cancelled in its menu, and the line goes on.
TEST_F(InteractionSuspension, AnInformationCommandInsideAWaitingPickLeavesItAsItWas) {
    EditCommandDriver user(*form);
    State before{}, inside{}, after{};
    user.Click({0, 0});
    user.During([&] {
        before = Now();
        form->RunAction(form->Action("ViewElements"));
    });
    // The nested command's own pick: its menu's cancel ends it.
    user.During([&] { inside = Now(); }).RightClick().Choose(3);
    user.During([&] { after = Now(); }).Click({5, 0}).Escape();
    form->RunAction(form->Action("AddSLines"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(before.input_state, 1);
    EXPECT_NE(before.rubber_kind, 0) << "the line's rubber band runs";
    EXPECT_FALSE(before.prompt.empty());
    EXPECT_EQ(inside.input_state, 4) << "the nested command's filtered selection";
    EXPECT_EQ(inside.rubber_kind, 0) << "the waiting pick's rubber band is taken off";
    EXPECT_EQ(inside.prompt, form->Messages->GetMessage(2015));
    ExpectSame(after, before, "after the nested command");
    ExpectCorners(Live(), {{{0, 0}, {5, 0}}});
    EXPECT_TRUE(form->Interaction().SuspendedInteractions.empty());
}

// Two levels: each resume gives back what its own suspend saved, texts and flags included.
TEST_F(InteractionSuspension, NestedSuspensionsRestoreEachLevel) {
    // A saved view in the view list, checked as its choice leaves it.
    auto* view = new TMenuItem(form.get());
    form->PopupMenu2->Add(view);
    form->Interaction().inputState = 1;
    form->Interaction().pickKind = 3;
    form->Interaction().rubberKind = 2;
    form->Interaction().rubberFirst = {1, 2};
    form->Interaction().rubberSecond = {3, 4};
    form->Status->SetText(2, "outer prompt");
    form->StaticText1->SetCaption("outer command");
    form->Interaction().pickPending = true;
    form->Interaction().choiceMenuArmed = true;
    form->Interaction().ChoiceMenuItems = {{"finish", 0}, {"cancel", 2}};
    form->Interaction().escapeChoice = 2;
    const State outer = Now();

    form->Interaction().SuspendInteraction();
    EXPECT_EQ(form->Interaction().inputState, 1)
        << "the input state is left for the nested command";
    EXPECT_EQ(form->Interaction().rubberKind, 0);
    EXPECT_FALSE(form->Interaction().pickPending);
    EXPECT_FALSE(form->Interaction().choiceMenuArmed);

    form->Interaction().inputState = 4;
    form->Interaction().pickKind = 0;
    form->Status->SetText(2, "middle prompt");
    form->StaticText1->SetCaption("middle command");
    form->Interaction().pickPending = true;
    form->Interaction().ChoiceMenuItems = {{"other", 0}};
    form->Interaction().escapeChoice = 3;
    const State middle = Now();

    form->Interaction().SuspendInteraction();
    form->Interaction().inputState = 5;
    form->Status->SetText(2, "inner prompt");
    form->StaticText1->SetCaption("inner command");
    view->SetChecked(true);

    form->Interaction().ResumeInteraction();
    ExpectSame(Now(), middle, "first resume");
    EXPECT_EQ(form->Interaction().ChoiceMenuItems.size(), 1u);
    EXPECT_EQ(form->Interaction().escapeChoice, 3);
    EXPECT_FALSE(view->Checked()) << "the view list is unchecked";

    form->Interaction().ResumeInteraction();
    ExpectSame(Now(), outer, "second resume");
    EXPECT_EQ(form->Interaction().ChoiceMenuItems.size(), 2u);
    EXPECT_EQ(form->Interaction().escapeChoice, 2);

    // A resume without a suspend changes nothing.
    form->Interaction().ResumeInteraction();
    ExpectSame(Now(), outer, "resume of nothing");
    form->Interaction().inputState = 0;
    form->Interaction().choiceMenuArmed = false;
    form->Interaction().ChoiceMenuItems.clear();
}

// The window zoom inside a waiting pick takes its rectangle and gives the pick back.
TEST_F(InteractionSuspension, TheWindowZoomInsideAPickResumesIt) {
    AddLine({{0, 0}, {10, 0}});
    form->Status->SetText(2, "");
    EditCommandDriver user(*form);
    State before{}, after{};
    point2 a, b;
    user.During([&] {
        before = Now();
        form->RunAction(form->Action("ViewZoomInRect"));
    });
    user.During([&] { after = Now(); }).Click({1, 1});
    // The zoom's rectangle: a drag from one corner to the other while the zoom waits.
    QTimer drag;
    drag.setInterval(1);
    QObject::connect(&drag, &QTimer::timeout, [&] {
        if (form->Interaction().inputState != 5 || QApplication::activePopupWidget())
            return;
        drag.stop();
        const TPoint p = form->PlotBox1->WindowToViewport(-5, 5);
        const TPoint q = form->PlotBox1->WindowToViewport(5, -5);
        form->PlotBox1MouseDown(form->PlotBox1, mbLeft, {ssLeft}, p.X, p.Y);
        form->PlotBox1MouseMove(form->PlotBox1, {ssLeft}, (p.X + q.X) / 2, (p.Y + q.Y) / 2);
        form->PlotBox1MouseMove(form->PlotBox1, {ssLeft}, q.X, q.Y);
        form->PlotBox1MouseUp(form->PlotBox1, mbLeft, {}, q.X, q.Y);
    });
    drag.start();
    form->ViewCorners(a, b);
    const double width_before = b.x() - a.x();
    double x = 0, y = 0;
    EXPECT_TRUE(form->Interaction().PickPoint("outer", x, y));
    EXPECT_TRUE(user.Finished());
    form->ViewCorners(a, b);
    EXPECT_LT(b.x() - a.x(), width_before / 2) << "the view shows the rectangle";
    EXPECT_LT(a.x(), -4.9);
    EXPECT_GT(b.x(), 4.9);
    ExpectSame(after, before, "after the zoom");
    EXPECT_EQ(after.prompt, "outer");
    EXPECT_NEAR(x, 1, 1e-9);
    EXPECT_NEAR(y, 1, 1e-9);
}

} // namespace
