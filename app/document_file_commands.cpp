// The File menu's commands on the program's own document (".vlt"): New, Load, Save, Save As and
// Exit, with the question before a changed document is given up, the folders the dialogs start
// in, the header a save writes and the bookkeeping of whether the document changed.
//
// A document is read into a scratch set of models first and replaces the open one only when it
// was read whole, so a damaged or unreadable file leaves the open document as it was. A save
// writes a temporary file beside the target and renames it over the target, so a save that
// fails at any point leaves the earlier file whole.

#include <unistd.h>

#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/process_log.h"
#include "mware/document_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace {

constexpr const char* kDocumentFilter = "PCB Files *.vlt|*.vlt|All Files *.*|*.*";
constexpr const char* kDirectories = "Directories";
// The board whose two layers are drawn with one zero-size circle (the aperture pass gives it
// that table).
constexpr mware::TCadBoardType kSingleCircleBoardType = 4;

// Models a document is read into before it replaces the open one; never saved from.
class ScratchModels : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string with_extension(const std::string& path, const std::string& extension) {
    const std::string old = platform::file_extension(path);
    return path.substr(0, path.size() - old.size()) + extension;
}


// The palette slot of the default layer colours that the template layer name at position p
// gives (slots 4 and 5 are not used for template layers).
constexpr int kColorSlotOfTemplateLayer[] = {0, 1, 2, 3, 6, 7, 8, 9};

} // namespace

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
    CreateRecentFileMenu();
    MenuFile->Insert(MenuFile->IndexOf(MenuFileRecentFileFolder) + 1, MenuFileSave);
    MenuFile->Insert(MenuFile->IndexOf(MenuFileSave) + 1, MenuFileSaveAs);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->OverwritePrompt = true;
}

// Settings ------------------------------------------------------------------------------------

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

// The question and the reset ----------------------------------------------------------------

int TForm1::InquireDesing() {
    if (!DocumentChanged())
        return 3;
    const int answer =
        Messages ? Messages->ShowMessage(1031, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)
                 : platform::IDCANCEL;
    if (answer == platform::IDNO)
        return 1;
    if (answer != platform::IDYES)
        return 2;
    FileOutExecute(this);
    // A save that was cancelled or failed keeps the document: giving it up now would lose it.
    if (DocumentChanged())
        return 2;
    init_lumora();
    return 0;
}

void TForm1::init_lumora() {
    CadBasis.SelectProcessModel(false);
    // The document going away hands its tools to the conditions and templates first, so the
    // fresh document is built from templates that carry them.
    ApplyBoardApertureTables();
    PropCad.boards.clear();
    CadBasis.ResetDocument(PropCad);
    CadBasis.CollectProps(PropCad);
    SavedUndoPos = -1;
    SavedRedoPos = -1;
    DocumentPath.clear();
    UpdateCaption();
    RebuildLayerTree();
}

// New -----------------------------------------------------------------------------------------

void TForm1::FileNewExecute(TObject*) {
    TRunningGuard running(*Action("FileNew"));
    if (!running || InquireDesing() == 2)
        return;
    init_lumora();

    // Layers named like the first eight template layers take the default colour of their slot.
    std::vector<std::string> template_names;
    for (const mware::TCadFolder& board : CadFolders)
        for (const mware::TCadLayer& layer : board.layers)
            template_names.push_back(layer.name);
    const std::vector<TColor>& palette = CadBasis.system_palette;
    for (mware::Prop_Board& board : PropCad.boards) {
        for (mware::Prop_Layer& layer : board.layer_props) {
            for (std::size_t p = 0; p < 8 && p < template_names.size(); ++p) {
                if (layer.name != template_names[p])
                    continue;
                const int index = Settings.DefaultLayerColors[kColorSlotOfTemplateLayer[p]];
                // A colour index outside the palette leaves the layer's colours as they are.
                if (index >= 0 && static_cast<std::size_t>(index) < palette.size()) {
                    const auto color = static_cast<std::int32_t>(palette[index]);
                    layer.line_color = layer.fill_color = layer.clear_color = color;
                }
                break;
            }
        }
    }
    CadBasis.ApplyProps(PropCad);
    DocumentPath.clear();
    DocumentModified = false;
    DataSaveToBackUp2(0);
    ClearViewHistory();
    ZoomWhole();
    // The tree's squares show the colours just given.
    RebuildLayerTree();
}

// Load ----------------------------------------------------------------------------------------

void TForm1::FileLoadExecute(TObject*) {
    TRunningGuard running(*Action("FileLoad"));
    if (!running || InquireDesing() == 2)
        return;
    std::string path;
    if (PendingOpenFileName.empty()) {
        OpenDialog1->Filter = kDocumentFilter;
        OpenDialog1->FileName.clear();
        OpenDialog1->InitialDir =
            DirectoryOr("ORIGINAL_PCB", platform::join_path(DataFolder, "Data"));
        if (!OpenDialog1->Execute())
            return;
        path = OpenDialog1->FileName;
    } else {
        path = PendingOpenFileName;
    }
    if (!platform::file_exists(path)) {
        if (Messages)
            Messages->ShowMessage(1007, platform::MB_OK);
        PendingOpenFileName.clear();
        return;
    }

    if (!ReplaceDocumentFromFile(path))
        return;
    DocumentModified = false;
    DataSaveToBackUp2(1);
}

