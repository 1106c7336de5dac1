// DXF layer records to and from the user's list.

#include "Utils/dxf_layer_info.h"

#include <unordered_map>

namespace cutils {

void GetDXFLayerInfos(const Tdxf_basis& document, std::vector<TDXFLayerInfo>& infos) {
    for (const TdxfLayerBasis& layer : document.tables.layer.records)
        infos.emplace_back(layer.name, layer.flags, layer.colour, layer.line_type, layer.plot);
}

// One pass over the table through a name index; of two list records of one name the later
// one's values end in every LAYER record of that name.
void SetDXFLayerInfos(Tdxf_basis& document, const std::vector<TDXFLayerInfo>& infos) {
    std::unordered_map<std::string, const TDXFLayerInfo*> by_name;
    for (const TDXFLayerInfo& info : infos)
        by_name[info.name] = &info;
    for (TdxfLayerBasis& layer : document.tables.layer.records) {
        const auto found = by_name.find(layer.name);
        if (found == by_name.end())
            continue;
        const TDXFLayerInfo& info = *found->second;
        layer.flags = info.flags;
        layer.colour = info.color;
        layer.line_type = info.linetype;
        layer.plot = info.plot;
        layer.area_conversion = info.area_conversion;
    }
}

bool GetDXFLayerAreaFlag(const Tdxf_basis& document, const std::string& name) {
    bool area = true;
    for (const TdxfLayerBasis& layer : document.tables.layer.records) {
        if (layer.name == name)
            area = layer.area_conversion;
    }
    return area;
}

void AddDXFLayerInfos(Tdxf_basis& document, const std::vector<TDXFLayerInfo>& infos) {
    for (const TDXFLayerInfo& info : infos) {
        TdxfLayerBasis layer;
        layer.name = info.name;
        layer.flags = info.flags;
        layer.colour = info.color;
        layer.line_type = info.linetype;
        layer.plot = info.plot;
        document.tables.layer.records.push_back(std::move(layer));
    }
}

} // namespace cutils
