// The Gerber save command: the layer the user picks is written as an RS-274X file with its
// board's apertures and macros and the Gerber number format of the conversion conditions.

#include "Utils/gerber274x.h"
#include "app/dialog_captions.h"
#include "app/export_steps.h"
#include "app/gerber_file_reading.h"
#include "app/layer_choice_dialog.h"
#include "app/layer_paths.h"
#include "app/main_window.h"
#include "platform/user_services.h"

namespace {

bool any_layer(const mware::Prop_Layer&) {
    return true;
}

} // namespace

void TForm1::FileSaveGerberExecute(TObject*) {
    if (FileSaveGerber->Checked)
        return;
    FileSaveGerber->Checked = true;
    cutils::TGerber274x data;
    TForm23 dialog;
    LoadDialogCaptions(dialog, "Form23", CaptionFileName);
    FillLayerRows(dialog, PropCad, any_layer);
    dialog.FNoneText = Messages ? Messages->GetMessage(1026) : "";
    dialog.move(DialogLeft, DialogTop);
    struct Cleanup {
        TForm1& form;
        cutils::TGerber274x& data;
        ~Cleanup() {
            data.Reset();
            form.FileSaveGerber->Checked = false;
        }
    } cleanup{*this, data};
    if (dialog.ShowModal() != 1)
        return;

    int board_handle = 0, layer_handle = 0;
    std::size_t row = 0;
    for (mware::Prop_Board& board : PropCad.boards) {
        ++row; // the board's own row
        for (mware::Prop_Layer& layer : board.layer_props) {
            const bool picked = dialog.FMarks[row++].second;
            if (!picked) {
                layer.layer_type = layer.layer_type2;
                continue;
            }
            layer.gerber_out = true;
            board_handle = board.handle;
            layer_handle = layer.handle;
            data.SetApertures(board.apertures);
            data.SetMacros(board.macro_apertures);
            data.SetParam(TransCondition.Params[0]);
        }
    }
    CadBasis.ApplyProps(PropCad);
    if (board_handle == 0)
        return;
    const std::vector<cutils::TGeomStructure1> triples =
        LayerPathTriples(CadBasis, board_handle, layer_handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples, ""); }))
        return;
    WriteExportFile(*SaveDialog1, {"GERBERSAVE", kGerberFileFilter, ".gbr", &LastGerberSaveName},
                    [&](std::ostream& out) { data.WriteLines(0.0, 0.0, out); });
}
