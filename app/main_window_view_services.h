#pragma once

// The main window as the host of its CAD view (app/cad_view_host.h).

#include <memory>

class CadViewHost;
class TForm1;

std::unique_ptr<CadViewHost> MakeMainWindowViewHost(TForm1& form);
