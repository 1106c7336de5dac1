#include "mware/board_building.h"

#include <algorithm>

namespace mware {

void reset_board_props(Prop_Board& board) {
    board.layer_props.clear();
    board.pen_marks.clear();
    board.board_type = 0;
    board.reserved_flag = true;
    board.apertures_changed = false;
    board.pattern_total = 0;
    board.element_total = 0;
    board.deleted = false;
    board.undone = false;
}

void append_layer_props(Prop_Board& board, Prop_Layer& layer) {
    std::int32_t largest = 0;
    for (const Prop_Layer& l : board.layer_props)
        largest = std::max(largest, l.handle);
    layer.handle = largest + 1;
    board.layer_props.push_back(layer);
}

void append_board_props(TProp_Cad& snapshot, Prop_Board& board) {
    std::int32_t largest = 0;
    for (const Prop_Board& b : snapshot.boards)
        largest = std::max(largest, b.handle);
    board.handle = largest + 1;
    snapshot.boards.push_back(board);
}

db_cad2::layer_type make_layer(const patterns_type& patterns, std::int32_t extra_int,
                               bool extra_flag, const Prop_Layer& layer) {
    return db_cad2::layer_type(patterns, extra_int, extra_flag, layer);
}

db_cad2::board_type make_board(const layers_type& layers, const pens_type& pens,
                               const Prop_Board& board) {
    db_cad2::board_type made;
    made.layers() = layers;
    made.pens() = pens;
    made.prop() = board;
    return made;
}

} // namespace mware
