#pragma once

// The CAD view as the host of its hover tip (app/view_hover.h).

#include <memory>

#include "app/view_hover.h"

class CadViewPanel;

std::unique_ptr<HoverTipHost> MakeMainWindowHoverHost(CadViewPanel& view);
