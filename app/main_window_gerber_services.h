#pragma once

// The main window as the window of the plug-ins' Gerber layer load (app/gerber_layer_load.h).

#include <memory>

#include "app/gerber_layer_load.h"

class TForm1;

std::unique_ptr<GerberLayerWindow> MakeMainWindowGerberLoad(TForm1& form);
