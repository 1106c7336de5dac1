#include "app/redraw_interrupt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

TRedrawInterrupt* TRedrawInterrupt::current_ = nullptr;

bool StopsRedraw(const QObject* receiver, const QEvent& event) {
    switch (event.type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::Resize: {
        // A window being sized; the inner widgets follow it.
        if (qobject_cast<const QWindow*>(receiver) != nullptr)
            return true;
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        return widget != nullptr && widget->isWindow();
    }
    case QEvent::KeyPress: {
        switch (static_cast<const QKeyEvent&>(event).key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool HeldDuringRedraw(const QEvent& event) {
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Close:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

TRedrawInterrupt::TRedrawInterrupt() : outer_(current_) {
    current_ = this;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

TRedrawInterrupt::~TRedrawInterrupt() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    current_ = outer_;
    for (auto& [receiver, event] : held_)
        if (receiver)
            QCoreApplication::postEvent(receiver, event.release());
}

bool TRedrawInterrupt::StopRequested() {
    if (stopped_)
        return true;
    if (!looked_once_ || since_look_.elapsed() >= kLookInterval)
        LookAtQueue();
    return stopped_;
}

bool TRedrawInterrupt::ContinueDrawing(int) {
    return current_ == nullptr || !current_->StopRequested();
}

void TRedrawInterrupt::LookAtQueue() {
    if (QCoreApplication::instance() == nullptr)
        return;
    looked_once_ = true;
    looking_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    looking_ = false;
    since_look_.start();
}

bool TRedrawInterrupt::eventFilter(QObject* watched, QEvent* event) {
    if (!looking_ || !HeldDuringRedraw(*event))
        return false;
    if (StopsRedraw(watched, *event))
        stopped_ = true;
    held_.emplace_back(watched, event->clone());
    return true;
}
