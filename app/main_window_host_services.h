#pragma once

// The main window as the program the host API acts on (app/host_api/host_window.h), and as
// the window of the plug-ins' Gerber layer load (app/gerber_layer_load.h).

#include <memory>

#include "app/gerber_layer_load.h"
#include "app/host_api/host_window.h"

class TForm1;

std::unique_ptr<HostWindow> MakeMainWindowHostWindow(TForm1& form);
std::unique_ptr<GerberLayerWindow> MakeMainWindowGerberLoad(TForm1& form);
