#include "app/commands/conversions/path_conversion_command.h"

#include "Usrvcl/text_outlines.h"
#include "app/command_scopes.h"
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

void PathConversionCommand::Run() {
    services_.editing.DrawSelections(3, true);
    // The strokes go to the current layer, which must stay off the drill boards while the
    // command runs.
    const FlagScope layer_lock(services_.window.PointEntryActive());
    for (bool stop = false; !stop;)
        stop = PathConversionCycle();
}

bool PathConversionCommand::PathConversionCycle() {
    mware::mware_basis& db = services_.context.database;
    CommandEditing& editing = services_.editing;
    const std::vector<std::string>& fonts = services_.context.settings.FontNames;
    int board = 0, layer = 0, pattern = 0, font = -1;
    const bool picked = services_.picks.PickObjects(
                            services_.context.user.MessageOf(message_pick_text), pick_texts) &&
                        db.GetSelectedTextInfo(board, layer, pattern, font);
    if (!picked || font < 0 || static_cast<std::size_t>(font) >= fonts.size()) {
        // Something other than a text is ignored; the pick is asked again unless it was the
        // user's cancel.
        editing.DrawSelections(3, true);
        return editing.TakeStopRequest();
    }
    editing.DrawSelections(3, true);
    mware::UndoTransaction undo_step(db);
    db.registered_geoms.clear();
    if (fonts[static_cast<std::size_t>(font)] == Usrvcl::TextOutlines::kStrokeFontName)
        StrokeTextToPaths(db, board, layer, pattern, services_.context.view.CurrentBoardHandle(),
                          services_.context.view.CurrentLayerHandle(),
                          services_.window.FigurePenIndex(), undo_step.Props());
    else
        db.ConvertTextToOutline(board, layer, pattern);
    // A text that gave nothing to put in its place (no stroke or outline, no current layer, a
    // pen the layer's board lacks) stays: deleting it would lose it.
    const bool converted = !db.registered_geoms.empty();
    db.registered_geoms.clear();
    if (converted)
        db.DeletePatternById(board, layer, pattern);
    undo_step.Commit();
    if (!converted)
        services_.window.ShowMessage(message_no_geometry, platform::MB_OK);
    editing.UpdateUndoRedoActions();
    services_.context.view.RedrawView();
    editing.TreeViewRedraw();
    editing.DataSaveToBackUp2(2);
    return false;
}
