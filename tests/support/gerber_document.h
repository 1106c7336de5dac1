#pragma once

// Documents for the conversions' tests and benches: Gerber files loaded into artwork boards of
// the database as the load command does, and a CAM board with the contour layers and a pen for
// each tool.

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"
#include "mware/artwork_loading.h"
#include "mware/mware_basis.h"
#include "tests/support/circle_apertures.h"

#include <string>
#include <vector>

namespace testing_support {

// An RS-274X file read and turned into millimetre figures with their region pairs.
struct decoded_gerber {
    cutils::TGerber274x gerber;
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;

    std::size_t figures() const {
        std::size_t n = 0;
        for (const auto& list : lists)
            n += list.figures.size();
        return n;
    }
};

// The file read as every load into the document reads it: its D codes completed and an inch
// file's apertures and macros in millimetres (cutils::TakeArtworkTables). False when the file
// cannot be read as Gerber (the reader's message went to the user services).
inline bool decode_gerber_file(const std::string& file, decoded_gerber& out) {
    if (!out.gerber.LoadFromFile(file))
        return false;
    cutils::TGerber274Param param;
    std::vector<cutils::TAperture> apertures;
    if (!cutils::TakeArtworkTables(out.gerber, param, apertures))
        return false;
    out.gerber.SetApertures(apertures);
    out.gerber.ConvertGData();
    out.gerber.BuildGeometry(cutils::MillimetreFactor(param.inch), out.lists, out.pairs, true);
    return true;
}

// The decoded file as a new artwork board named `name` with one layer; the board's handle, or
// 0 when it holds nothing.
inline int add_gerber_board(mware::mware_basis& db, mware::TProp_Cad& props,
                            const decoded_gerber& decoded, const std::string& name,
                            mware::TCadBoardType kind = mware::tbGerberArtwork) {
    int board = 0;
    db.AddArtworkBoard(decoded.gerber.Apertures(), decoded.gerber.Param(), decoded.gerber.Macros(),
                       name, kind, props, board);
    if (!db.LoadArtworkLayers(decoded.lists, decoded.pairs, board, props, nullptr))
        return 0;
    return board;
}

// Loads the RS-274X file as a new artwork board with one layer; the board's handle, or 0 when
// the file could not be read or holds nothing.
inline int add_gerber_board(mware::mware_basis& db, mware::TProp_Cad& props,
                            const std::string& file) {
    decoded_gerber decoded;
    if (!decode_gerber_file(file, decoded))
        return 0;
    return add_gerber_board(db, props, decoded, file);
}

// The same two into the database's own snapshot.
inline int add_gerber_board(mware::mware_basis& db, const decoded_gerber& decoded,
                            const std::string& name,
                            mware::TCadBoardType kind = mware::tbGerberArtwork) {
    int board = 0;
    db.AddArtworkBoard(decoded.gerber.Apertures(), decoded.gerber.Param(), decoded.gerber.Macros(),
                       name, kind, board);
    if (!db.LoadArtworkLayers(decoded.lists, decoded.pairs, board, nullptr))
        return 0;
    return board;
}

inline int add_gerber_board(mware::mware_basis& db, const std::string& file) {
    decoded_gerber decoded;
    if (!decode_gerber_file(file, decoded))
        return 0;
    return add_gerber_board(db, decoded, file);
}

// The kind of every layer of the board in the snapshot's entries.
inline void retype_board_layers(mware::TProp_Cad& props, int board, mware::TCadLayerType kind) {
    for (mware::Prop_Board& entry : props.boards) {
        if (entry.handle != board)
            continue;
        for (mware::Prop_Layer& layer : entry.layer_props)
            layer.SetLayerType(kind);
    }
}

// Sets the kind of every layer of the board.
inline void set_board_layer_kinds(mware::mware_basis& db, mware::TProp_Cad& props, int board,
                                  mware::TCadLayerType kind) {
    retype_board_layers(props, board, kind);
    db.ApplyProps(props);
    db.CollectProps(props);
}

// The same in the database's own snapshot.
inline void set_board_layer_kinds(mware::mware_basis& db, int board, mware::TCadLayerType kind) {
    db.EditProps([&](mware::TProp_Cad& props) { retype_board_layers(props, board, kind); });
}

struct cam_board {
    int board = 0;
    int top_layer = 0;
    int bottom_layer = 0;
};

// The CAM board: one circular pen per tool diameter (mm) and the layers "Mill_Top" (kind 6)
// and "Mill_Bottom" (kind 7).
inline void retype_cam_layers(mware::TProp_Cad& props, const cam_board& cam) {
    for (mware::Prop_Board& entry : props.boards) {
        if (entry.handle != cam.board)
            continue;
        for (mware::Prop_Layer& layer : entry.layer_props)
            layer.SetLayerType(layer.handle == cam.top_layer ? mware::tcProcsTop : 7);
    }
}

inline cam_board add_cam_board(mware::mware_basis& db, mware::TProp_Cad& props,
                               const std::vector<double>& tools) {
    const std::vector<cutils::TAperture> apertures = circle_apertures(tools);
    cutils::TGerber274Param param;
    param.inch = false;
    cam_board cam;
    db.AddArtworkBoard(apertures, param, cutils::macro_table(), "CAM", mware::tbProcsCont, props,
                       cam.board);
    db.AddLayerToBoard(cam.board, "Mill_Top", cam.top_layer, props);
    db.AddLayerToBoard(cam.board, "Mill_Bottom", cam.bottom_layer, props);
    retype_cam_layers(props, cam);
    db.ApplyProps(props);
    db.CollectProps(props);
    return cam;
}

// The same in the database's own snapshot.
inline cam_board add_cam_board(mware::mware_basis& db, const std::vector<double>& tools) {
    const std::vector<cutils::TAperture> apertures = circle_apertures(tools);
    cutils::TGerber274Param param;
    param.inch = false;
    cam_board cam;
    db.AddArtworkBoard(apertures, param, cutils::macro_table(), "CAM", mware::tbProcsCont,
                       cam.board);
    db.AddLayerToBoard(cam.board, "Mill_Top", cam.top_layer);
    db.AddLayerToBoard(cam.board, "Mill_Bottom", cam.bottom_layer);
    db.EditProps([&](mware::TProp_Cad& props) { retype_cam_layers(props, cam); });
    return cam;
}

} // namespace testing_support
