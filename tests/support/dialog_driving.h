#pragma once

// Driving the condition dialogs offscreen as a user would: typing into edits by key events,
// and answering a dialog that another dialog opens modally.

#include "Usrvcl/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

namespace dialog_driving {

// Replaces the edit's text by typing: select all, then one key event per character.
inline void type_into(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

// While alive, every dialog opened modally is handed to answer, which drives it and returns
// the dialog's result.
class ScopedModalAnswer {
public:
    explicit ScopedModalAnswer(std::function<int(QDialog&)> answer)
        : previous_(Usrvcl::SetModalRunner([this, answer](QDialog& dialog) {
              ++opened;
              return answer(dialog);
          })) {}
    ~ScopedModalAnswer() { Usrvcl::SetModalRunner(previous_); }
    int opened = 0;

private:
    Usrvcl::TModalRunner previous_;
};

} // namespace dialog_driving
