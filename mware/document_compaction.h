#pragma once

// The main model compacted: with the undo history dropped, deleted and undone boards, layers
// and patterns can never come back, so they are removed for good and the tables shrink to what
// the document shows.

#include "mware/mware_basis.h"
#include "mware/prop_cad.h"

namespace mware {

// Drops the history (the snapshot's undo positions follow) and every dead board, layer and
// pattern of the main model; the lists that refer into the model are emptied first and the
// snapshot is refreshed.
void CompactDocument(mware_basis& db, TProp_Cad& props);
// The same, refreshing the database's own snapshot.
void CompactDocument(mware_basis& db);

} // namespace mware
