#pragma once

// Per-layer collections of new patterns. An operation that makes patterns for several layers
// at once collects them layer by layer and registers each collection afterwards. Neither record
// refers into a model: a layer is named by its handles, and the patterns are copies that belong
// to no layer yet.

#include "mware/db_cad2.h"

#include <list>

namespace mware {

// Patterns appended one at a time, with the ids an editing operation records for them.
struct lb_pats {
    int board_handle = 0;
    int layer_handle = 0;
    std::list<db_cad2::pattern_type> patterns;
    std::list<long> ids;

    lb_pats(const int& board_handle, const int& layer_handle)
        : board_handle(board_handle), layer_handle(layer_handle) {}
};

// The patterns built for one new layer of an artwork load, before they are installed.
struct lb_patsv {
    int board_handle = 0;
    int layer_handle = 0;
    patterns_type patterns;

    lb_patsv() = default;
    lb_patsv(const int& board_handle, const int& layer_handle)
        : board_handle(board_handle), layer_handle(layer_handle) {}
};

// The entry of `lists` that collects the patterns of (board, layer): the last entry when it is
// that layer's, else a new one appended. A layer whose patterns come in several runs gets one
// entry per run.
inline lb_pats& collection_for(std::list<lb_pats>& lists, int board_handle, int layer_handle) {
    if (lists.empty() || lists.back().board_handle != board_handle ||
        lists.back().layer_handle != layer_handle)
        lists.emplace_back(board_handle, layer_handle);
    return lists.back();
}

// Appends copies of the patterns to every layer of the model with these handles, each with the
// next id of that layer's counter, and sets the layer's pattern counts; nothing is recorded for
// undo. False for an empty list or when no layer matched.
bool append_pattern_list_to_layer(int board_handle, int layer_handle, db_cad2& model,
                                  const std::list<db_cad2::pattern_type>& patterns);

} // namespace mware
