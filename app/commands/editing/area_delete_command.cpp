/*
 * Lists the usable layers once, then repeats pick-and-delete cycles over that list until a cycle
 * answers true. A cycle takes two corners, then selects, deletes and adds pieces layer by layer
 * within a single undo transaction. Both corners are picked before that transaction opens, so an
 * abandoned pick leaves no undo step.
 */
#include "app/commands/editing/area_delete_command.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

namespace {

// The visible, switched-on layers of live boards, in board and layer order.
std::vector<std::pair<int, int>> usable_layers(const mware::TProp_Cad& props) {
    std::vector<std::pair<int, int>> layers;
    for (const mware::Prop_Board& board : props.boards) {
        if (board.deleted || board.undone)
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (layer.visible && layer.layer_type3 != 0 && !layer.deleted && !layer.undone)
                layers.emplace_back(board.handle, layer.handle);
    }
    return layers;
}

} // namespace

void AreaDeleteCommand::EditAreaDeleteExecute() {
    steps_.DrawSelections(3, true);
    TRunningGuard running(steps_.Action("EditAreaDelete"));
    if (!running)
        return;
    const std::vector<std::pair<int, int>> layers = usable_layers(db_.Props());
    for (bool stop = false; !stop;) {
        stop = AreaDeleteCycle(layers);
        steps_.ResetRubberBand();
    }
}

// The answer is true only when a pick failed and a stop request was taken; a failed pick without
// one leads to a new cycle from the first corner.
bool AreaDeleteCommand::AreaDeleteCycle(const std::vector<std::pair<int, int>>& layers) {
    double x1 = 0, y1 = 0;
    if (!steps_.PickPointByMessage(2053, interaction_.markLabel, false, x1, y1))
        return steps_.TakeStopRequest();
    interaction_.rubberFirst = point2(x1, y1);
    interaction_.rubberKind = 4;
    // Starting on the first corner makes the loop below ask at least once.
    double x2 = x1, y2 = y1;
    // A second corner on the first is asked again.
    while (x2 == x1 && y2 == y1) {
        const bool picked = steps_.PickPointByMessage(2054, interaction_.markLabel, false, x2, y2);
        steps_.Editing().DrawRubberBand();
        if (!picked)
            return steps_.TakeStopRequest();
    }
    // Dragged downwards (or level) the outside goes, upwards the inside.
    const bool delete_outside = y1 >= y2;
    mware::UndoTransaction undo_step(db_);
    for (const auto& [board, layer] : layers) {
        // From y1 = 10 to y2 = 4 delete_outside is true; from 4 to 10 it is false.
        db_.SelectAreaDelete(x1, y1, x2, y2, board, layer, delete_outside);
        db_.DeleteSelectedGeoms();
        db_.AddAreaDeletePieces();
        steps_.DrawSelections(5, true);
    }
    undo_step.Commit();
    steps_.ShowSavedChange();
    return false;
}
