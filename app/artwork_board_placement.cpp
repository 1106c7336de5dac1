#include "app/artwork_board_placement.h"

#include <algorithm>

#include "mware/aperture_table_merge.h"
#include "mware/artwork_layer_kind.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad_queries.h"

namespace {

// The live Gerber board of that name, 0 when the document has none.
int board_named(const mware::TProp_Cad& props, const std::string& name) {
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == mware::tbGerberArtwork && board.name == name)
            return board.handle;
    return 0;
}

std::vector<int> layer_handles(const mware::TProp_Cad& props, int board_handle) {
    std::vector<int> handles;
    if (const mware::Prop_Board* board = mware::FindPropBoard(props, board_handle))
        for (const mware::Prop_Layer& layer : board->layer_props)
            handles.push_back(layer.handle);
    return handles;
}

// Lays the plot's apertures into the board's table and moves the figures' pens there; false
// (nothing changed) when the plot's macros clash with the board's.
bool join_board(mware::mware_basis& db, int board_handle,
                const std::vector<cutils::TAperture>& apertures, const cutils::macro_table& macros,
                std::vector<cutils::TGeometricDatasComposite>& lists) {
    const mware::Prop_Board* board = mware::FindPropBoard(db.Props(), board_handle);
    std::vector<cutils::TAperture> table = board->apertures;
    cutils::macro_table board_macros = board->macro_apertures;
    std::vector<int> place;
    if (!mware::MergeApertureTable(table, board_macros, apertures, macros, place))
        return false;
    for (cutils::TGeometricDatasComposite& list : lists)
        for (cutils::TComposite2Triple& item : list.figures)
            if (item.first >= 0 && static_cast<std::size_t>(item.first) < place.size())
                item.first = place[static_cast<std::size_t>(item.first)];
    db.EditProps([&](mware::TProp_Cad& props) {
        mware::Prop_Board* edited = mware::FindPropBoard(props, board_handle);
        edited->apertures = std::move(table);
        edited->macro_apertures = std::move(board_macros);
        // The pens follow the table, so that a figure's pen is its aperture's place.
        edited->apertures_changed = true;
    });
    return true;
}

} // namespace

ArtworkPlacement PlaceArtworkPlot(mware::mware_basis& db, mware::TProp_Cad& props,
                                  const std::string& path,
                                  const std::vector<cutils::TAperture>& apertures,
                                  const cutils::TGerber274Param& format,
                                  const cutils::macro_table& macros,
                                  std::vector<cutils::TGeometricDatasComposite>& lists) {
    ArtworkPlacement placement;
    placement.layer_type = mware::LayerTypeOfArtwork(mware::ArtworkKindOfFile(path));
    const std::string board_name = mware::BoardNameOfPlot(path);
    const int existing = board_named(db.Props(), board_name);
    if (existing != 0 && join_board(db, existing, apertures, macros, lists)) {
        placement.board = existing;
        placement.joined = true;
        placement.layers_before = layer_handles(db.Props(), existing);
        return placement;
    }
    // A plot that cannot share its board's table keeps the name of its own file.
    db.AddArtworkBoard(apertures, format, macros, existing != 0 ? path : board_name,
                       mware::tbGerberArtwork, props, placement.board);
    return placement;
}

void TypePlacedLayers(mware::mware_basis& db, const ArtworkPlacement& placement) {
    if (placement.layer_type == 0)
        return;
    db.EditProps([&](mware::TProp_Cad& props) {
        mware::Prop_Board* board = mware::FindPropBoard(props, placement.board);
        if (!board)
            return;
        for (mware::Prop_Layer& layer : board->layer_props)
            if (std::find(placement.layers_before.begin(), placement.layers_before.end(),
                          layer.handle) == placement.layers_before.end())
                layer.SetLayerType(placement.layer_type);
    });
}

void TakeBackPlacement(mware::mware_basis& db, mware::TProp_Cad& props,
                       const ArtworkPlacement& placement) {
    if (!placement.joined) {
        db.DeleteBoard(placement.board, props);
        return;
    }
    for (const int layer : layer_handles(db.Props(), placement.board))
        if (std::find(placement.layers_before.begin(), placement.layers_before.end(), layer) ==
            placement.layers_before.end())
            db.DeleteLayer(placement.board, layer, props);
}
