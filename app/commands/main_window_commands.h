#pragma once

// The table of the main window's commands: every action of the window but the plug-ins', in
// the order the action manager lists them.

class CommandRegistry;
class TForm1;

void RegisterMainWindowCommands(TForm1& form, CommandRegistry& registry);
