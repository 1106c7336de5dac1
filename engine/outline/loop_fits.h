#pragma once

// The outline command's fit: every traced (or offset) loop simplified under the command's
// tolerance set (loop_smooth_inplace). The loops are fitted one by one, each whole by one
// thread, so they come out the same whichever thread fits them; a list of many segments is
// shared with the process's kept threads, its longest loops taken first. A traced item's
// packed loops are unpacked by the threads that fit them.

#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/text/tol_set.h"

#include <cstdint>

// Every loop of the list fitted under a copy of `tol` for each thread (the fit writes its set
// while it runs); a loop held as one path element is fitted part by part, as the smoothing
// reads a path. The loops keep their places in the list. A failure (no memory) is
// raised on the calling thread, as if it had fitted every loop itself; the loops it could not
// fit stay as they were.
void otr_fit_loops(const tol_t* tol, loops_t* loops);
// The pack's loops fitted with the list's own (those of a traced item: its packed loops first),
// each packed loop rebuilt from the pack by the thread that then fits it, so that no thread
// unpacks the whole pack first: the pack's loops put before the list's own, as
// lpack_unpack_front puts them, the pack emptied. 0, or ST_NO_MEMORY when a packed loop could
// not be rebuilt (that loop left out, as lpack_next leaves it out); a fit's failure is raised
// as otr_fit_loops raises it.
[[nodiscard]] int32_t otr_fit_packed(const tol_t* tol, lpack_t* packed, loops_t* loops);
