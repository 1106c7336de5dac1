#pragma once

// The live patterns of a layer of the main model, in storage order, for the commands' tests.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <vector>

inline std::vector<const mware::db_cad2::pattern_type*>
LivePatterns(const mware::mware_basis& db, int board, int layer) {
    std::vector<const mware::db_cad2::pattern_type*> out;
    const auto found = mware::find_layer(db.main_model, board, layer);
    if (found)
        for (const auto& p : found.layer->patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
    return out;
}
