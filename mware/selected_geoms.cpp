/*
 * Resolves a pattern's pen on its board and builds the selection entries that carry it.
 * pattern_pen yields the pen's index and figure together, so that -1 goes with null; handle_entry
 * passes both to a selected_geom constructor, and the constructors derive the pen extents through
 * pen_extents. Entries hold plain pointers to the layer, pattern and pen, which they don't own.
 */
#include "mware/selected_geoms.h"

#include "usrcl/geometric2/composite2_measures.h"

#include <cmath>

namespace mware {

namespace {

struct extent_visitor : boost::static_visitor<void> {
    double& x;
    double& y;
    extent_visitor(double& x, double& y) : x(x), y(y) {}

    void operator()(const usrcl::geometric::circle2<double>& circle) const {
        x = y = circle.radius;
    }
    void operator()(const usrcl::geometric::rect2<double>& rect) const {
        // abs makes the order of the corners irrelevant: x from 3 to -1 gives 2.
        x = std::abs(rect.corners[1].x() - rect.corners[0].x()) / 2;
        y = std::abs(rect.corners[1].y() - rect.corners[0].y()) / 2;
    }
    void operator()(const db_cad2::figure_type& figure) const {
        usrcl::geometric::rect2<double> box;
        // A figure without a hull leaves x and y as pen_extents set them, at 0.5.
        if (!usrcl::geometric::rect_hull(figure, box))
            return;
        (*this)(box);
    }
};

} // namespace

void pen_extents(const figure_type* pen, std::int32_t pen_index, double& x, double& y) {
    x = y = 0.5;
    if (pen != nullptr && pen_index != -1)
        boost::apply_visitor(extent_visitor(x, y), *pen);
}

const figure_type* pattern_pen(const db_cad2::board_type& board,
                               const db_cad2::pattern_type& pattern, std::int32_t& pen_index) {
    pen_index = -1;
    // The pen number is checked against the board's list before it is used, so a number past the
    // end counts as no pen.
    if (pattern.without_pen() || pattern.pen_index() >= board.pens().size())
        return nullptr;
    pen_index = static_cast<std::int32_t>(pattern.pen_index());
    return &board.pens()[pattern.pen_index()].figure();
}

selected_geom::selected_geom(db_cad2::layer_type& layer, db_cad2::pattern_type& pattern,
                             std::int32_t kind, std::int32_t pen_index, const figure_type* pen,
                             std::int32_t board_handle, std::int32_t layer_handle,
                             std::int32_t pattern_handle, std::int32_t group_number)
    : layer(&layer), pattern(&pattern), kind(kind), pen_index(pen_index), pen(pen),
      board_handle(board_handle), layer_handle(layer_handle), pattern_handle(pattern_handle),
      group_number(group_number) {
    pen_extents(pen, pen_index, pen_extent_x, pen_extent_y);
}

selected_geom::selected_geom(db_cad2::layer_type& layer, db_cad2::pattern_type& pattern,
                             std::int32_t kind, std::int32_t pen_index, const figure_type* pen,
                             std::int32_t element_index)
    : layer(&layer), pattern(&pattern), kind(kind), pen_index(pen_index), pen(pen),
      element_index(element_index) {
    pen_extents(pen, pen_index, pen_extent_x, pen_extent_y);
}

selected_geom handle_entry(db_cad2::board_type& board, db_cad2::layer_type& layer,
                           db_cad2::pattern_type& pattern, std::int32_t position,
                           std::int32_t element_index) {
    std::int32_t pen_index = -1;
    const figure_type* pen = pattern_pen(board, pattern, pen_index);
    selected_geom entry(layer, pattern, 0, pen_index, pen, board.prop().handle, layer.prop().handle,
                        static_cast<std::int32_t>(pattern.prop().Id()), 0);
    // The constructor with handles takes neither a position nor an element index, so both are
    // filled in afterwards.
    entry.position = position;
    entry.element_index = element_index;
    return entry;
}

} // namespace mware
