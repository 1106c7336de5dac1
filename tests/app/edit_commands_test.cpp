// The editing commands of the main window driven as a user drives them: clicks on the view,
// values in the numeric bar, the right-button menu of the selection and Esc. Each change is
// checked in the document, as exactly one undo step that Undo takes back, and in the redrawn
// view; cancelled commands leave the document and the undo history alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/commands/edit_commands.h"
#include "app/numeric_bar.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "mware/layer_walk.h"
#include "platform/vcl/application.h"
#include "shell_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// Drives the editing commands through the window's own actions, against a document that each test
// fills with lines by AddLine. User input is handed to an EditCommandDriver before RunAction
// starts the command, and the checks after RunAction read the figures with Live, the undo count
// with Steps and the bitmap with DrawnAt. Two parameterized suites cover the common paths: one
// expects a changed document and one more undo step, the other an unchanged document and no step.
// The single tests after them cover prompts, repeated cycles, re-entry, painting, cross marks and
// the menu files.
class EditCommands : public EditCommandFixture {};

// One command on the line (0, 0)-(10, 0), selected before it starts, with the user's input.
struct TransformCase {
    // Component name looked up with FindComponent. It is also the test name suffix in the
    // instantiation below, so a name may stand in that list only once and must hold only
    // characters that gtest accepts.
    const char* action;
    // Called before the command starts, so it can only line up input and cannot look at prompts.
    std::function<void(EditCommandDriver&)> input;
    // Figures in storage order, each with its corners in drawing order. An empty list means that
    // no live figure is left.
    Corners expected;
};

class SelectionCommands : public EditCommands, public testing::WithParamInterface<TransformCase> {};

// Runs one case from selection to undo. The corners taken before the command serve as the
// reference for the undo at the end, so they must be read before RunAction.
TEST_P(SelectionCommands, ChangeTheSelectionInOneUndoStepAndRedraw) {
    const TransformCase& c = GetParam();
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    SelectAll();
    const int steps = Steps();
    // The lookup goes by name and the cast gives null for a component that is not an action, so a
    // mistyped name stops the test here and not in a crash below.
    auto* action = dynamic_cast<TAction*>(form->FindComponent(c.action));
    ASSERT_NE(action, nullptr);
    EditCommandDriver user(*form);
    c.input(user);
    form->RunAction(action);
    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(action->Checked);
    ExpectCorners(Live(), c.expected);
    // Counted against the number taken before the command, so a copy that makes several figures
    // must still add just one step.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(form->Action("EditUndo")->Enabled);
    // Looks at the midpoint of each expected line: (5, 5)-(15, 5) is probed at (10, 5). For the
    // delete case the list is empty and nothing is probed.
    for (const auto& figure : c.expected)
        EXPECT_TRUE(DrawnAt(point2((figure.front().x() + figure.back().x()) / 2,
                                   (figure.front().y() + figure.back().y()) / 2)));
    // One undo has to bring back the exact starting corners, also where the command added figures,
    // as the copies do.
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), before);
    EXPECT_TRUE(db().cross_marks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SelectionCommands,
    testing::Values(TransformCase{"EditMove",
                                  [](auto& u) {
                                      // Base point and target give the shift (5, 5), so (0,
                                      // 0)-(10, 0) becomes (5, 5)-(15, 5).
                                      u.Click({0, 0}).Click({5, 5});
                                  },
                                  {{{5, 5}, {15, 5}}}},
                    TransformCase{"EditGMove",
                                  [](auto& u) {
                                      // The target lies below the base point, so the shift is (5,
                                      // -5) and y goes negative.
                                      u.Click({0, 0}).Click({5, -5});
                                  },
                                  {{{5, -5}, {15, -5}}}},
                    // A repeat count of 2.9 makes two copies.
                    TransformCase{"EditGCopy",
                                  [](auto& u) {
                                      // The shift (0, 4) adds up from copy to copy: the first lies
                                      // at y = 4, the second at y = 8, and the original stays
                                      // first in storage.
                                      u.Click({0, 0}).Click({0, 4}).Type("2.9");
                                  },
                                  {{{0, 0}, {10, 0}}, {{0, 4}, {10, 4}}, {{0, 8}, {10, 8}}}},
                    // The measured angle (90) proposed and taken.
                    TransformCase{"EditGRotateMove",
                                  [](auto& u) {
                                      // Centre, first direction, second direction: from (10, 0) to
                                      // (0, 10) is a quarter turn, which carries the end (10, 0)
                                      // to (0, 10).
                                      u.Click({0, 0}).Click({10, 0}).Click({0, 10}).Type("90");
                                  },
                                  {{{0, 0}, {0, 10}}}},
                    // Typed 180 wins over the measured 90.
                    TransformCase{
                        "EditGRotateCopy",
                        [](auto& u) {
                            // The last entry is the number of copies. Half a turn about (0, 0)
                            // carries (10, 0) to (-10, 0); taking the measured angle would have
                            // given (0, 10).
                            u.Click({0, 0}).Click({10, 0}).Click({0, 10}).Type("180").Type("1");
                        },
                        {{{0, 0}, {10, 0}}, {{0, 0}, {-10, 0}}}},
                    // A right click at the axis-line prompt switches to the two-point axis.
                    TransformCase{"EditGMirrorMove",
                                  [](auto& u) {
                                      // The axis is x = -1, so x becomes -2 - x: 0 goes to -2 and
                                      // 10 goes to -12, while y stays.
                                      u.RightClick().Click({-1, -5}).Click({-1, 5});
                                  },
                                  {{{-2, 0}, {-12, 0}}}},
                    TransformCase{"EditGMirrorCopy",
                                  [](auto& u) {
                                      // The axis is y = 2, so y becomes 4 - y and the copy lies at
                                      // y = 4 beside the unchanged original.
                                      u.RightClick().Click({0, 2}).Click({10, 2});
                                  },
                                  {{{0, 0}, {10, 0}}, {{0, 4}, {10, 4}}}},
                    TransformCase{"EditSmallBig",
                                  [](auto& u) {
                                      // Here the factor is asked before the centre. Doubling about
                                      // (0, 0) keeps the first corner and moves (10, 0) to (20,
                                      // 0).
                                      u.Type("2").Click({0, 0});
                                  },
                                  {{{0, 0}, {20, 0}}}},
                    TransformCase{"EditDelete", [](auto&) {}, {}}),
    [](const testing::TestParamInfo<TransformCase>& info) { return info.param.action; });

