#pragma once

// One geometry the user or a plug-in picked: a whole pattern or one line or arc of its outline,
// with references into the current model, the handles that name it across the host API, its
// pen and what the pick found out about it.
//
// The references are valid only while the model's containers stay as they are; the lists that
// hold such entries are emptied whenever the models are discarded.

#include "mware/db_cad2.h"

#include <cstdint>
#include <vector>

namespace mware {

struct selected_geom {
    db_cad2::layer_type* layer = nullptr;
    db_cad2::pattern_type* pattern = nullptr;
    std::int32_t kind = -1; // pick or snap kind (index into the label table), 0 or -1
    std::int32_t pen_index = -1;
    double pen_extent_x = 0.5;
    double pen_extent_y = 0.5;
    const figure_type* pen = nullptr; // the board's pen figure when pen_index is not -1
    std::int32_t board_handle = 0;
    std::int32_t layer_handle = 0;
    std::int32_t pattern_handle = 0;
    std::int32_t position = 0;       // place in the layer's container, dead patterns counted
    std::int32_t element_index = -1; // -1 the whole pattern, else an index into its edges
    std::int32_t group_number = 0;
    std::vector<std::int32_t> void_handles;
    const db_cad2::layer_type* second_layer = nullptr;
    const db_cad2::pattern_type* second_pattern = nullptr;
    std::int32_t second_element_index = -1;
    const figure_type* second_pen = nullptr;
    std::int32_t second_pen_index = -1;
    bool skip = false;
    std::vector<std::uint32_t> element_list;
    double distance = 0;

    selected_geom() = default;
    // A whole pattern with its handles and group number.
    selected_geom(db_cad2::layer_type& layer, db_cad2::pattern_type& pattern, std::int32_t kind,
                  std::int32_t pen_index, const figure_type* pen, std::int32_t board_handle,
                  std::int32_t layer_handle, std::int32_t pattern_handle,
                  std::int32_t group_number);
    // One element of a pattern; handles 0.
    selected_geom(db_cad2::layer_type& layer, db_cad2::pattern_type& pattern, std::int32_t kind,
                  std::int32_t pen_index, const figure_type* pen, std::int32_t element_index);

    // Entries order by their distance from the pick point.
    bool operator<(const selected_geom& other) const { return distance < other.distance; }
};

// Half the width and height a pen adds around its path: a circle's radius, half a rectangle's
// or a figure's box; 0.5 and 0.5 without pen.
void pen_extents(const figure_type* pen, std::int32_t pen_index, double& x, double& y);

// The pen of a pattern on its board: index -1 and null without pen.
const figure_type* pattern_pen(const db_cad2::board_type& board,
                               const db_cad2::pattern_type& pattern, std::int32_t& pen_index);

// The entry the selections by handle, by layer, by window and by series make: kind 0, group
// number 0, the pattern's pen on its board, the given place and element.
selected_geom handle_entry(db_cad2::board_type& board, db_cad2::layer_type& layer,
                           db_cad2::pattern_type& pattern, std::int32_t position,
                           std::int32_t element_index);

} // namespace mware
