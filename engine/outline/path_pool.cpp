/*
 * Recycles path lists between the one thread that takes them and the threads that finish with
 * them. A finished list waits in returned_ under the lock until take() finds lists_ empty and
 * reclaims it, its records going to the spares.
 */
#include "engine/outline/path_pool.h"

#include <new>
#include <utility>

otr_path_pool_t::~otr_path_pool_t() {
    for (list_t* list : lists_)
        delete list;
    for (list_t* list : returned_)
        delete list;
}

void otr_path_pool_t::give_back(list_t* list) {
    std::lock_guard<std::mutex> guard(lock_);
    try {
        returned_.push_back(list);
    } catch (const std::bad_alloc&) {
        delete list; // a hand back that finds no room frees the list instead
    }
}

void otr_path_pool_t::reclaim() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // taken_ is empty here, so the swap empties returned_ and the records are handled outside
        // the lock.
        taken_.swap(returned_);
    }
    for (list_t* list : taken_) {
        for (rpath_record_t& record : *list)
            rpath_spare_give(&spares_, std::move(record));
        list->clear();
        lists_.push_back(list);
    }
    taken_.clear();
}

otr_paths_t otr_path_pool_t::take() {
    if (lists_.empty())
        reclaim();
    list_t* list = nullptr;
    if (!lists_.empty()) {
        list = lists_.back();
        lists_.pop_back();
    } else {
        list = new list_t;
    }
    // The callback holds this pool, which must therefore outlive the lists it hands out.
    return otr_paths_t(list, [this](list_t* done) { give_back(done); });
}
