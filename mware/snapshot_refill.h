#pragma once

// Reading the document's counts afresh, for the callers that changed the main model without an
// operation that refills the database's snapshot (a document swapped in, pattern kinds
// updated), or that only want a total without refilling anything.

#include "mware/mware_basis.h"

#include <type_traits>

namespace mware {

// The database's own snapshot refilled from the main model (counts, undo and redo positions)
// and told to its listeners once.
void RefillSnapshot(mware_basis& db);

// Runs `run` with a working copy of the database's snapshot as the one it reads and refills,
// then refills the database's own snapshot and tells its listeners once: for the long
// conversion runs of other modules that take a snapshot to refill at their steps. Entries the
// run writes back (ApplyProps) reach the document and the own snapshot at once. Answers what
// the run answers.
template <class Run> auto RunOnWorkingSnapshot(mware_basis& db, Run&& run) {
    TProp_Cad working = db.Props();
    if constexpr (std::is_void_v<decltype(run(working))>) {
        run(working);
        db.CollectProps();
    } else {
        auto result = run(working);
        db.CollectProps();
        return result;
    }
}

// The elements of the live patterns of every live layer of every live board: the total a
// refill would give, read without touching the snapshot or its listeners.
int CountLiveElements(const mware_basis& db);

} // namespace mware
