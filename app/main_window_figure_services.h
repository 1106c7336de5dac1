#pragma once

// The CAD view and its window as the services of the figure-creation commands.

#include <memory>

#include "app/commands/figures/figure_services.h"

class CadViewPanel;

std::unique_ptr<FigureServices> MakeMainWindowFigureServices(CadViewPanel& view);
