#include "mware/flash_layers.h"

#include "Utils/nc_drill.h"
#include "mware/drill_format_search.h"
#include "mware/mware_basis.h"
#include "mware/stated_unit_format.h"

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

bool FindStatedUnitFormat(mware_basis& database, const cutils::TNCDrill& drill,
                          const cutils::TDrillParam& stated, cutils::TDrillParam& format) {
    if (!stated.mo_given)
        return false;
    const int inch_index = stated.inch ? 1 : 0;
    int zero_index = -1;
    if (stated.zero_omission == cutils::kLeadingZerosOmitted)
        zero_index = 0;
    else if (stated.zero_omission == cutils::kTrailingZerosOmitted)
        zero_index = 1;
    mware::TDrillFlashMatching matching(database);
    mware::TDrillFormatSearch search(database, matching);
    for (const TFlashLayer& layer : FlashLayers(database)) {
        if (layer.board_type == mware::tbDrillArtwork || layer.board_type == mware::tbDrill)
            continue;
        const auto found =
            mware::UnambiguousFormat(search.FindFormat(layer.board, layer.layer, drill), inch_index,
                                     stated.absolute ? 0 : 1, zero_index);
        if (!found)
            continue;
        format.fs_given = true;
        format.x_int_digits = format.y_int_digits = found->integer_digits;
        format.x_dec_digits = format.y_dec_digits = found->decimal_digits;
        format.zero_omission = found->zero_index + 1;
        return true;
    }
    return false;
}

} // namespace mware
