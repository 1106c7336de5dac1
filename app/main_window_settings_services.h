#pragma once

// The main window as the services of the settings commands (app/commands/settings/).

#include <memory>

#include "app/commands/settings/settings_services.h"

class TForm1;

std::unique_ptr<SettingsServices> MakeMainWindowSettingsServices(TForm1& form);
