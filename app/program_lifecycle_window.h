#pragma once

// What the start and the end of the program need of the main window: the window itself with
// its menus, boxes and language components, the program's folders, settings, database and
// message table, the end marks the rest of the window reads, and the steps of the other parts
// that the first show and the end take along (the condition files, the layer tree, the view's
// settings, the recent-file menu, the start mode, the backup, the command loop's queue and the
// waiting pick).

#include <memory>
#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "mware/cad_folder.h"

class TAction;
class TCustomComboBox;
class TForm;
class TMainMenu;
class TStatusBar;
class ViewInteraction;
struct LanguageFiles;
struct ProgramSettings;
namespace Usrvcl {
class TVariableList;
class TVariableLoader;
} // namespace Usrvcl
namespace cutils {
class TRecentFile;
}
namespace mware {
class mware_basis;
class TPublicMessages;
class TTransCondition;
class TMWConditions;
} // namespace mware

class ProgramLifecycleWindow {
public:
    virtual ~ProgramLifecycleWindow() = default;

    // The window, its menu bar, status bar, snap and unit boxes, the caption file's loader and
    // list, and the exit action.
    virtual TForm& Window() = 0;
    virtual TMainMenu& MainMenu() = 0;
    virtual TStatusBar& StatusBar() = 0;
    virtual TCustomComboBox& SnapBox() = 0;
    virtual TCustomComboBox& UnitBox() = 0;
    virtual Usrvcl::TVariableLoader& CaptionLoader() = 0;
    virtual Usrvcl::TVariableList& CaptionList() = 0;
    virtual TAction& ExitAction() = 0;

    // Folders, kind and language of the program.
    virtual const std::string& InstallFolder() const = 0;
    virtual const std::string& DataFolder() const = 0;
    virtual bool IsRectiform() const = 0;
    virtual bool& JapaneseUi() = 0;
    virtual void TakeLanguageFiles(const LanguageFiles& files) = 0;
    virtual const std::string& SystemFileName() const = 0;
    virtual const std::string& CaptionFileName() const = 0;

    virtual ProgramSettings& Settings() = 0;
    virtual mware::mware_basis& Database() = 0;
    virtual std::vector<mware::TCadFolder>& CadFolders() = 0;
    // The machining conditions and the conversion conditions, read before the board templates:
    // the templates take their tool tables and format blocks from them.
    virtual const mware::TMWConditions& Conditions() const = 0;
    virtual const mware::TTransCondition& TransCondition() const = 0;
    virtual std::unique_ptr<mware::TPublicMessages>& Messages() = 0;
    virtual std::vector<std::string>& ApertureFormatNames() = 0;
    virtual cutils::TRecentFile& RecentFiles() = 0;

    // End marks: closing in progress, ending after a failure.
    virtual bool& Ending() = 0;
    virtual bool& AbnormalEnd() = 0;

    // The condition files of the data folder loaded, and saved (when they changed).
    virtual void LoadConditionFiles() = 0;
    virtual void SaveConditionFiles() = 0;
    virtual void RebuildLayerTree() = 0;
    virtual void TakeViewSettings() = 0;
    virtual void ApplyAnimationStyle() = 0;
    virtual void RebuildRecentFileMenu() = 0;
    // The snap and unit boxes filled.
    virtual void FillToolBarBoxes() = 0;
    virtual void SetCurrentActionName(const std::string& name) = 0;
    virtual void EnterStartMode(const std::string& mode_name) = 0;
    // Activation let through, the undo positions of the last save forgotten, the window marked
    // started and the view's edges watched for the hover tip.
    virtual void MarkStarted() = 0;
    virtual void OpenFiles(const std::vector<std::string>& files) = 0;
    virtual void LoadBackup() = 0;
    virtual std::string BackupFilePath() const = 0;

    virtual void WriteProcessLog(int level, const std::string& text) = 0;
    // The waiting pick, the stop request and the queue of the command loop.
    virtual ViewInteraction& Interaction() = 0;
    virtual void RequestStop() = 0;
    virtual void QueueAction(TAction& action) = 0;
    virtual bool DocumentChanged() const = 0;
    // The document saved under its name (the save command's own dialogs when it has none).
    virtual void SaveDocument() = 0;
    virtual std::string CaptionText(const std::string& key, const std::string& fallback) const = 0;
};
