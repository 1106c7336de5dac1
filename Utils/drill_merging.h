#pragma once

// Clean-up of a drill layer: a hole that lies completely inside another hole (within a
// tolerance), or that repeats a hole of the same size at the same place, is marked for
// deletion, so that the machine drills every hole once.

#include "Utils/aperture.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <vector>

namespace mware {

// One drill hit of the drill layer.
struct drill_type {
    usrcl::geometric::dpoint2 position; // centre, millimetres
    double radius = 0;                  // half the diameter of the hit's circle aperture
    std::int32_t handle = 0;            // id of the flash pattern within its layer
    bool deleted = false;               // marked for deletion
};

using drills_type = std::vector<drill_type>;

// Within this distance holes are taken as the same or as lying inside one another.
constexpr double kDrillMergeTolerance = 0.001;

// The hits of a layer's flashes: one per flash of a circle aperture (the path's pen index
// selects it in the aperture table), in layer order. Flashes of other apertures, of a pen index
// outside the table or without exactly one vertex are no hits.
drills_type CollectLayerDrills(const std::vector<cutils::TAperture>& apertures,
                               const std::vector<cutils::TGeomStructure1>& flashes);

// Compares two hits: of two holes whose radii differ by more than the tolerance the smaller is
// marked when it lies inside the larger; of two holes of one radius the second is marked when
// their centres meet within the tolerance.
void MarkCoveredDrill(drill_type& a, drill_type& b);

// Marks every covered hit as comparing each pair of unmarked hits in order would: the first of
// several equal hits survives. Only hits whose centres lie within reach of each other are
// compared (a grid), so large layers take about linear time.
void MarkCoveredDrills(drills_type& drills);

} // namespace mware
