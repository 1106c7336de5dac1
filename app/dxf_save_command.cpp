// The DXF save command: every visible layer that is not a user layer is written into one DXF
// drawing, each on a DXF layer named after its CAM type or its copper side. The document is
// not changed and no undo step is made.

#include "Utils/dxf_basis.h"
#include "app/export_steps.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "mware/dxf_export_groups.h"

#include <ostream>

namespace {

constexpr const char* kDxfFileFilter = "DXF Files *.dxf|*.dxf|All Files *.*|*.*";

} // namespace

void TForm1::FileSaveDXFExecute(TObject*) {
    TRunningGuard running(*Action("FileSaveDXF"));
    if (!running)
        return;
    // The whole drawing is built before the save dialog opens, so the user waits only once.
    cutils::Tdxf_basis document;
    {
        TWaitCursor wait;
        if (!BuildExportBlocks(
                [&] { mware::BuildDXFExport(CadBasis, PropCad, Settings.FontNames, document); }))
            return;
    }
    CommandContext context = MakeCommandContext();
    // The Gerber save shares the folder, so the next Gerber export proposes the DXF folder.
    WriteExportFile(context, {"GERBERSAVE", kDxfFileFilter, ".dxf", &LastDxfSaveName},
                    [&](std::ostream& out) { out << document.dxf_text(); });
}
