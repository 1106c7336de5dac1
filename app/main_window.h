#pragma once

// The main window of Lumora. This is the frame that the application shell needs: the fixed
// menu headings and the mode menu, the action manager, image list, control bar and tool-bar
// boxes that the modes fill, the view and layer-tree panels, the status bar, the settings and
// language files loaded at the first show and written back at the end, and the mode set-up
// with its definition files and plug-ins. The commands of the other subsystems join it as
// they are built.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Usrvcl/TCadPaintBox.h"
#include "Usrvcl/Usrvars.h"
#include "Utils/recent_file.h"
#include "app/cad_view_panel.h"
#include "app/command_loop.h"
#include "app/commands/command_context.h"
#include "app/dialog_position.h"
#include "app/layer_tree_panel.h"
#include "app/mode_setup.h"
#include "app/program_lifecycle.h"
#include "app/program_settings.h"
#include "app/window_events.h"
#include "app/window_keys.h"
#include "mware/cad_folder.h"
#include "mware/machine_settings.h"
#include "mware/mw_conditions.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"
#include "mware/trans_condition.h"
#include "platform/vcl/action.h"
#include "platform/vcl/action_list.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/control.h"
#include "platform/vcl/file_dialogs.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/tool_bar.h"
#include "platform/vcl/tray_icon.h"
#include "platform/vcl/tree_view.h"

#include "Utils/public_messages.h"

class MainWindowServices;
class MainWindowCommandView;
class MainWindowCommandUser;
class MainWindowCommandFiles;
class CommandRegistry;
class MachiningRunCommand;
class TForm14;
class TTimer;
class ToolBarBoxes;
class WindowPopupMenu;
class StatusBarPanel;
class TrayNotices;
class HoverTip;
class ViewInteraction;

class TForm1 : public TForm {
    friend class MainWindowCommandFiles;
    friend class MainWindowLifecycle;

public:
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
    // Every action of the window's command table (app/commands/), and the command objects
    // they run.
    std::unique_ptr<CommandRegistry> Registry;
    // The action of the table with that name; null for a name the table lacks.
    TAction* Action(const std::string& name) const;
    // What the commands work with (app/command_services.cpp): the window's view, user's side
    // and files reach them through these adapters, made with the window.
    CommandContext MakeCommandContext();
    std::unique_ptr<MainWindowCommandView> ViewServices;
    std::unique_ptr<MainWindowCommandUser> UserServices;
    std::unique_ptr<MainWindowCommandFiles> DocumentServices;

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
    // The start and the end of the program (app/program_lifecycle.h); made before the message
    // table, whose status texts go through it, so that it goes after it.
    std::unique_ptr<ProgramLifecycle> Lifecycle;

    // End marks: closing in progress, and ending after a failure (settings not written back).
    bool Ending = false;
    bool AbnormalEnd = false;
    // Set once the first show has finished; activation is held until then.
    bool Started = false;
    bool HoldActivation = true;

    ProgramSettings Settings;
    // The CAD database and the property snapshot of the document.
    mware::mware_basis CadBasis;
    const mware::TProp_Cad& PropCad = CadBasis.Props();
    std::vector<mware::TCadFolder> CadFolders;
    // The machining conditions ("Standard.cnd") and the conversion formats
    // ("ConvConditions.ini") of the run, loaded at the first show and saved at the end.
    mware::TMWConditions Conditions;
    mware::TTransCondition TransCondition;
    // Set by the commands that change the conditions; the end saves them when it is set.
    bool ConditionsChanged = false;
    std::unique_ptr<mware::TPublicMessages> Messages;

    // The mode, its definition records and plug-in commands, and the mode state
    // (app/mode_setup.h); the published entries below run it.
    std::unique_ptr<ModeSetup> Mode;
    int SetupMode(const std::string& mode_name) { return Mode->SetupMode(mode_name); }
    void ActionForAuxialDllFunctionExecute(TObject* sender) {
        Mode->ActionForAuxialDllFunctionExecute(sender);
    }
    void SetUIPartsEnabled(int& flags, bool& on) { Mode->SetUIPartsEnabled(flags, on); }

