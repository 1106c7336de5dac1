#pragma once

// The CAD model of the program: the geometry library's model container over the application's
// property records of boards, layers, patterns and pens.

#include "mware/prop_board.h"
#include "mware/prop_layer.h"
#include "mware/prop_pattern.h"
#include "mware/prop_pen.h"

#include "usrcl/geometric2/cad2.h"
#include "usrcl/utility/log_allocator.h"

namespace mware {

using db_cad2 = usrcl::geometric::cad2<double, Prop_Board, Prop_Layer, Prop_Pattern, Prop_Pen,
                                       usrcl::utility::log_allocator<double>>;

using boards_type = db_cad2::boards_type;
using layers_type = db_cad2::layers_type;
using patterns_type = db_cad2::patterns_type;
using pens_type = db_cad2::pens_type;
// The shape of a pen: circle, rectangle or figure, in this order.
using figure_type = db_cad2::pen_figure_type;

} // namespace mware
