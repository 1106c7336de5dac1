#pragma once

// The main window as the host of the view's hover (app/view_hover.h).

#include <memory>

#include "app/view_hover.h"

class TForm1;

std::unique_ptr<HoverTipHost> MakeMainWindowHoverHost(TForm1& form);
