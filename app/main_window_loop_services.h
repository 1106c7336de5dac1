#pragma once

// The main window as the command loop's window (app/command_loop_window.h).

#include <memory>

#include "app/command_loop_window.h"

class TForm1;

std::unique_ptr<CommandLoopWindow> MakeMainWindowLoopServices(TForm1& form);
