#include "app/redraw_interrupt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <typeinfo>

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

namespace {

// Whether the event is of the class T itself (or one below it), so that its copy is whole;
// events of a type that Qt carries in a private class are not held.
template <class T> bool is_a(const QEvent& event) {
    return dynamic_cast<const T*>(&event) != nullptr;
}

} // namespace

bool HeldDuringRedraw(const QEvent& event) {
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Resize:
        return is_a<QResizeEvent>(event);
    case QEvent::Move:
        return is_a<QMoveEvent>(event);
    case QEvent::Paint:
        return is_a<QPaintEvent>(event);
    case QEvent::Expose:
        return is_a<QExposeEvent>(event);
    case QEvent::Close:
        return is_a<QCloseEvent>(event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
        return is_a<QFocusEvent>(event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return is_a<QDropEvent>(event);
    case QEvent::DragLeave:
        return is_a<QDragLeaveEvent>(event);
    case QEvent::UpdateRequest:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        return typeid(event) == typeid(QEvent);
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
