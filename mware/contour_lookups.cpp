#include "mware/contour_lookups.h"

#include <stdexcept>

namespace mware {

namespace {

template <class Boards> auto& board_of_kind(Boards& boards, TCadBoardType kind) {
    for (auto& board : boards) {
        if (board.prop().board_type == kind)
            return board;
    }
    throw std::logic_error("get_board");
}

template <class Board, class Layer>
bool layer_of_kind(Board& board, TCadLayerType kind, Layer*& out) {
    for (auto& layer : board.layers()) {
        if (layer.prop().layer_type == kind) {
            out = &layer;
            return true;
        }
    }
    return false;
}

} // namespace

const db_cad2::board_type& get_board(const boards_type& boards, TCadBoardType kind) {
    return board_of_kind(boards, kind);
}

db_cad2::board_type& get_board(boards_type& boards, TCadBoardType kind) {
    return board_of_kind(boards, kind);
}

bool find_layer(const db_cad2::board_type& board, TCadLayerType kind,
                const db_cad2::layer_type*& out) {
    return layer_of_kind(board, kind, out);
}

bool find_layer(db_cad2::board_type& board, TCadLayerType kind, db_cad2::layer_type*& out) {
    return layer_of_kind(board, kind, out);
}

const db_cad2::layer_type& get_layer(const db_cad2::board_type& board, TCadLayerType kind) {
    const db_cad2::layer_type* layer = nullptr;
    if (!find_layer(board, kind, layer))
        throw std::logic_error("get_layer");
    return *layer;
}

db_cad2::layer_type& get_layer(db_cad2::board_type& board, TCadLayerType kind) {
    db_cad2::layer_type* layer = nullptr;
    if (!find_layer(board, kind, layer))
        throw std::logic_error("get_layer");
    return *layer;
}

void get_process_apertures(const boards_type& boards, std::vector<cutils::TAperture>& out) {
    std::vector<cutils::TAperture> copy = get_board(boards, tbProcsCont).prop().apertures;
    out.swap(copy);
}

bool get_pen_radius(const std::vector<cutils::TAperture>& apertures, int number, double& radius) {
    for (const cutils::TAperture& aperture : apertures) {
        if (aperture.number == number) {
            radius = aperture.size1 / 2;
            return true;
        }
    }
    return false;
}

} // namespace mware
