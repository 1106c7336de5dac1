#include "mware/hatching_debug_board.h"

#include "mware/board_building.h"
#include "mware/board_handles.h"
#include "mware/cad_kinds.h"
#include "mware/layer_walk.h"

#include "usrcl/geometric2/contour_diagnosis.h"

#include <algorithm>

namespace mware {

bool AppendHatchingDebugBoard(db_cad2& model, TProp_Cad& props) {
    if (usrcl::geometric::contour_diagnosis_level() <= 0)
        return false;
    const auto process =
        std::find_if(model.boards().begin(), model.boards().end(), [](const auto& board) {
            return is_live(board.prop()) && board.prop().board_type == tbProcsCont;
        });
    if (process == model.boards().end())
        return false;
    const pens_type pens = process->pens();
    Prop_Board board_props(hatching_debug_board_name);
    reset_board_props(board_props);
    board_props.apertures = process->prop().apertures;
    append_board_props(props, board_props);
    keep_board_handle_unique(model, board_props, props.boards.back());
    model.boards().push_back(make_board(layers_type(), pens, board_props));
    return true;
}

} // namespace mware
