#pragma once

// The runs' lists of traced bands, handed back by the tracing helper and taken again by the
// filling helpers for the next bands they sweep. A band's runs (a few megabytes on a dense
// layer's band) dropped once traced and made afresh for the next band were written into fresh
// pages every band: the filler's heap gave the freed top back or mapped the larger lists apart.
// A list taken again keeps its room, so its pages are touched once.
//
// The lists in use are those of the bands handed over and not yet traced, so the spares are
// bounded by the bands ahead. Once the last band has been handed out no band takes one again:
// `close` lets them go, and the lists handed back after it are dropped, so that none is held
// through the rebuild and the store of the last band's rings.
//
// Any thread may take, give back or close.

#include "engine/raster/run_tracer.h"

#include <mutex>
#include <vector>

class otr_band_runs_spares_t {
public:
    // A list handed back (empty, its room kept), or a new one when there is none.
    rtov_band_runs_t take();
    // The band's list, kept for a later band unless closed (then freed).
    void give_back(rtov_band_runs_t&& runs);
    // The spares freed; those handed back later are freed too.
    void close();

private:
    std::mutex lock_;
    std::vector<rtov_band_runs_t> spares_; // under lock_
    bool closed_ = false;                  // under lock_
};
