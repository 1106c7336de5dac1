#pragma once

// Reading the document's counts afresh, for the callers that changed the main model without an
// operation that refills the database's snapshot (a document swapped in, pattern kinds
// updated), or that only want a total without refilling anything.

#include "mware/mware_basis.h"

namespace mware {

// The database's own snapshot refilled from the main model (counts, undo and redo positions)
// and told to its listeners once.
void RefillSnapshot(mware_basis& db);

// The elements of the live patterns of every live layer of every live board: the total a
// refill would give, read without touching the snapshot or its listeners.
int CountLiveElements(const mware_basis& db);

} // namespace mware
