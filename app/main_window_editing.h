#pragma once

// The main window as the editing and mode services of the command classes.

#include <memory>

#include "app/commands/command_editing.h"
#include "app/commands/command_modes.h"

class TForm1;

class MainWindowServices : public CommandEditing, public CommandModes {};

std::unique_ptr<MainWindowServices> MakeMainWindowEditing(TForm1& form);