// The centre is (2, 2). The second click falls on it and gives no direction, so (12, 2) becomes
// the first direction; the last click, again on the centre, is accepted as the second one.
TEST_F(EditCommands, RotationProposesTheMeasuredAngleAndAsksAgainForADirectionOnTheCentre) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    // The first direction clicked on the centre is asked again; the second on the centre
    // measures 0.
    user.Click({2, 2}).Click({2, 2}).Click({12, 2}).Click({2, 2}).Type("", true);
    form->RunAction(form->Action("EditGRotateMove"));
    EXPECT_TRUE(user.Finished());
    // Must stop the test on failure, since the next line reads the first entry. One entry also
    // shows that the numeric bar was opened only once.
    ASSERT_EQ(user.SeenEntries().size(), 1u);
    EXPECT_EQ(user.SeenEntries()[0], "0");
    EXPECT_EQ(Steps(), 0) << "a cancelled angle changes nothing";
}

// Cancels of each command with the selection made: nothing changes, no undo step, the command
// ends and its marks are gone. A right click at a point asks again where the command goes on
// asking (EditMove) and ends a command started on a selection.
struct CancelCase {
    // Names repeat in the list below, which is why that instantiation has no name generator and
    // its tests are numbered by gtest.
    const char* action;
    std::function<void(EditCommandDriver&)> input;
};

class CancelledCommands : public EditCommands, public testing::WithParamInterface<CancelCase> {};

