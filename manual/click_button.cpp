/*
 * Plays a left click by sending a button press and release events at its centre. The events are
 * delivered directly, not queued, so the button has handled the press before it is repainted.
 */
#include "manual/click_button.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>

namespace manual {
namespace {

void SendMouse(QAbstractButton& button, QEvent::Type type) {
    const QPointF centre = QRectF(button.rect()).center();
    QMouseEvent event(type, centre, button.mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &event);
}

} // namespace

void ClickButton(QAbstractButton& button) {
    if (!button.isEnabled())
        return;
    PressMouseOn(button);
    // The pause below blocks the event loop, so the pressed look must be drawn now.
    button.repaint();
    QThread::msleep(100);
    ReleaseMouseOn(button);
}

void PressMouseOn(QAbstractButton& button) {
    SendMouse(button, QEvent::MouseButtonPress);
}

void ReleaseMouseOn(QAbstractButton& button) {
    SendMouse(button, QEvent::MouseButtonRelease);
}

} // namespace manual
