// The DOS import of the older program's files: one condition set of a condition table and a
// board data file read into a fresh document through the document builder, in one undo step.
// What was read before a failure stays; the reason is shown.

#include "TraceFile/db_build.h"
#include "TraceFile/dos_board_data.h"
#include "TraceFile/dos_condition_tables.h"
#include "TraceFile/record_store.h"
#include "Utils/message_format.h"
#include "app/dos_number_dialog.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "mware/document_builder.h"
#include "mware/undo_transaction.h"
#include "platform/user_services.h"

namespace {

constexpr const char* kDosTableFilter = "DOS Condition Files *.tbl|*.tbl|All Files *.*|*.*";
constexpr const char* kAnyFileFilter = "All Files *.*|*.*";

// One condition set of a DOS condition table into the builder's tables.
void read_dos_condition_table(TForm1& form) {
    const std::string path = form.TakeTracePadFile(kDosTableFilter);
    if (path.empty())
        return;
    TIDD_MANAGE dialog;
    int status = tracefile::kDosTableCancelled;
    if (dialog.ShowModal() == 1) {
        TWaitCursor wait;
        std::string block;
        status = tracefile::DosTable_ReadBlock(path, dialog.Number, block);
        if (status == 0 && !tracefile::DosTable_Load(tracefile::DosTable_Convert(block)))
            form.ShowTableMessage(20621);
    }
    if (status != 0)
        form.ShowTableMessage(20611);
}

// The elements of a DOS board data file into the builder.
void read_dos_board_data(TForm1& form) {
    const std::string path = form.TakeTracePadFile(kAnyFileFilter);
    if (path.empty() || !tracefile::DosBoard_IsBoardFile(path))
        return;
    const std::vector<cutils::TAperture>* pattern_apertures = nullptr;
    for (const mware::Prop_Board& board : form.PropCad.boards)
        if (board.board_type == mware::tbSystem)
            pattern_apertures = &board.apertures;
    tracefile::DosBoard_BuildShapeTable(pattern_apertures);
    const int store_size = tracefile::ConfiguredStoreSize();
    int status = 0;
    {
        TWaitCursor wait;
        status = tracefile::DosBoard_Read(path, store_size);
    }
    if (status == 0)
        return;
    const int message =
        status == tracefile::kDosBoardNoFile || status == tracefile::kDosBoardShort ? 20508 : 20510;
    const std::string text = form.Messages ? form.Messages->GetMessage(message) : std::string();
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK);
}

} // namespace

void TForm1::FileLoadDosExecute(TObject*) {
    TRunningGuard running(*FileLoadDos);
    if (!running || InquireDesing() == 2)
        return;
    init_lumora();
    const mware::TMWDBBuilderHost host = ImportBuilderHost();
    mware::UndoTransaction undo_step(CadBasis);
    tracefile::DbBuild_Begin(host);
    mware::ClearImportLayers(host);
    try {
        read_dos_condition_table(*this);
        read_dos_board_data(*this);
    } catch (const std::exception& error) {
        // What the builder holds so far still goes into the document.
        platform::user_services().message_box(error.what(), "Error", platform::MB_OK);
    }
    tracefile::DbBuild_End();
    undo_step.Commit();
    FinishLegacyImport("");
}