// Besides the document, this checks what a command leaves in the window: its check mark, the undo
// action, the cross marks and the rubber band must all be back at rest.
TEST_P(CancelledCommands, LeaveNoUndoStep) {
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    SelectAll();
    auto* action = dynamic_cast<TAction*>(form->FindComponent(GetParam().action));
    ASSERT_NE(action, nullptr);
    // Set by hand, so that the start does not hang on the state the selection has left the action
    // in.
    action->Enabled = true;
    EditCommandDriver user(*form);
    GetParam().input(user);
    form->RunAction(action);
    EXPECT_TRUE(user.Finished());
    EXPECT_FALSE(action->Checked);
    ExpectCorners(Live(), before);
    // Compared with 0 and not with an earlier count, so this also relies on AddLine leaving no
    // undo step of its own.
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Action("EditUndo")->Enabled);
    EXPECT_TRUE(db().cross_marks.empty());
    EXPECT_EQ(form->Interaction().rubberKind, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CancelledCommands,
    testing::Values(CancelCase{"EditMove",
                               [](auto& u) {
                                   // The right click is answered by the same prompt again, (0, 0)
                                   // is then taken as the base point, and Esc ends the command at
                                   // the target point.
                                   u.RightClick().Click({0, 0}).Escape();
                               }},
                    CancelCase{"EditGMove",
                               [](auto& u) {
                                   u.Click({0, 0}).Escape();
                               }},
                    CancelCase{"EditGMove", [](auto& u) { u.RightClick(); }},
                    CancelCase{"EditGCopy",
                               [](auto& u) {
                                   // The count typed is valid; only the cancel flag in the second
                                   // argument keeps the copy from being made.
                                   u.Click({0, 0}).Click({1, 1}).Type("1", true);
                               }},
                    CancelCase{"EditGCopy",
                               [](auto& u) {
                                   // Here the entry is accepted, not cancelled: a count of 0 makes
                                   // no copy and must not leave an empty undo step either.
                                   u.Click({0, 0}).Click({1, 1}).Type("0");
                               }},
                    CancelCase{"EditGRotateMove",
                               [](auto& u) {
                                   u.Click({0, 0}).Click({1, 0}).Escape();
                               }},
                    CancelCase{"EditGRotateCopy",
                               [](auto& u) {
                                   u.Click({0, 0}).Click({1, 0}).Click({0, 1}).Type("", true);
                               }},
                    CancelCase{
                        "EditGRotateCopy",
                        [](auto& u) {
                            // The angle has already been accepted when the count is cancelled, so
                            // the angle alone must change nothing.
                            u.Click({0, 0}).Click({1, 0}).Click({0, 1}).Type("45").Type("", true);
                        }},
                    CancelCase{"EditGMirrorMove", [](auto& u) { u.Escape().Escape(); }},
                    CancelCase{"EditGMirrorCopy",
                               [](auto& u) {
                                   // The right click switches to the two-point axis, and the first
                                   // Esc comes when only one of its points is set.
                                   u.RightClick().Click({0, 0}).Escape().Escape();
                               }},
                    CancelCase{"EditSmallBig", [](auto& u) { u.Type("", true); }},
                    CancelCase{"EditSmallBig", [](auto& u) { u.Type("2").Escape(); }}));

// Starts without a selection, so the command has to collect its objects itself before it asks for
// the base point.
TEST_F(EditCommands, GroupMovePicksObjectsUntilFinishedAndRepeatsUntilEsc) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, 10}, {10, 10}});
    EditCommandDriver user(*form);
    // First cycle: the lower line picked, finished in the menu, moved down by 2; second cycle:
    // the menu's cancel starts the pick again, then Esc ends the command.
    user.Click({5, 0}).RightClick().Choose(0).Click({0, 0}).Click({0, -2});
    user.RightClick().Choose(1).Escape();
    form->RunAction(form->Action("EditGMove"));
    EXPECT_TRUE(user.Finished());
    // The moved line is stored behind the untouched one, so the line added second is expected
    // first.
    ExpectCorners(Live(), {{{0, 10}, {10, 10}}, {{0, -2}, {10, -2}}});
    // Only the finished first cycle counts; the cancelled second one adds no step.
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(db().selected_geoms.empty());
}

// The second start is made from inside the first, while that one waits for input, and what it
// leaves behind is copied out for checking after the run.
TEST_F(EditCommands, SecondStartOfARunningCommandReturnsAtOnce) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    // Starts at a value the check below rejects, so the test also fails if the callback has never
    // run.
    int waiting_after = -1;
    std::string prompt_after;
    user.During([&] {
        form->Action("EditGMove")->OnExecute(form.get());
        waiting_after = form->Interaction().inputState;
        prompt_after = form->Status->Text(2);
    });
    // Ends the first run, which is still waiting for its base point after the nested start.
    user.Escape();
    form->RunAction(form->Action("EditGMove"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(waiting_after, 1) << "the first run still waits for its base point";
    EXPECT_EQ(prompt_after, form->Messages->GetMessage(2001));
    EXPECT_EQ(Steps(), 0);
}

// Typed after Tab, 3,4 is the shift itself, so the line starts at (3, 4). Read as an absolute
// point from the pick (1, 1) it would have shifted the line by only (2, 3).
TEST_F(EditCommands, TabTypesThePointRelativeToTheLastPick) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    user.Click({1, 1}).Tab().Type("3,4");
    form->RunAction(form->Action("EditMove"));
    EXPECT_TRUE(user.Finished());
    ExpectCorners(Live(), {{{3, 4}, {13, 4}}});
}

