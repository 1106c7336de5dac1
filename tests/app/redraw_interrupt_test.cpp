// The early stop of a redraw: a wheel turn, a window being sized or a navigation key that waits
// stops the drawing; the events are delivered afterwards as they were, and the view is drawn
// whole again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

#include "app/redraw_interrupt.h"
#include "app/view_document_drawing.h"
#include "edit_command_fixture.h"

namespace {

// One row of the table: make builds a new event that the caller owns, window_receiver picks the
// top-level window or its child as receiver, and stops is the expected answer.
struct StopCase {
    const char* name;
    std::function<QEvent*()> make;
    bool window_receiver;
    bool stops;
};

QEvent* key(QEvent::Type type, int code) {
    return new QKeyEvent(type, code, Qt::NoModifier);
}

// An angle delta of -120 is one notch of a usual wheel, turned towards the user; the pixel delta
// is left null.
QEvent* wheel() {
    return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
}

TEST(RedrawStop, WheelSizingAndNavigationKeysStopARedraw) {
    QWidget window;
    // Declared after its parent, so it is destroyed first and the parent does not delete it again.
    QWidget child(&window);
    // The same resize event appears twice: it stops the redraw when the top-level window receives
    // it and not when the child does. For keys both the code and the type count, as the release of
    // page down does not stop it.
    const StopCase cases[] = {
        {"wheel", wheel, false, true},
        {"page up", [] { return key(QEvent::KeyPress, Qt::Key_PageUp); }, false, true},
        {"page down", [] { return key(QEvent::KeyPress, Qt::Key_PageDown); }, false, true},
        {"end", [] { return key(QEvent::KeyPress, Qt::Key_End); }, false, true},
        {"home", [] { return key(QEvent::KeyPress, Qt::Key_Home); }, false, true},
        {"left", [] { return key(QEvent::KeyPress, Qt::Key_Left); }, false, true},
        {"down", [] { return key(QEvent::KeyPress, Qt::Key_Down); }, false, true},
        {"letter", [] { return key(QEvent::KeyPress, Qt::Key_A); }, false, false},
        {"release of page down", [] { return key(QEvent::KeyRelease, Qt::Key_PageDown); }, false,
         false},
        {"window sized", [] { return new QResizeEvent(QSize(9, 9), QSize(8, 8)); }, true, true},
        {"child sized", [] { return new QResizeEvent(QSize(9, 9), QSize(8, 8)); }, false, false},
        {"mouse move",
         [] {
             return new QMouseEvent(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton,
                                    Qt::NoButton, Qt::NoModifier);
         },
         false, false},
    };
    for (const StopCase& c : cases) {
        const std::unique_ptr<QEvent> event(c.make());
        const QObject* receiver = c.window_receiver ? &window : &child;
        EXPECT_EQ(StopsRedraw(receiver, *event), c.stops) << c.name;
        // Holding is a wider rule than stopping: the letter, the key release and the mouse move do
        // not stop a redraw, yet they wait for its end too.
        EXPECT_TRUE(HeldDuringRedraw(*event)) << c.name << " waits until the redraw ends";
    }
}

// Counts the events of a type that reach a widget.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) {
        // The filter sees an event before the target handles it. Qt drops the filter when this
        // object is destroyed, so a counter may be a local of the test.
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        // False lets the event go on to the target, so counting does not change what the view
        // does.
        return false;
    }

private:
    QEvent::Type type_;
};

class RedrawInterruption : public EditCommandFixture {
protected:
    // An empty view that the next redraw draws afresh: the drawing kept between frames goes
    // too, else an unchanged view would be served from it at once.
    void Blank() {
        // With the image in the background colour, a figure found later by DrawnAt must come from
        // the redraw under test.
        form->CadView->OffscreenImage.fill(
            ToQColor(db().system_palette[db().system_color_index.background]));
        view::ForgetDocumentImage();
    }
};

