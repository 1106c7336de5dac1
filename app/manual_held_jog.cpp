#include "app/manual_held_jog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "machine/machine_operations.h"

#include <utility>

namespace {

using manual::TJogButton;

// A button let go sooner than this was tapped: it jogs by the step, ms.
constexpr int kHoldMs = 400;
// How often the position is read while the jog runs (the status a GRBL sender polls), ms.
constexpr int kFollowMs = 200;

// The unit direction in the CAD axes of an XY jog button: its jog step of 1 mm from the origin.
bool direction_of(TJogButton button, machine::TPoint& direction) {
    manual::TJogDirection along;
    if (!manual::JogDirectionOf(button, along))
        return false;
    direction = manual::JogStepTarget({0, 0}, along, 1);
    return true;
}

// The XY jog button of an arrow key.
TJogButton button_of_key(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TJogButton::Left;
    case Qt::Key_Right:
        return TJogButton::Right;
    case Qt::Key_Up:
        return TJogButton::Back;
    case Qt::Key_Down:
        return TJogButton::Prev;
    default:
        return TJogButton::None;
    }
}

} // namespace

THeldJog::THeldJog(QWidget& dialog, std::function<bool()> take_settings,
                   std::function<void()> show_position)
    : QObject(&dialog), dialog_(dialog), take_settings_(std::move(take_settings)),
      show_position_(std::move(show_position)) {
    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, [this] { Start(pressed_); });
    follow_.setInterval(kFollowMs);
    connect(&follow_, &QTimer::timeout, this, [this] { Follow(); });
    dialog_.installEventFilter(this);
}

THeldJog::~THeldJog() {
    // The dialog's controls may be gone already: the jog is cancelled, nothing shown.
    if (running_)
        Mach_JogStop();
}

void THeldJog::ButtonPressed(TJogButton button) {
    ended_by_release_ = false;
    if (!Mach_JogsContinuously() || running_)
        return;
    pressed_ = button;
    hold_.start();
}

void THeldJog::ButtonReleased() {
    hold_.stop();
    pressed_ = TJogButton::None;
    if (!running_ || key_ != 0)
        return;
    Stop();
    ended_by_release_ = true;
}

bool THeldJog::EndedByRelease() {
    return std::exchange(ended_by_release_, false);
}

bool THeldJog::KeyPressed(const QKeyEvent& event, bool in_frame) {
    const TJogButton button = button_of_key(event.key());
    if (button == TJogButton::None || !in_frame || !Mach_JogsContinuously())
        return false;
    // The held key's auto-repeat, or a second key while one holds the jog, starts nothing.
    if (!event.isAutoRepeat() && !running_) {
        key_ = event.key();
        Start(button);
    }
    return true;
}

bool THeldJog::KeyReleased(const QKeyEvent& event) {
    if (!running_ || key_ == 0 || event.key() != key_)
        return false;
    if (!event.isAutoRepeat())
        Stop();
    return true;
}

void THeldJog::Start(TJogButton button) {
    machine::TPoint direction;
    if (running_ || !direction_of(button, direction))
        return;
    // A refused value or a refused or failed start has been told; nothing runs.
    if (!take_settings_() || Mach_JogStart(direction) != 0) {
        key_ = 0;
        return;
    }
    running_ = true;
    follow_.start();
}

void THeldJog::Stop() {
    hold_.stop();
    if (!running_)
        return;
    running_ = false;
    key_ = 0;
    follow_.stop();
    Mach_JogStop();
    show_position_();
}

void THeldJog::Follow() {
    if (Mach_ReadPosition() == 0) {
        show_position_();
        return;
    }
    // The machine told the failure; after a lost link or an alarm it sends nothing more, not
    // even the cancel.
    Stop();
}

bool THeldJog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialog_) {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
        case QEvent::Close:
            Stop();
            break;
        default:
            break;
        }
    }
    return false;
}
