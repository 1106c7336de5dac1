#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

namespace {

// The live patterns of `source`, numbered 1, 2, 3 ... in their order, the next group number
// just above theirs. The copy carries no undo
// stamps: a saved document has no history, and stamps of this session must not come back with
// it. Counts are those of the copy, so what is written does not depend on when the snapshot was
// last refreshed.
db_cad2::layer_type compact_layer(const db_cad2::layer_type& source) {
    Prop_Layer prop = source.prop();
    prop.last_pattern_id = 0;
    patterns_type patterns;
    std::int32_t elements = 0;
    for (const db_cad2::pattern_type& pattern : source.patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        elements += element_count_of(pattern); // also makes the copied cache current
        patterns.push_back(pattern);
        Prop_Pattern& copied = patterns.back().prop();
        prop.AssignPatternId(copied);
        copied.create_step = 0;
        copied.delete_step = 0;
    }
    // Group numbers of undone or deleted figures are not in the copy: the next number follows
    // the live figures, so undoing an add of filled figures gives back the saved document.
    std::int32_t next_group = 1;
    for (const db_cad2::pattern_type& pattern : patterns)
        next_group = std::max<std::int32_t>(next_group, pattern.prop().GroupNo() + 1);
    prop.next_group_no = std::min(prop.next_group_no, next_group);
    prop.pattern_count = static_cast<std::int32_t>(patterns.size());
    prop.live_pattern_count = prop.pattern_count;
    prop.element_count = elements;
    return db_cad2::layer_type(std::move(patterns), source.extra_int(), source.extra_flag(), prop);
}

// The board with its live layers. Its layer property list keeps the entries of those layers
// only, and its pens are the board's own, so every copied pattern finds the pen it is drawn
// with.
db_cad2::board_type compact_board(const db_cad2::board_type& source, bool& any_pattern) {
    db_cad2::board_type board;
    board.prop() = source.prop();
    board.pens() = source.pens();
    std::vector<std::int32_t> kept_handles;
    std::int32_t patterns = 0, elements = 0;
    for (const db_cad2::layer_type& layer : source.layers()) {
        if (!is_live(layer.prop()))
            continue;
        board.layers().push_back(compact_layer(layer));
        const Prop_Layer& copied = board.layers().back().prop();
        kept_handles.push_back(copied.handle);
        patterns += copied.pattern_count;
        elements += copied.element_count;
        any_pattern = any_pattern || copied.pattern_count > 0;
    }
    std::vector<Prop_Layer>& list = board.prop().layer_props;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Prop_Layer& l) {
                                  return std::find(kept_handles.begin(), kept_handles.end(),
                                                   l.handle) == kept_handles.end();
                              }),
               list.end());
    board.prop().pattern_total = patterns;
    board.prop().element_total = elements;
    return board;
}

} // namespace

bool mware_basis::BuildCompactModel() {
    db_cad2 empty;
    spare_model.swap(empty);
    db_cad2 copy;
    bool any_pattern = false;
    for (const db_cad2::board_type& board : main_model.boards()) {
        if (is_live(board.prop()))
            copy.boards().push_back(compact_board(board, any_pattern));
    }
    process_model.swap(copy);
    return any_pattern;
}

} // namespace mware
