// The path and fill conversions of the main window. The path conversion (action ProcePath)
// replaces picked texts by machinable geometry until the user cancels: a text in the built-in
// stroke font becomes its strokes as line and arc paths on the current layer with the current
// pen, a text in another font the outlines of its characters on its own layer. Each converted
// text is one undo step. The fill conversion (action Action3) has no conversion behind it yet.

#include "Usrvcl/text_outlines.h"
#include "app/command_scopes.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/text_outline_paths.h"
#include "mware/undo_transaction.h"
#include "platform/user_services.h"

namespace {

// Pick mode in which only texts can be picked.
constexpr int pick_texts = 11;
constexpr int message_pick_text = 2038;

constexpr int message_no_geometry = 2064;

// Draws the text's strokes in the built-in stroke font, whatever font it names, as line and arc
// paths with the pen into the target layer; the new patterns are the registered list. Nothing
// is added when no live text has the handles or no layer the target handles.
void StrokeTextToPaths(mware::mware_basis& db, int board_handle, int layer_handle, long pattern_id,
                       int target_board, int target_layer, int pen_index, mware::TProp_Cad& props) {
    const auto stroke_font = [](const mware::text_figure& text,
                                std::vector<mware::outline_chain>& out) {
        Usrvcl::TextOutlines::StrokeTextOutlines(text, out);
    };
    mware::text_outline_paths(db, board_handle, layer_handle, pattern_id, target_board,
                              target_layer, pen_index, stroke_font, props);
}

} // namespace

void TForm1::ProcePathExecute(TObject*) {
    if (Settings.FontNames.empty() || Action("ProcePath")->Checked)
        return;
    DrawSelections(3, true);
    TRunningGuard running(*Action("ProcePath"));
    // The strokes go to the current layer, which must stay off the drill boards while the
    // command runs.
    const FlagScope layer_lock(pointEntryActive);
    for (bool stop = false; !stop;)
        stop = PathConversionCycle();
}

bool TForm1::PathConversionCycle() {
    int board = 0, layer = 0, pattern = 0, font = -1;
    const bool picked = Interaction().PickObjects(MessageText(message_pick_text), pick_texts) &&
                        CadBasis.GetSelectedTextInfo(board, layer, pattern, font);
    if (!picked || font < 0 || static_cast<std::size_t>(font) >= Settings.FontNames.size()) {
        // Something other than a text is ignored; the pick is asked again unless it was the
        // user's cancel.
        DrawSelections(3, true);
        return TakeStopRequest();
    }
    DrawSelections(3, true);
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.registered_geoms.clear();
    if (Settings.FontNames[static_cast<std::size_t>(font)] == Usrvcl::TextOutlines::kStrokeFontName)
        StrokeTextToPaths(CadBasis, board, layer, pattern, currentBoardHandle, currentLayerHandle,
                          FigurePenIndex(), PropCad);
    else
        CadBasis.ConvertTextToOutline(board, layer, pattern, PropCad);
    // A text that gave nothing to put in its place (no stroke or outline, no current layer, a
    // pen the layer's board lacks) stays: deleting it would lose it.
    const bool converted = !CadBasis.registered_geoms.empty();
    CadBasis.registered_geoms.clear();
    if (converted)
        CadBasis.DeletePatternById(board, layer, pattern, PropCad);
    undo_step.Commit();
    if (!converted)
        Messages->ShowMessage(message_no_geometry, platform::MB_OK);
    UpdateUndoRedoActions();
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    return false;
}

bool TForm1::ConvertLineFillToPolygons(int, int) {
    return false;
}

void TForm1::Action3Execute(TObject*) {
    ConvertLineFillToPolygons(currentBoardHandle, currentLayerHandle);
}

void TForm1::AddOutlineDotExecute(TObject*) {}
