#include "engine/element/grid_angles.h"

#include "engine/element/angles.h"

#include <cmath>
#include <cstdlib>

// The tables of one thread: the few steps it met last, the oldest given up for a new one.
struct grid_angle_tables_t {
    static constexpr int32_t count = 16;
    // Angles a table holds at most (384 KB of entries, so the tables stay within 6 MB): finer
    // steps walk arcs of more than a dozen millimetres at micrometre tolerances and are left to
    // the direct computation.
    static constexpr int64_t most = int64_t{1} << 14;

    grid_angles_t table[count];
    uint64_t clock = 0;
    uint64_t rounds = 0;

    grid_angle_tables_t() = default;
    grid_angle_tables_t(const grid_angle_tables_t&) = delete;
    grid_angle_tables_t& operator=(const grid_angle_tables_t&) = delete;
    ~grid_angle_tables_t() {
        for (grid_angles_t& t : table)
            std::free(t.entry_);
    }

    grid_angles_t* find(double step) {
        grid_angles_t* oldest = &table[0];
        for (grid_angles_t& t : table) {
            if (t.step_ == step) {
                t.used_ = ++clock;
                return &t;
            }
            if (t.used_ < oldest->used_)
                oldest = &t;
        }
        return take(oldest, step);
    }

    // The oldest table made over for `step` (its entries left stale by a new round, not
    // rewritten); null when the step needs too many angles or no memory is left (the caller
    // computes the angles itself).
    grid_angles_t* take(grid_angles_t* t, double step) {
        // The walk visits k * step up to a whole turn and one angle past it.
        const double turn = K_2PI / step;
        if (!(turn < static_cast<double>(most - 4)))
            return nullptr;
        const int64_t size = static_cast<int64_t>(turn) + 4;
        if (size > t->size_) {
            // A block of zeros (round 0: no angle kept) instead of the old entries, stale for
            // the new step anyway: the system's fresh pages read as zeros without being
            // written, so a table takes memory only where angles are kept. Clearing every
            // entry made a small board touch up to 384 KB a table for a few arcs.
            auto* grown = static_cast<grid_angles_t::entry_t*>(
                std::calloc(static_cast<size_t>(size), sizeof(grid_angles_t::entry_t)));
            if (!grown)
                return nullptr;
            std::free(t->entry_);
            t->entry_ = grown;
            t->size_ = size;
        }
        t->round_ = ++rounds;
        t->step_ = step;
        t->used_ = ++clock;
        return t;
    }
};

grid_angles_t* grid_angles_t::of(double step) {
    if (!(step > 0))
        return nullptr;
    thread_local grid_angle_tables_t tables;
    return tables.find(step);
}

void grid_angles_t::compute(int64_t k, double* c, double* s) {
    const double t = static_cast<double>(k) * step_;
    *c = std::cos(t);
    *s = std::sin(t);
    if (k < 0 || k >= size_)
        return;
    entry_[k] = {*c, *s, round_};
}
