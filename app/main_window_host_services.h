#pragma once

// The main window as the program the host API acts on (app/host_api/host_window.h).

#include <memory>

#include "app/host_api/host_window.h"

class TForm1;

std::unique_ptr<HostWindow> MakeMainWindowHostWindow(TForm1& form);
