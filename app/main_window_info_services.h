#pragma once

// The main window as the services of the information, measuring, parts, tool-list and dry-run
// commands (app/commands/information_services.h), kept by the command registry.

#include <memory>

#include "app/commands/command_registry.h"
#include "app/commands/information_services.h"

class TForm1;

class MainWindowInfoServices : public Command, public InformationServices {};

std::unique_ptr<MainWindowInfoServices> MakeMainWindowInfoServices(TForm1& form);
