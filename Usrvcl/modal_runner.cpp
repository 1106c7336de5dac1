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
    if (const TModalRunner& runner = installed_runner())
        return runner(dialog);
    return dialog.exec();
}

} // namespace Usrvcl
