// The Help menu's entries; the commands are app/commands/help_commands.*.

#include "app/main_window.h"

void TForm1::CreateHelpMenu() {
    for (const char* name : {"HelpHelp", "HelpAbout"}) {
        auto* item = new TMenuItem(this);
        item->SetName(std::string("Menu") + name);
        item->SetAction(Action(name));
        MenuHelp->Add(item);
    }
}
