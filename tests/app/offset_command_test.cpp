// The offset command driven as a user drives it: the figures selected (before the command or
// in the view), the parameters answered in the dialog; the engine makes the outlines, which
// land on the current layer in one undo step, and the parameters go back to the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mware/program_ini.h"
#include "scripted_dialog_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class OffsetCommand : public ScriptedDialogCommandFixture {
protected:
    OffsetCommand() : ScriptedDialogCommandFixture("AddOffset") {}

    // A filled square without pen from (0, 0) to (10, 10).
    void AddSquare() {
        std::vector<cutils::TutilsVertex> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const mware::mware_basis::object_list paths{
            {-1, cutils::TutilsPath(true, true, true, square)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer, form->PropCad));
        form->ForceRedraw();
    }

    // The half widths of the figures after the first, about the square's centre.
    std::vector<double> Reaches() {
        std::vector<double> out;
        const Corners all = Live();
        for (std::size_t i = 1; i < all.size(); ++i) {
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

TEST_F(OffsetCommand, StandsInTheDrawMenusWithItsPrompt) {
    EXPECT_TRUE(InMenus());
    EXPECT_EQ(form->Messages->GetMessage(2041).find(form->Messages->GetMessage(99997)),
              std::string::npos);
}

} // namespace