bool TForm1::ReplaceDocumentFromFile(const std::string& path) {
    TDisabledWindow disabled(*this);
    ScratchModels read;
    int result = mware::load_read_error;
    {
        TWaitCursor wait;
        mware::TCadFileHeader header;
        try {
            result = mware::LoadDocumentFile(path, header, read);
        } catch (const Exception&) {
            // A file that cannot be opened (no permission, a folder) is a read error like any
            // other: the open document stays.
            result = mware::load_read_error;
        }
    }
    if (result != mware::load_ok) {
        if (Messages)
            Messages->ShowMessage(DocumentLoadFailureMessage(result), platform::MB_OK);
        return false;
    }
    init_lumora();
    CadBasis.main_model.swap(read.main_model);
    DocumentPath = path;
    FinishDocumentLoad();
    return true;
}

void TForm1::RebuildSingleCircleBoard() {
    // The snapshot still describes the reset document, whose board templates say where the
    // board of kind 4 is; its two layers are drawn with the one zero-size circle.
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (board.board_type != kSingleCircleBoardType)
            continue;
        for (int layer : {1, 2}) {
            int board_handle = board.handle;
            int layer_handle = layer;
            int every_pattern = 0;
            int pen = 0;
            CadBasis.RebuildLayerPatterns(board_handle, layer_handle, every_pattern, pen, PropCad);
        }
        return;
    }
}

void TForm1::FinishDocumentLoad() {
    RebuildSingleCircleBoard();
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();
    StoreDirectory("ORIGINAL_PCB", DocumentPath);
    CadBasis.UpdatePatternKinds();
    CadBasis.CollectProps(PropCad);
    ApplyLoadedConditions();
    UpdateCaption();
    RecentFiles.Add(DocumentPath);
    RebuildRecentFileMenu();
    ApplyBoardApertureTables();
    // A loaded document starts without history: nothing of it can be undone.
    CadBasis.ForgetUndoHistory(PropCad.undo_position, PropCad.redo_position);
    ZoomWhole();
    ClearViewHistory();
    RebuildLayerTree();
}

// Save and Save As ---------------------------------------------------------------------------

void TForm1::FileOutExecute(TObject*) {
    SaveDocument(Action("FileOut"), false);
}

void TForm1::FileSaveAsExecute(TObject*) {
    SaveDocument(Action("FileSaveAs"), true);
}

void TForm1::SaveDocument(TAction* action, bool save_as) {
    TRunningGuard running(*action);
    if (!running)
        return;
    SaveDialog1->InitialDir =
        DirectoryOr("ORIGINAL_PCBSAVE", platform::join_path(DataFolder, "Data"));
    SaveDialog1->Filter = kDocumentFilter;
    // A document imported from a TRACE/PAD file is proposed as a document of the same name.
    SaveDialog1->FileName = !save_as && platform::file_extension(LastDocumentName) == ".pcb"
                                ? with_extension(LastDocumentName, ".vlt")
                                : LastDocumentName;
    TDisabledWindow disabled(*this);

    // A new document, and one restored from the backup, are saved under a name the user gives.
    const bool ask =
        save_as || DocumentPath.empty() || platform::file_extension(DocumentPath) == ".vlb";
    std::string target = DocumentPath;
    mware::TCadFileHeader header = MakeDocumentHeader(false);
    if (ask) {
        if (!SaveDialog1->Execute() || SaveDialog1->FileName.empty())
            return;
        target = SaveDialog1->FileName;
        if (platform::file_extension(target).empty())
            target += ".vlt";
        if (!DocumentFolderTakesFiles(target)) {
            if (Messages)
                Messages->ShowMessage(1063, platform::MB_OK);
            return;
        }
        std::array<std::string, 3> descriptions;
        if (!AskDocumentDescriptions(descriptions))
            return;
        header = MakeDocumentHeader(true, descriptions);
    }

    {
        TWaitCursor wait;
        CadBasis.SelectProcessModel(false);
        if (!WriteDocument(target, header))
            return;
    }
    StoreDirectory("ORIGINAL_PCBSAVE", save_as ? target : SaveDialog1->FileName);
    LastDocumentName = target;
    DocumentPath = target;
    UpdateCaption();
    RecentFiles.Add(DocumentPath);
    RebuildRecentFileMenu();
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();
    CadBasis.GetUndoRedoPositions(SavedUndoPos, SavedRedoPos);
    DocumentModified = false;
    DataSaveToBackUp2(1);
}

bool TForm1::AskDocumentDescriptions(std::array<std::string, 3>& descriptions) {
    struct DeleteOnExit {
        ~DeleteOnExit() { dialogs::DeleteDefineOriginalFileInfos(); }
    } delete_on_exit;
    dialogs::CreateDefineOriginalFileInfos(HandleAllocated() ? Handle() : nullptr);
    dialogs::SetLocationDefineOriginalFileInfos(DialogLeftPosition, DialogTopPosition);
    dialogs::LoadLabelDefineOriginalFileInfos(CaptionFileName);
    if (dialogs::ShowModalDefineOriginalFileInfos() != 1)
        return false;
    dialogs::GetDefineOriginalFileInfos(descriptions[0], descriptions[1], descriptions[2]);
    return true;
}

bool TForm1::WriteDocument(const std::string& target, const mware::TCadFileHeader& header) {
    int result = mware::save_write_error;
    try {
        result = mware::SaveDocumentFile(target, header, CadBasis);
    } catch (const Exception&) {
        result = mware::save_write_error;
    }
    if (result == mware::save_ok)
        return true;
    if (Messages)
        Messages->ShowMessage(1010, platform::MB_OK);
    return false;
}

// Exit ----------------------------------------------------------------------------------------

void TForm1::FileExitExecute(TObject*) {
    // The close handler asks about the document and clears the mark when the close is refused.
    FileExit->Checked = true;
    Close();
}
