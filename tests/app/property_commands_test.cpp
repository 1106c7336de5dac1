// The property, text, fill, route and area commands driven as a user drives them: each change
// is one undo step that Undo takes back, and a cancel leaves no step.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/commands/editing/text_edit_command.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "mware/display_units.h"
#include "mware/text_object.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"

namespace {

using point2 = Usrvcl::point2;

class PropertyCommands : public EditCommandFixture {
protected:
    void TearDown() override { dialogs::ResetScript(); }

    void Run(const char* name, EditCommandDriver& user) {
        auto* action = dynamic_cast<TAction*>(form->FindComponent(name));
        ASSERT_NE(action, nullptr) << name;
        form->RunAction(action);
        EXPECT_TRUE(user.Finished()) << name;
        EXPECT_FALSE(action->Checked) << name;
        EXPECT_EQ(form->Interaction().rubberKind, 0) << name;
        EXPECT_TRUE(db().selected_geoms.empty()) << name;
    }

    int LiveOn(int layer_handle) {
        for (const auto& b : form->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (b.handle == board && l.handle == layer_handle)
                    return l.live_pattern_count;
        return -1;
    }

    int SecondLayer() {
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board && b.layer_props.size() > 1)
                return b.layer_props[1].handle;
        return 0;
    }

    // The live patterns of the layer that the predicate holds for.
    int CountLive(const std::function<bool(const mware::db_cad2::pattern_type&)>& holds) {
        int n = 0;
        for (auto& b : db().main_model.boards())
            for (auto& l : b.layers())
                if (b.prop().handle == board && l.prop().handle == layer)
                    for (auto& p : l.patterns())
                        n += mware::is_live(p.prop()) && holds(p) ? 1 : 0;
        return n;
    }
};

TEST_F(PropertyCommands, PropertyMovesThePickedFigureOntoTheCurrentLayer) {
    AddLine({{0, 0}, {10, 0}});
    const int second = SecondLayer();
    ASSERT_NE(second, 0);
    form->TreePanel->currentBoardHandle = board;
    form->TreePanel->currentLayerHandle = second;
    EditCommandDriver user(*form);
    user.Click({5, 0}).Escape();
    Run("EditProp", user);
    EXPECT_EQ(LiveOn(layer), 0);
    EXPECT_EQ(LiveOn(second), 1);
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    EXPECT_EQ(LiveOn(layer), 1);
    EXPECT_EQ(LiveOn(second), 0);
}

TEST_F(PropertyCommands, TextEditKeepsAnUntouchedHeightExactly) {
    mware::TTextObject text;
    text.text = "AB";
    text.height = 2.0000004; // shown as 2.000
    text.width = 1.5;
    ASSERT_TRUE(db().AddTextObject(board, layer, text));
    form->CadView->ForceRedraw();
    // Height untouched, width and angle typed, the text changed, the option ticked.
    dialogs::QueueAnswer({1, false, {"2.000", "3", "90", "CD"}, {1}});
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run("EditString", user);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs::ShownDialogs()[0].family, "AddTextDialog");
    mware::TTextObject edited;
    EXPECT_EQ(CountLive([&](const auto& p) { return mware::GetTextObject(p.figure(), edited); }),
              1);
    EXPECT_EQ(edited.text, "CD");
    EXPECT_EQ(edited.height, 2.0000004);
    EXPECT_EQ(edited.width, 3.0);
    EXPECT_EQ(edited.angle, 90.0);
    EXPECT_EQ(edited.flags, 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(form->Registry->Family<TextEditCommand>().Active());
}

TEST_F(PropertyCommands, TextEditCancelledOrWithABadNumberChangesNothing) {
    mware::TTextObject text;
    text.text = "AB";
    text.height = 2;
    text.width = 1.5;
    ASSERT_TRUE(db().AddTextObject(board, layer, text));
    form->CadView->ForceRedraw();
    dialogs::QueueAnswer({0, false, {}});
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run("EditString", user);
    EXPECT_EQ(Steps(), 0);
    // A height that is no number ends the command with the conversion error; nothing stays
    // checked or set.
    dialogs::QueueAnswer({1, false, {"x", "1.5", "0", "AB"}});
    EditCommandDriver again(*form);
    again.Click({0.5, 0.5});
    EXPECT_THROW(form->Action("EditString")->OnExecute(form.get()), EConvertError);
    EXPECT_FALSE(form->Action("EditString")->Checked);
    EXPECT_FALSE(form->Registry->Family<TextEditCommand>().Active());
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(dialogs::AnyDialogExists());
}

TEST_F(PropertyCommands, FillsFillTheSelectedClosedFigureOnce) {
    AddLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    Run("EditFillsSub", user);
    EXPECT_EQ(CountLive([](const auto& p) { return p.prop().IsFilled(); }), 1);
    EXPECT_EQ(Steps(), 1);
    // A filled figure among the chosen ones is refused with message 1043.
    SelectAll();
    EditCommandDriver again(*form);
    Run("EditFillsSub", again);
    EXPECT_EQ(Steps(), 1);
    ASSERT_FALSE(shell.services.messages().empty());
    EXPECT_EQ(shell.services.messages().back().text, form->Messages->GetMessage(1043));
    form->EditUndoExecute(form.get());
    EXPECT_EQ(CountLive([](const auto& p) { return p.prop().IsFilled(); }), 0);
}

TEST_F(PropertyCommands, FillTakesTheClosedFigureAroundTheClick) {
    std::vector<cutils::TutilsVertex> corners;
    for (const point2& p :
         {point2(0, 0), point2(10, 0), point2(10, 10), point2(0, 10), point2(0, 0)})
        corners.emplace_back(p.x(), p.y());
    ASSERT_TRUE(
        db().AddPathsToLayer({{-1, cutils::TutilsPath(true, true, false, corners)}}, board, layer));
    form->CadView->ForceRedraw();
    EditCommandDriver user(*form);
    // A click outside every closed figure fills nothing; the one inside fills the square.
    user.Click({20, 5}).Click({5, 5}).Escape();
    Run("EditFillSub", user);
    EXPECT_EQ(CountLive([](const auto& p) { return p.prop().IsFilled(); }), 1);
    EXPECT_EQ(Steps(), 1);
}

// The route change on the line (0, 0)-(10, 0): picked in its middle it becomes two lines
// through the new point, picked at an end one line from the new point to the other end.
struct RouteCase {
    const char* name;
    point2 pick;
    point2 corner;
    Corners expected;
};

class RouteChange : public PropertyCommands, public testing::WithParamInterface<RouteCase> {};

TEST_P(RouteChange, ReplacesTheSegmentInOneStep) {
    const RouteCase& c = GetParam();
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    EditCommandDriver user(*form);
    user.Click(c.pick).Click(c.corner).Escape();
    Run("EditChangeRoute", user);
    ExpectCorners(Live(), c.expected);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(form->Interaction().targetMode);
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, RouteChange,
    testing::Values(RouteCase{"Middle", {5, 0}, {5, 5}, {{{0, 0}, {5, 5}}, {{5, 5}, {10, 0}}}},
                    RouteCase{"Start", {0, 0}, {5, 5}, {{{5, 5}, {10, 0}}}},
                    RouteCase{"End", {10, 0}, {5, 5}, {{{0, 0}, {5, 5}}}},
                    // A new point on an end adds only the other line.
                    RouteCase{"OntoAnEnd", {5, 0}, {10, 0}, {{{0, 0}, {10, 0}}}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

// The area delete over three lines: dragged upwards it deletes inside the rectangle, downwards
// outside it; the line across the border is cut there.
struct AreaCase {
    const char* name;
    point2 first;
    point2 second;
    Corners expected;
};

class AreaDelete : public PropertyCommands, public testing::WithParamInterface<AreaCase> {};

TEST_P(AreaDelete, DeletesOnOneSideOfTheRectangleInOneStep) {
    const AreaCase& c = GetParam();
    AddLine({{0, 0}, {10, 0}});
    AddLine({{20, 0}, {30, 0}});
    AddLine({{0, 5}, {30, 5}});
    const Corners before = Live();
    EditCommandDriver user(*form);
    // The second corner on the first is asked again.
    user.Click(c.first).Click(c.first).Click(c.second).Escape();
    Run("EditAreaDelete", user);
    ExpectCorners(Live(), c.expected);
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, AreaDelete,
    testing::Values(
        AreaCase{"UpwardsInside", {-1, -1}, {15, 6}, {{{20, 0}, {30, 0}}, {{15, 5}, {30, 5}}}},
        AreaCase{"DownwardsOutside", {15, 6}, {-1, -1}, {{{0, 0}, {10, 0}}, {{0, 5}, {15, 5}}}}),
    [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(PropertyCommands, CancelsLeaveNoStep) {
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    const struct {
        const char* action;
        std::function<void(EditCommandDriver&)> input;
    } cases[] = {{"EditProp", [](auto& u) { u.Escape(); }},
                 {"EditProps", [](auto& u) { u.Escape(); }},
                 {"EditString", [](auto& u) { u.Escape(); }},
                 {"EditFillSub", [](auto& u) { u.Escape(); }},
                 {"EditFillsSub", [](auto& u) { u.Escape(); }},
                 {"EditChangeRoute",
                  [](auto& u) {
                      u.Click({5, 0}).Escape();
                  }},
                 {"EditAreaDelete", [](auto& u) {
                      u.Click({-1, -1}).Escape();
                  }}};
    for (const auto& c : cases) {
        EditCommandDriver user(*form);
        c.input(user);
        Run(c.action, user);
        ExpectCorners(Live(), before);
        EXPECT_EQ(Steps(), 0) << c.action;
        EXPECT_TRUE(db().cross_marks.empty()) << c.action;
    }
}

TEST_F(PropertyCommands, CommandsStandInTheCadMenusWithTheirPrompts) {
    for (const char* language : {"ENG", "JPN"}) {
        const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
        std::ifstream in(menus);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* action : {"EditProp", "EditProps", "EditString", "EditFillSub",
                                   "EditFillsSub", "EditChangeRoute", "EditAreaDelete"})
            EXPECT_NE(text.find(std::string(",") + action + ","), std::string::npos)
                << action << " in " << menus;
    }
    const std::string missing = form->Messages->GetMessage(99997);
    for (int number : {1043, 2038, 2043, 2053, 2054, 2060, 2061})
        EXPECT_EQ(form->Messages->GetMessage(number).find(missing), std::string::npos) << number;
}

} // namespace