TEST_F(RedrawInterruption, APendingWheelStopsTheRedrawAndTheViewIsDrawnWholeAfterIt) {
    // The line runs through the origin, so DrawnAt({0, 0}) looks at its middle.
    AddLine({{-5, 0}, {5, 0}});
    point2 a0, b0;
    form->ViewCorners(a0, b0);
    Blank();
    QWidget* view = form->Panel3->Handle();
    // The wheel is aimed at the middle of the plot box. The point is taken in global coordinates
    // and mapped back, because the event goes to Panel3's widget.
    const TPoint centre =
        form->PlotBox1->ClientToScreen({form->PlotBox1->Width() / 2, form->PlotBox1->Height() / 2});
    const QPointF global(centre.X, centre.Y);
    EventCounter wheels(view, QEvent::Wheel);
    // Posted, not sent: the event has to be waiting in the queue when the redraw starts. The queue
    // takes ownership, hence the new.
    QCoreApplication::postEvent(view, new QWheelEvent(view->mapFromGlobal(global), global, QPoint(),
                                                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                                      Qt::NoScrollPhase, false));
    // Called directly, before the event loop has run, so the wheel is still in the queue.
    form->CadView->ForceRedraw();
    EXPECT_FALSE(DrawnAt({0, 0})) << "stopped before the first figure";
    EXPECT_TRUE(form->CadView->RedrawPending);
    EXPECT_EQ(wheels.count, 0) << "the wheel still waits";
    // The wheel turns the view; the redraw it makes, or the one that follows, is whole.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Exactly one: the stopped redraw neither swallowed the wheel nor delivered it twice.
    EXPECT_EQ(wheels.count, 1);
    point2 a1, b1;
    form->ViewCorners(a1, b1);
    EXPECT_NE(a1.y(), a0.y()) << "the wheel scrolled the view";
    EXPECT_FALSE(form->CadView->RedrawPending);
    // A deep copy, which the next redraw cannot touch.
    const QImage drawn = form->CadView->OffscreenImage.copy();
    // Drawn again with the view unchanged, the image must match pixel for pixel; a part missing
    // from the earlier one would show as a difference.
    form->CadView->ForceRedraw();
    EXPECT_EQ(drawn, form->CadView->OffscreenImage) << "nothing half drawn is left";
}

TEST_F(RedrawInterruption, OtherWaitingEventsNeitherStopTheRedrawNorGetLost) {
    AddLine({{-5, 0}, {5, 0}});
    Blank();
    QWidget* view = form->Panel3->Handle();
    EventCounter keys(view, QEvent::KeyPress);
    // A letter key is held during a redraw but does not stop it, so the line is drawn in the first
    // pass.
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    form->CadView->ForceRedraw();
    EXPECT_TRUE(DrawnAt({0, 0}));
    EXPECT_FALSE(form->CadView->RedrawPending);
    // Zero here and one after processEvents show that the key was put off, not lost.
    EXPECT_EQ(keys.count, 0) << "held while the document was drawn";
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.count, 1) << "delivered afterwards";
}

TEST_F(RedrawInterruption, AStoppedRedrawIsCompletedWhenNothingElseRedraws) {
    AddLine({{-5, 0}, {5, 0}});
    Blank();
    QWidget* view = form->Panel3->Handle();
    // A navigation key nobody acts on: the view is still drawn whole afterwards.
    QCoreApplication::postEvent(view,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier));
    // The waiting Home key stops this redraw before the line is drawn and leaves RedrawPending
    // set.
    form->CadView->ForceRedraw();
    EXPECT_FALSE(DrawnAt({0, 0}));
    EXPECT_TRUE(form->CadView->RedrawPending);
    // Several rounds, since completing the view may itself take events posted during an earlier
    // round. No further ForceRedraw is made here, so the view has to finish by itself.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(DrawnAt({0, 0}));
    EXPECT_FALSE(form->CadView->RedrawPending);
}

} // namespace
