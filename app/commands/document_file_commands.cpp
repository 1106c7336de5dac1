// The File menu's commands on the program's own document (".vlt"): New, Load, Save and Save As,
// with the question before a changed document is given up, the folders the dialogs start in and
// the header a save writes.
//
// A document is read into a scratch set of models first and replaces the open one only when it
// was read whole, so a damaged or unreadable file leaves the open document as it was. A save
// writes a temporary file beside the target and renames it over the target, so a save that
// fails at any point leaves the earlier file whole.

#include "app/commands/document_file_commands.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

#include "app/dialog_position.h"
#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "mware/document_file.h"
#include "mware/snapshot_refill.h"
#include "platform/dialogs/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kDocumentFilter = "PCB Files *.vlt|*.vlt|All Files *.*|*.*";

// Where a document is saved when the user has saved none yet: the user's documents folder, not
// the suite's shared settings.
std::string DefaultDocumentFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath().toStdString() : documents.toStdString();
}

// The name a new document is proposed under: that of its first loaded artwork board (named by
// its plots' path, without the folder), else none.
std::string ProposedDocumentName(const mware::TProp_Cad& props) {
    for (const mware::Prop_Board& board : props.boards)
        if (!board.deleted && !board.undone && board.board_type == mware::tbGerberArtwork &&
            !board.name.empty())
            return std::filesystem::path(board.name).stem().string() + ".vlt";
    return {};
}
// The board whose two layers are drawn with one zero-size circle (the aperture pass gives it
// that table).
constexpr mware::TCadBoardType kSingleCircleBoardType = 4;

// Models a document is read into before it replaces the open one; never saved from.
class ScratchModels : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

std::string with_extension(const std::string& path, const std::string& extension) {
    const std::string old = platform::file_extension(path);
    return path.substr(0, path.size() - old.size()) + extension;
}

// The palette slot of the default layer colours that the template layer name at position p
// gives (slots 4 and 5 are not used for template layers).
constexpr int kColorSlotOfTemplateLayer[] = {0, 1, 2, 3, 6, 7, 8, 9};

} // namespace

bool AskDocumentDescriptions(CommandUser& user, std::array<std::string, 3>& descriptions) {
    struct DeleteOnExit {
        ~DeleteOnExit() { dialogs::DeleteDefineOriginalFileInfos(); }
    } delete_on_exit;
    TForm& window = user.Window();
    dialogs::CreateDefineOriginalFileInfos(window.HandleAllocated() ? window.Handle() : nullptr);
    dialogs::SetLocationDefineOriginalFileInfos(DialogLeftPosition, DialogTopPosition);
    dialogs::LoadLabelDefineOriginalFileInfos(user.CaptionFile());
    if (dialogs::ShowModalDefineOriginalFileInfos() != 1)
        return false;
    dialogs::GetDefineOriginalFileInfos(descriptions[0], descriptions[1], descriptions[2]);
    return true;
}

bool WriteDocument(mware::mware_basis& database, CommandUser& user, const std::string& target,
                   const mware::TCadFileHeader& header) {
    int result = mware::save_write_error;
    try {
        result = mware::SaveDocumentFile(target, header, database);
    } catch (const Exception&) {
        result = mware::save_write_error;
    }
    if (result == mware::save_ok)
        return true;
    user.ShowTableMessage(1010);
    return false;
}

// The question ---------------------------------------------------------------------------------

int DocumentFileCommands::InquireDesing(TAction& save) {
    CommandFiles& files = context_.files;
    if (!files.DocumentChanged())
        return 3;
    const int answer =
        context_.user.AskTableMessage(1031, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDNO)
        return 1;
    if (answer != platform::IDYES)
        return 2;
    Save(save, false);
    // A save that was cancelled or failed keeps the document: giving it up now would lose it.
    if (files.DocumentChanged())
        return 2;
    files.ResetDocument();
    return 0;
}

// New -----------------------------------------------------------------------------------------

void DocumentFileCommands::New(TAction& action) {
    TRunningGuard running(action);
    CommandFiles& files = context_.files;
    if (!running || files.InquireDesing() == 2)
        return;
    files.ResetDocument();
    context_.database.EditProps([this](mware::TProp_Cad& props) { ColourTemplateLayers(props); });
    files.NameDocument("");
    files.MarkDocumentUnchanged(false);
    files.BackUpDocument(0);
    // The tree's squares show the colours just given.
    files.ShowWholeDocument();
}

void DocumentFileCommands::ColourTemplateLayers(mware::TProp_Cad& props) const {
    std::vector<std::string> template_names;
    for (const mware::TCadFolder& board : context_.files.BoardTemplates())
        for (const mware::TCadLayer& layer : board.layers)
            template_names.push_back(layer.name);
    const std::vector<TColor>& palette = context_.database.system_palette;
    for (mware::Prop_Board& board : props.boards) {
        for (mware::Prop_Layer& layer : board.layer_props) {
            for (std::size_t p = 0; p < 8 && p < template_names.size(); ++p) {
                if (layer.name != template_names[p])
                    continue;
                const int index =
                    context_.settings.DefaultLayerColors[kColorSlotOfTemplateLayer[p]];
                // A colour index outside the palette leaves the layer's colours as they are.
                if (index >= 0 && static_cast<std::size_t>(index) < palette.size()) {
                    const auto color = static_cast<std::int32_t>(palette[index]);
                    layer.line_color = layer.fill_color = layer.clear_color = color;
                }
                break;
            }
        }
    }
}

