#pragma once

// A region of many elements (a ground pour) grown and its path's points made in stretches of its
// loop on several threads, each stretch handed to the caller in order as soon as it is made, so
// that the caller adds one stretch to its path while the threads make the next ones.
//
// The loop is taken from the elements on the calling thread (rgrow_prepare); each stretch of its
// parts is grown (rgrow_stretch) and walked into the points the path would give its pieces
// (rpath_points_add) by whichever thread takes it first: the helper threads take the stretches
// in order, and the calling thread makes a stretch that none has taken when it needs it, so it
// never waits for a stretch that has not begun. The stretches one after the other hold
// rgrow_cycles' pieces for the grid, piece for piece, and the points rast_path_prim makes of
// them: the path built from them is the one thread's, bit for bit. The helper threads are the
// process's kept ones (kept_threads.h), lent for the region, or threads the caller already has
// and lends it (rstretch_lend_t).

#include "engine/outline/region_grow.h"
#include "engine/raster/path_paint.h"

#include <cstdint>
#include <functional>
#include <vector>

// One stretch of the loop: its pieces in order, their elements and their points.
struct rstretch_t {
    std::vector<rgrow_piece_t> pieces;
    std::vector<elem_t> elems; // pieces[k].elem()
    rpath_points_t points;
};

enum rstretch_result_t : int32_t {
    RSTRETCH_GROWN = 0,     // every stretch was handed to the caller
    RSTRETCH_NOT_LOOP = 1,  // rgrow_cycles is false: nothing was handed; the caller strokes
    RSTRETCH_NO_MEMORY = 2, // a stretch's room could not be had: the stretches before it were
                            // handed, no other is (ST_NO_MEMORY raised)
};

// The loop's parts a stretch takes at least (a stretch handed over costs a wake-up and its
// thread's first touch of its room), and the stretches per thread at most: several per thread,
// so that the caller adds the first ones while the threads grow the last.
constexpr int32_t RSTRETCH_MIN_PARTS = 1024;
constexpr int32_t RSTRETCH_PER_THREAD = 4;

// Runs `body` on one of the caller's own helper threads, or returns false (the body then never
// runs). A body may start late, after the region is done, and then only finds that out.
using rstretch_lend_t = std::function<bool(std::function<void()> body)>;

// The region `elems` grown by `distance` on at most `threads` threads (the calling thread one
// of them), its pieces and points for `grid`: take(stretch) is called on the calling thread for
// every stretch that has pieces, in order, the first piece of the first marked as the loop's
// start. Failures raised on the other threads are raised again here, in the stretches' order.
// The other threads are those `lend` gives where it is set, the process's kept threads
// otherwise.
rstretch_result_t rstretch_grow(const elem_t* const* elems, int32_t count, double distance,
                                const rast_t* grid, int32_t threads,
                                const std::function<void(rstretch_t&)>& take,
                                const rstretch_lend_t* lend = nullptr);
