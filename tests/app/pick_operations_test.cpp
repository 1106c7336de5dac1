// The picks that end in a code or in the choice menu, the numeric entry of points, the popup
// menu's dispatch and the host API's picks, played by presses, keys and menu clicks on a
// started main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <string>
#include <vector>

#include "app/host_api/host_api.h"
#include "app/main_window_host_services.h"
#include "app/numeric_bar.h"
#include "app/popup_menu.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "popup_menu_texts.h"

namespace {

class PickOperations : public EditCommandFixture {
protected:
    void SetUp() override {
        EditCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        dialogs::ResetScript();
        form->Form14->FBaseX = 0;
        form->Form14->FBaseY = 0;
    }
    void TearDown() override { dialogs::ResetScript(); }

    std::string Message(int number) { return form->Messages->GetMessage(number); }

    // The interaction left idle by a pick that has ended.
    void ExpectIdle() {
        EXPECT_EQ(form->Interaction().inputState, 0);
        EXPECT_EQ(form->Interaction().pickKind, -1);
        EXPECT_FALSE(form->Interaction().pickPending);
        EXPECT_EQ(form->Status->Text(2), "");
    }
};

// Point pick with a code ------------------------------------------------------------------------

struct CodeCase {
    const char* name;
    void (*play)(EditCommandDriver&, TForm1&);
    int code;
    bool result;
    Usrvcl::point2 point; // x and y afterwards (untouched: -1, -1)
};

class PickPointExCases : public PickOperations, public testing::WithParamInterface<CodeCase> {};

TEST_P(PickPointExCases, AnswersTheCodeOfHowThePickEnded) {
    const CodeCase& c = GetParam();
    EditCommandDriver user(*form);
    c.play(user, *form);
    int code = -5;
    double x = -1, y = -1;
    const bool result = form->Interaction().PickPointEx("point", code, x, y);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(result, c.result);
    EXPECT_NEAR(x, c.point.x(), 1e-9);
    EXPECT_NEAR(y, c.point.y(), 1e-9);
    EXPECT_FALSE(form->Interaction().doubleClicked);
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PickPointExCases,
    testing::Values(
        CodeCase{"Click",
                 [](EditCommandDriver& u, TForm1&) {
                     u.Click({2, 3});
                 },
                 1,
                 true,
                 {2, 3}},
        CodeCase{
            "RightClick", [](EditCommandDriver& u, TForm1&) { u.RightClick(); }, 0, true, {-1, -1}},
        CodeCase{"Escape", [](EditCommandDriver& u, TForm1&) { u.Escape(); }, 0, false, {-1, -1}},
        CodeCase{"DoubleClick",
                 [](EditCommandDriver& u, TForm1& f) {
                     u.During([&f] { f.PlotBox1->OnDblClick(f.PlotBox1); });
                 },
                 2,
                 true,
                 {-1, -1}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// Numeric entry of points -------------------------------------------------------------------------

TEST_F(PickOperations, ATypedPointEndsThePickAndTheNextPointsAreTypedToo) {
    EditCommandDriver user(*form);
    // The first point typed after Tab; the second pick opens the bar at once; the third bar is
    // cancelled and that pick waits for the mouse.
    user.Tab().Type("3,4").Type("5,6").Type("", true).Click({1, 2});
    double x = 0, y = 0;
    ASSERT_TRUE(form->Interaction().PickPoint("first", x, y));
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
    EXPECT_TRUE(form->Interaction().numericRepeat);
    EXPECT_EQ(form->Interaction().lastButton, mbLeft);
    ASSERT_TRUE(form->Interaction().PickPoint("second", x, y));
    EXPECT_NEAR(x, 3 + 5, 1e-9) << "relative to the point picked last";
    EXPECT_NEAR(y, 4 + 6, 1e-9);
    ASSERT_TRUE(form->Interaction().PickPoint("third", x, y));
    EXPECT_NEAR(x, 1, 1e-9);
    EXPECT_NEAR(y, 2, 1e-9);
    EXPECT_FALSE(form->Interaction().numericRepeat);
    EXPECT_TRUE(user.Finished());
    ExpectIdle();
}

TEST_F(PickOperations, ACancelledBarLeavesThePickWaiting) {
    EditCommandDriver user(*form);
    user.Tab().Type("", true).During([this] {
        EXPECT_EQ(form->Interaction().inputState, 1) << "the pick still waits";
        EXPECT_FALSE(form->Interaction().numericRepeat);
    });
    user.RightClick();
    double x = -1, y = -1;
    EXPECT_FALSE(form->Interaction().PickPoint("point", x, y));
    EXPECT_TRUE(user.Finished());
    EXPECT_DOUBLE_EQ(x, -1);
    EXPECT_DOUBLE_EQ(y, -1);
}

TEST_F(PickOperations, TheNextCommandDoesNotTypeItsPointsBecauseTheLastOneDid) {
    form->Interaction().numericRepeat = true;
    TAction action(form.get());
    action.OnExecute = [this](TObject*) { EXPECT_FALSE(form->Interaction().numericRepeat); };
    form->RunAction(&action);
}

// Filtered selections ----------------------------------------------------------------------------

TEST_F(PickOperations, TheFilteredSelectionExFinishesOrCancelsInItsTwoEntryMenu) {
    AddLine({{0, 0}, {10, 0}});
    std::vector<std::string> texts;
    std::string prompt;
    {
        EditCommandDriver user(*form);
        user.During([&] { prompt = form->Status->Text(2); }).Click({5, 0}).RightClick();
        user.Choose(0);
        const MenuTexts menu(texts);
        EXPECT_EQ(form->Interaction().PickObjectsWithFilterEx("", 0), 1);
        EXPECT_TRUE(user.Finished());
    }
    EXPECT_EQ(prompt, Message(2015)) << "an empty prompt shows the default one";
    EXPECT_EQ(texts, (std::vector<std::string>{Message(3000), Message(3003)}));
    EXPECT_EQ(Selected(), (std::vector<int>{HandleOfFigure(0)}));
    EXPECT_FALSE(form->Interaction().choiceMenuArmed);
    EXPECT_EQ(form->PopupMenu1->Count(), 0) << "the menu's entries are removed";
    ExpectIdle();

    form->CadView->DrawSelections(3, true);
    EditCommandDriver user(*form);
    user.Click({5, 0}).RightClick().Choose(1);
    EXPECT_EQ(form->Interaction().PickObjectsWithFilterEx("mine", 0), 0);
    EXPECT_TRUE(user.Finished());
}

TEST_F(PickOperations, TheFilteredSelectionTakesASelectionMadeBeforeAtOnce) {
    AddLine({{0, 0}, {10, 0}});
    Select(0);
    form->CadView->EnableMoveDelete(true);
    EXPECT_EQ(form->Interaction().PickObjectsWithFilterEx("x", 0), 1);
    EXPECT_EQ(form->Interaction().PickObjectsWithFilter(), 1);
    EXPECT_FALSE(form->Action("EditMove")->Enabled);
    EXPECT_EQ(form->Interaction().inputState, 0);
}

TEST_F(PickOperations, EscEndsEveryFilteredSelectionAsCancelled) {
    AddLine({{0, 0}, {10, 0}});
    struct Run {
        const char* name;
        std::function<int()> pick;
        int cancelled;
    };
    const std::vector<Run> runs{
        {"objects", [this] { return form->Interaction().PickObjectsWithFilter(); }, 0},
        {"objects ex", [this] { return form->Interaction().PickObjectsWithFilterEx("", 0); }, 0},
        {"elements", [this] { return form->Interaction().SelectElementsInRectangle("rect"); }, -1},
    };
    for (const Run& run : runs) {
        EditCommandDriver user(*form);
        user.Click({5, 0}).Escape();
        EXPECT_EQ(run.pick(), run.cancelled) << run.name;
        EXPECT_TRUE(user.Finished()) << run.name;
        EXPECT_TRUE(db().selected_geoms.empty()) << run.name << ": nothing kept";
        EXPECT_FALSE(form->Interaction().choiceMenuArmed) << run.name;
        form->Interaction().cancelled = false;
    }
}

TEST_F(PickOperations, TheElementRectangleFinishesWithTheSelectionOrCancelsIt) {
    AddLine({{0, 0}, {10, 0}});
    std::vector<std::string> texts;
    {
        EditCommandDriver user(*form);
        user.Click({5, 0}).RightClick().Choose(0);
        const MenuTexts menu(texts);
        EXPECT_EQ(form->Interaction().SelectElementsInRectangle("rect"), 0);
        EXPECT_TRUE(user.Finished());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{Message(3000), Message(3002), Message(3006),
                                               Message(3003)}));
    EXPECT_FALSE(db().selected_geoms.empty());
    form->CadView->DrawSelections(3, true);

    EditCommandDriver user(*form);
    user.Click({5, 0}).RightClick().Choose(3);
    EXPECT_EQ(form->Interaction().SelectElementsInRectangle("rect"), -1);
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(db().selected_geoms.empty());
}

// The prompt with the count ---------------------------------------------------------------------

TEST_F(PickOperations, ThePromptShowsTheCountOfSelectedObjectsWhenThereAreAny) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, 3}, {10, 3}});
    StatusBar2Out("pick");
    EXPECT_EQ(form->Status->Text(2), "pick");
    Select(0);
    Select(1);
    StatusBar2Out("pick");
    EXPECT_EQ(form->Status->Text(2), "pick(2)");
}

