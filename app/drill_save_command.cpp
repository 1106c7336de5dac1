// The NC drill save command: the flashes of the drill layer the user picks are written as a
// drill program with the tool table of the drill board and the drill number format of the
// conversion conditions.

#include "Utils/nc_drill.h"
#include "app/export_steps.h"
#include "app/file_command_guards.h"
#include "app/layer_paths.h"
#include "app/main_window.h"

namespace {

bool drill_layer(const mware::Prop_Layer& layer) {
    return layer.layer_type == mware::tcDrill;
}

// The handle of the document's (last) drill board, 0 when it has none: the drill layers live
// there, and its tool table is the one written.
int drill_board(const mware::TProp_Cad& props) {
    int handle = 0;
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == mware::tbDrill)
            handle = board.handle;
    return handle;
}

} // namespace

void TForm1::FileSaveDrillExecute(TObject*) {
    TRunningGuard running(*FileSaveDrill);
    if (!running)
        return;
    const ExportLayer picked = PickExportLayer(drill_layer, "Form23CaptionForDOut");
    const int board_handle = drill_board(PropCad);
    if (!picked.layer || board_handle == 0)
        return;
    cutils::TNCDrill data;
    data.SetTools(picked.board->apertures);
    cutils::TDrillParam format = data.Param();
    static_cast<cutils::TGerber274Param&>(format) = TransCondition.Params[1];
    data.SetParam(format);
    const std::vector<cutils::TGeomStructure1> triples =
        LayerPathTriples(CadBasis, board_handle, picked.layer->handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples); }))
        return;
    WriteExportFile(*SaveDialog1, {"DRILLSAVE", "All Files *.*|*.*", ".dat", &LastDrillSaveName},
                    [&](std::ostream& out) { data.WriteLines(out); });
}
