#pragma once

// The CAD view's window as the window services of the narrow-path, clearance, developer and
// view-menu commands (app/commands/narrow_window_services.h).

#include <memory>

#include "app/commands/command_registry.h"
#include "app/commands/narrow_window_services.h"

class CadViewPanel;

// Kept by the command registry for the window's life.
class MainWindowNarrowServices : public NarrowWindowServices, public Command {};

std::unique_ptr<MainWindowNarrowServices> MakeMainWindowNarrowServices(CadViewPanel& view);
