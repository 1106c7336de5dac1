// The corner rounding command driven as a user drives it: two figures picked near their corner,
// the radius typed in the numeric bar (kept for the run's next corners, or proposed again by
// the database when no corner of it exists) and a candidate chosen in the list. The chosen
// corner replaces the figures in one undo step; cancels leave no step.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "mware/display_units.h"
#include "platform/sysutils.h"

namespace {

using point2 = Usrvcl::point2;

class CornerCommands : public EditCommandFixture {
protected:
    void SetUp() override {
        EditCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        action = dynamic_cast<TAction*>(form->FindComponent("EditConerR"));
        ASSERT_NE(action, nullptr);
    }

    // Runs the command with the user's input; the driver must have used every step.
    void Run(EditCommandDriver& user) {
        form->RunAction(action);
        EXPECT_TRUE(user.Finished());
        EXPECT_FALSE(action->Checked);
        EXPECT_TRUE(db().preview_geoms.empty());
        EXPECT_TRUE(db().selected_geoms.empty());
        EXPECT_TRUE(form->Interaction().reselectAllowed);
    }

    // The corner of two lines meeting at (10, 0).
    void AddCorner() {
        AddLine({{0, 0}, {10, 0}});
        AddLine({{10, 0}, {10, 10}});
    }

    TAction* action = nullptr;
};

TEST_F(CornerCommands, TheChosenCornerReplacesBothLinesInOneUndoStep) {
    AddCorner();
    const Corners before = Live();
    EditCommandDriver user(*form);
    user.Click({2, 0}).Click({10, 8}).Type("2").Candidate(0).Escape();
    Run(user);
    // Four candidates; the first keeps the lines' outer ends: line, corner arc about (8, 2),
    // line.
    EXPECT_EQ(user.ListSizes(), (std::vector<int>{4}));
    ExpectCorners(Live(), {{{0, 0}, {8, 0}}, {{8, 2}}, {{10, 2}, {10, 10}}});
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), before);
}

TEST_F(CornerCommands, TheRadiusServesTheRunUntilAChoiceIsCancelled) {
    AddCorner();
    AddLine({{-10, 20}, {0, 20}});
    AddLine({{0, 20}, {0, 30}});
    EditCommandDriver user(*form);
    // A radius of 0 is asked again; the second corner takes the radius without the bar; the
    // cancelled choice at the third attempt makes the fourth ask again.
    user.Click({2, 0}).Click({10, 8}).Type("0").Type("2").Candidate(0);
    user.Click({-8, 20}).Click({0, 28}).Candidate(-1);
    user.Click({-8, 20}).Click({0, 28}).Type("1", true).Escape();
    Run(user);
    EXPECT_EQ(user.SeenEntries(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Steps(), 1);
}

TEST_F(CornerCommands, ARadiusWithoutCornerIsProposedAgainInTheDisplayUnit) {
    // Parallel lines have no corner; the check proposes the nearest end-point distance.
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, 3}, {10, 3}});
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch);
        UseDisplayUnit(inch);
        EditCommandDriver user(*form);
        user.Click({5, 0}).Click({5, 3}).Type("1").Type("", true).Escape();
        Run(user);
        ASSERT_EQ(user.SeenEntries().size(), 2u);
        EXPECT_EQ(user.SeenEntries()[0], "");
        EXPECT_EQ(user.SeenEntries()[1], FloatToStr(inch ? 3 / mware::inch_display_factor : 3.0));
        EXPECT_EQ(Steps(), 0);
    }
}

struct CancelCase {
    const char* name;
    std::function<void(EditCommandDriver&)> input;
};

class CancelledCorner : public CornerCommands, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledCorner, LeavesNoUndoStep) {
    AddCorner();
    const Corners before = Live();
    EditCommandDriver user(*form);
    GetParam().input(user);
    Run(user);
    ExpectCorners(Live(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Action("EditUndo")->Enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, CancelledCorner,
    testing::Values(CancelCase{"AtTheFirstFigure", [](auto& u) { u.Escape(); }},
                    CancelCase{"AtTheSecondFigure", [](auto& u) { u.Click({2, 0}).Escape(); }},
                    CancelCase{"ByARightClick",
                               [](auto& u) { u.Click({2, 0}).RightClick().Escape(); }},
                    CancelCase{"AtTheRadius",
                               [](auto& u) {
                                   u.Click({2, 0}).Click({10, 8}).Type("2", true).Escape();
                               }},
                    CancelCase{"AtTheChoice",
                               [](auto& u) {
                                   u.Click({2, 0}).Click({10, 8}).Type("2").Candidate(-1);
                                   u.Escape();
                               }}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(CornerCommands, ASecondStartWhileItRunsReturnsAtOnce) {
    AddCorner();
    EditCommandDriver user(*form);
    std::string prompt_after;
    user.Click({2, 0}).During([&] {
        form->Action("EditConerR")->OnExecute(form.get());
        prompt_after = form->Status->Text(2);
    });
    user.Escape();
    Run(user);
    EXPECT_EQ(prompt_after, form->Messages->GetMessage(2014));
}

TEST_F(CornerCommands, StandsInTheEditMenusWithItsPrompts) {
    for (const char* language : {"ENG", "JPN"}) {
        const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
        std::ifstream in(menus);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(",EditConerR,"), std::string::npos) << menus;
    }
    const std::string missing = form->Messages->GetMessage(99997);
    for (int number : {2013, 2014})
        EXPECT_EQ(form->Messages->GetMessage(number).find(missing), std::string::npos) << number;
}

} // namespace
