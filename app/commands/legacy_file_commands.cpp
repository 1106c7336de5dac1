/*
 * Reads and writes TracePad PCB files and reads DOS condition tables and board files into the
 * document. Both loads reset the document, open an undo transaction, begin the builder with a host
 * on that transaction's props, read, end the builder, commit and finish the import. The readers
 * are not handed the document; the host given to DbBuild_Begin makes that connection, so reading
 * belongs between Begin and End.
 */
#include "app/commands/legacy_file_commands.h"

#include <filesystem>

#include "TraceFile/db_build.h"
#include "TraceFile/dos_board_data.h"
#include "TraceFile/dos_condition_tables.h"
#include "TraceFile/record_store.h"
#include "TraceFile/tracepad_export.h"
#include "TraceFile/tracepad_import.h"
#include "Utils/message_format.h"
#include "app/dos_number_dialog.h"
#include "app/file_command_guards.h"
#include "mware/document_builder.h"
#include "mware/undo_transaction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kPcbFilter = "PCB Files *.pcb|*.pcb|All Files *.*|*.*";
// Shared by the PCB, DOS table and board file dialogs, so each opens in the folder last used by
// any of them.
constexpr const char* kTracePadFolderKey = "TRACEPAD_PCB";
constexpr const char* kDosTableFilter = "DOS Condition Files *.tbl|*.tbl|All Files *.*|*.*";
constexpr const char* kAnyFileFilter = "All Files *.*|*.*";

} // namespace

std::string LegacyFileCommands::TakeFile(const char* filter) {
    TOpenDialog& open = context_.user.OpenFileDialog();
    std::string path;
    // A pending file replaces the dialog once. It is cleared so that the next call asks the user;
    // in LoadDos that next call is the one for the board file.
    if (!context_.files.PendingFile().empty()) {
        path = context_.files.PendingFile();
        context_.files.ClearPendingFile();
    } else {
        open.Filter = filter;
        open.FileName.clear();
        open.InitialDir = context_.files.DirectoryOr(
            kTracePadFolderKey, platform::join_path(context_.data_folder, "data"));
        if (!open.Execute())
            return {};
        path = open.FileName;
    }
    // Checked for pending and picked files alike. Callers get the same empty path as after a
    // cancelled dialog, and the folder is not remembered.
    if (!platform::file_exists(path)) {
        context_.user.ShowTableMessage(1007);
        return {};
    }
    context_.files.StoreDirectory(kTracePadFolderKey, path);
    return path;
}

// The host keeps a pointer to props, so the transaction they come from must stay alive until
// DbBuild_End.
mware::TMWDBBuilderHost LegacyFileCommands::BuilderHost(mware::TProp_Cad& props) const {
    mware::TMWDBBuilderHost host;
    host.db = &context_.database;
    host.props = &props;
    host.conditions = &context_.conditions;
    host.current_board = context_.view.CurrentBoardHandle();
    host.current_layer = context_.view.CurrentLayerHandle();
    return host;
}

void LegacyFileCommands::LoadTracePad(TAction& action) {
    TRunningGuard running(action);
    if (!running || context_.files.InquireDesing() == 2)
        return;
    // The file is chosen before ResetDocument, so cancelling here keeps the open document.
    const std::string path = TakeFile(kPcbFilter);
    if (path.empty())
        return;
    context_.files.ResetDocument();
    tracefile::TTracePadImportResult result;
    {
        TWaitCursor wait;
        mware::UndoTransaction undo_step(context_.database);
        const mware::TMWDBBuilderHost host = BuilderHost(undo_step.Props());
        tracefile::DbBuild_Begin(host);
        mware::ClearImportLayers(host);
        try {
            result = tracefile::TracePad_ReadFile(path);
        } catch (const std::exception&) {
            // What the builder holds so far still goes into the document.
            result.status = tracefile::kStatusBadRecords;
        }
        // Also reached after a caught exception. The builder ends before Commit so that what it
        // still holds falls within this undo step.
        tracefile::DbBuild_End();
        undo_step.Commit();
    }
    // The three checks are independent: one file can bring up several messages, and the import is
    // finished after them in any case.
    if (result.damaged_tables)
        context_.user.ShowTableMessage(20621);
    if (result.store_failed)
        context_.user.ShowTableMessage(20612);
    if (result.status != 0)
        platform::user_services().message_box(
            context_.user.MessageOf(20611) + "\nError Status = " + std::to_string(result.status),
            "", platform::MB_OK);
    context_.files.FinishImport(path);
}

