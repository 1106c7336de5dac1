#pragma once

// The board templates of a new document: the five boards and their layers that the
// layer-name section of the language's system file names, with their colours and the
// apertures they start with.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "mware/cad_folder.h"
#include "mware/mw_conditions.h"
#include "mware/trans_condition.h"

namespace mware {

// The default layer colour slots of the settings (DefaultLayerColors): the palette entry each
// colour number of a system file's layer names.
inline constexpr std::array<int, 10> default_layer_colour_slots{1, 2, 14, 0, 6, 7, 3, 8, 9, 10};

// One layer and one board of the layer-name section of a system file.
struct TLayerInfo {
    std::int32_t Number = 0;
    std::string Name;
    std::int32_t Color = 0;
};
struct TBoardInfo {
    std::int32_t Number = 0;
    std::string Name;
    std::vector<TLayerInfo> Layers;
};

// One "number,name,count,(number,name,colour)..." entry appended to the boards; an entry whose
// pieces are not a multiple of three adds nothing, and a layer whose pieces are not all there
// ends the board's layers.
void ParseBoardEntry(const std::string& entry, std::vector<TBoardInfo>& boards);

// The five templates appended to `folders`: the first board takes the artwork apertures, the
// fifth one circle aperture of size 0; a layer's colour number names a slot of
// `default_layer_colors`, which names a palette entry. False (nothing appended) for a file that
// cannot be read or that does not name exactly five boards.
bool ReadLayerSections(const std::string& system_file,
                       const std::vector<cutils::TAperture>& startup_apertures,
                       const std::vector<std::int32_t>& palette,
                       const std::array<int, 10>& default_layer_colors,
                       std::vector<TCadFolder>& folders);

// The templates of the special boards take the tables of the conditions and the formats of the
// conversion conditions: the system board the artwork table and the artwork format, the drill
// board the hole table and the drill format, the process board the contour tools (with format
// block 2) and the routing board the board-outline tools (with block 4).
void GiveTemplatesConditionTables(std::vector<TCadFolder>& templates,
                                  const std::vector<cutils::TAperture>& artwork_table,
                                  const TMWConditions& conditions, const TTransCondition& formats);

} // namespace mware
