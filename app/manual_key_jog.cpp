#include "app/manual_key_jog.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "manual/click_button.h"

namespace {

bool is_jog_key(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CursorInFrame(const QWidget& frame) {
    return frame.rect().contains(frame.mapFromGlobal(QCursor::pos()));
}

TJogKeyCatcher::TJogKeyCatcher(QWidget& dialog, const QWidget& frame)
    : QObject(&dialog), dialog_(dialog), frame_(frame) {
    // The application sees a key event before the focused control does.
    QApplication::instance()->installEventFilter(this);
}

bool TJogKeyCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control == &dialog_ || control->window() != &dialog_)
        return false;
    if (!is_jog_key(static_cast<QKeyEvent*>(event)->key()) || !CursorInFrame(frame_))
        return false;
    QApplication::sendEvent(&dialog_, event);
    return true;
}

const TJogKeyButtons& StandardJogKeys() {
    using manual::TJogButton;
    static const TJogKeyButtons keys = {
        {TJogButton::Up, "BtnUp"},     {TJogButton::Down, "BtnDown"},
        {TJogButton::Left, "BtnLeft"}, {TJogButton::Right, "BtnRight"},
        {TJogButton::Back, "BtnBack"}, {TJogButton::Prev, "BtnPrev"},
        {TJogButton::Ok, "OKBtn"},     {TJogButton::Cancel, "CancelBtn"}};
    return keys;
}

void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QWidget& frame,
                 const std::function<QPushButton*(const std::string&)>& button,
                 const TJogKeyButtons& names) {
    const auto found = names.find(jog.KeyPressed(event.key(), CursorInFrame(frame)));
    if (found != names.end())
        if (QPushButton* pressed = button(found->second))
            manual::ClickButton(*pressed);
    event.accept();
}

void ReleaseJogKey(manual::TJogMachinery& jog, QKeyEvent& event) {
    if (!event.isAutoRepeat())
        jog.KeyReleased();
    event.accept();
}
