// Window events of the main window: moves, resizes and activations followed through an event
// filter on the window and the application's state.

#include "app/window_events.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "app/dialog_position.h"
#include "app/program_settings.h"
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
    WindowEventFilter(WindowEvents& events, QWidget* window) : events_(events), window_(window) {
        window_->installEventFilter(this);
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::applicationStateChanged, this,
                             [this](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive)
                                     events_.ApplicationActivate();
                             });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            events_.FormResize();
        else if (event->type() == QEvent::WindowActivate)
            WMActivate();
        return false;
    }

private:
    WindowEvents& events_;
    QWidget* window_;
};

} // namespace

WindowEvents::WindowEvents(TForm& form, const ProgramSettings& settings,
                           const bool& hold_activation)
    : form_(form), settings_(settings), hold_activation_(hold_activation),
      filter_(std::make_unique<WindowEventFilter>(*this, form.Handle())) {}

WindowEvents::~WindowEvents() = default;

void WindowEvents::FormResize() {
    // The view's off-screen image and its redraw follow the view; while ending there is none.
    DialogLeftPosition = form_.Left() + 10;
    DialogTopPosition = form_.Top() + 50;
    if (form_.HandleAllocated()) {
        DialogLeftPosition = form_.Handle()->x() + 10;
        DialogTopPosition = form_.Handle()->y() + 50;
    }
}

QWidget* WindowEvents::ApplicationActivate() {
    if (hold_activation_)
        return nullptr;
    QWidget* target = nullptr;
    switch (settings_.ActivationStrategy) {
    case 1:
        target = form_.HandleAllocated() ? form_.Handle() : nullptr;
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
        target = first_form(form_.HandleAllocated() ? form_.Handle() : nullptr);
        break;
    default:
        break;
    }
    if (target)
        target->raise();
    return target;
}
