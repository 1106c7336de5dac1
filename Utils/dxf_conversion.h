#pragma once

// The shared state of one DXF conversion (not part of the public interface): name indexes of
// blocks, layer flags, text styles and output groups built once, so that no lookup walks a
// whole table per entity, and the rules every entity kind shares.

#include "Utils/dxf_import.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace cutils::dxf_detail {

using point = usrcl::geometric::dpoint2;

// A drawing may not expand to more figures or block placements than this; beyond it the import
// is refused rather than exhausting memory (nested INSERTs multiply: a few kilobytes of blocks
// can ask for billions of copies). The copies and their figures together take about 1 GB here.
constexpr std::size_t kMaxExpandedRecords = 1'000'000;
// The limit in force: kMaxExpandedRecords, or a smaller one that the fuzzer sets so that its
// inputs stay quick (the refusal is the same code at any size).
std::size_t ExpansionLimit();
// 0 restores kMaxExpandedRecords.
void SetExpansionLimit(std::size_t limit);
// Deeper INSERT nesting than this is refused.
constexpr int kMaxInsertDepth = 64;

// Blocks by name, each name's blocks in document order.
template <class Block> using block_index = std::unordered_map<std::string, std::vector<Block*>>;

template <class Block, class Blocks> block_index<Block> index_blocks(Blocks& blocks) {
    block_index<Block> index;
    for (auto& block : blocks)
        index[block.name].push_back(&block);
    return index;
}

// Raises the refusal for a drawing that expands beyond the limit.
[[noreturn]] void refuse_expansion();

class Conversion {
public:
    Conversion(const Tdxf_basis& document, std::vector<TGeometricDatasComposite>& groups,
               double factor);

    const Tdxf_basis& document;
    const double u;
    block_index<const TdxfBlockBasis> blocks;
    // Blocks whose entities are being converted, outermost first (cycle guard).
    std::vector<const TdxfBlockBasis*> path;

    // The group of a record: the INSERT's layer unless empty or "0", else the record's own.
    static const std::string& target_layer(const TDXFEntitiesParam& param,
                                           const TdxfEntityPrim_& record);
    bool area_flag(const std::string& layer) const;
    // The width factor of the last STYLE record of the name; 1 for none or an empty name.
    double style_factor(const std::string& style) const;
    // Appends the figure with its pen to every group of the layer, or to a new group.
    void add(const std::string& layer, int pen, const TComposite2Prim& figure);
    // Counts one placement of a block by an INSERT. Placements of empty blocks add no figure
    // but still cost a walk, so their number has the same limit as the figures.
    void enter_placement();

    // Scaled, turned by the rotation, offset (where switched on) and times u.
    point full_place(double x, double y, const TDXFEntitiesParam& param) const;
    // Turned by the rotation, then offset and times u; no scales.
    point offset_place(double x, double y, const TDXFEntitiesParam& param) const;

private:
    std::vector<TGeometricDatasComposite>& groups_;
    std::unordered_map<std::string, std::vector<std::size_t>> group_index_;
    std::unordered_map<std::string, bool> area_flags_;
    std::unordered_map<std::string, double> style_factors_;
    std::size_t added_ = 0;
    std::size_t placements_ = 0;
};

void convert_list(Conversion& conversion, const TdxfEntityList& entities, TDXFEntitiesParam& param);

// The kinds with files of their own.
void convert_polyline(Conversion& c, const TdxfEntityPolyline& record, TDXFEntitiesParam& param);
void convert_lwpolyline(Conversion& c, const TdxfEntityLwPolyline& record,
                        TDXFEntitiesParam& param);
void convert_spline(Conversion& c, const TdxfEntitySpline& record, const TDXFEntitiesParam& param);
void convert_text(Conversion& c, const TdxfEntityText& record, const TDXFEntitiesParam& param);
void convert_mtext(Conversion& c, const TdxfEntityMText& record, const TDXFEntitiesParam& param);

// What a radius is multiplied by under the insertion's scales: a uniform scale; under unequal
// scales (an ellipse, which a chain of arcs cannot hold) their geometric mean.
inline double radius_scale(const TDXFEntitiesParam& p) {
    const double sx = p.scale_x < 0.0 ? -p.scale_x : p.scale_x;
    const double sy = p.scale_y < 0.0 ? -p.scale_y : p.scale_y;
    return sx == sy ? sx : std::sqrt(sx * sy);
}

// The angles of an ARC record in radians: the end a full turn when it is 0, else past the
// start (one turn added when the start is greater).
inline void arc_record_angles(double start_degrees, double end_degrees, double& a0, double& a1) {
    constexpr double degree = 0.017453292519943295;
    a0 = start_degrees * degree;
    if (end_degrees == 0.0)
        a1 = 360.0 * degree;
    else if (start_degrees > end_degrees)
        a1 = (end_degrees + 360.0) * degree;
    else
        a1 = end_degrees * degree;
}

// A plain vertex of a chain.
inline usrcl::geometric::arc2<double> plain_vertex(const point& p) {
    return usrcl::geometric::arc2<double>(p, 0.0, 0.0, 0.0, p, p);
}

} // namespace cutils::dxf_detail
