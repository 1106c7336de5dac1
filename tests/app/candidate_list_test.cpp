// The candidate list of ambiguous picks, driven by mouse and key events on its list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "app/candidate_list.h"

#include <tuple>
#include <vector>

namespace {

using Call = std::tuple<int, bool, int>; // index, choosing, mode

// Keeps each call of a list's highlight callback in order, so that a test can compare the whole
// sequence after driving the list with events. The callback holds the recorder's address, so the
// recorder must stay in place and outlive the list; the tests declare it first, which destroys it
// last.
struct Recorder {
    std::vector<Call> calls;
    TForm24::THighlightProc proc() {
        return [this](int index, bool choosing, int mode) {
            calls.emplace_back(index, choosing, mode);
        };
    }
    // Drops the choosing flag and the mode, so that a case can state its expectation as a plain
    // list of entry numbers, with -1 where the highlight was cleared.
    std::vector<int> indexes() const {
        std::vector<int> out;
        for (const Call& c : calls)
            out.push_back(std::get<0>(c));
        return out;
    }
};

// The position is in the target's own coordinates; the global one is worked out from it. The event
// is delivered before the function returns, so a test may check the outcome on the next line
// without running an event loop.
void send_mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The item's rectangle is in viewport coordinates, so the point fits events sent to the list box's
// viewport. The row must exist, and the list must hold its entries already.
QPoint entry_point(const TForm24& list, int row) {
    return list.ListBox1->visualItemRect(list.ListBox1->item(row)).center();
}

// Puts the list into the middle of a choice without the blocking call of ChooseCandidate. Kinds
// and entries run in parallel, one kind for each row. The last hovered entry is set to 0, so a
// first move onto row 1 counts as a change.
void fill(TForm24& list, const std::vector<int>& kinds) {
    list.FKinds = kinds;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list.ListBox1->addItem(QString("Candidate %1").arg(i));
    list.resize(185, 200);
    list.show();
    list.FChoosing = true;
    list.FLastHover = 0;
}

// Changing entry clears the old highlight before setting the new one. From entry 0, the rows 1, 1,
// 2, 0 give -1 1, nothing, -1 2, -1 0. Kinds 13 and 20 sit in rows 3 and 4 and give the clearing
// call alone.
TEST(CandidateList, MovesHighlightEachChangeOfEntryOnce) {
    struct Case {
        const char* what;
        std::vector<int> rows; // -1: the empty area below the entries
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"across entries", {1, 1, 2, 0}, {-1, 1, -1, 2, -1, 0}},
        {"entries of kind 13 and 20 only clear", {3, 4, 1}, {-1, -1, -1, 1}},
        {"empty area clears on every move", {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        int run_state = 0;
        TForm24 list(recorder.proc(), &run_state);
        fill(list, {0, 1, 2, 13, 20});
        // A mode other than 0 shows that the list hands its own mode on with every call, the
        // clearing ones included.
        list.FHighlightMode = 1;
        for (int row : c.rows) {
            const QPoint at = row >= 0 ? entry_point(list, row)
                                       : QPoint(20, list.ListBox1->viewport()->height() - 3);
            send_mouse(list.ListBox1->viewport(), QEvent::MouseMove, at, Qt::NoButton);
            // The current row follows the pointer even onto the entries that are not highlighted.
            if (row >= 0) {
                EXPECT_EQ(list.ListBox1->currentRow(), row) << c.what;
            }
        }
        EXPECT_EQ(recorder.indexes(), c.expected) << c.what;
        for (const Call& call : recorder.calls)
            EXPECT_EQ(std::get<2>(call), 1) << c.what;
    }
}

// The cancel flag is preset to the opposite of what the left and right buttons and Escape should
// leave, so a flag nobody touched would show. The middle button also ends the choice but leaves
// the flag alone, hence its preset and expected values agree.
TEST(CandidateList, ButtonsEscapeAndCloseEndTheChoice) {
    struct Case {
        const char* what;
        int run_state;
        bool preset_cancel;
        std::function<void(TForm24&)> act;
        bool choosing;
        bool cancelled;
    };
    // Builds the action for one button. The button is captured by value because the returned
    // action runs after this call has ended.
    const auto release = [](Qt::MouseButton button) {
        return [button](TForm24& list) {
            send_mouse(list.ListBox1->viewport(), QEvent::MouseButtonRelease, entry_point(list, 1),
                       button);
        };
    };
    const auto escape = [](TForm24& list) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(list.ListBox1, &key);
    };
    const Case cases[] = {
        {"left button chooses", 0, true, release(Qt::LeftButton), false, false},
        {"right button cancels", 0, false, release(Qt::RightButton), false, true},
        {"middle button keeps the preset", 0, true, release(Qt::MiddleButton), false, true},
        {"escape cancels", 0, false, escape, false, true},
        {"escape in a machining run does nothing", 1, false, escape, true, false},
        {"closing cancels", 0, false, [](TForm24& list) { list.close(); }, false, true},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        // The list is given the address of this variable, so it is declared before the list and
        // outlives it.
        int run_state = c.run_state;
        TForm24 list(recorder.proc(), &run_state);
        fill(list, {0, 1, 2});
        list.FCancelled = c.preset_cancel;
        c.act(list);
        EXPECT_EQ(list.FChoosing, c.choosing) << c.what;
        EXPECT_EQ(list.FCancelled, c.cancelled) << c.what;
        // Every ending clears the highlight.
        EXPECT_EQ(!recorder.calls.empty() && std::get<0>(recorder.calls.back()) == -1, !c.choosing)
            << c.what;
    }
}

// Moves still queued when the click ends the choice (the pointer placed over the first entry as
// the list opened, the hand moving on) neither change the chosen entry nor highlight again.
TEST(CandidateList, MovesAfterTheClickChangeNothing) {
    Recorder recorder;
    int run_state = 0;
    TForm24 list(recorder.proc(), &run_state);
    fill(list, {0, 1, 2});
    QWidget* viewport = list.ListBox1->viewport();
    send_mouse(viewport, QEvent::MouseMove, entry_point(list, 2), Qt::NoButton);
    send_mouse(viewport, QEvent::MouseButtonRelease, entry_point(list, 2), Qt::LeftButton);
    // Counted after the release, since ending the choice makes a clearing call of its own; only
    // calls caused by the later move would raise the number.
    const std::size_t calls_at_click = recorder.calls.size();
    send_mouse(viewport, QEvent::MouseMove, entry_point(list, 0), Qt::NoButton);
    EXPECT_EQ(list.FChosen, 2);
    EXPECT_EQ(list.ListBox1->currentRow(), 2);
    EXPECT_EQ(recorder.calls.size(), calls_at_click);
}

TEST(CandidateList, ChooseReturnsTheClickedEntryOrNone) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        Recorder recorder;
        int run_state = 0;
        CandidateChoice choice;
        choice.caption = "Candidates";
        choice.names = {"Line", "Arc", "Circle", "Point", "Grid", "Flash"};
        choice.kinds = {0, 1, 2, 13, 20, 3};
        // The user acts once the list is on the screen, however long a busy machine takes.
        QTimer poll;
        poll.setInterval(5);
        // ChooseCandidate does not return until the choice ends, so the user's part runs from this
        // timer while it waits. Until the list exists and is visible, a tick does nothing and the
        // next one tries again.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (Form24 == nullptr || !Form24->isVisible())
                return;
            // Stopped before the events are sent, so that the click is made only once.
            poll.stop();
            EXPECT_EQ(Form24->ListBox1->count(), 6);
            // Six entries: the list grew by two entries of 13 pixels.
            EXPECT_EQ(Form24->height(), std::max(90, 6 * 13 + 90 - 52));
            send_mouse(Form24->ListBox1->viewport(), QEvent::MouseMove, entry_point(*Form24, 2),
                       Qt::NoButton);
            send_mouse(Form24->ListBox1->viewport(), QEvent::MouseButtonRelease,
                       entry_point(*Form24, 2), button);
        });
        poll.start();
        const int chosen = ChooseCandidate(choice, recorder.proc(), &run_state, QPoint(100, 100));
        EXPECT_EQ(chosen, button == Qt::LeftButton ? 2 : -1);
        // The global pointer must be null again, as the next round's timer takes a non-null one
        // for its own list.
        EXPECT_EQ(Form24, nullptr);
    }
}

} // namespace
