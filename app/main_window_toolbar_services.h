#pragma once

// The main window as the host of the tool-bar boxes (app/toolbar_boxes_host.h).

#include <memory>

#include "app/toolbar_boxes_host.h"

class TForm1;

std::unique_ptr<ToolBarBoxesHost> MakeMainWindowToolBarHost(TForm1& form);
