#pragma once

// How the database finds boards, layers and live patterns, shared by its operations.

#include "mware/db_cad2.h"

#include <type_traits>

namespace mware {

inline bool is_live(const Prop_Pattern& p) {
    return !p.IsDeleted() && !p.IsUndone();
}
inline bool is_live(const Prop_Layer& l) {
    return !l.deleted && !l.undone;
}
inline bool is_live(const Prop_Board& b) {
    return !b.deleted && !b.undone;
}

// The first layer with `layer_handle` on the first board with `board_handle` that has one,
// whatever their marks, with its board; both null when there is none.
template <class Board, class Layer> struct located_layer {
    Board* board = nullptr;
    Layer* layer = nullptr;
    explicit operator bool() const { return layer != nullptr; }
};

template <class Model> auto find_layer(Model& model, int board_handle, int layer_handle) {
    using board_t =
        std::conditional_t<std::is_const_v<Model>, const db_cad2::board_type, db_cad2::board_type>;
    using layer_t =
        std::conditional_t<std::is_const_v<Model>, const db_cad2::layer_type, db_cad2::layer_type>;
    located_layer<board_t, layer_t> found;
    for (board_t& board : model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (layer_t& layer : board.layers()) {
            if (layer.prop().handle == layer_handle) {
                found.board = &board;
                found.layer = &layer;
                return found;
            }
        }
    }
    return found;
}

// The first record of a layer's storage, null when empty: compared before and after appending,
// it tells whether the storage moved (and the list entries pointing into it must be bound again).
inline const db_cad2::pattern_type* first_record(const patterns_type& patterns) {
    return patterns.empty() ? nullptr : &patterns[0];
}

// Outline edges of a pattern, 1 for a pattern without any: what the element counts add up.
inline int element_count_of(const db_cad2::pattern_type& pattern) {
    const std::size_t n = pattern.edges().size();
    return n == 0 ? 1 : static_cast<int>(n);
}

} // namespace mware
