#pragma once

// The main window (through its parts' host) as the host of the tool-bar boxes (app/toolbar_boxes_host.h).

#include <memory>

#include "app/toolbar_boxes_host.h"

class CadViewHost;

std::unique_ptr<ToolBarBoxesHost> MakeMainWindowToolBarHost(CadViewHost& window);
