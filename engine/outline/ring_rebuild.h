#pragma once

// The rings a traced band closed, rebuilt into loops on several threads at once: the band that
// closes a board's outer ring hands over nearly every ring of the board, and their rebuild
// overlapped nothing on the calling thread. Each ring is rebuilt on whichever thread is free
// (the calling thread among them), into a loop of its own, and packed there; the packs are then
// joined in the rings' order, so the result is the serial rebuild's, bit for bit. The rebuild
// reads the grid's sources, which nothing changes meanwhile: the calling thread waits for every
// ring of a wave.

#include "engine/element/loop_pack.h"
#include "engine/outline/band_worker.h"
#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <cstdint>

// Fewer rings than this a band are rebuilt on the calling thread alone: waking the helpers
// costs more than the rebuild of a few small rings.
constexpr size_t OTR_SHARED_RINGS = 16;
// Rings rebuilt at once, at most, per thread: their packs are held apart until the wave is
// joined (while the next wave is rebuilt), so a panel's thousands of rings never lie in packs
// of their own all together, two waves' at most.
constexpr size_t OTR_RINGS_PER_THREAD = 64;
// A band that closes this many rings or more, two waves of the calling thread's and three
// helpers' at least, is rebuilt on borrowed threads too (borrow_after): hellboard's last band
// closes all its 1 441 rings in six waves while the fillers, done, have nothing to do. A parked
// thread's wake costs some 0.1 ms here, more than one wave gains from it (complex_hierarchy
// F_Cu's 175 rings).
constexpr size_t OTR_BORROWING_RINGS = 32 * OTR_SHARED_RINGS;
// A wave's largest ring is rebuilt in parts (contour_rebuild.h) on every thread of the wave,
// before its other rings, when it holds at least this many points and more than a thread's
// share of the wave's: a pour's own ring can hold half a layer's points, and rebuilt whole on
// one thread it kept every other thread waiting (carte_test B_Cu's 18 771 points: 3.0-3.3 ms
// whole, 1.4-1.7 in parts on four threads). The parts' serial steps (their cuts, the pieces
// gathered, the parts joined) cost as much as the parts gained on a ring of 5 595 points
// (sonde xilinx B_Cu: 0.70 ms in parts, 0.66-0.78 whole).
constexpr size_t OTR_PARTED_RING_POINTS = 8192;
// Parts a thread, so that the parts' unequal costs even out across the threads.
constexpr size_t OTR_PARTS_PER_THREAD = 3;

class otr_rebuilders_t {
public:
    // Starts `threads` helpers beside the calling thread; false when they cannot be started
    // (then every ring is rebuilt on the calling thread). With `poll_waits` the calling thread
    // polls for a wave's end before it sleeps (otr_worker_t::poll_waits).
    bool start(size_t threads, bool poll_waits = false);
    // The rings of `ready` (left empty) rebuilt into loops and packed into `packed` in their
    // order, unless the tracer already holds a failure of a rebuild (then they are dropped). The
    // first ring that fails sets the tracer's failure (its loop is packed, partly rebuilt; the
    // rings after it are dropped), as rtov_assemble does. 0, or the pack's failure.
    [[nodiscard]] int32_t rebuild(rtov_ctx_t* tracer, const rast_t* grid, rtov_rings_t* ready,
                                  loops_t* out, lpack_t* packed);
    // The helpers and the borrowed threads told to end, not waited for
    // (otr_worker_t::stop_soon); joined at the end.
    void stop_soon();
    // From now on a band of OTR_BORROWING_RINGS rings or more whose points no one ring holds,
    // or a band whose largest ring is rebuilt in parts, is also rebuilt on `threads` threads
    // borrowed from the process's kept ones, once `idle` (a worker with no job left to run,
    // whose threads may be lent instead) has given them back.
    void borrow_after(otr_worker_t* idle, size_t threads) {
        idle_ = idle;
        borrowed_ = threads;
    }

private:
    // The threads borrowed for a band of `rings` rings (borrowed_threads_, started for the first
    // such band and kept to the end: stopped and joined after each band, they took 0.07 ms of
    // carte_test B_Cu's last band while every other thread waited), 0 for none.
    size_t borrow_for(const rtov_rings_t& rings);

    otr_worker_t helpers_;
    size_t threads_ = 0;           // helpers started
    bool poll_waits_ = false;      // start's
    otr_worker_t* idle_ = nullptr; // borrow_after's
    size_t borrowed_ = 0;
    otr_worker_t borrowed_threads_;
    bool borrowed_started_ = false;
};
