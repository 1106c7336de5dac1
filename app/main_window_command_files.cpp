// The main window's side of the document files: the document and files of the commands, the
// services of the file family, and the window's entries of the backup and the recent-file menu
// by the names the rest of the program calls them.

#include "app/main_window_command_files.h"

#include <filesystem>

#include "app/aperture_pass.h"
#include "app/commands/document_file_commands.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/view_commands.h"
#include "app/main_window.h"
#include "app/mode_table.h"
#include "app/process_log.h"
#include "platform/ini_file.h"

#include <QWidget>

namespace {

constexpr const char* kDirectories = "Directories";

// Gives the part before the last slash: "/jobs/a/board.cad" gives "/jobs/a". A bare "board.cad"
// gives an empty string, and so does "/board.cad", whose only slash is at position 0.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// The reference is to the window's own member, so a caller that still needs the path after
// ClearPendingFile must copy it first.
const std::string& MainWindowCommandFiles::PendingFile() const {
    return form_.PendingOpenFileName;
}

void MainWindowCommandFiles::ClearPendingFile() {
    form_.PendingOpenFileName.clear();
}

// The folders of the settings ------------------------------------------------------------------

std::string MainWindowCommandFiles::DirectoryOr(const char* key, const std::string& fallback) {
    // A missing key and an empty entry both read as "", so both end in the fallback, as does an
    // Exception raised while the settings are opened or read.
    try {
        const TMemIniFile ini(SettingsFilePath(form_.DataFolder, form_.IsRectiform));
        const std::string folder = ini.ReadString(kDirectories, key, "");
        return folder.empty() ? fallback : folder;
    } catch (const Exception&) {
        return fallback;
    }
}

void MainWindowCommandFiles::StoreDirectory(const char* key, const std::string& path) {
    // The path is taken as a file's: its last part is cut off, so "/jobs/a" would store "/jobs". A
    // path with no folder leaves the stored entry as it was.
    const std::string folder = folder_of(path);
    if (folder.empty())
        return;
    try {
        TMemIniFile ini(SettingsFilePath(form_.DataFolder, form_.IsRectiform));
        ini.WriteString(kDirectories, key, folder);
        // TMemIniFile keeps the written value in memory, and UpdateFile is what puts it on disk.
        ini.UpdateFile();
    } catch (const Exception& e) {
        // The folder is a convenience: the command has done its work all the same.
        AppendProcessLog(std::string("The folder of the document was not stored: ") + e.what());
    }
}

void MainWindowCommandFiles::AddRecentFile(const std::string& path) {
    form_.RecentFiles.Add(path);
    form_.RebuildRecentFileMenu();
}

// The open document ---------------------------------------------------------------------------

void MainWindowCommandFiles::MarkDocumentLoaded() {
    // Sets the flag rather than clearing it, so DocumentChanged() answers true after this call,
    // even with the undo history at its saved positions.
    DocumentModified = true;
}

int MainWindowCommandFiles::InquireDesing() {
    return form_.Registry->Family<DocumentFileCommands>().InquireDesing(*form_.Action("FileOut"));
}

void MainWindowCommandFiles::ResetDocument() {
    form_.CadBasis.SelectProcessModel(false);
    // The document going away hands its tools to the conditions and templates first, so the
    // fresh document is built from templates that carry them.
    ApplyBoardApertureTables(form_.MakeCommandContext());
    // The snapshot starts afresh with the new document; it is refilled and its listeners told
    // once.
    form_.CadBasis.ResetDocument();
    // UpdateUndoRedoActions reads a position below 0 as no step, so a history that reports -1 for
    // both compares as unchanged against these. DocumentModified is not touched here.
    form_.SavedUndoPos = -1;
    form_.SavedRedoPos = -1;
    NameDocument("");
    form_.RebuildLayerTree();
}

void MainWindowCommandFiles::FinishImport(const std::string& path) {
    form_.CadBasis.CollectProps();
    TakeDocumentConditions();
    // The imported file does not become the open document's path, so DocumentPath is emptied.
    // NameDocument also refreshes the caption, so the file's name has to be put there afterwards:
    // "/in/top.dxf" leaves the path empty and the caption "top.dxf".
    NameDocument("");
    if (!path.empty())
        form_.SetCaption(std::filesystem::path(path).filename().string());
    DocumentModified = true;
    ShowWholeDocument();
}

const std::string& MainWindowCommandFiles::OpenDocumentPath() const {
    return form_.DocumentPath;
}

void MainWindowCommandFiles::NameDocument(const std::string& path) {
    form_.DocumentPath = path;
    form_.UpdateCaption();
}

bool MainWindowCommandFiles::DocumentChanged() const {
    return form_.DocumentChanged();
}

void MainWindowCommandFiles::MarkDocumentUnchanged(bool saved) {
    // The current positions become the mark DocumentChanged() compares with: saved at 4 and -1, a
    // later 5 and -1 counts as changed. When saved is false the old mark stays and only the flag
    // is cleared, so a moved history still counts as changed.
    if (saved)
        form_.CadBasis.GetUndoRedoPositions(form_.SavedUndoPos, form_.SavedRedoPos);
    DocumentModified = false;
}

std::vector<mware::TCadFolder>& MainWindowCommandFiles::BoardTemplates() {
    return form_.CadFolders;
}

void MainWindowCommandFiles::TakeDocumentConditions() {
    const CommandContext context = form_.MakeCommandContext();
    ApplyLoadedConditions(context);
    ApplyBoardApertureTables(context);
}

void MainWindowCommandFiles::BackUpDocument(int mode) {
    form_.DataSaveToBackUp2(mode);
}

void MainWindowCommandFiles::ShowWholeDocument() {
    // The view history is cleared after the zoom, so neither an earlier view nor a step the zoom
    // may add is left in it.
    form_.ZoomWhole();
    form_.Registry->Family<ViewCommands>().ClearViewHistory();
    form_.RebuildLayerTree();
}

// The run's conditions, snapshot and machine ----------------------------------------------------

void MainWindowCommandFiles::MarkConditionsChanged() {
    form_.ConditionsChanged = true;
}

void MainWindowCommandFiles::RebuildLayerTree() {
    form_.RebuildLayerTree();
}

mware::TMachineSettings& MainWindowCommandFiles::MachineSettings() {
    return form_.Machine;
}

const std::string& MainWindowCommandFiles::CurrentMode() const {
    return form_.Mode->CurrentModeName;
}

// The file family's services and the window's file entries ---------------------------------

bool DocumentModified = false;

namespace {

class MainWindowFileServices : public FileServices {
public:
    explicit MainWindowFileServices(TForm1& form) : form_(form) {}

