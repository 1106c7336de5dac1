#pragma once

// The main window of Lumora. This is the frame that the application shell needs: the fixed
// menu headings and the mode menu, the action manager, image list, control bar and tool-bar
// boxes that the modes fill, the view and layer-tree panels, the status bar, the settings and
// language files loaded at the first show and written back at the end, and the mode set-up
// with its definition files and plug-ins. The commands of the other subsystems join it as
// they are built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Usrvcl/Usrvars.h"
#include "app/definition_records.h"
#include "app/program_settings.h"
#include "mware/cad_folder.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"
#include "mware/toolbar_infos.h"
#include "platform/vcl/action.h"
#include "platform/vcl/action_list.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/control.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/tool_bar.h"

#include "Utils/public_messages.h"

class TForm1 : public TForm {
public:
    // The records of the definition files, as the main window holds them.
    using TCommandParams = ::TCommandParams;
    using TCommandList = ::TCommandList;
    using TToolButtonParams = ::TToolButtonParams;
    using TToolBarList = ::TToolBarList;
    using TMenuButtonParams = ::TMenuButtonParams;
    using TMenuBarList = ::TMenuBarList;
    using TAuxialCommands = ::TAuxialCommands;

    // One layer and one board of the layer-name section of a system file.
    struct TLayerInfo {
        std::int32_t Number = 0;
        std::string Name;
        std::int32_t Color = 0;
    };
    struct TBoardInfo {
        std::int32_t Number = 0;
        std::string Name;
        std::vector<TLayerInfo> Layers;
    };

    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // Components of the window.
    TActionManager* ActionManager1;
    TImageList* ImageList1;
    TMainMenu* MainMenu1;
    TControlBar* ControlBar1;
    TCustomComboBox* ComboBox1;
    TCustomComboBox* ComboBox2;
    TCustomComboBox* ComboBox3;
    TCustomComboBox* ComboBox4;
    TPanel* Panel4; // the layer tree beside the view
    TSplitter* Splitter1;
    TPanel* Panel3; // the view
    TStatusBar* StatusBar1;
    Usrvcl::TVariableLoader* VariableLoader1;
    Usrvcl::TVariableList* VariableList1;

    // The fixed top-level menus, in menu-bar order, and the mode menu.
    TMenuItem* MenuFile;
    TMenuItem* MenuEdit;
    TMenuItem* MenuView;
    TMenuItem* MenuInfo;
    TMenuItem* MenuDefine;
    TMenuItem* MenuToolCondition;
    TMenuItem* MenuDefineLoadParam;
    TMenuItem* MenuDefineMachine;
    TMenuItem* MenuCutLen;
    TMenuItem* MenuHelp;
    TMenuItem* MenuAppChange;
    TMenuItem* MenuFileExit;

    // The actions the shell itself runs.
    TAction* FileExit;
    TAction* ActionForAuxialDllFunction;

    // Folders and kind of the program.
    std::string InstallFolder;
    std::string DataFolder;
    bool IsRectiform = false;
    bool JapaneseUi = false;
    std::string CaptionFileName;    // caption file of the CAD modes
    std::string CamCaptionFileName; // caption file of the machine dialogs
    std::string SystemFileName;     // language system file with the layer-name section
    std::string DocumentPath;       // the open document, empty when none
    // Files handed over by the command line or a second start, for the next load.
    std::string PendingOpenFileName;

    // End marks: closing in progress, and ending after a failure (settings not written back).
    bool Ending = false;
    bool AbnormalEnd = false;

    ProgramSettings Settings;
    // The CAD database and the property snapshot of the document.
    mware::mware_basis CadBasis;
    mware::TProp_Cad PropCad;
    std::vector<mware::TCadFolder> CadFolders;
    std::unique_ptr<mware::TPublicMessages> Messages;
    // Where the message table writes its status texts: StatusBar1.
    std::unique_ptr<mware::TPublicMessages::StatusBar> MessageStatusOutput;

