#include "mware/mware_basis.h"

namespace mware {

namespace {

// Pick modes of a layer while a grouping mask is set.
enum : std::int32_t { mask_none = 0, mask_elsewhere = 1, mask_here = 2 };

} // namespace

void mware_basis::ClearGroupingMask() {
    for (db_cad2::board_type& board : main_model.boards()) {
        board.prop().pen_marks.clear();
        for (db_cad2::layer_type& layer : board.layers())
            layer.prop().pick_mode = mask_none;
    }
}

void mware_basis::SetGroupingMask(int board_handle, int layer_handle,
                                  const std::vector<char>& mask) {
    for (db_cad2::board_type& board : main_model.boards()) {
        board.prop().pen_marks.clear();
        for (db_cad2::layer_type& layer : board.layers()) {
            if (board.prop().handle == board_handle && layer.prop().handle == layer_handle) {
                board.prop().pen_marks = mask;
                layer.prop().pick_mode = mask_here;
            } else {
                layer.prop().pick_mode = mask_elsewhere;
            }
        }
    }
}

} // namespace mware