    TAction* FindAction(const std::string& name) override {
        // A component of that name that is not a TAction gives null, so callers have to test the
        // result.
        return dynamic_cast<TAction*>(form_.FindComponent(name));
    }
    void RunAction(TAction& action) override { form_.RunAction(&action); }
    void SetPendingFile(const std::string& path) override { form_.PendingOpenFileName = path; }
    bool InMachineMode() const override {
        const ModeInfo* mode = FindMode(form_.Mode->CurrentModeName);
        return mode && mode->cam;
    }
    void RaiseWindow() override {
        // Without a handle there is no widget to raise. raise() only changes the stacking order,
        // and activateWindow() asks for the keyboard focus.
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
    // Either position differing from the saved pair is enough. The flag adds changes that the
    // positions do not show, such as a finished import.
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
    // Exit is the anchor: with Exit at 3, New goes in at 3 and Load at 4, which moves Exit to 5.
    const int at = MenuFile->IndexOf(MenuFileExit);
    MenuFile->Insert(at, MenuFileNew);
    MenuFile->Insert(at + 1, MenuFileLoad);
    Registry->Family<FileCommands>().RecentMenu.Create(*this, *MainMenu1, *MenuFile, *MenuFileLoad);
    MenuFileRecentFileFolder = Registry->Family<FileCommands>().RecentMenu.Folder();
    MenuFileRecentList1 = Registry->Family<FileCommands>().RecentMenu.Placeholder();
    // The places are looked up again instead of counted on from at, so Save follows the
    // recent-file folder and Save As follows Save, wherever Create put that folder.
    MenuFile->Insert(MenuFile->IndexOf(MenuFileRecentFileFolder) + 1, MenuFileSave);
    MenuFile->Insert(MenuFile->IndexOf(MenuFileSave) + 1, MenuFileSaveAs);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->OverwritePrompt = true;
}
