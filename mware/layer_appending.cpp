#include "mware/layer_appending.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/undo_records.h"

#include <unordered_set>

namespace mware {

namespace {

std::int16_t open_step_stamp(const mware_basis& db) {
    return static_cast<std::int16_t>(db.UndoBuffer().position);
}

void refresh_counts(db_cad2::layer_type& layer) {
    layer.prop().pattern_count = static_cast<std::int32_t>(layer.patterns().size());
}

} // namespace

bool AppendLayerPatterns(mware_basis& db, int board_handle, int layer_handle,
                         patterns_type& patterns, TProp_Cad& props, std::list<long>* ids) {
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return false;
    if (patterns.empty())
        return true;
    db_cad2::layer_type& layer = *found.layer;
    std::list<long> added;
    const db_cad2::pattern_type* storage = first_record(layer.patterns());
    for (db_cad2::pattern_type& pattern : patterns) {
        layer.prop().AssignPatternId(pattern.prop());
        if (db.undo_recording)
            pattern.prop().create_step = open_step_stamp(db);
        added.push_back(static_cast<long>(pattern.prop().Id()));
        layer.patterns().push_back(std::move(pattern));
    }
    patterns.clear();
    if (storage != nullptr && storage != first_record(layer.patterns()))
        db.RebindMainModelLists();
    refresh_counts(layer);
    if (db.undo_recording)
        db.RecordUndoUnit(undo_added, board_handle, layer_handle, added);
    if (ids != nullptr)
        ids->insert(ids->end(), added.begin(), added.end());
    db.CollectProps(props);
    db.GetUndoRedoPositions(props.undo_position, props.redo_position);
    return true;
}

namespace {

// The marking of DeleteLayerPatternsById, without the refill; the number deleted.
int mark_listed_deleted(mware_basis& db, int board_handle, int layer_handle,
                        const std::list<long>& ids) {
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found || ids.empty())
        return 0;
    const std::unordered_set<long> wanted(ids.begin(), ids.end());
    std::list<long> deleted;
    for (db_cad2::pattern_type& pattern : found.layer->patterns()) {
        Prop_Pattern& prop = pattern.prop();
        if (!is_live(prop) || wanted.count(static_cast<long>(prop.Id())) == 0)
            continue;
        prop.state |= psDeleted;
        if (db.undo_recording)
            prop.delete_step = open_step_stamp(db);
        deleted.push_back(static_cast<long>(prop.Id()));
    }
    if (deleted.empty())
        return 0;
    if (db.undo_recording)
        db.RecordUndoUnit(undo_deleted, board_handle, layer_handle, deleted);
    return static_cast<int>(deleted.size());
}

} // namespace

int DeleteLayerPatternsById(mware_basis& db, int board_handle, int layer_handle,
                            const std::list<long>& ids, TProp_Cad& props) {
    const int deleted = mark_listed_deleted(db, board_handle, layer_handle, ids);
    if (deleted > 0)
        db.RefreshSnapshot(props);
    return deleted;
}

int DeleteLayerPatternsById(mware_basis& db, int board_handle, int layer_handle,
                            const std::list<long>& ids) {
    const int deleted = mark_listed_deleted(db, board_handle, layer_handle, ids);
    if (deleted > 0)
        db.RefreshSnapshot();
    return deleted;
}

} // namespace mware
