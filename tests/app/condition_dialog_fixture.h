#pragma once

// A property snapshot with a board of each kind the conversion dialogs tell apart: one not
// shown (type 0), a document board (artwork, type 5) and a machining board (type 1).

#include "mware/prop_cad.h"

#include <array>
#include <string>

namespace condition_dialogs {

inline mware::Prop_Layer layer(const char* name, int type, int colour = 0x0000FFFF) {
    mware::Prop_Layer layer(name);
    layer.layer_type = type;
    layer.line_color = layer.fill_color = colour;
    return layer;
}

inline mware::Prop_Board board(const char* name, int type,
                               std::initializer_list<mware::Prop_Layer> layers) {
    mware::Prop_Board board(name);
    board.board_type = type;
    board.layer_props = layers;
    return board;
}

// etch_type: the type of the artwork board's first layer (1 makes it an etch layer).
inline mware::TProp_Cad sample_props(int etch_type = 1, int second_type = 3) {
    mware::TProp_Cad props;
    props.boards = {board("Hidden", 0, {layer("Unseen", 0)}),
                    board("Artwork", 5, {layer("Top", etch_type), layer("Board", second_type)}),
                    board("Process", 1, {layer("Mill_Top", 6), layer("Drill", 10)})};
    return props;
}

inline std::array<std::string, 14> type_names() {
    std::array<std::string, 14> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = "T" + std::to_string(i);
    return names;
}

} // namespace condition_dialogs
