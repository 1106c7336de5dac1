// The pointer over the view and the hover tip, offscreen: enter and leave by the panel's
// events, the timer's ticks called one by one, and the pointer moved by the view's mouse move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "app/view_hover.h"
#include "app/view_interaction.h"
#include "platform/vcl/timer.h"
#include "view_document_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// Works the hover tip by hand instead of waiting for it. SetUp stops the form's timer, switches
// the tips on, draws one line along y = 0 and sends the panel an enter event, so each test starts
// with the pointer counted as inside the view. The tests then rest the pointer through the form's
// mouse-move handler and call the timer's handler once per tick. What they check is mostly the
// state in form->Hover: the resting time, the tip's flags and text, and whether the pointer is
// inside.
class ViewHover : public ViewDocumentTest {
protected:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        form->Timer1->SetEnabled(false); // the test ticks by itself
        form->Settings.ObjectInfoTips = true;
        AddLine({{0, 0}, {10, 0}});
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(form->Panel3->Handle(), &enter);
    }

    void MoveTo(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        form->PlotBox1MouseMove(form->PlotBox1, {}, px.X, px.Y);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            form->Timer1Timer(form->Timer1);
    }
};

TEST_F(ViewHover, TheTimerTicksEveryFiftyMillisecondsFromTheStart) {
    EXPECT_EQ(form->Timer1->Interval(), 50);
    EXPECT_TRUE(form->Hover->MouseInView) << "the panel's enter is the view's";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->Panel3->Handle(), &leave);
    EXPECT_FALSE(form->Hover->MouseInView);
}

TEST_F(ViewHover, ATipNamesTheObjectAfterOneSecondAndGoesWhenThePointerMoves) {
    MoveTo({5, 0});
    // Twenty ticks of 50 ms make exactly 1000 ms, which is still too short, so the tip comes with
    // the twenty-first tick further down.
    Ticks(20);
    EXPECT_EQ(form->Hover->HoverTime, 1000);
    EXPECT_FALSE(form->Hover->TipShown) << "exactly one second shows nothing yet";

    bool seen = false;
    std::string text;
    bool visible = false;
    // That tick returns only after the tip's wait has ended, so what holds while the tip is up
    // must be read by a callback queued beforehand, which runs from inside the tick. It copies its
    // findings into locals because the tip is gone again when the tick returns.
    QTimer::singleShot(0, [&] {
        seen = form->Hover->TipShown && form->Hover->TipWaiting;
        text = form->Hover->TipText;
        visible = form->Hover->TipWindow && form->Hover->TipWindow->isVisible();
        MoveTo({5.5, 0.5}); // another pixel ends the wait
    });
    Ticks(1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(visible);
    EXPECT_EQ(form->Hover->TipTitle, "Confirm");
    std::string board_name, layer_name;
    for (const auto& b : form->CadBasis.Props().boards)
        if (b.handle == board) {
            board_name = b.name;
            for (const auto& l : b.layer_props)
                if (l.handle == layer)
                    layer_name = l.name;
        }
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix. The handle's own value is left open.
    EXPECT_EQ(text.rfind("DebugInfo : \nBoard Name : " + board_name + "\nLayer Name : " +
                             layer_name + "\nPattern Handle : ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\nSegment Index : 0"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '0') << "no line end after the segment index";
    EXPECT_FALSE(form->Hover->TipShown);
    EXPECT_FALSE(form->Hover->TipWaiting);
    EXPECT_FALSE(form->Hover->TipWindow->isVisible());
    EXPECT_EQ(form->Hover->HoverTime, 0) << "the move starts the resting time again";
}

TEST_F(ViewHover, EmptySpaceShowsNothingAndTheTimerKeepsAsking) {
    MoveTo({5, 30});
    Ticks(30);
    EXPECT_EQ(form->Hover->HoverTime, 1500);
    EXPECT_FALSE(form->Hover->TipShown);
}

TEST_F(ViewHover, SwitchedOffOrOutsideTheViewTheTimerDoesNothing) {
    MoveTo({5, 0});
    form->Hover->SetTip("Confirm", "kept");
    form->Settings.ObjectInfoTips = false;
    Ticks(30);
    EXPECT_EQ(form->Hover->HoverTime, 0);
    EXPECT_TRUE(form->Hover->TipShown) << "it does not even hide a tip";

    form->Settings.ObjectInfoTips = true;
    form->Hover->HideTip();
    // The setting is on again here, so it is the leave alone that keeps the resting time at zero.
    form->PlotBox1MouseLeave(form->PlotBox1);
    Ticks(30);
    EXPECT_EQ(form->Hover->HoverTime, 0);
}

TEST_F(ViewHover, LeavingOntoTheToolBarsRestoresTheArrowElsewhereNot) {
    const int cursor = form->PlotBox1->Cursor();
    QWidget* bars = form->ControlBar1->Handle();
    QCursor::setPos(bars->mapToGlobal(QPoint(-50, -50)));
    form->PlotBox1MouseLeave(form->PlotBox1);
    EXPECT_EQ(form->PlotBox1->Cursor(), cursor) << "not over the tool bars";
    form->PlotBox1MouseEnter(form->PlotBox1);

    if (bars->width() <= 2 || bars->height() <= 2)
        GTEST_SKIP() << "the tool-bar area has no size here";
    QCursor::setPos(bars->mapToGlobal(bars->rect().center()));
    // Not every platform obeys setPos, so the position is read back before anything is concluded
    // from the cursor's shape.
    if (!bars->rect().contains(bars->mapFromGlobal(QCursor::pos())))
        GTEST_SKIP() << "the platform does not place the pointer";
    form->PlotBox1MouseLeave(form->PlotBox1);
    EXPECT_EQ(form->PlotBox1->Cursor(), 0);
    EXPECT_FALSE(form->Interaction().crossHairShown);
    EXPECT_FALSE(form->Hover->MouseInView);
}

} // namespace
