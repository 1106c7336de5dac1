#pragma once

// The names the CAM layers go by in files written for other programs, by layer type, in the
// order the exports look them up.

#include <array>

#include "mware/cad_kinds.h"

namespace mware {

struct TCamLayerName {
    TCadLayerType type;
    const char* name;
};

inline constexpr std::array<TCamLayerName, 8> DefaultCamLayerNames{{
    {6, "Mill_Top"},
    {7, "Mill_Bottom"},
    {8, "Rubout_Top"},
    {9, "Rubout_Bottom"},
    {10, "Drill"},
    {11, "Routing"},
    {12, "Supp_Top"},
    {13, "Supp_Bottom"},
}};

} // namespace mware