    // Definition records of the current mode.
    std::vector<TCommandList> CommandLists;
    std::vector<TToolBarList> ToolBarLists;
    std::vector<TMenuBarList> MenuBarLists;
    std::vector<TAuxialCommands> AuxialCommandSections;
    // Tool-bar entries of these names are dropped while reading.
    std::vector<std::string> SuppressedCommandNames;
    // The caption file of the plug-in whose command started last.
    std::string CurrentCaptionDefFile;

    // The action the command loop runs, and its name.
    TAction* CurrentAction = nullptr;
    std::string CurrentActionName;

    // Mode state.
    std::string CurrentModeName;
    std::string ModeDisplayName;
    std::string ProductName = "Lumora";
    int MachineMode = 0;
    bool DxfRepair = false;
    int SavedLayerTreeWidth = 0;
    int RightJustifyPosition = 0;
    std::vector<mware::TToolBarInfos> MenuInventory;
    // Runs when a CAM mode is left (the machine line's end step joins here).
    TNotifyEvent OnLeaveMachineMode;

    // Start-up and end --------------------------------------------------------------------
    // The first show: settings and language files, then the start mode. False when the
    // program cannot go on (the end has run already).
    bool FirstShow();
    // Loads settings and language files at the first show; on a file the program cannot work
    // without it shows why, sets both end marks and asks the application to end.
    void get_preserved_values();
    // Writes the settings back (only when the data folder takes a file) and closes the mode.
    void put_preserved_values();
    // The start mode: the last one when it is offered, else the first CAD mode that is.
    std::string StartModeName() const;
    // The end of the process: settings written back unless ending after a failure, plug-ins
    // unloaded.
    void EndProcess();
    // Runs an action as the command loop does: CurrentAction set during the call.
    void RunAction(TAction* action);

    // Board templates -----------------------------------------------------------------------
    bool ReadLayerSections(const std::string& system_file,
                           const std::vector<cutils::TAperture>& startup_apertures,
                           const std::vector<std::int32_t>& palette);
    static void ParseBoardEntry(const std::string& entry, std::vector<TBoardInfo>& boards);

    // Definition files and plug-ins ------------------------------------------------------------
    int LoadAuxialDefinitions(const std::string& command_file, const std::string& toolbar_file,
                              const std::string& menu_file);
    void ActionForAuxialDllFunctionExecute(TObject* sender);

    // Definition user interface ----------------------------------------------------------------
    int BuildAuxialCommandUI();
    int UnloadAuxialCommands();
    void SetUIPartsVisible(int& flags, bool& on);
    void SetUIPartsEnabled(int& flags, bool& on);
    void RightJustifyMenu();

    // Modes ------------------------------------------------------------------------------------
    int SetupMode(const std::string& mode_name);
    void SaveToolBarLayout(const std::string& mode_name);
    void LeaveMode(const std::string& mode_name);
    void BuildMenuInventory();
    // The path of a mode's file in the shared data folder; empty for a name outside the table.
    std::string ModeFilePath(const std::string& mode_name) const;

private:
    void CreateDesign();
    void CreateModeMenu();
    void SetUIParts(int flags, bool on, bool visible);
    void UpdateCaption();
    // Ends a start that cannot go on: both end marks, the end of the process, the
    // application asked to end.
    void AbortStartup();
    // The view's settings go to the database at start and come back from it at the end.
    void HandSettingsToDatabase();
    void TakeSettingsFromDatabase();

    bool ended_ = false;
    bool database_started_ = false;
};

// Where most dialogs open: the main window's left + 10 and top + 50, set when the settings
// place the window.
extern int DialogLeft;
extern int DialogTop;

// The language files of a primary language in an install folder, with the English ones in
// place of missing German or Korean files.
struct LanguageFiles {
    std::string caption_file;
    std::string cam_caption_file;
    std::string system_file;
    bool japanese = false;
};
LanguageFiles ChooseLanguageFiles(const std::string& install_folder, int primary_language);
