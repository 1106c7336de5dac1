#pragma once

// Input as a user gives it, posted to the widgets' event queue so that the request that asked
// for it is answered before a dialog that the input opens starts its own loop: mouse clicks at
// a point of a widget, key presses with their text, typed text.

#include <QKeyCombination>
#include <QPoint>
#include <QString>

#include <vector>

class QWidget;

namespace ui_driver {

// Whether the widget's window takes the user's input now; false, with the window that blocks
// it, while another window is modal.
bool TakesInput(const QWidget& widget, QString& why);

// Where a user clicks a widget: its middle, or for a check box or radio button the middle of
// the part that takes clicks (its box and caption, not the room beyond).
QPoint ClickPoint(const QWidget& widget);

// A click: the pointer moves there, then press and release (twice, with the double click
// between, for a double click). Shown popups elsewhere close first, as the window system
// closes them on a click outside. With `pointer_rests` the program's pointer position
// (QCursor::pos) is left there afterwards.
void PostClick(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               bool double_click = false, bool pointer_rests = false);

// Key combinations in the portable form ("Ctrl+S", "Return", "Alt+F4"), comma-separated or
// one per entry; false with the first that is not understood.
bool ParseKeys(const QStringList& texts, std::vector<QKeyCombination>& keys, QString& error);

// What a key event posts: the whole stroke (press and release), the press of a key held down,
// the window system's auto-repeat while it is held (a release and a press marked as repeated),
// or the release that lets it go.
enum class TKeyStroke { Whole, Down, Repeat, Up };

// One combination's events of the stroke, with the text the key types.
void PostKey(QWidget& receiver, QKeyCombination key, TKeyStroke stroke = TKeyStroke::Whole);
// The stroke a request names ("down", "repeat", "up"; none or "whole" the whole stroke);
// false for another name.
bool ParseKeyStroke(const QString& name, TKeyStroke& stroke);
// One press and release per character.
void PostText(QWidget& receiver, const QString& text);

// Where a key goes now: the open popup, else the focused widget, else the modal window, else
// the active window; null when there is none.
QWidget* KeyReceiver();

} // namespace ui_driver
