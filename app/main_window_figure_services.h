#pragma once

// The main window as the services of the figure-creation commands.

#include <memory>

#include "app/commands/figures/figure_services.h"

class TForm1;

std::unique_ptr<FigureServices> MakeMainWindowFigureServices(TForm1& form);
