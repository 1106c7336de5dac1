#include "mware/prop_cad_queries.h"

namespace mware {

namespace {

bool listed(const Prop_Board& board) {
    return !board.deleted && !board.undone;
}

bool listed(const Prop_Layer& layer) {
    return !layer.deleted && !layer.undone;
}

} // namespace

Prop_Board* FindPropBoard(TProp_Cad& props, int board_handle) {
    for (Prop_Board& board : props.boards)
        if (board.handle == board_handle)
            return &board;
    return nullptr;
}

const Prop_Board* FindPropBoard(const TProp_Cad& props, int board_handle) {
    return FindPropBoard(const_cast<TProp_Cad&>(props), board_handle);
}

Prop_Layer* FindPropLayer(TProp_Cad& props, int board_handle, int layer_handle) {
    for (Prop_Board& board : props.boards) {
        if (board.handle != board_handle)
            continue;
        for (Prop_Layer& layer : board.layer_props)
            if (layer.handle == layer_handle)
                return &layer;
    }
    return nullptr;
}

const Prop_Layer* FindPropLayer(const TProp_Cad& props, int board_handle, int layer_handle) {
    return FindPropLayer(const_cast<TProp_Cad&>(props), board_handle, layer_handle);
}

const Prop_Board* LastPropBoardOfType(const TProp_Cad& props, int board_type) {
    const Prop_Board* found = nullptr;
    for (const Prop_Board& board : props.boards)
        if (board.board_type == board_type)
            found = &board;
    return found;
}

namespace {

// The first layer of the layer type on the boards that `board_matches` accepts, in snapshot
// order.
template <class BoardMatches>
bool FirstLayerOfType(const TProp_Cad& props, BoardMatches board_matches, int layer_type,
                      int& board_handle, int& layer_handle) {
    for (const Prop_Board& board : props.boards) {
        if (!board_matches(board))
            continue;
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.layer_type == layer_type) {
                board_handle = board.handle;
                layer_handle = layer.handle;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool FindLayerByTypes(const TProp_Cad& props, int board_type, int layer_type, int& board_handle,
                      int& layer_handle) {
    return FirstLayerOfType(
        props, [board_type](const Prop_Board& board) { return board.board_type == board_type; },
        layer_type, board_handle, layer_handle);
}

bool FindLayerByName(const TProp_Cad& props, int board_handle, int layer_type,
                     const std::string& name, int& layer_handle) {
    const Prop_Board* board = FindPropBoard(props, board_handle);
    if (board == nullptr)
        return false;
    for (const Prop_Layer& layer : board->layer_props) {
        if (layer.layer_type == layer_type && layer.name == name) {
            layer_handle = layer.handle;
            return true;
        }
    }
    return false;
}

bool FindLayerByType(const TProp_Cad& props, int layer_type, int& board_handle,
                     int& layer_handle) {
    return FirstLayerOfType(
        props, [](const Prop_Board&) { return true; }, layer_type, board_handle, layer_handle);
}

bool FindLayerNames(const TProp_Cad& props, int board_handle, int layer_handle,
                    std::string& board_name, std::string& layer_name) {
    const Prop_Layer* layer = FindPropLayer(props, board_handle, layer_handle);
    if (layer == nullptr)
        return false;
    board_name = FindPropBoard(props, board_handle)->name;
    layer_name = layer->name;
    return true;
}

int CountListedLayers(const TProp_Cad& props) {
    int count = 0;
    for (const Prop_Board& board : props.boards)
        if (listed(board))
            for (const Prop_Layer& layer : board.layer_props)
                count += listed(layer) ? 1 : 0;
    return count;
}

int ListLayers(const TProp_Cad& props, std::vector<std::pair<std::string, std::string>>& names,
               std::vector<std::pair<int, int>>& handles, std::vector<std::pair<int, int>>& types) {
    const auto expected = static_cast<std::size_t>(CountListedLayers(props));
    if (names.capacity() != expected || handles.capacity() != expected ||
        types.capacity() != expected)
        return 1;
    for (const Prop_Board& board : props.boards) {
        if (!listed(board))
            continue;
        for (const Prop_Layer& layer : board.layer_props) {
            if (!listed(layer))
                continue;
            names.emplace_back(board.name, layer.name);
            handles.emplace_back(board.handle, layer.handle);
            types.emplace_back(board.board_type, layer.layer_type);
        }
    }
    return 0;
}

void SetPropLayerVisible(TProp_Cad& props, int board_handle, int layer_handle, bool visible) {
    for (Prop_Board& board : props.boards)
        if (board.handle == board_handle)
            for (Prop_Layer& layer : board.layer_props)
                if (layer.handle == layer_handle)
                    layer.visible = visible;
}

void SetAllPropLayersVisible(TProp_Cad& props, bool visible) {
    for (Prop_Board& board : props.boards)
        for (Prop_Layer& layer : board.layer_props)
            layer.visible = visible;
}

void GivePropLayerPriority(TProp_Cad& props, int board_handle, int layer_handle) {
    for (Prop_Board& board : props.boards)
        for (Prop_Layer& layer : board.layer_props)
            layer.on_top = board.handle == board_handle && layer.handle == layer_handle;
}

} // namespace mware