    // The machine settings of the chosen machine line: read from its folder when its mode
    // selects it, the changed tool tables written back when the mode is left.
    mware::TMachineSettings Machine;
    void ModeCADExecute(const std::string& mode_name);
    void ModeCAMExecute(TObject* sender);

    // Start-up and end; the published entries run it.
    bool FirstShow(const std::vector<std::string>& arguments = {}) {
        return Lifecycle->FirstShow(arguments);
    }
    void EndProcess() { Lifecycle->EndProcess(); }
    bool FormCloseQuery() { return Lifecycle->FormCloseQuery(); }
    void FormClose() { Lifecycle->FormClose(); }
    void FileExitExecute(TObject*) { Lifecycle->FileExitExecute(); }

    // Command loop (app/command_loop.h) --------------------------------------------------------
    // The queue, the running action, the interaction flags, the process log and the emergency
    // stop; the window's handlers by their published names run it.
    std::unique_ptr<CommandLoop> Loop;
    void ActionManager1Execute(TAction* action, bool& handled) { Loop->Accept(action, handled); }
    void ApplicationEvents1Idle(TObject*, bool&) { Loop->RunPending(); }
    void ApplicationEvents1Exception(TObject*, const std::exception& error) {
        Loop->ReportException(error);
    }
    void RunAction(TAction* action) { Loop->RunAction(action); }
    void WriteProcessLog(int level, const std::string& text) { Loop->WriteProcessLog(level, text); }
    void EscapeKeyProcess() { Loop->EscapeKeyProcess(); }
    // The prompt of the running command; a non-empty prompt means a command is in progress.
    TCustomLabel* StaticText1;
    // Takes back the most recent undo step, and takes the most recently undone step again.
    void EditUndoExecute(TObject* sender);
    void EditRedoExecute(TObject* sender);
    // The display names of the other CAD systems' list formats ("format00" ... "format14" of
    // the caption list), taken at the first show.
    std::vector<std::string> ApertureFormatNames;
    // The display unit shown: 0 inch, otherwise millimetre.
    int DisplayUnitIndex() const;

    TMenuItem* MenuFileNew;
    TMenuItem* MenuFileLoad;
    TMenuItem* MenuFileSave;
    TMenuItem* MenuFileSaveAs;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
    // Offers a changed document for saving: 3 unchanged, 0 saved, 1 given up (No), 2 Cancel.
    int InquireDesing();
    // Resets the document to an empty one built from the templates, unnamed and unchanged.
    void init_lumora();

    TMenuItem* MenuFileRecentFileFolder;
    TMenuItem* MenuFileRecentList1;
    cutils::TRecentFile RecentFiles{kRecentFileCapacity};
    void RebuildRecentFileMenu();
    int SavedUndoPos = -1;
    int SavedRedoPos = -1;
    // True when the undo positions moved since the last save or load, or DocumentModified.
    bool DocumentChanged() const;
    std::string BackupFilePath() const;
    void DataSaveToBackUp2(int mode);
    void DataSaveToBackUp(int copies, bool target_list = false);
    void DataLoadFromBackUp();

    // Window events (app/window_events.h) and keyboard (app/window_keys.h) -------------------
    std::unique_ptr<WindowEvents> Events;
    void FormResize(TObject*) { Events->FormResize(); }
    QWidget* ApplicationEvents1Activate(TObject*) { return Events->ApplicationActivate(); }
    std::unique_ptr<WindowKeys> Keys;
    void FormKeyDown(TObject*, unsigned short& key, TShiftState shift) {
        Keys->FormKeyDown(key, shift);
    }
    void FormKeyUp(TObject*, unsigned short& key, TShiftState shift) {
        Keys->FormKeyUp(key, shift);
    }

