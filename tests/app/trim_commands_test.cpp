// The cut, trim, extend, group trim and corner bevel commands driven as a user drives them:
// figures and single edges picked on the view, points clicked, a distance typed and a
// candidate chosen in the list. Each change is one undo step that Undo takes back; cancels
// leave no step, no marks and no rubber band.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class TrimCommands : public EditCommandFixture {
protected:
    TAction* Action(const char* name) { return dynamic_cast<TAction*>(form->FindComponent(name)); }

    // Runs the command with the user's input; the driver must have used every step.
    void Run(const char* name, EditCommandDriver& user) {
        TAction* action = Action(name);
        ASSERT_NE(action, nullptr) << name;
        form->RunAction(action);
        EXPECT_TRUE(user.Finished()) << name;
        EXPECT_FALSE(action->Checked) << name;
        EXPECT_TRUE(db().cross_marks.empty()) << name;
        EXPECT_EQ(form->Interaction().rubberKind, 0) << name;
        EXPECT_TRUE(db().preview_geoms.empty()) << name;
    }
};

// One command on its figures, driven to the end by Esc, with the figures it leaves.
struct EdgeCase {
    const char* name;
    const char* action;
    Corners figures;
    std::function<void(EditCommandDriver&)> input;
    Corners expected;
};

class EdgeCommands : public TrimCommands, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCommands, ChangeTheFiguresInOneUndoStep) {
    const EdgeCase& c = GetParam();
    for (const auto& figure : c.figures)
        AddLine(figure);
    const Corners before = Live();
    EditCommandDriver user(*form);
    c.input(user);
    Run(c.action, user);
    ExpectCorners(Live(), c.expected);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(form->Action("EditUndo")->Enabled);
    EXPECT_TRUE(db().selected_geoms.empty());
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EdgeCommands,
    testing::Values(
        // The cut points are moved onto the edge; the pick outside them keeps the outer parts.
        EdgeCase{"CutKeepsTheOuterParts",
                 "EditCutSegment",
                 {{{0, 0}, {10, 0}}},
                 [](auto& u) {
                     u.Click({1, 0}).Click({3, 1}).Click({7, -1}).Escape();
                 },
                 {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}}},
        // An element pick cuts one edge of a chain; the edges after it stay as a figure.
        EdgeCase{"CutOneEdgeOfAChain",
                 "EditCutSegment",
                 {{{0, 0}, {10, 0}, {10, 10}}},
                 [](auto& u) {
                     u.Click({1, 0}).Click({3, 0}).Click({7, 0}).Escape();
                 },
                 {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}, {{10, 0}, {10, 10}}}},
        // Picked near its right end, the line keeps its left end and ends at the cutting line.
        EdgeCase{"TrimAtACuttingLine",
                 "EditTrimCut",
                 {{{0, 0}, {10, 0}}, {{6, -5}, {6, 5}}},
                 [](auto& u) {
                     u.Click({9, 0}).Click({6, 3}).Escape();
                 },
                 {{{6, -5}, {6, 5}}, {{0, 0}, {6, 0}}}},
        // A parallel line is refused and asked again; the cutting edge of a chain is chosen in
        // the candidate list (the edge, not the whole chain).
        EdgeCase{"TrimAsksAgainAfterARefusedElement",
                 "EditTrimCut",
                 {{{0, 0}, {10, 0}}, {{0, 3}, {10, 3}}, {{6, -5}, {6, 5}, {20, 5}}},
                 [](auto& u) {
                     u.Click({9, 0}).Click({2, 3}).Click({6, -3}).Candidate(0).Escape();
                 },
                 {{{0, 3}, {10, 3}}, {{6, -5}, {6, 5}, {20, 5}}, {{0, 0}, {6, 0}}}},
        EdgeCase{"ExtendAlongTheLine",
                 "TrimExtendPoint",
                 {{{0, 0}, {10, 0}}},
                 [](auto& u) {
                     u.Click({9, 0}).Click({14, 3}).Escape();
                 },
                 {{{0, 0}, {14, 0}}}},
        // Two lines chosen in the filtered selection end at the cutting line.
        EdgeCase{"GroupTrimAtACuttingLine",
                 "EditGrpTrimCut",
                 {{{0, 0}, {10, 0}}, {{0, 2}, {10, 2}}, {{6, -5}, {6, 5}}},
                 [](auto& u) {
                     u.Click({9, 0}).Click({9, 2}).RightClick().Choose(0).Click({6, 4});
                     u.Escape();
                 },
                 {{{6, -5}, {6, 5}}, {{0, 0}, {6, 0}}, {{0, 2}, {6, 2}}}},
        // The first bevel candidate of distance 2 replaces the corner.
        EdgeCase{"BevelACorner",
                 "EditCornerBend",
                 {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}},
                 [](auto& u) {
                     u.Click({2, 0}).Click({10, 8}).Type("2").Candidate(0).Escape();
                 },
                 {{{0, 0}, {8, 0}}, {{8, 0}, {10, 2}}, {{10, 2}, {10, 10}}}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// Cancels at each prompt: nothing changes, no undo step, the command ends with its marks gone.
struct CancelCase {
    const char* name;
    const char* action;
    std::function<void(EditCommandDriver&)> input;
};

