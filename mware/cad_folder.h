#pragma once

// Board and layer templates: a new document gets one board per template, each with the layers,
// Gerber format block and aperture table of its template. The application shell builds them
// at start-up from the layer-name section of the language's system file; the CAD database
// keeps its own copy.

#include <cstdint>
#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"

namespace mware {

// One layer template.
struct TCadLayer {
    TCadLayer() = default;
    TCadLayer(std::int32_t id_, std::string name_) : id(id_), name(std::move(name_)) {}

    std::int32_t id = 0; // the layer type the built layer gets
    std::string name;
    // The layer's default colours; the settings loader writes the same colour into all three.
    std::int32_t color1 = 0; // TColor, 0x00BBGGRR
    std::int32_t color2 = 0;
    std::int32_t color3 = 0;
    std::int32_t handle = 0; // the layer built from the template by the latest build
};

// One board template.
struct TCadFolder {
    TCadFolder() = default;
    TCadFolder(std::int32_t id_, std::string name_) : id(id_), name(std::move(name_)) {}

    std::int32_t id = 0; // the board type the built board gets
    std::string name;
    cutils::TGerber274Param gerber;
    std::vector<cutils::TAperture> apertures;
    std::vector<TCadLayer> layers;
    std::int32_t handle = 0; // the board built from the template by the latest build
};

} // namespace mware
