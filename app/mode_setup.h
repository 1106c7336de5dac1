#pragma once

// The mode set-up of the main window: the mode chosen with its mode file, the definition
// records of the plug-in commands, tool bars and menus the mode names, what their build made
// (so that the tear-down removes exactly that again), the plug-in commands run, the user
// interface parts that plug-ins show, hide, enable or disable, and the fixed menus as the mode
// shows them. It reaches the window only through ModeSetupWindow.

#include <memory>
#include <string>
#include <vector>

#include "app/definition_records.h"
#include "app/mode_setup_window.h"
#include "mware/toolbar_infos.h"
#include "platform/vcl/types.h"

class TMemIniFile;

class ModeSetup {
public:
    explicit ModeSetup(std::unique_ptr<ModeSetupWindow> window);
    ~ModeSetup();
    ModeSetup(const ModeSetup&) = delete;
    ModeSetup& operator=(const ModeSetup&) = delete;

    // Definition records of the current mode.
    std::vector<TCommandList> CommandLists;
    std::vector<TToolBarList> ToolBarLists;
    std::vector<TMenuBarList> MenuBarLists;
    std::vector<TAuxialCommands> AuxialCommandSections;
    // Tool-bar entries of these names are dropped while reading.
    std::vector<std::string> SuppressedCommandNames;
    // The caption file of the plug-in whose command started last.
    std::string CurrentCaptionDefFile;
    // The folder the command lists' modules were loaded from (platform::plugin_folder when the
    // mode was set up).
    std::string PluginFolder;

    // Mode state.
    std::string CurrentModeName;
    std::string ModeDisplayName;
    std::string ProductName = "Lumora";
    int MachineMode = 0;
    bool DxfRepair = false;
    int RightJustifyPosition = 0;
    std::vector<mware::TToolBarInfos> MenuInventory;
    // Runs when a CAM mode is left (the machine line's end step joins here).
    TNotifyEvent OnLeaveMachineMode;

    // The entries of the mode menu and of the help menu, made with the window.
    void CreateModeMenu();
    void CreateHelpMenu();

    // The definition files of one auxiliary command section read (names in the language
    // folder of the install folder), their plug-ins loaded.
    int LoadAuxialDefinitions(const std::string& command_file, const std::string& toolbar_file,
                              const std::string& menu_file);
    // Runs the plug-in command of the action the command loop runs.
    void ActionForAuxialDllFunctionExecute(TObject* sender);

    // The actions, tool bars and menus of the records; the number of top-level menus made.
    int BuildAuxialCommandUI();
    // Everything the build made taken away again, the records and plug-ins dropped.
    int UnloadAuxialCommands();
    // Flags: 1 menus, 2 control bar, 4 tool-bar boxes, 8 << tag the tool buttons of that
    // category.
    void SetUIPartsVisible(int& flags, bool& on);
    void SetUIPartsEnabled(int& flags, bool& on);
    // The top-level menu at RightJustifyPosition among the shown ones goes to the right.
    void RightJustifyMenu();

    // The mode of that name set up from its mode file; "APP_END" only leaves the current one.
    // 0 when the mode file cannot be read.
    int SetupMode(const std::string& mode_name);
    void SaveToolBarLayout(const std::string& mode_name);
    void LeaveMode(const std::string& mode_name);
    void BuildMenuInventory();
    // The path of a mode's file in the shared data folder; empty for a name outside the table.
    std::string ModeFilePath(const std::string& mode_name) const;
    // The window's caption: product, mode and document name.
    void UpdateCaption();

private:
    void SetUIParts(int flags, bool on, bool visible);
    // The auxiliary command sections of the mode file read and their definitions loaded.
    void LoadAuxialSections(const TMemIniFile& ini);
    // The tool bars and fixed menu items placed and shown as the mode file keeps them.
    void ArrangeToolBars(const TMemIniFile& ini);
    void ShowFixedMenuItems(const TMemIniFile& ini, int created);
    void ShowNotInstalledMessage(const TCommandList& list, const TCommandParams& command);

    std::unique_ptr<ModeSetupWindow> window_;
};
