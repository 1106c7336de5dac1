#pragma once

// New patterns appended to a layer of the main model that may already hold patterns: each gets
// the next id of its layer and, while an undo step is open, the step's creation stamp and an
// add unit; without an open step the patterns are not recorded for undo.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

#include <list>

namespace mware {

class mware_basis;

// False (nothing added) when no layer has these handles. The ids given are appended to `ids`
// when it is not null. The snapshot is refilled.
bool AppendLayerPatterns(mware_basis& db, int board_handle, int layer_handle,
                         patterns_type& patterns, TProp_Cad& props, std::list<long>* ids = nullptr);

// Marks the live patterns of the layer with these ids deleted (recorded for undo while a step
// is open); the number deleted. The snapshot is refilled when something was deleted.
int DeleteLayerPatternsById(mware_basis& db, int board_handle, int layer_handle,
                            const std::list<long>& ids, TProp_Cad& props);
// The same, refilling the database's own snapshot.
int DeleteLayerPatternsById(mware_basis& db, int board_handle, int layer_handle,
                            const std::list<long>& ids);

} // namespace mware
