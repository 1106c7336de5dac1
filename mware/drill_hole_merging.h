#pragma once

// The drill board cleaned up: a hit that lies inside another hit, or repeats one of the same
// size at the same place (Utils/drill_merging.h), is deleted, so the machine drills every hole
// once. The deletions are one undo step.

#include "mware/mware_basis.h"
#include "mware/prop_cad.h"

namespace mware {

// Deletes the covered hits of every layer of the live drill boards (kind tbDrill); returns how
// many were deleted. Nothing is recorded when none is covered.
int MergeDrillHoles(mware_basis& db, TProp_Cad& props);

} // namespace mware
