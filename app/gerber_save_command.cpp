// The Gerber save command: the layer the user picks is written as an RS-274X file with its
// board's apertures and macros and the Gerber number format of the conversion conditions.

#include "Utils/gerber274x.h"
#include "app/export_steps.h"
#include "app/file_command_guards.h"
#include "app/gerber_file_reading.h"
#include "app/layer_paths.h"
#include "app/main_window.h"

namespace {

bool any_layer(const mware::Prop_Layer&) {
    return true;
}

} // namespace

void TForm1::FileSaveGerberExecute(TObject*) {
    TRunningGuard running(*FileSaveGerber);
    if (!running)
        return;
    const ExportLayer picked = PickExportLayer(any_layer, "");
    if (!picked.layer)
        return;
    cutils::TGerber274x data;
    data.SetApertures(picked.board->apertures);
    data.SetMacros(picked.board->macro_apertures);
    data.SetParam(TransCondition.Params[0]);
    const std::vector<cutils::TGeomStructure1> triples =
        LayerPathTriples(CadBasis, picked.board->handle, picked.layer->handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples, ""); }))
        return;
    WriteExportFile(*SaveDialog1, {"GERBERSAVE", kGerberFileFilter, ".gbr", &LastGerberSaveName},
                    [&](std::ostream& out) { data.WriteLines(0.0, 0.0, out); });
}
