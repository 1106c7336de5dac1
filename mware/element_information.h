#pragma once

// The description of one selected geometry that the information commands list: where it lies,
// its handles and flags, its aperture, its geometry as exchange paths and the names with it.

#include "Utils/aperture.h"

#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mware {

struct TDBInformation {
    std::int32_t board_handle = 0;
    std::int32_t layer_handle = 0;
    std::int32_t pattern_id = 0;
    std::int32_t group_number = 0;
    std::int32_t element_index = -1; // -1 the whole pattern
    std::int32_t edge_count = 0;
    bool negative = false;
    bool closed = false;
    bool filled = false;
    std::int32_t pen_index = -1;
    cutils::TAperture aperture; // default when the pattern has no pen
    std::vector<cutils::TutilsPath> paths;
    std::string board_name;
    std::string layer_name;
    std::string kind_name; // label of the first path's kind
    std::int32_t story = 0;

    TDBInformation() = default;
    TDBInformation(std::int32_t board_handle, std::int32_t layer_handle, std::int32_t pattern_id,
                   std::int32_t group_number, std::int32_t element_index, bool negative,
                   bool closed, bool filled, std::int32_t pen_index,
                   const cutils::TAperture& aperture, const std::vector<cutils::TutilsPath>& paths)
        : board_handle(board_handle), layer_handle(layer_handle), pattern_id(pattern_id),
          group_number(group_number), element_index(element_index), negative(negative),
          closed(closed), filled(filled), pen_index(pen_index), aperture(aperture), paths(paths) {}
};

} // namespace mware
