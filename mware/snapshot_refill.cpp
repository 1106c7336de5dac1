#include "mware/snapshot_refill.h"

#include "mware/layer_walk.h"

namespace mware {

void RefillSnapshot(mware_basis& db) {
    db.RefreshSnapshot();
}

int CountLiveElements(const mware_basis& db) {
    int elements = 0;
    for (const db_cad2::board_type& board : db.main_model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()))
                continue;
            for (const db_cad2::pattern_type& pattern : layer.patterns())
                if (is_live(pattern.prop()))
                    elements += element_count_of(pattern);
        }
    }
    return elements;
}

} // namespace mware
