#pragma once

// Converting a DXF drawing into named lists of CAD figures, one list per target layer: the
// import frame (ConvertDXFDocument), the expansion of INSERTs that stand inside blocks
// (ExpandBlockEntities) and the conversion of an entity list (ConvertDXFEntities).

#include "Utils/aperture.h"
#include "Utils/dxf_basis.h"
#include "usrcl/io/composite2_prim.h"

#include <string>
#include <vector>

namespace cutils {

// The transform and context of one level of insertion.
struct TDXFEntitiesParam {
    double offset_x = 0.0;
    double offset_y = 0.0;
    double rotation = 0.0; // degrees, counter-clockwise
    double scale_x = 1.0;
    double scale_y = 1.0;
    std::string layer_name; // layer of the INSERT; empty at the top
    bool apply_offset_x = true;
    bool apply_offset_y = true;
    std::vector<TAperture> apertures;

    TDXFEntitiesParam() = default;
    // The insertion point always applies: a negative scale mirrors the block about its own
    // origin, and the mirrored block still stands at its insertion point.
    TDXFEntitiesParam(double offset_x_, double offset_y_, double rotation_, double scale_x_,
                      double scale_y_)
        : offset_x(offset_x_), offset_y(offset_y_), rotation(rotation_), scale_x(scale_x_),
          scale_y(scale_y_) {}
};

// Flattens the INSERTs inside blocks, converts the ENTITIES section into `groups` with the
// length factor (millimetres per drawing unit) and hands back the aperture list with the
// apertures the conversion appended. Changes the document's blocks: one conversion per
// document. Failures leave as exceptions.
void ConvertDXFDocument(Tdxf_basis& document, std::vector<TGeometricDatasComposite>& groups,
                        const double& factor, std::vector<TAperture>& apertures);

// Appends to `out` copies of the block's LINE, ARC, CIRCLE, POLYLINE, LWPOLYLINE, TRACE and
// SOLID records placed by the insertion, following nested INSERTs (a block already being
// expanded on the current path is not entered again).
void ExpandBlockEntities(TdxfEntityList& entities, TdxfBlocks& blocks, TdxfEntityList& out,
                         TDXFEntitiesParam param);

// Converts one entity list into `groups`; INSERTs are followed into their blocks.
void ConvertDXFEntities(const Tdxf_basis& document, std::vector<TGeometricDatasComposite>& groups,
                        const TdxfEntityList& entities, const double& factor,
                        TDXFEntitiesParam& param);

} // namespace cutils
