#pragma once

// The main window as the editing service of the command classes.

#include <memory>

class TForm1;
class CommandEditing;

std::unique_ptr<CommandEditing> MakeMainWindowEditing(TForm1& form);
