#pragma once

// The properties of a board: name, handle and kind, the property records of its layers, its
// Gerber format, aperture table and aperture macros, and its counts and marks.

#include "Utils/aperture.h"
#include "mware/cad_kinds.h"
#include "Utils/gerber274_param.h"
#include "mware/prop_layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mware {

struct Prop_Board {
    std::string name;
    std::int32_t handle = 0; // unique among the boards; assigned by the database
    TCadBoardType board_type = 0;
    bool reserved_flag = true; // carried along unread
    // One record per layer the database added; a layer's handle is that of its record here.
    std::vector<Prop_Layer> layer_props;
    cutils::TGerber274Param gerber_param;
    std::vector<cutils::TAperture> apertures;
    cutils::macro_table macro_apertures;
    bool apertures_changed = false; // the pens must be rebuilt from the aperture table
    std::int32_t pattern_total = 0;
    std::int32_t element_total = 0;
    std::vector<char> pen_marks; // 'm' marks a pen that restricted picking accepts
    bool deleted = false;
    bool undone = false;

    Prop_Board() = default;
    explicit Prop_Board(const std::string& name) : name(name) {}
};

} // namespace mware
