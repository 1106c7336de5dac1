// The drop of a dragged selection: dragged on the view by the mouse it moves by the drag (with
// Ctrl held at the release it copies); dropped on a layer it goes there without a question when
// the pens stay on their board, and after the aperture choice when they go to another board.

#include <gtest/gtest.h>

#include <QTimer>

#include "app/aperture_editor.h"
#include "app/commands/editing/selection_drop.h"
#include "app/view_interaction.h"
#include "edit_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

class SelectionDrop : public EditCommandFixture {
protected:
    void SelectFirst() {
        db().SelectPatternByHandles(board, layer, 1, false);
        form->CadView->DrawSelections(0, false);
    }

    // A press on the selection at `from`, a move and the release at `to`, as the hand does.
    void Drag(const point2& from, const point2& to, TShiftState release_shift) {
        const TPoint a = form->PlotBox1->WindowToViewport(from.x(), from.y());
        const TPoint b = form->PlotBox1->WindowToViewport(to.x(), to.y());
        form->PlotBox1MouseMove(form->PlotBox1, {}, a.X, a.Y);
        form->PlotBox1MouseDown(form->PlotBox1, mbLeft, {ssLeft}, a.X, a.Y);
        form->PlotBox1MouseMove(form->PlotBox1, {ssLeft}, b.X, b.Y);
        form->PlotBox1MouseUp(form->PlotBox1, mbLeft, release_shift, b.X, b.Y);
    }

    // The live patterns of a layer of the snapshot.
    int LiveOn(int board_handle, int layer_handle) {
        for (const auto& b : form->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (b.handle == board_handle && l.handle == layer_handle)
                    return l.live_pattern_count;
        return -1;
    }

    // The board and first layer of the first board of the type.
    std::pair<int, int> LayerOfType(int type) {
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.board_type == type && !b.layer_props.empty())
                return {b.handle, b.layer_props.front().handle};
        return {0, 0};
    }
};

TEST_F(SelectionDrop, DragInTheViewMovesOrWithCtrlCopiesInOneStep) {
    const struct {
        const char* name;
        TShiftState shift;
        Corners expected;
    } cases[] = {{"move", {}, {{{0, 5}, {10, 5}}}},
                 {"copy", {ssCtrl}, {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}}}};
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    for (const auto& c : cases) {
        SelectFirst();
        Drag({5, 0}, {5, 5}, c.shift);
        ExpectCorners(Live(), c.expected);
        EXPECT_EQ(Steps(), 1) << c.name;
        EXPECT_FALSE(form->Interaction().moveDragActive) << c.name;
        EXPECT_TRUE(DrawnAt({5, 5})) << c.name;
        form->EditUndoExecute(form.get());
        ExpectCorners(Live(), before);
    }
}

TEST_F(SelectionDrop, LayerOfTheSameBoardTakesTheFiguresWithoutAQuestion) {
    AddLine({{0, 0}, {10, 0}});
    int second = 0;
    for (const auto& b : form->CadBasis.Props().boards)
        if (b.handle == board && b.layer_props.size() > 1)
            second = b.layer_props[1].handle;
    ASSERT_NE(second, 0);
    SelectFirst();
    form->Interaction().moveDragActive = true;
    form->Registry->Family<::SelectionDrop>().DropSelection(board, second, true, {0, 0});
    EXPECT_EQ(Form6, nullptr);
    EXPECT_EQ(LiveOn(board, layer), 0);
    EXPECT_EQ(LiveOn(board, second), 1);
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    EXPECT_EQ(LiveOn(board, layer), 1);
    EXPECT_EQ(LiveOn(board, second), 0);
}

TEST_F(SelectionDrop, AnotherBoardAsksTheApertureAndCancelChangesNothing) {
    AddLine({{0, 0}, {10, 0}});
    const auto [process_board, process_layer] = LayerOfType(mware::tbProcsCont);
    ASSERT_NE(process_layer, 0);
    SelectFirst();
    bool asked = false;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (Form6 == nullptr || !Form6->isVisible())
            return;
        asked = true;
        Form6->reject();
    });
    answer.start();
    form->Interaction().moveDragActive = true;
    form->Registry->Family<::SelectionDrop>().DropSelection(process_board, process_layer, true,
                                                            {0, 0});
    answer.stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(LiveOn(board, layer), 1);
    EXPECT_EQ(LiveOn(process_board, process_layer), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(SelectionDrop, BoardNodeOrNoDragTakesNothing) {
    AddLine({{0, 0}, {10, 0}});
    const Corners before = Live();
    SelectFirst();
    form->Interaction().moveDragActive = true;
    form->Registry->Family<::SelectionDrop>().DropSelection(board, 0, true, {5, 5});
    form->Interaction().moveDragActive = false;
    form->Registry->Family<::SelectionDrop>().DropSelection(0, 0, true, {5, 5});
    ExpectCorners(Live(), before);
    EXPECT_EQ(Steps(), 0);
}

} // namespace
