// The NC drill save command: the flashes of the drill layer the user picks are written as a
// drill program with the tool table of the drill board and the drill number format of the
// conversion conditions.

#include "Utils/nc_drill.h"
#include "app/dialog_captions.h"
#include "app/export_steps.h"
#include "app/gerber_file_reading.h"
#include "app/layer_choice_dialog.h"
#include "app/layer_paths.h"
#include "app/main_window.h"
#include "platform/user_services.h"

namespace {

bool drill_layer(const mware::Prop_Layer& layer) {
    return layer.layer_type == mware::tcDrill;
}

} // namespace

void TForm1::FileSaveDrillExecute(TObject*) {
    if (FileSaveDrill->Checked)
        return;
    FileSaveDrill->Checked = true;
    cutils::TNCDrill data;
    struct Cleanup {
        TForm1& form;
        cutils::TNCDrill& data;
        ~Cleanup() {
            data.Clear();
            form.FileSaveDrill->Checked = false;
        }
    } cleanup{*this, data};

    TForm23 dialog;
    LoadDialogCaptions(dialog, "Form23", CaptionFileName);
    const std::string caption = CaptionText("Form23CaptionForDOut");
    if (!caption.empty())
        dialog.setWindowTitle(QString::fromStdString(caption));
    FillLayerRows(dialog, PropCad, drill_layer);
    dialog.FNoneText = Messages ? Messages->GetMessage(1026) : "";
    dialog.move(DialogLeft, DialogTop);
    if (dialog.ShowModal() != 1)
        return;

    int board_handle = 0, layer_handle = 0;
    std::size_t row = 0;
    for (mware::Prop_Board& board : PropCad.boards) {
        ++row; // the board's own row
        if (board.board_type == mware::tbDrill)
            board_handle = board.handle;
        for (mware::Prop_Layer& layer : board.layer_props) {
            if (!dialog.FMarks[row++].second) {
                layer.layer_type = layer.layer_type2;
                continue;
            }
            layer.gerber_out = true;
            layer_handle = layer.handle;
            data.SetTools(board.apertures);
            cutils::TDrillParam format = data.Param();
            static_cast<cutils::TGerber274Param&>(format) = TransCondition.Params[1];
            data.SetParam(format);
        }
    }
    CadBasis.ApplyProps(PropCad);
    if (board_handle == 0)
        return;
    const std::vector<cutils::TGeomStructure1> triples =
        LayerPathTriples(CadBasis, board_handle, layer_handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples); }))
        return;
    WriteExportFile(*SaveDialog1, {"DRILLSAVE", "All Files *.*|*.*", ".dat", &LastDrillSaveName},
                    [&](std::ostream& out) { data.WriteLines(out); });
}
