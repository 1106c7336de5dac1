#pragma once

// The storage of the paths a banded walk hands out, used again instead of freed. An item's
// paths (otr_paths_t) are filled by helper threads and let go by the last band that fills
// them, on whichever thread fills it; freeing them there took the walk's heap lock from the
// fillers and gave the walk fresh memory (and page faults) for every path. Here the last
// holder hands the list back whole, under a lock, and the walk takes the lists and their
// records back when it needs a new list: the records' vectors keep their room
// (path_spares.h), so building a path takes no allocation once the pool has filled.
//
// The walk (one thread) calls take and spares; the hand back may come from any thread. The
// pool must outlive every list it gave out.

#include "engine/outline/item_paint.h"
#include "engine/raster/path_spares.h"

#include <memory>
#include <mutex>
#include <vector>

class otr_path_pool_t {
public:
    otr_path_pool_t() = default;
    ~otr_path_pool_t();
    otr_path_pool_t(const otr_path_pool_t&) = delete;
    otr_path_pool_t& operator=(const otr_path_pool_t&) = delete;

    // An empty list for an item's paths, handed back here when its last holder lets go.
    otr_paths_t take();
    // The records to reuse, for the walk's paint context (rpaint_t::spares).
    rpath_spares_t* spares() { return &spares_; }

private:
    using list_t = std::vector<rpath_record_t>;
    void give_back(list_t* list);
    // The lists handed back since the last take: their records to the spares, the lists kept.
    void reclaim();

    std::mutex lock_;
    std::vector<list_t*> returned_; // under lock_
    std::vector<list_t*> lists_;    // the walk's: empty lists to give out
    std::vector<list_t*> taken_;    // the walk's: the lists taken back, emptied in reclaim
    rpath_spares_t spares_;
};