void LegacyFileCommands::SaveTracePad(TAction& action) {
    TRunningGuard running(action);
    if (!running)
        return;
    TSaveDialog& save = context_.user.SaveFileDialog();
    save.Filter = kPcbFilter;
    save.FileName.clear();
    save.InitialDir = context_.files.DirectoryOr(kTracePadFolderKey,
                                                 platform::join_path(context_.data_folder, "data"));
    if (!save.Execute() || save.FileName.empty())
        return;
    std::string path = save.FileName;
    // Only a name without an extension gets one: "plan" becomes "plan.PCB", while "plan.v2" stays
    // as it is.
    if (!std::filesystem::path(path).has_extension())
        path += ".PCB";
    context_.files.StoreDirectory(kTracePadFolderKey, path);
    const int store_size = tracefile::ConfiguredStoreSize();
    tracefile::TTracePadExportResult result;
    {
        TWaitCursor wait;
        result = tracefile::TracePad_WriteFile(context_.database, path, store_size);
    }
    // A file that was not written, or lacks elements the store could not take, is told: it
    // must not be taken for the whole drawing.
    if (result.failed != tracefile::kExportDone)
        context_.user.ShowTableMessage(1010);
    else if (result.dropped > 0)
        context_.user.ShowTableMessage(20612);
}

void LegacyFileCommands::LoadDos(TAction& action) {
    TRunningGuard running(action);
    if (!running || context_.files.InquireDesing() == 2)
        return;
    context_.files.ResetDocument();
    mware::UndoTransaction undo_step(context_.database);
    const mware::TMWDBBuilderHost host = BuilderHost(undo_step.Props());
    tracefile::DbBuild_Begin(host);
    mware::ClearImportLayers(host);
    try {
        // Each reader asks for its own file and returns quietly if there is none, so the board
        // file is still asked for after a cancelled table. An exception in the first skips the
        // second.
        ReadDosConditionTable();
        ReadDosBoardData();
    } catch (const std::exception& error) {
        // What the builder holds so far still goes into the document.
        platform::user_services().message_box(error.what(), "Error", platform::MB_OK);
    }
    tracefile::DbBuild_End();
    undo_step.Commit();
    context_.files.FinishImport("");
}

void LegacyFileCommands::ReadDosConditionTable() {
    const std::string path = TakeFile(kDosTableFilter);
    if (path.empty())
        return;
    TIDD_MANAGE dialog;
    // This value stands when the number dialog is not confirmed. A block that was read but could
    // not be loaded keeps status 0 and shows 20621 alone.
    int status = tracefile::kDosTableCancelled;
    if (dialog.ShowModal() == 1) {
        TWaitCursor wait;
        std::string block;
        status = tracefile::DosTable_ReadBlock(path, dialog.Number, block);
        if (status == 0 && !tracefile::DosTable_Load(tracefile::DosTable_Convert(block)))
            context_.user.ShowTableMessage(20621);
    }
    if (status != 0)
        context_.user.ShowTableMessage(20611);
}

void LegacyFileCommands::ReadDosBoardData() {
    const std::string path = TakeFile(kAnyFileFilter);
    if (path.empty() || !tracefile::DosBoard_IsBoardFile(path))
        return;
    // Stays null without a system board; with several, the last one counts.
    const std::vector<cutils::TAperture>* pattern_apertures = nullptr;
    for (const mware::Prop_Board& board : context_.database.Props().boards)
        if (board.board_type == mware::tbSystem)
            pattern_apertures = &board.apertures;
    // Built before the read, because DosBoard_Read is not given the apertures itself.
    tracefile::DosBoard_BuildShapeTable(pattern_apertures);
    const int store_size = tracefile::ConfiguredStoreSize();
    int status = 0;
    {
        TWaitCursor wait;
        status = tracefile::DosBoard_Read(path, store_size);
    }
    if (status == 0)
        return;
    // A missing and a short file share 20508, other failures get 20510; the path is filled into
    // either text.
    const int message =
        status == tracefile::kDosBoardNoFile || status == tracefile::kDosBoardShort ? 20508 : 20510;
    const std::string text = context_.user.MessageOf(message);
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK);
}
