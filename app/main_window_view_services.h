#pragma once

// The main window as the host of its CAD view (app/cad_view_host.h), and as the editing and
// mode services of the command classes (app/commands/command_editing.h,
// app/commands/command_modes.h).

#include <memory>

#include "app/commands/command_editing.h"
#include "app/commands/command_modes.h"

class CadViewHost;
class TForm1;

std::unique_ptr<CadViewHost> MakeMainWindowViewHost(TForm1& form);

class MainWindowServices : public CommandEditing, public CommandModes {};

std::unique_ptr<MainWindowServices> MakeMainWindowEditing(TForm1& form);
