// The mode menu's and the help menu's entries, each showing an action of the command table.

#include "app/mode_setup.h"

#include "platform/vcl/control.h"
#include "platform/vcl/menus.h"

namespace {

// The entries of the mode menu and the action each one shows.
struct ModeEntry {
    const char* item;
    const char* action;
};

constexpr ModeEntry kModeEntries[] = {
    {"QXPath1", "ModeCAD"},
    {"Converter1", "ModeConverter"},
    {"CAM40RS", "ModeCAM40RS"},
    {"CAMMosaic21", "ModeCAMMosaic2"},
    {"CAMVX1", "ModeCAMVX"},
    {"CAMWQ1", "ModeCAMWQ"},
    {"CAMQY1", "ModeCAMQY"},
    {"CAMHLM600", "ModeCAM602"},
    {"CAMWB", "ModeCAMBENCH"},
    {"CAMSELFRUN", "ModeCAMSELFRUN"},
    {"CAMGRBL", "ModeCAMGRBL"},
    // The board separator's mode: the mode tool bar offers it, so the menu does too.
    {"CAMBK1", "ModeCAMBK"},
};

// An entry of a menu that shows an action.
void add_action_item(TForm& window, TMenuItem& menu, const std::string& name, TAction* action) {
    auto* item = new TMenuItem(&window);
    item->SetName(name);
    item->SetAction(action);
    menu.Add(item);
}

} // namespace

void ModeSetup::CreateModeMenu() {
    for (const ModeEntry& entry : kModeEntries)
        add_action_item(window_->Window(), window_->ModeMenu(), entry.item,
                        window_->Action(entry.action));
}

// The Help menu's entries; the commands are app/commands/help_commands.*.
void ModeSetup::CreateHelpMenu() {
    for (const char* name : {"HelpHelp", "HelpAbout"})
        add_action_item(window_->Window(), window_->HelpMenu(), std::string("Menu") + name,
                        window_->Action(name));
}
