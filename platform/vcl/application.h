#pragma once

// The application object: owns the Qt application, runs the message loop, and fires OnIdle
// whenever the queue empties, in nested loops (modal dialogs, waits for input) as well as in
// the main one. A handler that leaves Done false is called again before the loop waits.

#include <exception>
#include <functional>
#include <memory>

#include "platform/vcl/component.h"

class QApplication;

using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Makes the Qt application when there is none yet (with the program's arguments, or none)
    // and hooks the idle event into its event loop.
    void Initialize(int argc = 0, char** argv = nullptr);
    // Destroys the Qt application that Initialize made; programs call it before main returns.
    // Without it the Qt application is left to the end of the process: Qt cannot be torn down
    // from a static destructor once its own statics are gone.
    void Finalize();
    // Handles every waiting event, then returns; OnIdle does not run here.
    void ProcessMessages();
    // Waits until an event comes and handles what is waiting (the step of a nested input loop).
    void HandleMessage();
    // Runs the main loop until Terminate.
    void Run();
    void Terminate();

    // The application's answer to an error that reached an event handler: the standard error
    // box through the user services, after which the program goes on.
    void HandleException(const std::exception& error);

    TIdleEvent OnIdle;

private:
    void Idle();

    QApplication* own_app_ = nullptr;
    bool hooked_ = false;
    bool in_idle_ = false;
};

extern TApplication* Application;

// Runs what the window system calls (painting, mouse, timers, idle, clipboard changes) as the
// class library's message loop did: an exception the handler raises is reported through
// Application->HandleException and goes no further, for it must never unwind through Qt.
template <class Handler> void CallGuarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
}
