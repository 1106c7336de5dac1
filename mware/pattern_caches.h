#pragma once

// The caches of a document's patterns (box, outline edges and their boxes, which every pattern
// computes on first reading after a change) refreshed many at once: a command that adds a few
// thousand contours, or a file's import, leaves that many stale, and the next count of the
// layers would refresh them one by one on the calling thread.

#include "mware/db_cad2.h"

namespace mware {

// Refreshes the stale caches of the live patterns at the ends of the live layers of live boards
// (each layer's patterns from its last fresh one on: those appended since), shared by the
// calling thread and `helpers` more (each pattern by one thread: a cache is the pattern's own,
// its pen is only read); the caches are what reading each pattern on the calling thread gives.
// When negative, as many helpers as the processors allow for much work, and for little none:
// the patterns are then left to refresh themselves when read, as any other stale one is.
void RefreshStalePatternCaches(db_cad2& model, int helpers = -1);

} // namespace mware
