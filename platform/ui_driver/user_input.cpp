#include "platform/ui_driver/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace ui_driver {

namespace {

// The window that opened the other, up the chain of parents.
bool window_below(const QWidget* window, const QWidget* owner) {
    for (const QWidget* w = window; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == owner)
            return true;
    return false;
}

void post_mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                Qt::MouseButtons held) {
    const QPointF local(at);
    const QPointF in_window(widget.mapTo(widget.window(), at));
    const QPointF global(widget.mapToGlobal(at));
    QCoreApplication::postEvent(&widget, new QMouseEvent(type, local, in_window, global, button,
                                                         held, QApplication::keyboardModifiers()));
}

QString text_of_key(QKeyCombination key) {
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Tab:
        return "\t";
    case Qt::Key_Backspace:
        return "\b";
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    default:
        break;
    }
    const int code = static_cast<int>(key.key());
    if (code < Qt::Key_Space || code > Qt::Key_AsciiTilde)
        return {};
    const QChar ch(code);
    return (mods & Qt::ShiftModifier) ? QString(ch.toUpper()) : QString(ch.toLower());
}

} // namespace

QPoint ClickPoint(const QWidget& widget) {
    QStyle::SubElement element;
    if (qobject_cast<const QCheckBox*>(&widget))
        element = QStyle::SE_CheckBoxClickRect;
    else if (qobject_cast<const QRadioButton*>(&widget))
        element = QStyle::SE_RadioButtonClickRect;
    else
        return widget.rect().center();
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.text = static_cast<const QAbstractButton&>(widget).text();
    return widget.style()->subElementRect(element, &option, &widget).center();
}

bool TakesInput(const QWidget& widget, QString& why) {
    const QWidget* window = widget.window();
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup && window == popup)
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || window_below(window, modal))
        return true;
    // A window-modal dialog blocks the windows it was opened from only.
    if (modal->windowModality() == Qt::WindowModal && !window_below(modal, window))
        return true;
    why = "the window \"" + window->windowTitle() + "\" is blocked by the modal window \"" +
          modal->windowTitle() + "\" (" + modal->objectName() + ")";
    return false;
}

void PostClick(QWidget& widget, QPoint at, Qt::MouseButton button, bool double_click,
               bool pointer_rests) {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup && widget.window() != popup)
        popup->close();
    // Asked for, the pointer rests where it clicked, as the user's does: a form that reads
    // where the pointer is (the keys jog while it is inside the jog cross) sees it there.
    if (pointer_rests)
        QCursor::setPos(widget.mapToGlobal(at));
    post_mouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    post_mouse(widget, QEvent::MouseButtonPress, at, button, button);
    post_mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    if (!double_click)
        return;
    post_mouse(widget, QEvent::MouseButtonDblClick, at, button, button);
    post_mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

bool ParseKeys(const QStringList& texts, std::vector<QKeyCombination>& keys, QString& error) {
    keys.clear();
    for (const QString& entry : texts) {
        for (const QString& part : entry.split(',', Qt::SkipEmptyParts)) {
            const QString text = part.trimmed();
            const QKeySequence sequence =
                QKeySequence::fromString(text, QKeySequence::PortableText);
            if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
                error = "not a key: \"" + text + "\"";
                return false;
            }
            for (int i = 0; i < sequence.count(); ++i)
                keys.push_back(sequence[i]);
        }
    }
    if (keys.empty()) {
        error = "no keys given";
        return false;
    }
    return true;
}

void PostKey(QWidget& receiver, QKeyCombination key, TKeyStroke stroke) {
    const QString text = text_of_key(key);
    const bool repeat = stroke == TKeyStroke::Repeat;
    const auto post = [&](QEvent::Type type) {
        QCoreApplication::postEvent(
            &receiver, new QKeyEvent(type, key.key(), key.keyboardModifiers(), text, repeat));
    };
    switch (stroke) {
    case TKeyStroke::Whole:
        post(QEvent::KeyPress);
        post(QEvent::KeyRelease);
        break;
    case TKeyStroke::Down:
        post(QEvent::KeyPress);
        break;
    case TKeyStroke::Repeat:
        // The window system repeats a held key as a release and a press, both marked repeated.
        post(QEvent::KeyRelease);
        post(QEvent::KeyPress);
        break;
    case TKeyStroke::Up:
        post(QEvent::KeyRelease);
        break;
    }
}

bool ParseKeyStroke(const QString& name, TKeyStroke& stroke) {
    const struct {
        const char* name;
        TKeyStroke stroke;
    } strokes[] = {{"", TKeyStroke::Whole},
                   {"whole", TKeyStroke::Whole},
                   {"down", TKeyStroke::Down},
                   {"repeat", TKeyStroke::Repeat},
                   {"up", TKeyStroke::Up}};
    for (const auto& s : strokes)
        if (name == QLatin1String(s.name)) {
            stroke = s.stroke;
            return true;
        }
    return false;
}

void PostText(QWidget& receiver, const QString& text) {
    for (const char32_t code : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&code, 1);
        // Letters and digits of the keyboard carry their key, as the window system gives them.
        const bool on_keyboard = code < 0x80 && QChar(code).isLetterOrNumber();
        const int key = on_keyboard ? QChar(code).toUpper().unicode() : 0;
        const Qt::KeyboardModifiers mods =
            on_keyboard && QChar(code).isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, key, mods, ch));
        QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyRelease, key, mods, ch));
    }
}

QWidget* KeyReceiver() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace ui_driver
