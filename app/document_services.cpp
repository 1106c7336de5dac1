// The main window's side of the document commands' services: the open document's name, change
// state, backup and reset, the folders the settings remember for the file dialogs, and the
// question of the message table (app/commands/command_context.h).

#include "app/commands/document_file_commands.h"
#include "app/main_window.h"
#include "app/process_log.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

namespace {

constexpr const char* kDirectories = "Directories";

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// The folders of the settings ------------------------------------------------------------------

std::string TForm1::DirectoryOr(const char* key, const std::string& fallback) {
    try {
        const TMemIniFile ini(SettingsFilePath(DataFolder, IsRectiform));
        const std::string folder = ini.ReadString(kDirectories, key, "");
        return folder.empty() ? fallback : folder;
    } catch (const Exception&) {
        return fallback;
    }
}

void TForm1::StoreDirectory(const char* key, const std::string& path) {
    const std::string folder = folder_of(path);
    if (folder.empty())
        return;
    try {
        TMemIniFile ini(SettingsFilePath(DataFolder, IsRectiform));
        ini.WriteString(kDirectories, key, folder);
        ini.UpdateFile();
    } catch (const Exception& e) {
        // The folder is a convenience: the command has done its work all the same.
        AppendProcessLog(std::string("The folder of the document was not stored: ") + e.what());
    }
}

int TForm1::AskTableMessage(int number, unsigned style) {
    return Messages ? Messages->ShowMessage(number, style) : platform::IDCANCEL;
}

// The open document ---------------------------------------------------------------------------

int TForm1::InquireDesing() {
    return DocumentFiles->InquireDesing(*Action("FileOut"));
}

void TForm1::init_lumora() {
    CadBasis.SelectProcessModel(false);
    // The document going away hands its tools to the conditions and templates first, so the
    // fresh document is built from templates that carry them.
    ApplyBoardApertureTables();
    // The reset numbers the new boards after those the snapshot lists, so it starts from an
    // empty one; it refills the snapshot and tells its listeners once.
    mware::TProp_Cad& props = CadBasis.EditableProps();
    props.boards.clear();
    CadBasis.ResetDocument(props);
    SavedUndoPos = -1;
    SavedRedoPos = -1;
    DocumentPath.clear();
    UpdateCaption();
    RebuildLayerTree();
}

const std::string& TForm1::OpenDocumentPath() const {
    return DocumentPath;
}

void TForm1::NameDocument(const std::string& path) {
    DocumentPath = path;
    UpdateCaption();
}

void TForm1::MarkDocumentUnchanged(bool saved) {
    if (saved)
        CadBasis.GetUndoRedoPositions(SavedUndoPos, SavedRedoPos);
    DocumentModified = false;
}

std::vector<mware::TCadFolder>& TForm1::BoardTemplates() {
    return CadFolders;
}

void TForm1::TakeDocumentConditions() {
    ApplyLoadedConditions();
    ApplyBoardApertureTables();
}

void TForm1::BackUpDocument(int mode) {
    DataSaveToBackUp2(mode);
}

void TForm1::MarkConditionsChanged() {
    ConditionsChanged = true;
}

mware::TMachineSettings& TForm1::MachineSettings() {
    return Machine;
}

const std::string& TForm1::CurrentMode() const {
    return CurrentModeName;
}

const std::string& TForm1::MachineCaptionFile() const {
    return CamCaptionFileName;
}

void TForm1::ShowWholeDocument() {
    ZoomWhole();
    ClearViewHistory();
    RebuildLayerTree();
}
