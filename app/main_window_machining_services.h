#pragma once

// The main window as the window of the machining command (app/machining_run_window.h).

#include <memory>

#include "app/machining_run_window.h"

class TForm1;

std::unique_ptr<MachiningRunWindow> MakeMainWindowMachiningRun(TForm1& form);
