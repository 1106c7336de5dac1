#pragma once

// Window events of the main window: the dialog position follows the window, and the activation
// policy decides which of the program's windows comes up when the user switches back to it.

#include <memory>

#include "platform/vcl/control.h"

class QObject;
class QWidget;
struct ProgramSettings;

class WindowEvents {
public:
    // Follows the moves and resizes of `form` and the program's activation from now on;
    // nothing is raised while `hold_activation` is set.
    WindowEvents(TForm& form, const ProgramSettings& settings, const bool& hold_activation);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // The dialog position follows the window (left + 10, top + 50).
    void FormResize();
    // The program became the active application: brings a window forward by
    // FORSE_FORCUS_GET (1 main window, 2/3/5 the active window, 4 the first window, 6 the first
    // window that is not the main window, the numeric bar or the candidate list; else none).
    // Returns the window raised.
    QWidget* ApplicationActivate();

private:
    TForm& form_;
    const ProgramSettings& settings_;
    const bool& hold_activation_;
    std::unique_ptr<QObject> filter_;
};