TEST_F(EditCommands, DeleteRedrawsAtTheNextPaintAndUndoRedoTakeTheStep) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    // Without this check the later one for an empty spot could pass on a line that was never
    // drawn.
    ASSERT_TRUE(DrawnAt({5, 0}));
    form->RunAction(form->Action("EditDelete"));
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(form->Action("EditDelete")->Enabled);
    EXPECT_FALSE(form->Action("EditMove")->Enabled);
    // The delete leaves the redraw to the next paint, so the bitmap may be probed only after this
    // call. The undo below needs no such call before its probe.
    form->CadView->PaintView();
    EXPECT_FALSE(DrawnAt({5, 0}));
    form->RunAction(form->Action("EditUndo"));
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_TRUE(DrawnAt({5, 0}));
    EXPECT_TRUE(form->Action("EditRedo")->Enabled);
    form->RunAction(form->Action("EditRedo"));
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(form->Action("EditRedo")->Enabled);
}

TEST_F(EditCommands, UndoWithNothingToUndoStillRedrawsAndCopyChangesNothing) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    // The leading colons name the application's class; without them the name would mean the test
    // fixture declared above.
    form->Registry->Family<::EditCommands>().EditCopyExecute();
    EXPECT_EQ(db().selected_geoms.size(), 1u);
    EXPECT_EQ(Live().size(), 1u);
    // A stray mark in the bitmap is gone after the undo's redraw.
    form->CadView->OffscreenImage.setPixel(3, 3, qRgb(1, 2, 3));
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_NE(form->CadView->OffscreenImage.pixel(3, 3), qRgb(1, 2, 3));
    EXPECT_FALSE(form->Action("EditUndo")->Checked);
}

// Two marks share the label 1 and one has the label 2, so deleting by label must take both of the
// first kind and leave the other.
TEST_F(EditCommands, CrossPointsAreTakenAwayByLabelFromViewAndBitmap) {
    // A copy of its own, so that later drawing into the view's bitmap cannot change the reference.
    const QImage clean = form->CadView->OffscreenImage.copy();
    form->CadView->AddCrossPoint("1", 0, 0);
    form->CadView->AddCrossPoint("2", 5, 5);
    form->CadView->AddCrossPoint("1", -5, 5);
    EXPECT_NE(form->CadView->OffscreenImage, clean);
    form->CadView->DeleteCrossPointsByLabel("none");
    EXPECT_EQ(db().cross_marks.size(), 3u);
    form->CadView->DeleteCrossPointsByLabel("1");
    ASSERT_EQ(db().cross_marks.size(), 1u);
    EXPECT_EQ(db().cross_marks[0].label, "2");
    form->CadView->DeleteAllCrossPoints();
    EXPECT_TRUE(db().cross_marks.empty());
    // Flushed before the comparison, so that the image is read with the canvas's drawing carried
    // out.
    form->CadView->OffscreenCanvas.Flush();
    EXPECT_EQ(form->CadView->OffscreenImage, clean);
}

TEST_F(EditCommands, EditActionsStandInTheCadMenusOfBothLanguages) {
    for (const char* language : {"ENG", "JPN"}) {
        const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
        std::ifstream in(menus);
        // A file that cannot be opened gives an empty text, so each name then fails below with the
        // path in its message.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* action : {"EditUndo", "EditRedo", "EditDelete", "EditMove", "EditGMove",
                                   "EditGCopy", "EditGRotateMove", "EditGRotateCopy",
                                   "EditGMirrorMove", "EditGMirrorCopy", "EditSmallBig"}) {
            // The commas on both sides demand a whole field, so a longer name that merely contains
            // this one does not count.
            EXPECT_NE(text.find(std::string(",") + action + ","), std::string::npos)
                << action << " in " << menus;
            EXPECT_NE(form->FindComponent(action), nullptr) << action;
        }
    }
    // Each prompt number must have a text of its own: one that contains the text returned for
    // 99997 fails.
    for (int number : {2001, 2002, 2007, 2015, 2026, 2051, 2052, 3000, 3003})
        EXPECT_EQ(form->Messages->GetMessage(number).find(form->Messages->GetMessage(99997)),
                  std::string::npos)
            << number;
}

} // namespace
