#include "mware/loaded_layer_type.h"

#include "mware/board_outline_run.h"
#include "mware/contour_sources.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

constexpr TCadLayerType kUntyped = 0; // "nothing"

} // namespace

TCadLayerType LayerTypeOfFileKind(TLayerFileKind kind) {
    switch (kind) {
    case TLayerFileKind::CopperTop:
        return tcEtchTop;
    case TLayerFileKind::CopperBottom:
        return tcEtchBottom;
    case TLayerFileKind::Outline:
        return tcOutlineSource;
    default:
        return kUntyped;
    }
}

TCadLayerType DeclaredLayerType(const std::string& path) {
    const TLayerFileClass found = ClassifyLayerFile(path);
    if (found.source == TLayerKindSource::Content)
        return kUntyped;
    return LayerTypeOfFileKind(found.kind);
}

void TypeBoardLayers(mware_basis& db, int board, TCadLayerType type) {
    db.EditProps([&](TProp_Cad& props) {
        for (Prop_Board& entry : props.boards)
            if (entry.handle == board)
                for (Prop_Layer& layer : entry.layer_props)
                    layer.SetLayerType(type);
    });
}

} // namespace mware
