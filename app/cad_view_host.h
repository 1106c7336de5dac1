#pragma once

// What the CAD view, and the hosts of what hangs on it (the hover tip, the popup menu, the
// editing and figure commands' view, the narrow-path commands' window), need of the window
// around it: the other parts of the window, its marks (ending, stop request, focus, entry
// modes), the settings and texts, and the few window steps they run. The main window answers
// it (app/main_window_view_services.h); tests may answer it with less.

#include <string>
#include <vector>

class ChainPicks;
class FigureCommands;
class TAction;
class EditingSteps;
class HoverTip;
class LayerTreePanel;
class QWidget;
class SelectionDrop;
class StatusBarPanel;
class TCustomLabel;
class TForm14;
class TStatusBar;
class ToolBarBoxes;
class ViewCommands;
class ViewIdleMenu;
class WindowPopupMenu;
struct ProgramSettings;

class CadViewHost {
public:
    virtual ~CadViewHost() = default;

    // False until the database has started: a redraw asked for before waits for it.
    virtual bool DatabaseStarted() const = 0;
    // The entry the display unit box shows (-1 none).
    virtual int UnitBoxIndex() const = 0;
    virtual void SetStatusPanel(int index, const std::string& text) = 0;
    // Enables or disables the window's action of that name when it has one.
    virtual void EnableAction(const char* name, bool enabled) = 0;

    // The window itself and the other parts of it.
    virtual QWidget* MainWidget() = 0;
    virtual int WindowHeight() const = 0;
    virtual LayerTreePanel& Tree() = 0;
    virtual StatusBarPanel& Status() = 0;
    virtual WindowPopupMenu& Popup() = 0;
    virtual ToolBarBoxes& Boxes() = 0;
    // The bar above the view that holds the tool bars; null before it is made.
    virtual QWidget* ToolBarArea() = 0;
    // The running command's prompt at the bottom left.
    virtual TCustomLabel& PromptLabel() = 0;
    virtual TStatusBar& StatusBar() = 0;
    virtual HoverTip& Hover() = 0;
    virtual TForm14& NumericBar() = 0;

    // The window's marks.
    virtual bool Ending() const = 0;
    virtual bool StopRequested() const = 0;
    virtual void ClearStopRequest() = 0;
    // Whether the user asked the command to stop (Esc); the request is cleared.
    virtual bool TakeStopRequest() = 0;
    // Set while the keys stay with the window (a command waits for the numeric bar).
    virtual bool KeepFocus() const = 0;
    virtual void SetKeepFocus(bool keep) = 0;
    virtual void EndNumericEntry() = 0;
    virtual void ClearPointEntered() = 0;

    // Settings and texts: a message of the message table, a caption of the caption list, a
    // message shown in a box.
    virtual const ProgramSettings& Settings() const = 0;
    virtual std::string MessageText(int number) const = 0;
    virtual std::string CaptionText(const std::string& key, const std::string& fallback) const = 0;
    virtual void ShowTableMessage(int number) = 0;
    virtual bool JapaneseUi() const = 0;
    // The display unit shown: 0 inch, otherwise millimetre.
    virtual int DisplayUnitIndex() const = 0;
    // A value in the number format of the coordinates.
    virtual std::string FormatedNumber(double value) const = 0;
    // The aperture index of new figures (-1 none).
    virtual int FigurePenIndex() const = 0;

    // Window steps.
    virtual void SetCommandsEnabled(int mask, bool on) = 0;
    virtual void DataSaveToBackUp(int copies, bool target_list) = 0;
    virtual void DataSaveToBackUp2(int mode) = 0;
    // The window's action of that name (null when it has none), and an action run at once as
    // the command loop runs it.
    virtual TAction* Action(const std::string& name) = 0;
    virtual void RunAction(TAction* action) = 0;
    // The land entry's texts of the conditions in the display unit.
    virtual std::vector<std::string> LandEntryTexts(int unit_index) = 0;
    virtual void TreeViewRedraw() = 0;
    // Runs what follows a load that added boards.
    virtual void DocumentLoaded() = 0;
    // The idle menu's selections and the layer tree menu's entry of that place.
    virtual void SelectByGroupingMask() = 0;
    virtual void SelectSeriesSegments() = 0;
    virtual void ChooseTreeMenu(int place) = 0;
    // The waiting pick's choice menu.
    virtual void ShowChoiceMenu() = 0;
    // The command families the view's parts run: the editing families' shared steps, the
    // chain picks, the drop of a dragged selection, the view commands and the idle menu.
    virtual EditingSteps& Steps() = 0;
    virtual ChainPicks& Chains() = 0;
    virtual SelectionDrop& Drops() = 0;
    virtual ViewCommands& Views() = 0;
    virtual ViewIdleMenu& IdleMenu() = 0;
    // The figure-creation commands; null before the registry made them.
    virtual FigureCommands* Figures() = 0;
};
