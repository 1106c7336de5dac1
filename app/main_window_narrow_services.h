#pragma once

// The CAD view's window as the window services of the narrow-path, clearance, developer and
// view-menu commands (app/commands/narrow_window_services.h).

#include <memory>

#include "app/commands/narrow_window_services.h"

class CadViewPanel;

std::unique_ptr<NarrowWindowServices> MakeMainWindowNarrowServices(CadViewPanel& view);
