#pragma once

// The areas of the area hatching command: the selected figures of the model closed into loops
// by the alternate-loop construction (loops nested even-odd), and where they fail to close the
// point marks of their open ends, so the user sees why an area got no hatching.

#include "mware/db_cad2.h"

#include "usrcl/geometric2/point_mark.h"

#include <vector>

namespace mware {

struct hatch_area_build {
    std::vector<db_cad2::figure_type> areas;
    // The diagnosis figures of the construction (groups of chains and point marks).
    std::vector<db_cad2::figure_type> diagnosis;
};

// Builds the areas of the figures carrying the selection mark in every live layer of the
// model, closing gaps up to `tolerance` millimetres. The model is not changed.
hatch_area_build BuildHatchAreas(double tolerance, db_cad2& model);

// The point marks that the figures hold anywhere in their groups, in order.
std::vector<Usrgeoms2::TPointMark<double>>
PointMarksOf(const std::vector<db_cad2::figure_type>& figures);

} // namespace mware
