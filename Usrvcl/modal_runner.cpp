#include "Usrvcl/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

namespace Usrvcl {

namespace {

TModalRunner& installed_runner() {
    static TModalRunner runner;
    return runner;
}

// A shown window of the program that stays on top of the others (the status window of a
// running command), other than the dialog; null when there is none.
QWidget* window_staying_on_top(const QWidget& dialog) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &dialog && window->isVisible() &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    return nullptr;
}

// A shown dialog in front, with the keyboard.
void BringToFront(QDialog& dialog) {
    dialog.raise();
    dialog.activateWindow();
}

// While a modal dialog is shown it stands above every window of the program: a window that
// stays on top (the status window of the command that opened the dialog) would otherwise hide
// the one window the user must answer. The dialog stays on top too for that time, is made
// the transient of that window (so that the window manager stacks it above); every modal
// dialog is raised and activated once shown.
class TModalStacking {
public:
    explicit TModalStacking(QDialog& dialog)
        : dialog_(dialog), flags_(dialog.windowFlags()), above_(window_staying_on_top(dialog)) {
        if (!above_)
            return;
        dialog_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        dialog_.winId();
        if (QWindow* window = dialog_.windowHandle())
            window->setTransientParent(above_->windowHandle());
    }
    ~TModalStacking() {
        if (above_ && !dialog_.isVisible())
            dialog_.setWindowFlags(flags_);
    }
    TModalStacking(const TModalStacking&) = delete;
    TModalStacking& operator=(const TModalStacking&) = delete;

private:
    QDialog& dialog_;
    Qt::WindowFlags flags_;
    QWidget* above_;
};

} // namespace

TModalRunner SetModalRunner(TModalRunner runner) {
    TModalRunner previous = std::move(installed_runner());
    installed_runner() = std::move(runner);
    return previous;
}

int RunModal(QDialog& dialog) {
    TModalStacking stacking(dialog);
    if (const TModalRunner& runner = installed_runner()) {
        // Shown as exec shows it, so that the dialog's show-time set-up has run.
        dialog.show();
        BringToFront(dialog);
        const int result = runner(dialog);
        dialog.hide();
        return result;
    }
    // exec shows the dialog; the first pass of its loop brings it to the front.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (dialog.isVisible())
            BringToFront(dialog);
    });
    return dialog.exec();
}

int ShowModalResult(QDialog& dialog) {
    return RunModal(dialog) == 1 ? 1 : 2;
}

} // namespace Usrvcl
