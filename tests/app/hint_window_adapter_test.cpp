// The free hint window, offscreen: made on the first show and reused, placed at the point (or
// ending there, right to left), coloured with the colours set and else with the application's
// hint colours, and hidden again.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QToolTip>

#include "app/hint_window_adapter.h"
#include "platform/vcl/canvas.h"

namespace {

// Shows and hides a THintWindowAdapter and reads the outcome from the widget behind Window(),
// which is null until the first Show. The helper here views that widget as a QLabel to reach its
// text and font; it gives null for anything else, so tests call it only after a Show.
const QLabel* label(const THintWindowAdapter& hint) {
    return dynamic_cast<const QLabel*>(hint.Window());
}

TEST(HintWindowAdapter, AHideBeforeTheFirstShowDoesNothing) {
    THintWindowAdapter hint;
    hint.Hide();
    EXPECT_EQ(hint.Window(), nullptr);
}

TEST(HintWindowAdapter, ShowsReuseOneWindowAtThePointUntilHidden) {
    THintWindowAdapter hint;
    hint.Show(TPoint(120, 80), "Board Name : Artwork");
    const QWidget* first = hint.Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->geometry().topLeft(), QPoint(120, 80));
    // Wider than both margins together, so the text itself has taken up room.
    EXPECT_GT(first->width(), 2 * THintWindowAdapter::kMargin);
    EXPECT_EQ(label(hint)->text(), "Board Name : Artwork");

    hint.Show(TPoint(10, 20), "Layer Name : Top\nPattern Handle : 7");
    EXPECT_EQ(hint.Window(), first);
    EXPECT_EQ(first->geometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(label(hint)->text(), "Layer Name : Top\nPattern Handle : 7");
    // The new text has two lines, so the reused window must have grown to fit them.
    EXPECT_GE(first->height(), 2 * label(hint)->fontMetrics().height());
    // A hint must not take the activation from the window the user works in.
    EXPECT_FALSE(first->isActiveWindow());

    hint.Hide();
    EXPECT_FALSE(first->isVisible());
}

TEST(HintWindowAdapter, RightToLeftTheHintEndsAtThePoint) {
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    THintWindowAdapter hint; // takes the direction the application has when made
    // Restored before Show, so later tests keep their direction and the hint has to rely on the
    // one it took when made.
    QGuiApplication::setLayoutDirection(before);
    hint.Show(TPoint(300, 40), "text");
    const QRect at = hint.Window()->geometry();
    // QRect::right() is left + width - 1, so the end is summed here: a hint 60 wide would start at
    // 240.
    EXPECT_EQ(at.left() + at.width(), 300);
    EXPECT_EQ(at.top(), 40);
    EXPECT_EQ(hint.Window()->layoutDirection(), Qt::RightToLeft);
}

TEST(HintWindowAdapter, TheColoursSetAreBackgroundAndTextElseTheApplicationsHintColours) {
    THintWindowAdapter hint;
    hint.Show(TPoint(0, 0), "x");
    const QPalette plain = hint.Window()->palette();
    EXPECT_EQ(plain.color(QPalette::Window), QToolTip::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(plain.color(QPalette::WindowText), QToolTip::palette().color(QPalette::ToolTipText));

    hint.SetFirstColour(clYellow);
    hint.Show(TPoint(0, 0), "x");
    EXPECT_EQ(hint.Window()->palette().color(QPalette::Window), ToQColor(clYellow));
    // Only the first colour is set so far; the text must still fall back to the application's.
    EXPECT_EQ(hint.Window()->palette().color(QPalette::WindowText),
              QToolTip::palette().color(QPalette::ToolTipText));
    hint.SetSecondColour(clBlack);
    // Shown again after each colour change, before the palette is read.
    hint.Show(TPoint(0, 0), "x");
    EXPECT_EQ(hint.Window()->palette().color(QPalette::WindowText), ToQColor(clBlack));
}

} // namespace
