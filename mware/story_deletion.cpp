#include "mware/story_deletion.h"

#include "mware/layer_appending.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <list>

namespace mware {

namespace {

bool story_matches(int story, int kind) {
    switch (kind) {
    case clear_contours:
        return story > 0;
    case clear_hatching:
        return story < 0;
    case clear_drawn:
        return story == 0;
    default:
        return true;
    }
}

// The ids of the layer's live patterns whose story matches the kind; none for no layer.
std::list<long> story_ids(const mware_basis& db, int board_handle, int layer_handle, int kind) {
    std::list<long> ids;
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return ids;
    for (const db_cad2::pattern_type& pattern : found.layer->patterns()) {
        if (is_live(pattern.prop()) && story_matches(pattern.story(), kind))
            ids.push_back(static_cast<long>(pattern.prop().Id()));
    }
    return ids;
}

} // namespace

bool DeletePatternsByStory(mware_basis& db, int board_handle, int layer_handle, TProp_Cad& props,
                           int kind) {
    const std::list<long> ids = story_ids(db, board_handle, layer_handle, kind);
    return DeleteLayerPatternsById(db, board_handle, layer_handle, ids, props) > 0;
}

bool DeletePatternsByStory(mware_basis& db, int board_handle, int layer_handle, int kind) {
    const std::list<long> ids = story_ids(db, board_handle, layer_handle, kind);
    return DeleteLayerPatternsById(db, board_handle, layer_handle, ids) > 0;
}

} // namespace mware
