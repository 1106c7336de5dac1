#include "mware/text_outline_paths.h"

#include "mware/chain_paths.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <boost/variant.hpp>

namespace mware {

namespace {

// The figure's text, or the first text among its members (a group holds the bare composite).
template <class Composite> const text_figure* first_text(const Composite& f) {
    using group = typename Composite::group_type;
    if (const text_figure* text = boost::get<text_figure>(&f.variant))
        return text;
    if (const group* members = boost::get<group>(&f.variant))
        for (const auto& member : *members)
            if (const text_figure* text = first_text(member))
                return text;
    return nullptr;
}

} // namespace

const text_figure* find_text_pattern(const db_cad2& model, int board_handle, int layer_handle,
                                     long pattern_id) {
    const auto found = find_layer(model, board_handle, layer_handle);
    if (!found)
        return nullptr;
    for (const db_cad2::pattern_type& p : found.layer->patterns()) {
        if (static_cast<long>(p.prop().Id()) != pattern_id || !is_live(p.prop()))
            continue;
        if (const text_figure* text = first_text(p.figure()))
            return text;
    }
    return nullptr;
}

bool text_outline_paths(mware_basis& db, int board_handle, int layer_handle, long pattern_id,
                        int target_board, int target_layer, int pen_index,
                        const text_outliner& outline, TProp_Cad& props) {
    const text_figure* text =
        find_text_pattern(db.CurrentModel(), board_handle, layer_handle, pattern_id);
    if (text == nullptr)
        return false;
    std::vector<outline_chain> chains;
    outline(*text, chains);
    mware_basis::object_list paths;
    paths.reserve(chains.size());
    for (const outline_chain& chain : chains)
        paths.emplace_back(pen_index, chain_to_path(chain));
    return db.AddPathsToLayer(paths, target_board, target_layer, props);
}

} // namespace mware
