#pragma once

// The jog a user holds, on a machine that jogs for as long as a key or a button is down
// (TMachineJog::JogsContinuously, machine/machine_interface.h). An arrow key in the jog frame
// starts it at once and its release cancels it; a jog button tapped jogs by the step as on
// every machine, held longer than a tap it jogs on until it is let go. The key's auto-repeat
// starts nothing new; the dialog losing the focus, hidden or closed cancels the jog too. While
// it runs the position is read a few times a second; a link lost meanwhile is told by the
// machine and ends the jog, nothing more sent. On any other machine nothing here acts.

#include "manual/jog_machinery.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWidget;

class THeldJog : public QObject {
public:
    // take_settings: the dialog's typed values (the jog feed among them) taken, false after
    // it refused one; show_position: the dialog shows the head where the machine last
    // reported it.
    THeldJog(QWidget& dialog, std::function<bool()> take_settings,
             std::function<void()> show_position);
    ~THeldJog() override;

    // A jog button of the direction pressed and let go.
    void ButtonPressed(manual::TJogButton button);
    void ButtonReleased();
    // Whether the button's last release ended a held jog (asked by its click, which then
    // jogs no step); the answer is given once.
    bool EndedByRelease();
    // An arrow key pressed or let go while the pointer is in the jog frame (in_frame); true
    // when the held jog took the event.
    bool KeyPressed(const QKeyEvent& event, bool in_frame);
    bool KeyReleased(const QKeyEvent& event);
    // Cancels a running jog and shows where the head came to rest.
    void Stop();
    bool Running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start(manual::TJogButton button);
    void Follow();

    QWidget& dialog_;
    std::function<bool()> take_settings_;
    std::function<void()> show_position_;
    QTimer hold_;   // a button still down when it runs out is held, not tapped
    QTimer follow_; // the position read while the jog runs
    manual::TJogButton pressed_ = manual::TJogButton::None;
    int key_ = 0; // the key that holds the jog, 0 for a button
    bool running_ = false;
    bool ended_by_release_ = false;
};