    // CAM conversions (app/commands/conversions/) --------------------------------------------
    // The family's published handlers; the registry keeps the commands they run.
    void TransTransContoraExecute(TObject* sender);
    void TransTransOutlineExecute(TObject* sender);
    void TransTrans1Execute(TObject* sender);
    void TransTrans2Execute(TObject* sender);
    void TransTrans3Execute(TObject* sender);
    void TransHatchAreaExecute(TObject* sender);
    void TransHatchExecute(TObject* sender);
    void DXFLoopCheckExecute(TObject* sender);
    void TransTransAutoDrillExecute(TObject* sender);
    void ProcePathExecute(TObject* sender);
    // The fill conversion (caption "塗り抜き変換"): fills drawn with lines into polygon fills,
    // which ConvertLineFillToPolygons does not do yet (it changes nothing and answers false).
    void Action3Execute(TObject* sender);
    bool ConvertLineFillToPolygons(int board_handle, int layer_handle);
    // Bound to no action; does nothing.
    void AddOutlineDotExecute(TObject* sender);
    // The thin-tool gap conversion (caption "隙間に加工線"): lines of chosen thin tools in the
    // narrow gaps of the copper layers, into the contour layer of the same side.
    void TransNarrowExecute(TObject* sender);

    // Narrow paths (app/commands/narrow_*.h, app/commands/clearance_check_command.h) ----------
    // The thin-tool conversion, the gap search shown gap by gap, the result list on the view
    // and the clearance check are kept by the registry with the window services they reach.
    void ViewNarrowPathExecute(TObject* sender);
    // A value in the display unit and the number format of the coordinates.
    std::string FormatedNumber(double value) const;

    // Help -------------------------------------------------------------------------------------
    // The help page and the about box (app/commands/help_commands.h).
    void HelpHelpExecute(TObject* sender);
    void HelpAboutExecute(TObject* sender);

    // Gerber and NC drill import and export (file_commands.h) ---------------------------------
    // The Gerber and drill loads and saves (app/commands/artwork_file_commands.h).
    // Runs after a load added boards (the view shows the whole drawing and rebuilds its layer
    // tree here).
    TNotifyEvent OnDocumentLoaded;
    // Set by the conversion commands while they read engine results: no progress window and
    // no success message then.
    bool ConversionRunning = false;
    void FileLoadGerberExecute(TObject* sender);
    void FileSaveGerberExecute(TObject* sender);
    void FileLoadDrillExecute(TObject* sender);
    void FileSaveDrillExecute(TObject* sender);
    // The DXF load, save and conversion defaults (app/commands/dxf_file_commands.h).
    void FileLoadDXFExecute(TObject* sender);
    void FileSaveDXFExecute(TObject* sender);
    // The older program's files (app/commands/legacy_file_commands.h).
    void FileLoadTracePadExecute(TObject* sender);
    void FileSaveTracePadExecute(TObject* sender);
    void FileLoadDosExecute(TObject* sender);
    // Shows the DXF settings dialog with the scale; nothing it shows is taken back.
    void DefineDXFDefaultExecute(TObject* sender);
    // The text of a key of the caption list, or the fallback when the list has none.
    std::string CaptionText(const std::string& key, const std::string& fallback = "") const;
    // Shows a message of the table in a box with an OK button.
    void ShowTableMessage(int number);

    // Busy animation and status bar panel (app/status_panel.h) ---------------------------------
    // The animation shows beside the status bar in ScrollBox1 instead of in its panel
    // (CAM_PROCESS_ANIMATION_NEW).
    TPanel* ScrollBox1;
    std::unique_ptr<StatusBarPanel> Status;

