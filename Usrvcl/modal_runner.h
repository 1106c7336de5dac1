#pragma once

// Where the condition dialogs open one another modally. The running goes through a function
// that tests replace, so that a dialog opened from a dialog is driven by events without a
// window system waiting for a user.

#include <functional>

class QDialog;

namespace Usrvcl {

// Drives a dialog that is shown modally; returns QDialog::Accepted or QDialog::Rejected.
using TModalRunner = std::function<int(QDialog& dialog)>;

// Installs a runner (null restores QDialog::exec); returns the one it replaces. The runner gets
// the dialog shown.
TModalRunner SetModalRunner(TModalRunner runner);

// Shows the dialog modally, in front of every window of the program (a status window that
// stays on top included) and with the keyboard; returns what the runner or exec returns.
int RunModal(QDialog& dialog);

// The class library's modal show: 1 when the dialog closed with result 1 (OK), otherwise 2.
int ShowModalResult(QDialog& dialog);

// The same with the form's instance pointer set while it is shown.
template <class Form> int ShowModalAs(Form& form, Form*& instance) {
    instance = &form;
    const int result = ShowModalResult(form);
    instance = nullptr;
    return result;
}

} // namespace Usrvcl
