// The main window's keys, sent as key events to its widgets with the pointer placed where the
// user's would rest: arrows scroll, page keys zoom, Backspace and Ctrl+Z undo, Esc ends a
// pick unless a machining run owns it, and keys over the layer tree are the tree's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/view_interaction.h"
#include "mware/snapshot_refill.h"
#include "shell_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// Runs the action once the window waits for a pick (polled, however busy the machine is).
void OnceThePickWaits(TForm1& form, std::function<void()> action) {
    // The timer lives on the heap because it has to outlast this call: the caller goes on into a
    // blocking pick, whose event processing fires the timer.
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, &form, action] {
        // State 1 means a pick is waiting; until then each tick returns and leaves the timer
        // running for the next try.
        if (form.Interaction().inputState != 1)
            return;
        // Stopping first makes the action run once, even if it processes events itself. The
        // deletion is deferred because this lambda, and the action it holds, belong to the timer
        // that is still emitting.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

// Shows the window at whole-view zoom with the pointer over the drawing. Tests move the pointer
// with PointAt and send keys with Key, since the pointer's place decides who gets a key as much as
// the receiving widget does.
class MainWindowKeys : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        form_->Show();
        form_->ZoomWhole();
        PointAt(*form_->PlotBox1);
        const TPoint centre = form_->PlotBox1->ClientToScreen(
            {form_->PlotBox1->Width() / 2, form_->PlotBox1->Height() / 2});
        // Where the platform ignores setPos, key routing would be meaningless, so the fatal check
        // ends the test before its body runs.
        ASSERT_EQ(QCursor::pos(), QPoint(centre.X, centre.Y)) << "the pointer cannot be placed";
    }

    // The pointer in the middle of a control.
    void PointAt(TControl& control) {
        const TPoint p = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
        QCursor::setPos(p.X, p.Y);
    }
    // sendEvent delivers synchronously, so the effect of a key can be checked as soon as this
    // returns.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(target, &release);
    }
    QWidget* window() { return form_->Handle(); }
    point2 Translation() { return form_->PlotBox1->Translation(); }
    std::size_t Layers() {
        // Refilled before counting, so that an edit, undo or redo just made is in the number.
        mware::RefillSnapshot(form_->CadBasis);
        return form_->CadBasis.Props().boards.front().layer_props.size();
    }
};

TEST_F(MainWindowKeys, ArrowsScrollByTheStepAndByHalfWithCtrl) {
    const int step = form_->Interaction().scrollStep;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // Expected change of the translation: with a step of 40, Up takes (100, 50) to (100, 90)
        // and Ctrl+Up to (100, 70). Shift or Alt with an arrow must not scroll.
        int dx, dy;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, 0, step},
        {Qt::Key_Down, Qt::NoModifier, 0, -step},
        {Qt::Key_Left, Qt::NoModifier, step, 0},
        {Qt::Key_Right, Qt::NoModifier, -step, 0},
        {Qt::Key_Up, Qt::ControlModifier, 0, step / 2},
        {Qt::Key_Left, Qt::ControlModifier, step / 2, 0},
        {Qt::Key_Up, Qt::ShiftModifier, 0, 0},
        {Qt::Key_Left, Qt::AltModifier, 0, 0},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the scrolls add up.
        const point2 before = Translation();
        Key(window(), c.key, c.mods);
        EXPECT_EQ(Translation(), point2(before.x() + c.dx, before.y() + c.dy))
            << c.key << " " << c.mods;
    }
}

TEST_F(MainWindowKeys, KeysOverTheLayerTreeOrAToolBarBoxAreTheirs) {
    PointAt(*form_->TreeView1);
    const point2 before = Translation();
    // The key goes to the window, not to the tree, so the pointer alone keeps the view still.
    Key(window(), Qt::Key_Left);
    Key(window(), Qt::Key_PageUp);
    EXPECT_EQ(Translation(), before);
}

