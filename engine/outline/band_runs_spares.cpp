#include "engine/outline/band_runs_spares.h"

#include <new>
#include <utility>

rtov_band_runs_t otr_band_runs_spares_t::take() {
    std::lock_guard<std::mutex> hold(lock_);
    if (spares_.empty())
        return rtov_band_runs_t{};
    rtov_band_runs_t runs = std::move(spares_.back());
    spares_.pop_back();
    return runs;
}

void otr_band_runs_spares_t::give_back(rtov_band_runs_t&& runs) {
    rtov_band_runs_t kept = std::move(runs);
    runs = rtov_band_runs_t{};
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!closed_) {
            kept.runs.clear();
            kept.starts.clear();
            kept.glides.clear();
            kept.tag_changes.clear();
            try {
                spares_.push_back(std::move(kept));
                return;
            } catch (const std::bad_alloc&) {
                // no room to keep it: freed below, as if closed
            }
        }
    }
    // closed (or not kept): `kept` is freed on leaving, outside the lock
}

void otr_band_runs_spares_t::close() {
    std::vector<rtov_band_runs_t> freed;
    {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        freed.swap(spares_);
    }
}
