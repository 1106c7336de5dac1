#include "platform/vcl/qt_input.h"

#include <QMouseEvent>
#include <QWheelEvent>

unsigned short VirtualKeyOfQtKey(int qt_key) {
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
        (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return static_cast<unsigned short>(qt_key);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
        return static_cast<unsigned short>(VK_F1 + (qt_key - Qt::Key_F1));
    switch (qt_key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab arrives as its own key in Qt
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

namespace {

TShiftState shift_from(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool dbl) {
    unsigned bits = 0;
    if (mods & Qt::ShiftModifier)
        bits |= ssShift;
    if (mods & Qt::AltModifier)
        bits |= ssAlt;
    if (mods & Qt::ControlModifier)
        bits |= ssCtrl;
    if (buttons & Qt::LeftButton)
        bits |= ssLeft;
    if (buttons & Qt::RightButton)
        bits |= ssRight;
    if (buttons & Qt::MiddleButton)
        bits |= ssMiddle;
    if (dbl)
        bits |= ssDouble;
    return TShiftState::FromBits(bits);
}

} // namespace

TShiftState ShiftStateOfQtModifiers(int modifiers) {
    return shift_from(Qt::KeyboardModifiers(modifiers), Qt::NoButton, false);
}

TShiftState ShiftStateOf(const QMouseEvent& e, bool double_click) {
    return shift_from(e.modifiers(), e.buttons() | e.button(), double_click);
}

TShiftState ShiftStateOf(const QWheelEvent& e) {
    return shift_from(e.modifiers(), e.buttons(), false);
}

TMouseButton MouseButtonOf(const QMouseEvent& e) {
    switch (e.button()) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}
