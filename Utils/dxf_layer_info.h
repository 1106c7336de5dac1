#pragma once

// The bridge between the DXF layers of a drawing and the user's choices per layer: a flat list
// of layer records, read from and written into the drawing's LAYER table.

#include "Utils/dxf_basis.h"

#include <string>
#include <vector>

namespace cutils {

struct TDXFLayerInfo {
    std::string name;
    int flags = 0;
    int color = 0;
    std::string linetype;
    bool plot = true;
    // Closed shapes of the layer become filled areas when set, outlines when clear.
    bool area_conversion = true;

    TDXFLayerInfo() = default;
    TDXFLayerInfo(const std::string& name_, const int& flags_, const int& color_,
                  const std::string& linetype_, const bool& plot_)
        : name(name_), flags(flags_), color(color_), linetype(linetype_), plot(plot_) {}
};

// Appends one record per LAYER record, in table order.
void GetDXFLayerInfos(const Tdxf_basis& document, std::vector<TDXFLayerInfo>& infos);
// Writes each record's values into every LAYER record of its name.
void SetDXFLayerInfos(Tdxf_basis& document, const std::vector<TDXFLayerInfo>& infos);
// The area flag of the last LAYER record of that name; true when there is none.
bool GetDXFLayerAreaFlag(const Tdxf_basis& document, const std::string& layer);
// Appends a LAYER record per list record.
void AddDXFLayerInfos(Tdxf_basis& document, const std::vector<TDXFLayerInfo>& infos);

} // namespace cutils
