#pragma once

// The properties of a layer: name and handle, the id and group counters of its patterns, how
// it is drawn, its kinds and its counts.

#include "mware/cad_kinds.h"
#include "mware/prop_pattern.h"

#include <cstdint>
#include <string>

namespace mware {

struct Prop_Layer {
    std::string name;
    std::int32_t handle = 0; // unique within the board; assigned by the database
    std::int32_t last_pattern_id = 0;
    std::int32_t next_group_no = 1;
    bool visible = true;
    std::int32_t line_color = 0x0000FFFF; // TColor, 0x00BBGGRR: yellow
    std::int32_t fill_color = 0x0000FFFF;
    std::int32_t clear_color = 0x0000FFFF;
    std::int32_t reserved_code = 2; // carried along unread
    std::int8_t draw_style = 7;     // 0 solid, 7 alpha-blended
    bool on_top = false;
    TCadLayerType layer_type = 0;
    std::int32_t layer_type2 = 0;
    std::int32_t layer_type3 = 5;
    std::int32_t pattern_count = 0; // patterns in the container, deleted ones included
    std::int32_t element_count = 0;
    std::int32_t live_pattern_count = 0;
    bool gerber_out = false;
    std::int32_t pick_mode = 0; // 0 all, 1 nothing, 2 only patterns of pens marked 'm'
    bool deleted = false;
    bool undone = false;

    Prop_Layer() = default;
    explicit Prop_Layer(const std::string& name) : name(name) {}

    // Sets both layer kind codes.
    void SetLayerType(TCadLayerType type) { layer_type = layer_type2 = type; }
    // Returns the next group number and advances the counter.
    std::int32_t NextGroupNumber() { return next_group_no++; }
    // Gives the pattern the next id of this layer; ids are never reused.
    void AssignPatternId(Prop_Pattern& pattern) {
        pattern.SetId(static_cast<std::uint32_t>(++last_pattern_id));
    }
};

} // namespace mware
