#include "mware/board_handles.h"

#include <algorithm>
#include <cstdint>

namespace mware {

void keep_board_handle_unique(const db_cad2& model, Prop_Board& board, Prop_Board& entry) {
    std::int32_t largest = 0;
    for (const db_cad2::board_type& b : model.boards())
        largest = std::max(largest, b.prop().handle);
    if (board.handle <= largest) {
        board.handle = largest + 1;
        entry.handle = board.handle;
    }
}

} // namespace mware
