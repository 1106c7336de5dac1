// New layers of a board of the main model: the host API's and the layer menu's new layer with
// colours and kind given, and the artwork loader's layer in the next new-layer colour. Either
// is one undo unit of its own (a layer unit has no pattern ids).

#include "mware/board_building.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

db_cad2::board_type* board_with_handle(db_cad2& model, int board_handle) {
    for (db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle == board_handle)
            return &board;
    }
    return nullptr;
}

} // namespace

// Issues the layer's handle, lists its record on the board, appends the empty layer and
// records it as a unit of its own; the snapshot follows.
int mware_basis::AppendEmptyLayer(db_cad2::board_type& board, Prop_Layer& layer, TProp_Cad& props) {
    append_layer_props(board.prop(), layer);
    board.layers().push_back(make_layer(patterns_type(), 0, false, layer));
    CollectProps(props);
    if (undo_recording)
        RecordUndoUnit(undo_added, board.prop().handle, layer.handle, {});
    GetUndoRedoPositions(props.undo_position, props.redo_position);
    return layer.handle;
}

bool mware_basis::AddNewLayer(int board_handle, const std::string& name, TColor colour,
                              int layer_type, int& new_handle, TProp_Cad& props) {
    db_cad2::board_type* board = board_with_handle(main_model, board_handle);
    if (board == nullptr)
        return false;
    Prop_Layer layer(name);
    layer.line_color = layer.fill_color = layer.clear_color = colour;
    layer.SetLayerType(layer_type);
    layer.layer_type3 = layer_type;
    new_handle = AppendEmptyLayer(*board, layer, props);
    return true;
}

bool mware_basis::AddLayerToBoard(int board_handle, const std::string& name, int& new_handle,
                                  TProp_Cad& props) {
    db_cad2::board_type* board = board_with_handle(main_model, board_handle);
    if (board == nullptr)
        return true;
    Prop_Layer layer(name);
    if (!new_layer_colors.empty()) {
        if (next_new_layer_color < 0 ||
            next_new_layer_color >= static_cast<int>(new_layer_colors.size()))
            next_new_layer_color = 0;
        const TColor colour = new_layer_colors[static_cast<std::size_t>(next_new_layer_color++)];
        layer.line_color = layer.fill_color = layer.clear_color = colour;
    }
    new_handle = AppendEmptyLayer(*board, layer, props);
    return true;
}

} // namespace mware