    // The pointer over the view and the hover tip (app/view_hover.h); Timer1 is its timer.
    std::unique_ptr<HoverTip> Hover;
    TTimer* Timer1 = nullptr;
    void PlotBox1MouseEnter(TObject* sender);
    void PlotBox1MouseLeave(TObject* sender);
    void Timer1Timer(TObject* sender);
    // CAD view (app/cad_view_panel.h) --------------------------------------------------------
    // The paint box in Panel3, its off-screen bitmap, the pointer's interaction and
    // coordinates, and the selection, rubber bands and cross points drawn over the document.
    std::unique_ptr<CadViewPanel> CadView;
    Usrvcl::TAPCadBox* PlotBox1 = nullptr;
    using point2 = Usrvcl::point2;
    ViewInteraction& Interaction() { return CadView->Interaction(); }
    const ViewInteraction& Interaction() const { return CadView->Interaction(); }
    // The view's published handlers, run by the panel.
    void PlotBox1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void PlotBox1MouseMove(TObject* sender, TShiftState shift, int x, int y);
    void PlotBox1MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseWheelDown(TObject* sender, TShiftState shift, const TPoint& mousePos,
                            bool& handled);
    void FormMouseWheelUp(TObject* sender, TShiftState shift, const TPoint& mousePos,
                          bool& handled);

    // The popup menu (app/popup_menu.h) --------------------------------------------------------
    // PopupMenu1 is the root of its entries; ShowChoiceMenu is the waiting pick's choice menu.
    std::unique_ptr<WindowPopupMenu> Popup;
    TMenuItem* PopupMenu1 = nullptr;
    void ShowChoiceMenu();
    // Tool-bar boxes (app/toolbar_boxes.h): the current layer, the aperture of new figures,
    // the snap mode and the display unit; the boxes' names are the bar's own.
    std::unique_ptr<ToolBarBoxes> Boxes;
    TToolBar* ToolBar1 = nullptr;
    void ComboBox1Select(TObject* sender);
    void ComboBox2Change(TObject* sender);

    // The task-tray icon and its balloon (app/tray_notifications.h); TrayIcon1 is its icon.
    std::unique_ptr<TrayNotices> Tray;
    TTrayIcon* TrayIcon1 = nullptr;

    // The numeric bar, the picks by message, the cross points and the modes as the command
    // classes reach them (app/main_window_view_services.h).
    std::unique_ptr<MainWindowServices> Editing;
    // The view commands (app/commands/view_commands.h) as other files call them by name.
    int ZoomWhole();
    // The view list: one item per saved view, "View:" and its index, Tag = index.
    TMenuItem* PopupMenu2;
    // The view's corners: the document points at the pixels (0, 0) and (Width, Height).
    void ViewCorners(point2& a, point2& b);

    // Layer tree (app/layer_tree_panel.h) and its menu (app/commands/layer_tree_menu.h) ------
    // The panel holds the current board and layer, the entry guards and the selected layers.
    std::unique_ptr<LayerTreePanel> TreePanel;
    TTreeView* TreeView1 = nullptr;
    void RebuildLayerTree();
    void TreeViewRButtonExecute(TObject* sender);

    // Figure-creation commands (app/commands/figures/) ------------------------------------------
    // The pen of new figures: the aperture index ComboBox3 selects (-1 none).
    int FigurePenIndex() const;

    // The machining run (app/machining_run_command.h): the command behind CAMProcessing.
    std::unique_ptr<MachiningRunCommand> MachiningRun;

    // Editing commands (app/commands/editing/, app/main_window_command_entries.cpp) -----------
    // The numeric bar shared by every command, made with the window.
    std::unique_ptr<TForm14> Form14;
    // Undo and Redo enabled by the undo positions.
    void UpdateUndoRedoActions();
    // The layer tree repaints (its counts and colours).
    void TreeViewRedraw();
    // Whether the user asked the command to stop (Esc); the request is cleared.
    bool TakeStopRequest();

private:
    // The document files' menu entries and dialogs.
    void CreateDocumentFileMenu();
    void CreateDesign();
    void CreateView();
    void CreateLayerTree();
    void CreateNumericBar();
    // The view shows a document that a load changed: whole, with its tree rebuilt.
    void ShowLoadedDocument(TObject* sender);
    // The view's values of the settings file (scroll step, cursor, pick area, candidates,
    // decimals), taken at the first show.
    void TakeViewSettings();
    void UpdateCaption() { Mode->UpdateCaption(); }
};

// The document changed in a way that the undo positions do not show (loads and imports).
extern bool DocumentModified;
