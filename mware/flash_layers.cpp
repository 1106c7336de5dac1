#include "mware/flash_layers.h"

#include "Utils/nc_drill.h"
#include "mware/drill_format_search.h"
#include "mware/layers_extent.h"
#include "mware/mware_basis.h"
#include "mware/stated_unit_format.h"

#include <algorithm>

namespace mware {

std::vector<TFlashLayer> FlashLayers(mware_basis& database) {
    std::vector<TFlashLayer> layers;
    for (const mware::Prop_Board& board : database.Props().boards) {
        if (board.deleted || board.undone)
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props) {
            mware_basis::object_list flashes;
            int elements = 0;
            if (layer.deleted ||
                !database.GetLayerObjectsEx(board.handle, layer.handle, 2, flashes, elements))
                continue;
            layers.push_back({board.handle, layer.handle, board.board_type, layer.name});
        }
    }
    return layers;
}

namespace {

void put_format(const mware::TDrillFormatCandidate& found, cutils::TDrillParam& format) {
    format.fs_given = true;
    format.x_int_digits = format.y_int_digits = found.integer_digits;
    format.x_dec_digits = format.y_dec_digits = found.decimal_digits;
    format.zero_omission = found.zero_index + 1;
    format.inch = found.inch_index == 1;
    format.mo_given = true;
}

bool is_artwork(const mware::Prop_Board& board) {
    return board.board_type == mware::tbGerberArtwork ||
           board.board_type == mware::tbDrawingArtwork;
}

// The extent of every live layer of the artwork boards; false when there is none.
bool artwork_extent(mware::mware_basis& database, double& width, double& height) {
    std::vector<std::pair<int, int>> layers;
    for (const mware::Prop_Board& board : database.Props().boards) {
        if (board.deleted || board.undone || !is_artwork(board))
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (!layer.deleted)
                layers.emplace_back(board.handle, layer.handle);
    }
    mware::layers_extent extent;
    const bool any = mware::union_of_layer_extents(database, layers, extent);
    width = extent.x1 - extent.x0;
    height = extent.y1 - extent.y0;
    return any;
}

} // namespace

TDrillFormatProposal ProposeDrillFormat(mware_basis& database, const cutils::TNCDrill& drill,
                                        const cutils::TDrillParam& stated,
                                        cutils::TDrillParam& format) {
    TDrillFormatProposal proposal;
    const int inch_index = stated.mo_given ? (stated.inch ? 1 : 0) : -1;
    const int mode_index = stated.absolute ? 0 : 1;
    int zero_index = -1;
    if (stated.fs_given && stated.zero_omission == cutils::kLeadingZerosOmitted)
        zero_index = 0;
    else if (stated.fs_given && stated.zero_omission == cutils::kTrailingZerosOmitted)
        zero_index = 1;
    mware::TDrillFlashMatching matching(database);
    mware::TDrillFormatSearch search(database, matching);
    for (const TFlashLayer& layer : FlashLayers(database)) {
        if (layer.board_type == mware::tbDrillArtwork || layer.board_type == mware::tbDrill)
            continue;
        const auto found = mware::UnambiguousFormat(
            search.FindFormat(layer.board, layer.layer, drill), inch_index, mode_index, zero_index);
        if (!found)
            continue;
        put_format(*found, format);
        proposal.confirmed = true;
        return proposal;
    }
    proposal.candidates = mware::DrillFormatExtents(drill, inch_index, mode_index, zero_index);
    if (proposal.candidates.size() < 2) {
        proposal.candidates.clear();
        return proposal;
    }
    double width = 0, height = 0;
    if (artwork_extent(database, width, height))
        proposal.proposed = mware::FittingFormat(proposal.candidates, width, height);
    if (proposal.proposed >= 0)
        put_format(proposal.candidates[static_cast<std::size_t>(proposal.proposed)], format);
    return proposal;
}

} // namespace mware
