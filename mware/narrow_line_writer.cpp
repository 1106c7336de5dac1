#include "mware/narrow_line_writer.h"
#include "mware/undo_transaction.h"

#include "Utils/path_building.h"

#include <algorithm>
#include <limits>

namespace mware {

bool ProvideToolAperture(std::vector<cutils::TAperture>& table, double diameter, int& index) {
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

int AddNarrowPathLines(mware_basis& db, TProp_Cad& props, int& board_handle, int& layer_handle,
                       double& join, double& crossing, double& tool_diameter,
                       const std::vector<cutils::TutilsLine>& lines, double& extension,
                       int& aperture_index) {
    if (lines.empty())
        return 0;
    const auto board = std::find_if(props.boards.begin(), props.boards.end(),
                                    [&](const Prop_Board& b) { return b.handle == board_handle; });
    if (board == props.boards.end())
        return 0;
    if (ProvideToolAperture(board->apertures, tool_diameter, aperture_index)) {
        board->apertures_changed = true;
        db.ApplyProps(props);
        db.CollectProps(props);
    }
    UndoTransaction undo_step(db);
    mware_basis::object_list paths;
    cutils::lines_to_tool_paths(lines, aperture_index, tool_diameter, join, crossing, extension,
                                paths);
    db.AddPathsToLayer(paths, board_handle, layer_handle, props);
    undo_step.Commit();
    return 1;
}

} // namespace mware
