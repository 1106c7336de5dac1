// The offset command driven as a user drives it: the figures selected (before the command or
// in the view), the parameters answered in the dialog; the engine makes the outlines, which
// land on the current layer in one undo step, and the parameters go back to the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/status_panel.h"
#include "mware/program_ini.h"
#include "scripted_dialog_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class OffsetCommand : public ScriptedDialogCommandFixture {
protected:
    OffsetCommand() : ScriptedDialogCommandFixture("AddOffset") {}

    // A filled square without pen from (low, low) to (high, high).
    void AddSquare(double low = 0, double high = 10) {
        std::vector<cutils::TutilsVertex> square{
            {low, low}, {high, low}, {high, high}, {low, high}};
        const mware::mware_basis::object_list paths{
            {-1, cutils::TutilsPath(true, true, true, square)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer));
        form->CadView->ForceRedraw();
    }

    // The half widths of the figures after the first `sources`, about the square's centre.
    std::vector<double> Reaches(std::size_t sources = 1) {
        std::vector<double> out;
        const Corners all = Live();
        for (std::size_t i = sources; i < all.size(); ++i) {
            double reach = 0;
            for (const point2& p : all[i])
                reach = std::max({reach, std::fabs(p.x() - 5), std::fabs(p.y() - 5)});
            out.push_back(reach);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

};

TEST_F(OffsetCommand, OutlinesAtEachDistanceInOneUndoStep) {
    AddSquare();
    SelectAll();
    Answer(1, {"2", "0.5", "0.5"}, {0, 0});
    EditCommandDriver user(*form);
    Run(user);
    const std::vector<double> reaches = Reaches();
    ASSERT_EQ(reaches.size(), 2u);
    EXPECT_NEAR(reaches[0], 5.5, 0.02);
    EXPECT_NEAR(reaches[1], 6.0, 0.02);
    EXPECT_EQ(Steps(), 1);
    std::string count, first, outside;
    mware::GetIniValue("SystemDefine", "ADD_OFFSET_NUM", count);
    mware::GetIniValue("SystemDefine", "ADD_OFFSET_DISTANCE1", first);
    mware::GetIniValue("SystemDefine", "ADD_OFFSET_OUTSIDE", outside);
    EXPECT_EQ(count, "2");
    EXPECT_EQ(first, "0.5");
    EXPECT_EQ(outside, "1");
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(OffsetCommand, InsideOffsetWithSharpCorners) {
    AddSquare();
    SelectAll();
    Answer(1, {"1", "1"}, {1, 0});
    EditCommandDriver user(*form);
    Run(user);
    const std::vector<double> reaches = Reaches();
    ASSERT_EQ(reaches.size(), 1u);
    EXPECT_NEAR(reaches[0], 4.0, 0.02);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(OffsetCommand, TheDialogShowsTheLastValuesInTheDisplayUnitAndCancelChangesNothing) {
    AddSquare();
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch);
        UseDisplayUnit(inch);
        const std::vector<std::string> texts = ShownTexts();
        const std::string distance = inch ? "0.0079" : "0.2000";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), distance), 2) << distance;
        EXPECT_EQ(Live().size(), 1u);
        EXPECT_EQ(Steps(), 0);
    }
    std::string count;
    EXPECT_FALSE(mware::GetIniValue("SystemDefine", "ADD_OFFSET_NUM", count));
}

