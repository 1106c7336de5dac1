#include "mware/contour_sources.h"

#include "Utils/public_messages.h"
#include "mware/contora_contoure.h"
#include "mware/mware_basis.h"
#include "platform/user_services.h"

namespace mware {

namespace {

constexpr int message_too_large = 1072;
constexpr int message_no_lands = 1068;

// Shows a message of the program's table; the answer, or the cautious one without a table.
int show_numbered(int number, unsigned style) {
    if (const TPublicMessages* table = public_messages())
        return table->ShowMessage(number, style);
    return platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                                 style);
}

// Whether any layer of the board holds a pattern. The empty boards of a new document's
// templates carry copper kinds that nobody gave them for this run.
bool board_in_use(mware_basis& db, const Prop_Board& board) {
    for (const Prop_Layer& layer : board.layer_props)
        if (db.LayerHasPatterns(board.handle, layer.handle))
            return true;
    return false;
}

} // namespace

int ContourSideCode(TCadLayerType kind) {
    if (kind == tcEtchTop)
        return side_top;
    if (kind == tcEtchBottom)
        return side_bottom;
    return 0;
}

ContourSourceStatus PrepareContourSides(mware_basis& db, const TProp_Cad& props, bool keep_lands,
                                        TContourSides& out) {
    out = TContourSides();
    // Room for every copper layer first: a list of copied patterns that grows copies the
    // patterns already in it (their lists cannot be moved without the chance of a failure).
    std::size_t copper_layers = 0;
    for (const Prop_Board& board : props.boards)
        for (const Prop_Layer& layer : board.layer_props)
            copper_layers += ContourSideCode(layer.layer_type) != 0 ? 1 : 0;
    out.sides.reserve(copper_layers);
    if (keep_lands)
        out.lands.reserve(copper_layers);
    for (const Prop_Board& board : props.boards) {
        const bool in_use = board_in_use(db, board);
        for (const Prop_Layer& layer : board.layer_props) {
            const int side = ContourSideCode(layer.layer_type);
            if (side == 0)
                continue;
            ++out.layers_found;

            double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
            db.GetLayerExtents(min_x, min_y, max_x, max_y, board.handle, layer.handle, false);
            double shift_x = 0, shift_y = 0;
            if (ContoraContoure::CheckExtents(min_x, min_y, max_x, max_y, shift_x, shift_y) == 2) {
                show_numbered(message_too_large, platform::MB_OK);
                return ContourSourceStatus::TooLarge;
            }

            patterns_type copper;
            int elements = 0;
            if (!db.CopyLayerPatternsExpandingFlashes(board.handle, layer.handle, copper, elements)) {
                if (in_use)
                    ++out.empty_chosen_layers;
                continue;
            }
            ++out.layers_with_patterns;

            patterns_type lands;
            if (keep_lands) {
                int land_count = 0;
                db.CopyLayerFlashes(board.handle, layer.handle, lands, land_count);
                if (land_count == 0 &&
                    show_numbered(message_no_lands, platform::MB_YESNO) == platform::IDNO)
                    return ContourSourceStatus::LandsRefused;
                out.lands.emplace_back(side, std::move(lands));
            }

            out.layer_pairs.emplace_back(board.handle, layer.handle);
            out.sides.emplace_back(side, std::move(copper));
            out.element_counts.push_back(elements);
            out.apertures.push_back(board.apertures);
            out.macros.push_back(board.macro_apertures);
            out.params.push_back(board.gerber_param);
            out.shifts.emplace_back(shift_x, shift_y);
            if (side == side_top)
                out.top_converted = true;
            else
                out.bottom_converted = true;
        }
    }
    return ContourSourceStatus::Ready;
}

} // namespace mware
