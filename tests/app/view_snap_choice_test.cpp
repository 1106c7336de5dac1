// The point a point pick takes at a press: snapped by the snap box's mode, one candidate taken
// at once, several offered in the candidate list that a press in the view does not end, and the
// hint when there is nothing to snap to.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "view_document_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// Each test runs in the same order: choose the mode, queue the presses on an EditCommandDriver,
// then call Pick. The presses must be queued first because PickPoint returns only once the pick is
// answered or cancelled.
class ViewSnapChoice : public ViewDocumentTest {
protected:
    // The values serve both as entry indexes of ComboBox2 and as db().snap_mode, so they must keep
    // the order of the box's entries.
    enum Mode { kGrid = 0, kPoint = 1, kFree = 2, kAuto = 3, kOnLine = 4 };

    void ChooseSnap(Mode mode) {
        form->ComboBox2->SetItemIndex(mode);
        form->ComboBox2Change(form->ComboBox2);
        ASSERT_EQ(db().snap_mode, static_cast<int>(mode));
    }

    // A point pick answered by the driver; false when it was cancelled.
    bool Pick(EditCommandDriver& user, point2& out) {
        // The result is written to out even after a cancelled pick, so callers assert the returned
        // flag before they read the point.
        double x = 0, y = 0;
        const bool picked = form->Interaction().PickPoint("point", x, y);
        out = point2(x, y);
        EXPECT_TRUE(user.Finished());
        return picked;
    }

    // Null while the form has no child of that name.
    QLabel* Hint() { return form->Handle()->findChild<QLabel*>("HintWindow"); }
};

TEST_F(ViewSnapChoice, TheSnapBoxListsTheFiveModes) {
    EXPECT_EQ(form->ComboBox2->Items().Count(), 5);
    EXPECT_EQ(form->ComboBox2->Items()[2], "Free");
    // Entries run from 0 to 4, so 7 is outside them. No mode was chosen before, so kFree is the
    // one the fixture starts with.
    form->ComboBox2->SetItemIndex(7);
    form->ComboBox2Change(form->ComboBox2);
    EXPECT_EQ(db().snap_mode, kFree) << "an entry outside the modes changes nothing";
}

TEST_F(ViewSnapChoice, GridAndFreeModesTakeTheGridPointOrThePressItself) {
    struct {
        Mode mode;
        // The grid points are multiples of 2.54: 2.2 lies 0.34 from 2.54, and 4.8 lies 0.28 from
        // 5.08.
        point2 click, expected;
    } cases[] = {{kGrid, {2.2, 4.8}, {2.54, 5.08}}, {kFree, {2.2, 4.8}, {2.2, 4.8}}};
    for (const auto& c : cases) {
        ChooseSnap(c.mode);
        EditCommandDriver user(*form);
        user.Click(c.click);
        point2 got;
        ASSERT_TRUE(Pick(user, got)) << c.mode;
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-9) << c.mode;
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-9) << c.mode;
    }
}

TEST_F(ViewSnapChoice, APointNearAnEndIsTakenAtOnce) {
    AddLine({{0, 0}, {10, 0}});
    ChooseSnap(kPoint);
    EditCommandDriver user(*form);
    // About 0.36 from the end at (10, 0) and over 5 from the line's middle, so one candidate is
    // near and no list opens.
    user.Click({10.3, 0.2});
    point2 got;
    ASSERT_TRUE(Pick(user, got));
    EXPECT_EQ(user.ListSizes().size(), 0u);
    EXPECT_NEAR(got.x(), 10, 1e-9);
    EXPECT_NEAR(got.y(), 0, 1e-9);
}

TEST_F(ViewSnapChoice, SeveralPointsAreChosenInTheListThatAPressInTheViewDoesNotEnd) {
    AddLine({{0, 0}, {10, 0}});
    // Starts where the first line ends, so a press near (10, 0) finds a point of each line.
    AddLine({{10, 0}, {10, 10}, {13, 10}});
    ChooseSnap(kPoint);
    EditCommandDriver user(*form);
    user.Click({10.2, 0.2});
    int offered = 0;
    bool open_after_press = false;
    QTimer chooser;
    chooser.setInterval(1);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        // The timer ticks while Pick waits. Ticks before the list is up do nothing, and a non-zero
        // offered keeps the choice from being made twice.
        if (Form24 == nullptr || !Form24->isVisible() || offered != 0)
            return;
        offered = Form24->ListBox1->count();
        const TPoint px = form->PlotBox1->WindowToViewport(3, 3);
        form->PlotBox1MouseDown(form->PlotBox1, mbLeft, {ssLeft}, px.X, px.Y);
        // Recorded before the row is chosen, since choosing ends the candidate wait.
        open_after_press =
            Form24 != nullptr && Form24->isVisible() && form->Interaction().candidateWait;
        Form24->ListBox1->setCurrentRow(1);
        Form24->ListBox1MouseUp(Qt::LeftButton);
    });
    chooser.start();
    point2 got;
    ASSERT_TRUE(Pick(user, got));
    EXPECT_GE(offered, 2);
    EXPECT_TRUE(open_after_press);
    EXPECT_NEAR(got.x(), 10, 1e-9);
    EXPECT_NEAR(got.y(), 0, 1e-9);
    EXPECT_FALSE(form->Interaction().candidateWait);
    EXPECT_TRUE(db().candidate_geoms.empty());
}

TEST_F(ViewSnapChoice, NothingToSnapToShowsTheHintUntilThePointerMovesAndTheWaitGoesOn) {
    AddLine({{0, 0}, {10, 0}});
    ChooseSnap(kPoint);
    EditCommandDriver user(*form);
    bool hint_shown = false, hint_gone = false;
    // The press is 6 from the line's middle and farther from its ends.
    user.Click({5, 6}).During([&] {
        hint_shown = form->Interaction().hintModal && Hint() != nullptr && Hint()->isVisible() &&
                     Hint()->text().toStdString().find("no point to snap") != std::string::npos;
        const TPoint px = form->PlotBox1->WindowToViewport(6, 6);
        form->PlotBox1MouseMove(form->PlotBox1, {}, px.X, px.Y);
        hint_gone = !form->Interaction().hintModal && !Hint()->isVisible();
    });
    user.Click({10.2, 0.1});
    point2 got;
    ASSERT_TRUE(Pick(user, got));
    EXPECT_TRUE(hint_shown);
    EXPECT_TRUE(hint_gone);
    EXPECT_NEAR(got.x(), 10, 1e-9) << "the refused press left the pick waiting";
}

TEST_F(ViewSnapChoice, ObjectPointsOnlyIgnoreTheSnapBox) {
    AddLine({{0, 0}, {10, 0}});
    ChooseSnap(kGrid);
    double x = -1, y = -1;
    // The press is about 0.14 from the middle, within the 0.5 passed. Grid snapping would give
    // 5.08 instead of 5.
    EXPECT_TRUE(form->Interaction().ChooseSnapPoint(4.9, 0.1, x, y, false, 0.5));
    EXPECT_NEAR(x, 5, 1e-9) << "the middle of the line";
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_FALSE(form->Interaction().ChooseSnapPoint(5, 5, x, y, false, 0.5));
    EXPECT_FALSE(form->Interaction().hintShown) << "without the snap modes no hint is shown";
}

} // namespace
