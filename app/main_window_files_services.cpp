// The main window's side of the file family: its services, and the window's entries of the
// backup and the recent-file menu by the names the rest of the program calls them.

#include "app/main_window_files_services.h"

#include "app/commands/files/file_commands.h"
#include "app/main_window.h"
#include "app/mode_table.h"

#include <QWidget>

bool DocumentModified = false;

namespace {

class MainWindowFileServices : public FileServices {
public:
    explicit MainWindowFileServices(TForm1& form) : form_(form) {}

    TAction* FindAction(const std::string& name) override {
        return dynamic_cast<TAction*>(form_.FindComponent(name));
    }
    void RunAction(TAction& action) override { form_.RunAction(&action); }
    void SetPendingFile(const std::string& path) override { form_.PendingOpenFileName = path; }
    bool InMachineMode() const override {
        const ModeInfo* mode = FindMode(form_.Mode->CurrentModeName);
        return mode && mode->cam;
    }
    void RaiseWindow() override {
        if (!form_.HandleAllocated())
            return;
        form_.Handle()->raise();
        form_.Handle()->activateWindow();
    }
    void EndWaitingPick() override { form_.EscapeKeyProcess(); }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<FileServices> MakeMainWindowFileServices(TForm1& form) {
    return std::make_unique<MainWindowFileServices>(form);
}

bool TForm1::DocumentChanged() const {
    int undo = -1;
    int redo = -1;
    CadBasis.GetUndoRedoPositions(undo, redo);
    return undo != SavedUndoPos || redo != SavedRedoPos || DocumentModified;
}

std::string TForm1::BackupFilePath() const {
    return Registry->Family<FileCommands>().Backup.FilePath();
}

void TForm1::DataSaveToBackUp2(int mode) {
    Registry->Family<FileCommands>().Backup.AfterChange(mode);
}

void TForm1::DataSaveToBackUp(int copies, bool target_list) {
    Registry->Family<FileCommands>().Backup.BeforeGroupChange(copies, target_list);
}

void TForm1::DataLoadFromBackUp() {
    Registry->Family<FileCommands>().Backup.RestoreLeftBackup();
}

void TForm1::RebuildRecentFileMenu() {
    Registry->Family<FileCommands>().RecentMenu.Rebuild();
}

void TForm1::CreateDocumentFileMenu() {
    const auto make_item = [this](const char* name, TAction* action) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetAction(action);
        return item;
    };
    // New, Load, (the import menu), the recent files, Save, Save As, ..., Exit.
    MenuFileNew = make_item("MenuFileNew", Action("FileNew"));
    MenuFileLoad = make_item("MenuFileLoad", Action("FileLoad"));
    MenuFileSave = make_item("MenuFileSave", Action("FileOut"));
    MenuFileSaveAs = make_item("MenuFileSaveAs", Action("FileSaveAs"));
    const int at = MenuFile->IndexOf(MenuFileExit);
    MenuFile->Insert(at, MenuFileNew);
    MenuFile->Insert(at + 1, MenuFileLoad);
    Registry->Family<FileCommands>().RecentMenu.Create(*this, *MainMenu1, *MenuFile, *MenuFileLoad);
    MenuFileRecentFileFolder = Registry->Family<FileCommands>().RecentMenu.Folder();
    MenuFileRecentList1 = Registry->Family<FileCommands>().RecentMenu.Placeholder();
    MenuFile->Insert(MenuFile->IndexOf(MenuFileRecentFileFolder) + 1, MenuFileSave);
    MenuFile->Insert(MenuFile->IndexOf(MenuFileSave) + 1, MenuFileSaveAs);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->OverwritePrompt = true;
}
