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
                       std::vector<mware::TCadFolder>& folders);
