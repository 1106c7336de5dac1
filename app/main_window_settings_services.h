#pragma once

// The main window's view and layer tree as the services of the settings commands
// (app/commands/settings/).

#include <memory>

#include "app/commands/settings/settings_services.h"

class CadViewPanel;

std::unique_ptr<SettingsServices> MakeMainWindowSettingsServices(CadViewPanel& view);
