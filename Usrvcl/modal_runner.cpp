#include "Usrvcl/modal_runner.h"

#include <QDialog>

namespace Usrvcl {

namespace {

TModalRunner& installed_runner() {
    static TModalRunner runner;
    return runner;
}

} // namespace

TModalRunner SetModalRunner(TModalRunner runner) {
    TModalRunner previous = std::move(installed_runner());
    installed_runner() = std::move(runner);
    return previous;
}

int RunModal(QDialog& dialog) {
    if (const TModalRunner& runner = installed_runner()) {
        // Shown as exec shows it, so that the dialog's show-time set-up has run.
        dialog.show();
        const int result = runner(dialog);
        dialog.hide();
        return result;
    }
    return dialog.exec();
}

int ShowModalResult(QDialog& dialog) {
    return RunModal(dialog) == 1 ? 1 : 2;
}

} // namespace Usrvcl
