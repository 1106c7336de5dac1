#pragma once

// The main window as the start and the end of the program see it
// (app/program_lifecycle_window.h), and as a program's run holds it (app/program_window.h).

#include <memory>

#include "app/program_lifecycle_window.h"
#include "app/program_window.h"

class TForm1;

std::unique_ptr<ProgramLifecycleWindow> MakeMainWindowLifecycleWindow(TForm1& form);

// A new main window, owned by what this answers.
std::unique_ptr<ProgramWindow> MakeProgramMainWindow();
