#pragma once

// The start of a program built on Lumora's shell: the single-instance lock of its name and the
// hand-over of file arguments, the process log, the main window and the message loop, "End of
// WinMain" at the end. A program adds its own behaviour when its main window is made.

#include <functional>
#include <string>

class TForm1;

struct TProgramStart {
    // The name of the lock and the hand-over socket.
    std::function<std::string()> ApplicationName;
    // Runs once the main window and its machine link exist, before the window is shown.
    std::function<void(TForm1& window)> WindowCreated;
};

// The program's run; its result is the process's exit status.
int RunProgram(int argc, char** argv, const TProgramStart& start);
