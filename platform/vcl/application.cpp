#include "platform/vcl/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <clocale>

#include "platform/user_services.h"
#include "platform/vcl/ui_driver_hosting.h"

namespace {

TApplication the_application;
int no_argc = 1;
char program_name[] = "qxpath";
char* no_argv[] = {program_name, nullptr};

} // namespace

TApplication* Application = &the_application;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Finalize() {
    delete own_app_;
    own_app_ = nullptr;
    hooked_ = false;
}

void TApplication::Initialize(int argc, char** argv) {
    if (!QApplication::instance()) {
        // QApplication keeps a reference to argc, so it must outlive the application.
        static int kept_argc = 0;
        kept_argc = argc > 0 && argv ? argc : no_argc;
        own_app_ = new QApplication(kept_argc, argc > 0 && argv ? argv : no_argv);
        // On Unix, QApplication hands the user's locale to the C library. Numbers in files, in
        // edits and in StrToFloat/FloatToStr are read and written with a point, so the numeric
        // part goes back to the C locale; Qt's own formatting does not depend on it.
        std::setlocale(LC_NUMERIC, "C");
    }
    StartUiDriverIfAsked();
    if (hooked_)
        return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { Idle(); });
        hooked_ = true;
    }
}

void TApplication::Idle() {
    if (in_idle_ || !OnIdle)
        return;
    in_idle_ = true;
    bool done = true;
    CallGuarded([&] { OnIdle(this, done); });
    in_idle_ = false;
    // Not done: wake the loop at once so that it comes back here instead of waiting.
    if (!done)
        QAbstractEventDispatcher::instance()->wakeUp();
}

void TApplication::HandleException(const std::exception& error) {
    platform::user_services().show_message(error.what(), "Error", platform::MessageStyle::Error);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Run() {
    Initialize();
    QApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}
