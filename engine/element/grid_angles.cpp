#include "engine/element/grid_angles.h"

#include "engine/element/angles.h"

#include <cmath>
#include <cstdlib>

namespace {

// Registers the release of the calling thread's tables at its end (tables_release_t below).
void release_tables_at_exit();

} // namespace

// The tables of one thread: the few steps it met last, the oldest given up for a new one.
// Plain data (no destructor), so that every arc's look-up reads them straight from the thread's
// block: a thread_local with a destructor is reached through a call that asks whether it has
// been made on this thread yet. Their blocks are freed by tables_release_t.
struct grid_angle_tables_t {
    static constexpr int32_t count = 16;
    // Angles a table holds at most (384 KB of entries, so the tables stay within 6 MB): finer
    // steps walk arcs of more than a dozen millimetres at micrometre tolerances and are left to
    // the direct computation.
    static constexpr int64_t most = int64_t{1} << 14;

    grid_angles_t table[count];
    uint64_t clock = 0;
    uint64_t rounds = 0;
    // The table handed out last: the next arc asks for the same step more often than not (the
    // arcs of one circle, the corners of one outline). Asked again it is the newest already, so
    // the order in which tables are given up stays that of the search.
    grid_angles_t* last = nullptr;

    grid_angles_t* find(double step) {
        if (last != nullptr && last->step_ == step)
            return last;
        last = search(step);
        return last;
    }

    grid_angles_t* search(double step) {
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
            release_tables_at_exit();
            std::free(t->entry_);
            t->entry_ = grown;
            t->size_ = size;
        }
        t->round_ = ++rounds;
        t->step_ = step;
        t->used_ = ++clock;
        return t;
    }

    // Every table's block freed, the tables left unused.
    void release() {
        for (grid_angles_t& t : table) {
            std::free(t.entry_);
            t = grid_angles_t{};
        }
        last = nullptr;
    }
};

namespace {

thread_local grid_angle_tables_t tables;

// Frees the thread's tables' blocks when it ends; made on a thread (its destructor registered)
// by the first block a table takes there.
struct tables_release_t {
    bool armed = false;
    tables_release_t() = default;
    tables_release_t(const tables_release_t&) = delete;
    tables_release_t& operator=(const tables_release_t&) = delete;
    ~tables_release_t() { tables.release(); }
};

thread_local tables_release_t release_at_exit;

void release_tables_at_exit() {
    release_at_exit.armed = true;
}

} // namespace

grid_angles_t* grid_angles_t::of(double step) {
    if (!(step > 0))
        return nullptr;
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
