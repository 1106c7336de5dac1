#include "mware/document_compaction.h"

#include "mware/layer_walk.h"

#include <iterator>

namespace mware {

namespace {

// Boards and layers are few: erased in place, as the containers keep their owners.
template <class Container, class Dead> void drop_dead(Container& items, Dead dead) {
    for (auto it = items.begin(); it != items.end();)
        it = dead(*it) ? items.erase(it) : std::next(it);
}

// Patterns may be many: the live ones are copied into a new storage.
void drop_dead_patterns(patterns_type& patterns) {
    patterns_type kept;
    kept.reserve(patterns.size());
    for (const db_cad2::pattern_type& p : patterns)
        if (is_live(p.prop()))
            kept.push_back(p);
    patterns.swap(kept);
}

// The dead boards, layers and patterns of the main model dropped for good.
void drop_dead_objects(mware_basis& db) {
    auto& boards = db.main_model.boards();
    drop_dead(boards, [](const db_cad2::board_type& b) { return !is_live(b.prop()); });
    for (db_cad2::board_type& board : boards) {
        drop_dead(board.layers(), [](const db_cad2::layer_type& l) { return !is_live(l.prop()); });
        for (db_cad2::layer_type& layer : board.layers()) {
            patterns_type& patterns = layer.patterns();
            drop_dead_patterns(patterns);
            layer.prop().pattern_count = static_cast<std::int32_t>(patterns.size());
        }
    }
}

} // namespace

void CompactDocument(mware_basis& db, TProp_Cad& props) {
    db.ForgetModelReferences();
    db.ForgetUndoHistory(props.undo_position, props.redo_position);
    drop_dead_objects(db);
    db.RefreshSnapshot(props);
}

void CompactDocument(mware_basis& db) {
    db.ForgetModelReferences();
    db.ForgetUndoHistory();
    drop_dead_objects(db);
    db.RefreshSnapshot();
}

} // namespace mware
