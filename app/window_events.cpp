// Window events of the main window: the dialog position follows the window, and the activation
// policy decides which of the program's windows comes up when the user switches back to it.

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "app/main_window.h"
#include "app/window_activation.h"

namespace {

bool is_main_or_helper_window(const QWidget* widget, const QWidget* main_window) {
    const QString name = widget->objectName();
    return widget == main_window || name == "Form1" || name == "Form14" || name == "Form24";
}

// The first visible top-level window, optionally skipping the main window and its helpers.
QWidget* first_form(const QWidget* skipped_main_window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() &&
            !(skipped_main_window && is_main_or_helper_window(widget, skipped_main_window)))
            return widget;
    return nullptr;
}

// Follows the main window's moves and resizes, and the program's activation.
class WindowEventFilter : public QObject {
public:
    WindowEventFilter(TForm1& form, QWidget* window) : form_(form), window_(window) {
        window_->installEventFilter(this);
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::applicationStateChanged, this,
                             [this](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive)
                                     form_.ApplicationEvents1Activate(&form_);
                             });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            form_.FormResize(&form_);
        else if (event->type() == QEvent::WindowActivate)
            WMActivate();
        return false;
    }

private:
    TForm1& form_;
    QWidget* window_;
};

} // namespace

void TForm1::FormResize(TObject*) {
    // The view's off-screen image and its redraw follow the view; while ending there is none.
    DialogLeftPosition = Left() + 10;
    DialogTopPosition = Top() + 50;
    if (HandleAllocated()) {
        DialogLeftPosition = Handle()->x() + 10;
        DialogTopPosition = Handle()->y() + 50;
    }
}

QWidget* TForm1::ApplicationEvents1Activate(TObject*) {
    if (HoldActivation)
        return nullptr;
    QWidget* target = nullptr;
    switch (Settings.ActivationStrategy) {
    case 1:
        target = HandleAllocated() ? Handle() : nullptr;
        break;
    case 2:
    case 3:
    case 5:
        target = QApplication::activeWindow();
        break;
    case 4:
        target = first_form(nullptr);
        break;
    case 6:
        target = first_form(HandleAllocated() ? Handle() : nullptr);
        break;
    default:
        break;
    }
    if (target)
        target->raise();
    return target;
}

void TForm1::FollowWindowEvents() {
    if (!window_events_)
        window_events_ = std::make_unique<WindowEventFilter>(*this, Handle());
}