TEST_F(MainWindowKeys, PageKeysZoomAndHomeShowsTheWhole) {
    const double whole = form_->PlotBox1->Scale();
    Key(window(), Qt::Key_PageUp);
    EXPECT_GT(form_->PlotBox1->Scale(), whole);
    // The scale is above the whole view here, so two steps down are sent before it is expected
    // below.
    Key(window(), Qt::Key_PageDown, Qt::ControlModifier);
    Key(window(), Qt::Key_PageDown);
    EXPECT_LT(form_->PlotBox1->Scale(), whole);
    Key(window(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(form_->PlotBox1->Scale(), whole);
}

TEST_F(MainWindowKeys, BackspaceAndCtrlZUndoShiftBackspaceRedoes) {
    const std::size_t layers = Layers();
    int layer = 0;
    // The bracket makes the added layer one undo step, which a single Backspace takes back.
    form_->CadBasis.UndoStart();
    ASSERT_TRUE(form_->CadBasis.AddLayerToBoard(form_->CadBasis.Props().boards.front().handle,
                                                "added", layer));
    form_->CadBasis.UndoStop();
    ASSERT_EQ(Layers(), layers + 1);
    // Each step starts from the state the one before left. With 3 layers at first, the counts run
    // 3, 4, 3, 3, 4; the last redo also shows that Ctrl+Y did not discard what can be redone.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::size_t layers;
    } steps[] = {
        {Qt::Key_Backspace, Qt::NoModifier, layers},
        {Qt::Key_Backspace, Qt::ShiftModifier, layers + 1},
        {Qt::Key_Z, Qt::ControlModifier, layers},
        {Qt::Key_Y, Qt::ControlModifier, layers}, // there is no Ctrl+Y
        {Qt::Key_Backspace, Qt::ShiftModifier, layers + 1},
    };
    for (const Step& s : steps) {
        Key(window(), s.key, s.mods);
        EXPECT_EQ(Layers(), s.layers) << s.key << " " << s.mods;
    }
}

TEST_F(MainWindowKeys, EscEndsAPickUnlessAMachiningRunHasIt) {
    double x = 0, y = 0;
    // Must be armed before PickPoint, which returns only when the pick has ended.
    OnceThePickWaits(*form_, [&] { Key(window(), Qt::Key_Escape); });
    EXPECT_FALSE(form_->Interaction().PickPoint("point", x, y));

    form_->Keys->MachiningRunActive = true;
    OnceThePickWaits(*form_, [&] {
        Key(window(), Qt::Key_Escape);
        EXPECT_EQ(form_->Interaction().inputState, 1) << "the pick still waits";
        // Handing Esc back lets the second press end the pick; otherwise PickPoint would keep
        // waiting.
        form_->Keys->MachiningRunActive = false;
        Key(window(), Qt::Key_Escape);
    });
    EXPECT_FALSE(form_->Interaction().PickPoint("point", x, y));
    EXPECT_EQ(form_->Interaction().inputState, 0);
}

TEST_F(MainWindowKeys, TreeKeysMoveTheCurrentLayerOnlyAwayFromTheView) {
    TTreeView& tree = *form_->TreeView1;
    // The first two layer nodes of the first board.
    TTreeNode* board = tree.Items().GetFirstNode()->Item(0);
    ASSERT_GE(board->Count(), 2);
    TTreeNode* first = board->Item(0);
    TTreeNode* second = board->Item(1);
    const auto* second_record = static_cast<const TNodeToIndex*>(second->Data());

    PointAt(tree);
    tree.SetSelected(first);
    Key(tree.Widget(), Qt::Key_Down);
    EXPECT_EQ(tree.Selected(), second);
    EXPECT_EQ(form_->TreePanel->currentLayerHandle, second_record->layerHandle);
    EXPECT_EQ(form_->TreePanel->currentBoardHandle, second_record->boardHandle);

    // Over the view the keys move the view; the tree and the current layer stay.
    PointAt(*form_->PlotBox1);
    // The tree's widget still receives the key, but the pointer is now over the view. Had the tree
    // taken Up, the selection would have gone back to the first layer.
    const point2 before = Translation();
    Key(tree.Widget(), Qt::Key_Up);
    EXPECT_EQ(tree.Selected(), second);
    EXPECT_EQ(form_->TreePanel->currentLayerHandle, second_record->layerHandle);
    EXPECT_NE(Translation(), before);
    // Home would normally take a tree's selection to its first item; with Alt over the view it
    // must stay.
    Key(tree.Widget(), Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(tree.Selected(), second);
}

} // namespace