TEST_F(OffsetCommand, ARefusedNumberMakesNothing) {
    AddSquare();
    for (const char* typed : {"x", "0"}) {
        SCOPED_TRACE(typed);
        SelectAll();
        Answer(1, {typed, "0.5", "0.5"});
        const std::size_t messages = shell.services.messages().size();
        EditCommandDriver user(*form);
        Run(user);
        EXPECT_EQ(shell.services.messages().size(), messages + 1);
        EXPECT_EQ(Live().size(), 1u);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(OffsetCommand, AClickOnOneSegmentOfAClosedChainTakesTheWholeChain) {
    // Four separate lines closing a square: one click takes all four, and the pick of the
    // sources ends with them, so the bounds are asked for next.
    AddLine({{0, 0}, {10, 0}});
    AddLine({{10, 0}, {10, 10}});
    AddLine({{10, 10}, {0, 10}});
    AddLine({{0, 10}, {0, 0}});
    std::size_t targets = 0;
    std::string prompt;
    EditCommandDriver user(*form);
    user.Click({5, 0})
        .During([&] {
            targets = db().target_geoms.size();
            prompt = form->Status->Text(2);
            form->EscapeKeyProcess();
        });
    Run(user);
    EXPECT_EQ(targets, 4u);
    EXPECT_EQ(prompt, form->Messages->GetMessage(2042));
    EXPECT_TRUE(db().target_geoms.empty());
    EXPECT_TRUE(dialogs::ShownDialogs().empty());
    EXPECT_EQ(Steps(), 0);
}

// The square from 0 to 10 is the source; the one from 3 to 7 inside it can bound it, the one
// from 20 to 24 outside it cannot. The dialog asks for outward outlines with corner arcs.
struct BoundCase {
    const char* what;
    std::vector<point2> bound_clicks;
    bool step_back;
    bool inward;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.what;
}

class OffsetBounds : public OffsetCommand, public testing::WithParamInterface<BoundCase> {};

TEST_P(OffsetBounds, BoundsPickedAroundTheSourceTurnTheOffsetInward) {
    const BoundCase& c = GetParam();
    AddSquare();
    AddSquare(3, 7);
    AddSquare(20, 24);
    Answer(1, {"1", "0.5", "0.5"}, {0, 1});
    EditCommandDriver user(*form);
    user.Click({5, 0});
    for (const point2& p : c.bound_clicks) {
        // Each click lands on a square.
        int b = 0, l = 0, pattern = 0, element = -1, pen = -1;
        ASSERT_TRUE(db().GetObjectUnderMouse(p.x(), p.y(), b, l, pattern, element, pen));
        user.Click(p);
    }
    if (c.step_back)
        user.RightClick().Choose(1);
    user.RightClick().Choose(0).Escape();
    Run(user);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    // The widest outline: inside the source when bounded, around it otherwise.
    const std::vector<double> reaches = Reaches(3);
    ASSERT_FALSE(reaches.empty());
    EXPECT_NEAR(reaches.back(), c.inward ? 4.5 : 5.5, 0.02);
    EXPECT_EQ(Steps(), 1);
    // The flags used go back to the settings.
    std::string outside;
    mware::GetIniValue("SystemDefine", "ADD_OFFSET_OUTSIDE", outside);
    EXPECT_EQ(outside, c.inward ? "0" : "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetBounds,
    testing::Values(BoundCase{"NoBound", {}, false, false},
                    BoundCase{"ABound", {{5, 3}}, false, true},
                    BoundCase{"ABoundSteppedBack", {{5, 3}}, true, false},
                    BoundCase{"AChainOutsideTheSourceIsRefused", {{22, 20}}, false, false}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.what); });

TEST_F(OffsetCommand, CancelAtEachPromptLeavesNoUndoStep) {
    AddSquare();
    struct Case {
        const char* what;
        std::function<void(EditCommandDriver&)> steps;
        std::size_t dialogs;
    };
    const Case cases[] = {
        {"Esc at the sources", [](EditCommandDriver& u) { u.Escape(); }, 0},
        {"the menu's cancel at the sources, then Esc",
         [](EditCommandDriver& u) { u.RightClick().Choose(2).Escape(); }, 0},
        {"Esc at the bounds", [](EditCommandDriver& u) { u.Click({5, 0}).Escape(); }, 0},
        {"the menu's cancel at the bounds",
         [](EditCommandDriver& u) { u.Click({5, 0}).RightClick().Choose(2); }, 0},
        {"the dialog cancelled",
         [](EditCommandDriver& u) { u.Click({5, 0}).RightClick().Choose(0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs::ResetScript();
        Answer(0, {});
        EditCommandDriver user(*form);
        c.steps(user);
        Run(user);
        EXPECT_EQ(dialogs::ShownDialogs().size(), c.dialogs);
        EXPECT_TRUE(db().target_geoms.empty());
        EXPECT_EQ(Live().size(), 1u);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(OffsetCommand, StandsInTheDrawMenusWithItsPrompt) {
    EXPECT_TRUE(InMenus());
    EXPECT_EQ(form->Messages->GetMessage(2041).find(form->Messages->GetMessage(99997)),
              std::string::npos);
}

} // namespace