class CancelledEdgeCommands : public TrimCommands,
                              public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledEdgeCommands, LeaveNoUndoStep) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{10, 0}, {10, 10}});
    const Corners before = Live();
    EditCommandDriver user(*form);
    GetParam().input(user);
    Run(GetParam().action, user);
    ExpectCorners(Live(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Action("EditUndo")->Enabled);
    EXPECT_TRUE(db().selected_geoms.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CancelledEdgeCommands,
    testing::Values(
        CancelCase{"CutAtTheFigure", "EditCutSegment", [](auto& u) { u.Escape(); }},
        // Esc at the second cut point ends the command and takes the first point's mark away.
        CancelCase{"CutAtTheSecondPoint", "EditCutSegment",
                   [](auto& u) {
                       u.Click({5, 0}).Click({3, 0}).Escape();
                   }},
        // A right click at the second point asks both points again.
        CancelCase{"CutAfterARightClick", "EditCutSegment",
                   [](auto& u) {
                       u.Click({5, 0}).Click({3, 0}).RightClick().Escape();
                   }},
        CancelCase{"TrimAtTheCuttingElement", "EditTrimCut",
                   [](auto& u) {
                       u.Click({9, 0}).Escape();
                   }},
        CancelCase{"ExtendAtThePoint", "TrimExtendPoint",
                   [](auto& u) {
                       u.Click({9, 0}).Escape();
                   }},
        CancelCase{"GroupTrimAtTheSelection", "EditGrpTrimCut", [](auto& u) { u.Escape(); }},
        CancelCase{"GroupTrimAtTheCuttingElement", "EditGrpTrimCut",
                   [](auto& u) {
                       u.Click({5, 0}).RightClick().Choose(0).Escape();
                   }},
        CancelCase{"BevelAtTheDistance", "EditCornerBend",
                   [](auto& u) {
                       u.Click({2, 0}).Click({10, 8}).Type("", true).Escape();
                   }},
        CancelCase{"BevelAtTheChoice", "EditCornerBend",
                   [](auto& u) {
                       u.Click({2, 0}).Click({10, 8}).Type("2").Candidate(-1).Escape();
                   }}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(TrimCommands, BevelKeepsItsDistanceUntilAChoiceIsCancelled) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{10, 0}, {10, 10}});
    AddLine({{-10, 20}, {0, 20}});
    AddLine({{0, 20}, {0, 30}});
    EditCommandDriver user(*form);
    // A distance of 0 is asked again; the second corner takes the distance without the bar;
    // the cancelled choice at the third attempt makes the fourth ask again.
    user.Click({2, 0}).Click({10, 8}).Type("0").Type("2").Candidate(1);
    user.Click({-8, 20}).Click({0, 28}).Candidate(-1);
    user.Click({-8, 20}).Click({0, 28}).Type("1", true).Escape();
    Run("EditCornerBend", user);
    EXPECT_EQ(user.SeenEntries().size(), 3u);
    EXPECT_EQ(user.ListSizes(), (std::vector<int>{2, 2}));
    ExpectCorners(Live(), {{{-10, 20}, {0, 20}},
                           {{0, 20}, {0, 30}},
                           {{0, 0}, {12, 0}},
                           {{12, 0}, {10, -2}},
                           {{10, -2}, {10, 10}}});
    EXPECT_EQ(Steps(), 1);
}

TEST_F(TrimCommands, GroupTrimStartedOnASelectionTrimsOnceAndEnds) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{6, -5}, {6, 5}});
    db().SelectPatternByHandles(board, layer, 1, false);
    EditCommandDriver user(*form);
    user.Click({6, 4});
    Run("EditGrpTrimCut", user);
    ExpectCorners(Live(), {{{6, -5}, {6, 5}}, {{0, 0}, {6, 0}}});
    EXPECT_EQ(Steps(), 1);
}

TEST_F(TrimCommands, SecondStartOfARunningCommandReturnsAtOnce) {
    AddLine({{0, 0}, {10, 0}});
    EditCommandDriver user(*form);
    std::string prompt_after;
    user.Click({9, 0}).During([&] {
        form->Action("EditTrimCut")->OnExecute(form.get());
        prompt_after = form->Status->Text(2);
    });
    user.Escape();
    Run("EditTrimCut", user);
    EXPECT_EQ(prompt_after, form->Messages->GetMessage(2022));
    EXPECT_FALSE(form->Interaction().trimPicking);
}

TEST_F(TrimCommands, CommandsStandInTheCadMenusWithTheirPrompts) {
    for (const char* language : {"ENG", "JPN"}) {
        const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
        std::ifstream in(menus);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* action : {"EditCutSegment", "EditTrimCut", "TrimExtendPoint",
                                   "EditGrpTrimCut", "EditCornerBend"}) {
            EXPECT_NE(text.find(std::string(",") + action + ","), std::string::npos)
                << action << " in " << menus;
            EXPECT_NE(Action(action), nullptr) << action;
        }
    }
    const std::string missing = form->Messages->GetMessage(99997);
    for (int number :
         {1022, 1028, 1055, 1056, 1057, 1062, 2010, 2011, 2013, 2014, 2021, 2022, 2023})
        EXPECT_EQ(form->Messages->GetMessage(number).find(missing), std::string::npos) << number;
}

} // namespace