// Load ----------------------------------------------------------------------------------------

void DocumentFileCommands::Load(TAction& action) {
    TRunningGuard running(action);
    CommandFiles& files = context_.files;
    if (!running || files.InquireDesing() == 2)
        return;
    std::string path = files.PendingFile();
    if (path.empty()) {
        TOpenDialog& dialog = context_.user.OpenFileDialog();
        dialog.Filter = kDocumentFilter;
        dialog.FileName.clear();
        dialog.InitialDir =
            files.DirectoryOr("ORIGINAL_PCB", platform::join_path(context_.data_folder, "Data"));
        if (!dialog.Execute())
            return;
        path = dialog.FileName;
    }
    if (!platform::file_exists(path)) {
        context_.user.ShowTableMessage(1007);
        files.ClearPendingFile();
        return;
    }

    if (!ReplaceDocumentFromFile(path))
        return;
    files.MarkDocumentUnchanged(false);
    files.BackUpDocument(1);
}

bool DocumentFileCommands::ReplaceDocumentFromFile(const std::string& path) {
    TDisabledWindow disabled(context_.user.Window());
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
        context_.user.ShowTableMessage(DocumentLoadFailureMessage(result));
        return false;
    }
    context_.files.ResetDocument();
    context_.database.main_model.swap(read.main_model);
    context_.database.board_height_map = std::move(read.board_height_map);
    context_.files.NameDocument(path);
    FinishDocumentLoad();
    return true;
}

void DocumentFileCommands::RebuildSingleCircleBoard() {
    // The snapshot still describes the reset document, whose board templates say where the
    // board of kind 4 is; its two layers are drawn with the one zero-size circle. The handle is
    // taken first: each rebuild refills the snapshot the board entry lives in.
    mware::mware_basis& database = context_.database;
    int board_handle = 0;
    for (const mware::Prop_Board& board : database.Props().boards)
        if (board.board_type == kSingleCircleBoardType) {
            board_handle = board.handle;
            break;
        }
    if (board_handle == 0)
        return;
    for (int layer : {1, 2}) {
        int board = board_handle;
        int layer_handle = layer;
        int every_pattern = 0;
        int pen = 0;
        database.RebuildLayerPatterns(board, layer_handle, every_pattern, pen);
    }
}

void DocumentFileCommands::FinishDocumentLoad() {
    mware::mware_basis& database = context_.database;
    CommandFiles& files = context_.files;
    RebuildSingleCircleBoard();
    database.ClearSelectedGeoms();
    database.ClearTargetGeoms();
    const std::string path = files.OpenDocumentPath();
    files.StoreDirectory("ORIGINAL_PCB", path);
    database.UpdatePatternKinds();
    mware::RefillSnapshot(database);
    files.TakeDocumentConditions();
    files.AddRecentFile(path);
    // A loaded document starts without history: nothing of it can be undone.
    database.ForgetUndoHistory();
    files.ShowWholeDocument();
}

// Save and Save As ---------------------------------------------------------------------------

void DocumentFileCommands::Save(TAction& action, bool save_as) {
    TRunningGuard running(action);
    if (!running)
        return;
    CommandFiles& files = context_.files;
    TSaveDialog& dialog = context_.user.SaveFileDialog();
    dialog.InitialDir = files.DirectoryOr("ORIGINAL_PCBSAVE", DefaultDocumentFolder());
    dialog.Filter = kDocumentFilter;
    // A document imported from a TRACE/PAD file is proposed as a document of the same name; a
    // new one by the name of its board.
    dialog.FileName = !save_as && platform::file_extension(last_document_name_) == ".pcb"
                          ? with_extension(last_document_name_, ".vlt")
                      : last_document_name_.empty()
                          ? ProposedDocumentName(context_.database.Props())
                          : last_document_name_;
    TDisabledWindow disabled(context_.user.Window());

    // A new document, and one restored from the backup, are saved under a name the user gives.
    const std::string& open = files.OpenDocumentPath();
    const bool ask = save_as || open.empty() || platform::file_extension(open) == ".vlb";
    mware::TCadFileHeader header = MakeDocumentHeader(false);
    const std::string target = ChooseSaveTarget(ask, header);
    if (target.empty())
        return;
    {
        TWaitCursor wait;
        context_.database.SelectProcessModel(false);
        if (!WriteDocument(context_.database, context_.user, target, header))
            return;
    }
    files.StoreDirectory("ORIGINAL_PCBSAVE", save_as ? target : dialog.FileName);
    last_document_name_ = target;
    files.NameDocument(target);
    files.AddRecentFile(target);
    context_.database.ClearSelectedGeoms();
    context_.database.ClearTargetGeoms();
    files.MarkDocumentUnchanged(true);
    files.BackUpDocument(1);
}

std::string DocumentFileCommands::ChooseSaveTarget(bool ask, mware::TCadFileHeader& header) {
    if (!ask)
        return context_.files.OpenDocumentPath();
    TSaveDialog& dialog = context_.user.SaveFileDialog();
    if (!dialog.Execute() || dialog.FileName.empty())
        return {};
    std::string target = dialog.FileName;
    if (platform::file_extension(target).empty())
        target += ".vlt";
    if (!DocumentFolderTakesFiles(target)) {
        context_.user.ShowTableMessage(1063);
        return {};
    }
    std::array<std::string, 3> descriptions;
    if (!AskDocumentDescriptions(context_.user, descriptions))
        return {};
    header = MakeDocumentHeader(true, descriptions);
    return target;
}
