#pragma once

// The main window as the mode menu's commands see it (app/commands/mode_window.h), and as the
// mode set-up sees it (app/mode_setup_window.h).

#include <memory>

#include "app/commands/command_registry.h"
#include "app/commands/mode_window.h"
#include "app/mode_setup_window.h"

class TForm1;

// Kept by the command registry for the window's life.
class MainWindowModeServices : public ModeWindow, public Command {};

std::unique_ptr<MainWindowModeServices> MakeMainWindowModeServices(TForm1& form);
std::unique_ptr<ModeSetupWindow> MakeMainWindowModeSetupWindow(TForm1& form);
