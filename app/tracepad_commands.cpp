// The commands of the older TRACE/PAD program's files: a board file (".pcb") read into a fresh
// document, and the machining layers written as one. The import goes through the document
// builder in one undo step: what was read before a damaged part of the file stays, and the
// reason is shown.

#include "TraceFile/db_build.h"
#include "TraceFile/record_store.h"
#include "TraceFile/tracepad_export.h"
#include "TraceFile/tracepad_import.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "mware/document_builder.h"
#include "mware/undo_transaction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <filesystem>

namespace {

constexpr const char* kPcbFilter = "PCB Files *.pcb|*.pcb|All Files *.*|*.*";
constexpr const char* kTracePadFolderKey = "TRACEPAD_PCB";

} // namespace

std::string TForm1::TakeTracePadFile(const char* filter) {
    std::string path;
    if (!PendingOpenFileName.empty()) {
        path = PendingOpenFileName;
        PendingOpenFileName.clear();
    } else {
        OpenDialog1->Filter = filter;
        OpenDialog1->FileName.clear();
        OpenDialog1->InitialDir =
            DirectoryOr(kTracePadFolderKey, platform::join_path(DataFolder, "data"));
        if (!OpenDialog1->Execute())
            return {};
        path = OpenDialog1->FileName;
    }
    if (!platform::file_exists(path)) {
        ShowTableMessage(1007);
        return {};
    }
    StoreDirectory(kTracePadFolderKey, path);
    return path;
}

mware::TMWDBBuilderHost TForm1::ImportBuilderHost() {
    mware::TMWDBBuilderHost host;
    host.db = &CadBasis;
    host.props = &PropCad;
    host.conditions = &Conditions;
    host.current_board = currentBoardHandle;
    host.current_layer = currentLayerHandle;
    return host;
}

void TForm1::FinishLegacyImport(const std::string& path) {
    CadBasis.CollectProps(PropCad);
    ApplyLoadedConditions();
    ApplyBoardApertureTables();
    DocumentPath.clear();
    UpdateCaption();
    if (!path.empty())
        SetCaption(std::filesystem::path(path).filename().string());
    DocumentModified = true;
    ZoomWhole();
    ClearViewHistory();
    RebuildLayerTree();
}

void TForm1::FileLoadTracePadExecute(TObject*) {
    TRunningGuard running(*FileLoadTracePad);
    if (!running || InquireDesing() == 2)
        return;
    const std::string path = TakeTracePadFile(kPcbFilter);
    if (path.empty())
        return;
    init_lumora();
    tracefile::TTracePadImportResult result;
    {
        TWaitCursor wait;
        const mware::TMWDBBuilderHost host = ImportBuilderHost();
        mware::UndoTransaction undo_step(CadBasis);
        tracefile::DbBuild_Begin(host);
        mware::ClearImportLayers(host);
        try {
            result = tracefile::TracePad_ReadFile(path);
        } catch (const std::exception&) {
            // What the builder holds so far still goes into the document.
            result.status = tracefile::kStatusBadRecords;
        }
        tracefile::DbBuild_End();
        undo_step.Commit();
    }
    if (result.damaged_tables)
        ShowTableMessage(20621);
    if (result.store_failed)
        ShowTableMessage(20612);
    if (result.status != 0)
        platform::user_services().message_box(
            MessageText(20611) + "\nError Status = " + std::to_string(result.status), "",
            platform::MB_OK);
    FinishLegacyImport(path);
}

void TForm1::FileSaveTracePadExecute(TObject*) {
    TRunningGuard running(*FileSaveTracePad);
    if (!running)
        return;
    SaveDialog1->Filter = kPcbFilter;
    SaveDialog1->FileName.clear();
    SaveDialog1->InitialDir =
        DirectoryOr(kTracePadFolderKey, platform::join_path(DataFolder, "data"));
    if (!SaveDialog1->Execute() || SaveDialog1->FileName.empty())
        return;
    std::string path = SaveDialog1->FileName;
    if (!std::filesystem::path(path).has_extension())
        path += ".PCB";
    StoreDirectory(kTracePadFolderKey, path);
    const int store_size = tracefile::ConfiguredStoreSize();
    tracefile::TTracePadExportResult result;
    {
        TWaitCursor wait;
        result = tracefile::TracePad_WriteFile(CadBasis, path, store_size);
    }
    // A file that was not written, or lacks elements the store could not take, is told: it
    // must not be taken for the whole drawing.
    if (result.failed != tracefile::kExportDone)
        ShowTableMessage(1010);
    else if (result.dropped > 0)
        ShowTableMessage(20612);
}
