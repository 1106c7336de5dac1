#pragma once

// The main window as the conversion services of the conversion commands.

#include <memory>

#include "app/commands/command_registry.h"
#include "app/commands/conversions/conversion_window.h"

class TForm1;

// Kept by the command registry for the window's life.
class MainWindowConversionServices : public ConversionWindow, public Command {};

std::unique_ptr<MainWindowConversionServices> MakeMainWindowConversions(TForm1& form);
