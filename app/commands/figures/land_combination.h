#pragma once

// A land combination of the conditions placed at a point: its pad on the top, bottom or both
// artwork layers of the system board, its drill on the drill board. Lands and the vias of the
// pattern drawing place them.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mw_conditions.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"

// The handle of the first board of the type, in document order; false when there is none.
bool FindBoardHandleByType(const mware::TProp_Cad& props, int type, int& handle);

// The land combination at `index` of the conditions at p (a missing board, pad or drill adds
// nothing, and so does an index outside the list).
void PlaceLandCombination(mware::mware_basis& db, const mware::TMWConditions& conditions, int index,
                          const Usrvcl::point2& p, int system_board, int drill_board);
