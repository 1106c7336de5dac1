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
    const int index = find_aperture_index(apertures, number);
    if (index < 0)
        return false;
    radius = apertures[static_cast<std::size_t>(index)].size1 / 2;
    return true;
}

int find_aperture_index(const std::vector<cutils::TAperture>& apertures, int number) {
    for (std::size_t i = 0; i < apertures.size(); ++i)
        if (apertures[i].number == number)
            return static_cast<int>(i);
    return -1;
}

} // namespace mware
