/*
 * Writes finished lines to a board layer in two stages: first the aperture they are drawn with is
 * found or added, then the lines are joined into paths and added inside an undo transaction. Both
 * overloads follow this order because the paths refer to the aperture by its index. They differ in
 * whose snapshot they work on, the caller's or the database's own.
 */
#include "mware/narrow_line_writer.h"
#include "mware/prop_cad_queries.h"
#include "mware/undo_transaction.h"

#include "Utils/path_building.h"

#include <algorithm>
#include <limits>

namespace mware {

bool ProvideToolAperture(std::vector<cutils::TAperture>& table, double diameter, int& index) {
    // Numbers may have gaps or stand in any order, so the whole table is scanned: 10, 25, 11 gives
    // the new aperture number 26, while its index is 3, its position in the table.
    int largest = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < table.size(); ++k) {
        largest = std::max(largest, static_cast<int>(table[k].number));
        if (table[k].kind == cutils::apCircle && table[k].size1 == diameter) {
            index = static_cast<int>(k);
            return false;
        }
    }
    cutils::TAperture added;
    added.number = table.empty() ? kFirstApertureNumber : largest + 1;
    added.kind = cutils::apCircle;
    added.size1 = diameter;
    table.push_back(added);
    index = static_cast<int>(table.size()) - 1;
    return true;
}

namespace {

mware_basis::object_list narrow_tool_paths(const std::vector<cutils::TutilsLine>& lines,
                                           int aperture_index, double tool_diameter, double join,
                                           double crossing, double extension) {
    mware_basis::object_list paths;
    cutils::lines_to_tool_paths(lines, aperture_index, tool_diameter, join, crossing, extension,
                                paths);
    return paths;
}

} // namespace

int AddNarrowPathLines(mware_basis& db, TProp_Cad& props, int& board_handle, int& layer_handle,
                       double& join, double& crossing, double& tool_diameter,
                       const std::vector<cutils::TutilsLine>& lines, double& extension,
                       int& aperture_index) {
    if (lines.empty())
        return 0;
    Prop_Board* board = FindPropBoard(props, board_handle);
    if (!board)
        return 0;
    // The props are applied and then collected again, so the path step works on a snapshot that
    // knows the new aperture. The board pointer leads into that snapshot and is not used after
    // this block.
    if (ProvideToolAperture(board->apertures, tool_diameter, aperture_index)) {
        board->apertures_changed = true;
        db.ApplyProps(props);
        db.CollectProps(props);
    }
    UndoTransaction undo_step(db);
    db.AddPathsToLayer(
        narrow_tool_paths(lines, aperture_index, tool_diameter, join, crossing, extension),
        board_handle, layer_handle, props);
    undo_step.Commit();
    return 1;
}

int AddNarrowPathLines(mware_basis& db, int board_handle, int layer_handle, double join,
                       double crossing, double tool_diameter,
                       const std::vector<cutils::TutilsLine>& lines, double extension,
                       int& aperture_index) {
    const Prop_Board* board = FindPropBoard(db.Props(), board_handle);
    if (lines.empty() || !board)
        return 0;
    // The board is const here, so the search runs on a copy of its table, which is written back
    // only when an aperture was appended.
    std::vector<cutils::TAperture> table = board->apertures;
    if (ProvideToolAperture(table, tool_diameter, aperture_index))
        db.EditProps([&](TProp_Cad& props) {
            // Looked up again by handle, since the edit hands over its own writable props.
            Prop_Board& entry = *FindPropBoard(props, board_handle);
            entry.apertures = table;
            entry.apertures_changed = true;
        });
    UndoTransaction undo_step(db);
    db.AddPathsToLayer(
        narrow_tool_paths(lines, aperture_index, tool_diameter, join, crossing, extension),
        board_handle, layer_handle);
    undo_step.Commit();
    return 1;
}

} // namespace mware
