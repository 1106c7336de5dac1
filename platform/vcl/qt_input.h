#pragma once

// Qt's input events in the class library's terms: virtual key codes, shift states and mouse
// buttons, shared by every control that takes input from a Qt widget.

#include "platform/vcl/keys.h"
#include "platform/vcl/types.h"

class QMouseEvent;
class QWheelEvent;

// The virtual key code of a Qt key (Qt::Key); 0 for keys without one. Letters and digits keep
// their upper-case character codes, as the virtual key codes do.
unsigned short VirtualKeyOfQtKey(int qt_key);
// The key state of Qt's keyboard modifiers (Qt::KeyboardModifiers as an int).
TShiftState ShiftStateOfQtModifiers(int modifiers);
// Keys and buttons held during a mouse event (the event's own button included), with ssDouble
// for the second press of a double click.
TShiftState ShiftStateOf(const QMouseEvent& e, bool double_click);
TShiftState ShiftStateOf(const QWheelEvent& e);
TMouseButton MouseButtonOf(const QMouseEvent& e);
