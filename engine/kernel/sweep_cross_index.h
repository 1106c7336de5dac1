#pragma once

// The box sweep's active items once many are active at the same time: items stacked along the
// sweep axis (a column of pads, long edges along the axis, points that all share one x) keep
// the active list long, and walking the whole list for every new item makes the sweep
// quadratic. This index files the active items in a grid of cells across the sweep axis, so a
// new item looks only at the cells its own cross range covers.
//
// It answers exactly what the plain walk answers: the same items leave it at the same step
// (their end along the axis, grown by the tolerance, below the new item's start), the same
// cross test picks the candidates, and the candidates come out in the order they were added,
// which is the order in which the plain walk meets them.

#include "engine/kernel/box_sweep.h"

#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

class sweep_cross_index_t {
public:
    // Lays the grid over the cross ranges of the run's items (all of them, sorted or not):
    // cells about twice as wide as a typical item and wide enough for nearly all items to stay
    // off the wide list, at most kMostCells of them. `h` is the half tolerance by which every
    // range is grown.
    sweep_cross_index_t(sweep_item_t* const* items, uint32_t count, uint32_t axis, double h);

    // Adds an active item; items come in the order of the sweep.
    void add(sweep_item_t* item);

    // Items whose end along the axis, grown by h, lies below `edge` leave the index.
    void expire(double edge);

    // Calls visit(item) for each active item whose grown cross range meets [lo, hi] (the new
    // item's cross range, grown by h), in the order they were added; stops at the first
    // nonzero result of visit and returns it.
    template <typename Visit> int32_t for_each_meeting(double lo, double hi, Visit visit) {
        gather(lo, hi);
        for (const uint32_t id : found_)
            if (const int32_t result = visit(entries_[id].item))
                return result;
        return 0;
    }

private:
    static constexpr int32_t kMostCells = 1 << 16;
    static constexpr int32_t kMostCellsPerItem = 8;   // wider items go to the wide list
    static constexpr int32_t kMostCellsPerQuery = 64; // wider queries walk every active item

    struct entry_t {
        double lo, hi; // the cross range grown by h
        sweep_item_t* item;
        int32_t c0, c1; // the cells covered; -1 when the item is on the wide list
    };
    using expiry_t = std::pair<double, uint32_t>; // axis end grown by h, entry

    int32_t cell_of(double v) const;
    bool meets(const entry_t& e, double lo, double hi) const { return !(e.lo > hi || e.hi < lo); }
    void gather(double lo, double hi);
    void gather_all(double lo, double hi);
    void gather_list(std::vector<uint32_t>& list, double lo, double hi, int32_t q0, int32_t cell);

    uint32_t axis_;
    double h_;
    double origin_ = 0.0;
    double width_ = 1.0;
    int32_t cells_ = 1;
    std::vector<entry_t> entries_; // every item added, by its order of adding
    std::vector<uint8_t> gone_;    // entries that left the index
    std::vector<uint32_t> active_; // live entries in their order (dead ones pruned as met)
    std::vector<std::vector<uint32_t>> cell_; // entries by cell, in their order
    std::vector<uint32_t> wide_;              // entries covering too many cells
    std::priority_queue<expiry_t, std::vector<expiry_t>, std::greater<>> expiry_;
    std::vector<uint32_t> found_;
};
