// Deleting what the selection or the target list names. Nothing is removed physically: a
// deleted pattern keeps its place with the deleted mark and the step's deletion stamp, so undo
// can bring it back. An entry naming single elements cuts its pattern: the whole pattern is
// deleted and every element not named comes back as a new pattern of its own.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_lists.h"
#include "mware/pattern_splitting.h"

#include <unordered_map>

namespace mware {

namespace {

using pattern_type = db_cad2::pattern_type;

// The entries that deleted each pattern so far, by the pattern they name: an entry is merged
// with earlier ones of its pattern without a search through the list.
using deleters_by_pattern = std::unordered_map<const pattern_type*, std::vector<std::size_t>>;

// Gathers the element of entry `i` into the earlier entries that deleted the same pattern;
// true when there was one (the entry is then merged and goes no further). An earlier entry of
// the whole pattern takes no element: the pattern goes as a whole.
bool merge_into_earlier(std::vector<selected_geom>& list, const deleters_by_pattern& deleters,
                        std::size_t i) {
    selected_geom& entry = list[i];
    const auto found = deleters.find(entry.pattern);
    const bool merged = found != deleters.end() && !found->second.empty();
    if (merged) {
        for (std::size_t j : found->second)
            if (list[j].element_index != -1)
                list[j].element_list.push_back(static_cast<std::uint32_t>(entry.element_index));
    }
    entry.skip = merged;
    return merged;
}

// A whole-pattern entry after entries naming elements of the same pattern: those entries cut
// nothing any more.
void take_whole(const std::vector<selected_geom>& list, deleters_by_pattern& deleters,
                std::vector<char>& deleter, std::size_t i) {
    const auto found = deleters.find(list[i].pattern);
    if (found == deleters.end())
        return;
    for (std::size_t j : found->second)
        if (list[j].element_index != -1)
            deleter[j] = 0;
    found->second.clear();
}

// The pieces of a cut pattern: its elements not named, each an open pattern of its own with
// the pattern's properties as they are now (its kind, group and operation numbers).
void cut_pieces(const selected_geom& entry, lb_pats& group) {
    Prop_Pattern prop = entry.pattern->prop();
    prop.state &= ~psPicked;
    std::vector<db_cad2::figure_type> others, chosen;
    split_pattern_edges(*entry.pattern, entry.element_list, others, chosen);
    for (db_cad2::figure_type& piece : others) {
        pattern_type made =
            entry.pen_index == -1
                ? pattern_type(std::move(piece), prop)
                : pattern_type(std::move(piece), static_cast<std::uint32_t>(entry.pen_index), prop);
        made.prop().state &= ~psDeleted;
        made.prop().delete_step = 0;
        group.patterns.push_back(std::move(made));
        group.ids.push_back(entry.pattern_handle);
    }
}

} // namespace

void mware_basis::ClearStaleDeleteStamps() {
    // A live pattern stamped at or above the position was deleted in a step that undo took
    // back and a new step dropped; left in place, the stamp would let the undo of the step that
    // now has that number bring back a pattern it never deleted. Patterns deleted in the open
    // step keep their stamps, or its undo could not bring them back.
    const auto position = static_cast<std::int16_t>(undo_buffer.position);
    for (db_cad2::board_type& board : main_model.boards())
        for (db_cad2::layer_type& layer : board.layers())
            for (pattern_type& pattern : layer.patterns())
                if (!pattern.prop().IsDeleted() && pattern.prop().delete_step >= position)
                    pattern.prop().delete_step = 0;
    reset_stale_stamps = false;
}

bool mware_basis::DeleteListedGeoms(bool target_list) {
    std::vector<selected_geom>& list = target_list ? target_geoms : selected_geoms;
    const auto position = static_cast<std::int16_t>(undo_buffer.position);
    if (reset_stale_stamps)
        ClearStaleDeleteStamps();

    bool deleted = false;
    bool cuts_pending = false;
    // Entries that deleted their pattern; those naming elements cut it in the second pass.
    std::vector<char> deleter(list.size(), 0);
    deleters_by_pattern deleters;
    for (std::size_t i = 0; i < list.size(); ++i) {
        selected_geom& entry = list[i];
        if (entry.skip || entry.pattern == nullptr)
            continue;
        if (entry.element_index != -1) {
            if (entry.pattern->prop().IsFilled())
                continue; // filled figures are not cut
            entry.element_list.push_back(static_cast<std::uint32_t>(entry.element_index));
            if (merge_into_earlier(list, deleters, i))
                continue;
        } else {
            // The whole pattern goes: earlier entries of its elements leave no pieces.
            take_whole(list, deleters, deleter, i);
        }
        // An entry whose pattern is already gone would overwrite the stamp its deletion
        // recorded, and undoing that step would no longer restore it.
        if (!is_live(entry.pattern->prop()))
            continue;
        cuts_pending = cuts_pending || entry.element_index != -1;
        Prop_Pattern& prop = entry.pattern->prop();
        prop.state = (prop.state & ~psPicked) | psDeleted;
        if (undo_recording) {
            prop.delete_step = position;
            RecordUndoUnit(undo_deleted, entry.board_handle, entry.layer_handle,
                           {static_cast<long>(prop.Id())});
        }
        deleter[i] = 1;
        deleters[entry.pattern].push_back(i);
        deleted = true;
    }
    if (!cuts_pending)
        return deleted;

    std::list<lb_pats> groups;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const selected_geom& entry = list[i];
        if (!deleter[i] || entry.element_index == -1)
            continue;
        cut_pieces(entry, collection_for(groups, entry.board_handle, entry.layer_handle));
    }
    PurgeUndoneObjects();
    for (lb_pats& group : groups) {
        RegisterLayerPatterns(group.board_handle, group.layer_handle, group.patterns, false);
        if (undo_recording && !group.patterns.empty())
            RecordUndoUnit(undo_deleted, group.board_handle, group.layer_handle, group.ids);
    }
    return deleted;
}

} // namespace mware
