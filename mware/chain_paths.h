#pragma once

// A line-and-arc chain as the exchange path the database's adders take: what the computations
// that make new figures (area hatching, text outlines) hand to AddPathsToLayer.

#include "mware/db_cad2.h"

#include "usrcl/io/utils_geom.h"

namespace mware {

// Positive, story 0, no pen, closed and filled as the chain; one vertex per chain vertex (its
// point or centre, angles and radius), marked as an arc when its radius is not 0.
cutils::TutilsPath chain_to_path(const db_cad2::figure_type::polyarc_type& chain);

} // namespace mware