// The popup menu ---------------------------------------------------------------------------------

TEST_F(PickOperations, BuildingThePopupTwiceWithoutClearingKeepsTheFirstEntries) {
    form->Popup->Clear();
    form->Popup->Build({"a", "b"});
    form->Popup->Build({"c"});
    ASSERT_EQ(form->PopupMenu1->Count(), 2);
    EXPECT_EQ(form->PopupMenu1->Items(1)->Caption(), "b");
    EXPECT_EQ(form->PopupMenu1->Items(1)->Tag(), 1);
    form->Popup->Clear();
    form->Popup->Build({"c"});
    ASSERT_EQ(form->PopupMenu1->Count(), 1);
    EXPECT_EQ(form->PopupMenu1->Items(0)->Caption(), "c");
    form->Popup->Clear();
}

struct PopupCase {
    const char* name;
    int kind;
    int tag;
    // What the click left: the menu choice, the input state, whether the layer is in front
    // and the dialog shown last (empty: none).
    int menu_choice;
    int input_state;
    bool layer_in_front;
    const char* dialog;
};

class PopupDispatch : public PickOperations, public testing::WithParamInterface<PopupCase> {};

TEST_P(PopupDispatch, TheClickActsByTheMenuKindAndTheEntryTag) {
    const PopupCase& c = GetParam();
    form->RebuildLayerTree();
    form->TreePanel->SelectTreeNodes(board, layer);
    form->Interaction().inputState = 4;
    form->Interaction().menuChoice = -1;
    dialogs::QueueAnswer({0, false, {}});
    form->Popup->Kind = c.kind;
    form->Popup->Clear();
    form->Popup->Build({"0", "1", "2", "3", "4", "5", "6"});
    form->PopupMenu1->Items(c.tag)->Click();
    EXPECT_EQ(form->Interaction().menuChoice, c.menu_choice);
    EXPECT_EQ(form->Interaction().inputState, c.input_state);
    bool in_front = false;
    for (const auto& b : form->CadBasis.Props().boards)
        for (const auto& l : b.layer_props)
            if (b.handle == board && l.handle == layer)
                in_front = l.on_top;
    EXPECT_EQ(in_front, c.layer_in_front);
    const auto& shown = dialogs::ShownDialogs();
    EXPECT_EQ(shown.empty() ? std::string() : shown.back().family, std::string(c.dialog));
    form->Interaction().inputState = 0;
    form->Popup->Clear();
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndTags, PopupDispatch,
    testing::Values(PopupCase{"ChoiceFinish", 1, 0, 0, 0, false, ""},
                    PopupCase{"ChoiceThird", 1, 2, 2, 0, false, ""},
                    PopupCase{"ViewGroupingMask", 2, 0, -1, 4, false, "DefineGroupingMask"},
                    PopupCase{"ViewNothing", 2, 2, -1, 4, false, ""},
                    PopupCase{"TreeInFront", 0, 1, -1, 4, true, ""},
                    PopupCase{"TreeToolColoursOffTheProcessBoard", 0, 6, -1, 4, false, ""}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// Host API ---------------------------------------------------------------------------------------

TEST_F(PickOperations, TheHostPicksAnswerWhatTheWindowsPicksDo) {
    AddLine({{0, 0}, {10, 0}});
    EditCommandDriver user(*form);
    user.Click({2, 3}).Click({4, 5}).RightClick().Click({5, 0}).RightClick();
    double x = 0, y = 0;
    EXPECT_TRUE(GetMousePoint1("a", x, y));
    EXPECT_NEAR(x, 2, 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
    int status = -1;
    EXPECT_TRUE(GetMousePoint2("b", status, x, y));
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(x, 4, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    EXPECT_TRUE(GetMousePoint2("c", status, x, y));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(GetMousePoint3("d", 1));
    EXPECT_EQ(Selected(), (std::vector<int>{HandleOfFigure(0)}));
    EXPECT_FALSE(GetMousePoint3("e", 1)) << "a right click cancels";
    EXPECT_TRUE(user.Finished());
}

TEST_F(PickOperations, WithoutAMainWindowTheHostPicksAnswerAsCancelled) {
    SetHostMainWindow(nullptr);
    double x = 7, y = 8;
    int status = 5;
    EXPECT_FALSE(GetMousePoint1("a", x, y));
    EXPECT_FALSE(GetMousePoint2("a", status, x, y));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(GetMousePoint3("a", 1));
    EXPECT_EQ(SelectFilterObjectsEx(nullptr, 0), 0);
    EXPECT_EQ(SelectElementRectangle(), -1);
    EXPECT_DOUBLE_EQ(x, 7);
    EXPECT_DOUBLE_EQ(y, 8);
    SetHostMainWindow(MakeMainWindowHostWindow(*form));
}

} // namespace
