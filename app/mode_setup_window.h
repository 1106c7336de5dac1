#pragma once

// What the mode set-up needs of the main window: the window that owns the actions, tool bars
// and menu items the definition files make, the action manager, image list, menus, control bar
// and tool-bar boxes it fills or switches, the program's folders and settings, the message
// table, and the few steps of other parts that a change of mode takes along (the layer tree's
// width, the machine line's settings and marks, the action the command loop runs).

#include <string>
#include <vector>

#include "platform/vcl/action_list.h"

class TAction;
class TControlBar;
class TCustomComboBox;
class TForm;
class TImageList;
class TMainMenu;
class TMenuItem;
class TPanel;
struct ProgramSettings;
namespace mware {
class mware_basis;
class TPublicMessages;
} // namespace mware

class ModeSetupWindow {
public:
    virtual ~ModeSetupWindow() = default;

    virtual TForm& Window() = 0;
    virtual TActionManager& ActionManager() = 0;
    virtual TImageList& Images() = 0;
    virtual TMainMenu& MainMenu() = 0;
    virtual TControlBar& ControlBar() = 0;
    // The fixed top-level menus in menu-bar order, the mode menu last.
    virtual std::vector<TMenuItem*> FixedMenus() = 0;
    virtual TMenuItem& ModeMenu() = 0;
    virtual TMenuItem& HelpMenu() = 0;
    // The layer, aperture, snap and unit boxes of the view's tool bar.
    virtual std::vector<TCustomComboBox*> ToolBarBoxes() = 0;
    // The view's panel, which shows the palette's background colour.
    virtual TPanel& ViewPanel() = 0;
    // The action of the command table with that name; null for a name the table lacks.
    virtual TAction* Action(const std::string& name) = 0;

    virtual const std::string& InstallFolder() const = 0;
    virtual const std::string& DataFolder() const = 0;
    virtual bool JapaneseUi() const = 0;
    virtual bool IsRectiform() const = 0;
    virtual const std::string& DocumentPath() const = 0;
    virtual ProgramSettings& Settings() = 0;
    virtual const mware::mware_basis& Database() const = 0;
    // The message table; null until the first show has loaded it.
    virtual mware::TPublicMessages* Messages() = 0;

    // The layer tree narrowed or widened for a machine mode or a CAD mode.
    virtual void FitLayerTree(bool machine_mode) = 0;
    // The machine line's settings written back when its mode is left (the machine layer's
    // keys of PROC.SYS, the changed tool tables, the run state).
    virtual void SaveMachineSettings() = 0;
    // The machine mode's marks on the view and in the menus shown or taken away.
    virtual void ShowMachineModeMarks(bool shown) = 0;
    // The action the command loop runs; forgotten when the tear-down deletes it.
    virtual TAction* CurrentAction() const = 0;
    virtual void ForgetCurrentAction() = 0;
};
