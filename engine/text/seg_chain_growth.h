#pragma once

// How the segment chain grows a run of pieces around a starting piece: one step back, then one
// step forward, per cycle, a direction closing for good when its next piece is taken, not
// wanted or does not fit. Long runs grow by doubling: the same sequence of steps is taken in
// leaps of 1, 2, 4 ... steps while the run still fits, and the first step that does not fit is
// found by bisection, so a run of k pieces costs O(log k) fit tests instead of k.

#include "engine/text/seg_chain.h"

#include <cstdint>

namespace seg_runs {

// A run of consecutive pieces, first to last following the chain (round the end of a closed
// chain).
struct run_t {
    schain_node_t* first;
    schain_node_t* last;
};

inline bool absorbed(const schain_node_t* n) {
    return n->repl != nullptr;
}

inline schain_node_t* successor(const schain_t& c, const schain_node_t* n) {
    return n->next ? n->next : (c.src.open ? nullptr : c.src.head);
}

inline schain_node_t* predecessor(const schain_t& c, const schain_node_t* n) {
    return n->prev ? n->prev : (c.src.open ? nullptr : c.src.tail);
}

// Neighbours that a run may take in: absorbed pieces count as none.
inline schain_node_t* free_or_null(schain_node_t* n) {
    return n && !absorbed(n) ? n : nullptr;
}

// Calls visit(node) for every node of the run in order while it returns true.
template <typename Visit> bool run_all(const schain_t& c, run_t r, Visit visit) {
    for (schain_node_t* n = r.first;; n = successor(c, n)) {
        if (!visit(n))
            return false;
        if (n == r.last)
            return true;
    }
}

// Grows the run [n, n] one step back, then one step forward, per cycle until neither direction
// can grow; a direction that failed once stays closed. A run never takes in a piece twice, so
// a closed chain that lies on one line or circle as a whole stops one piece short of itself.
template <typename Joins, typename Fits>
run_t grow_run(const schain_t& c, schain_node_t* n, Joins joins, Fits fits) {
    run_t r{n, n};
    bool back = true;
    bool forward = true;
    while (back || forward) {
        if (back) {
            schain_node_t* p = free_or_null(predecessor(c, r.first));
            back = p && p != r.last && joins(p) && fits(run_t{p, r.last});
            if (back)
                r.first = p;
        }
        if (forward) {
            schain_node_t* q = free_or_null(successor(c, r.last));
            forward = q && q != r.first && joins(q) && fits(run_t{r.first, q});
            if (forward)
                r.last = q;
        }
    }
    return r;
}

// A run in the middle of grow_run's sequence of steps: which directions are still open and
// whether the next step of the cycle is the one back.
template <typename Joins> struct growth_t {
    const schain_t* c;
    Joins* joins;
    run_t r;
    int32_t size;
    bool back;
    bool forward;
    bool back_turn;

    // The piece the next step would take in (and its direction), closing directions whose next
    // piece is taken or not wanted as grow_run does; null when neither direction can grow.
    schain_node_t* next(bool* at_back) {
        for (int i = 0; i < 2; ++i) {
            if (back_turn) {
                schain_node_t* p = back ? free_or_null(predecessor(*c, r.first)) : nullptr;
                if (p && p != r.last && (*joins)(p)) {
                    *at_back = true;
                    return p;
                }
                back = false;
                back_turn = false;
            } else {
                schain_node_t* q = forward ? free_or_null(successor(*c, r.last)) : nullptr;
                if (q && q != r.first && (*joins)(q)) {
                    *at_back = false;
                    return q;
                }
                forward = false;
                back_turn = true;
            }
        }
        return nullptr;
    }

    void take(schain_node_t* p, bool at_back) {
        (at_back ? r.first : r.last) = p;
        ++size;
        back_turn = !at_back;
    }

    // The step in this direction did not fit: the direction closes.
    void refuse(bool at_back) {
        (at_back ? back : forward) = false;
        back_turn = !at_back;
    }

    // Takes up to `steps` steps without testing the fit; gives the number taken.
    int32_t leap(int32_t steps) {
        int32_t taken = 0;
        bool at_back = false;
        for (; taken < steps; ++taken) {
            schain_node_t* p = next(&at_back);
            if (p == nullptr)
                break;
            take(p, at_back);
        }
        return taken;
    }
};

// grow_run's result where the run's fit holds for every shorter run of the sequence once it
// holds for a longer one (as it does for pieces along one smooth curve): steps are taken one by
// one up to `stepwise` pieces, then in doubling leaps, bisecting the leap that fails. Where a
// longer run fits after a shorter one failed, the run may grow past grow_run's; it still fits.
template <typename Joins, typename Fits>
run_t grow_run_leaping(const schain_t& c, schain_node_t* n, Joins joins, Fits fits,
                       int32_t stepwise) {
    growth_t<Joins> g{&c, &joins, {n, n}, 1, true, true, true};
    bool at_back = false;
    while (g.size < stepwise) {
        schain_node_t* p = g.next(&at_back);
        if (p == nullptr)
            return g.r;
        if (fits(at_back ? run_t{p, g.r.last} : run_t{g.r.first, p}))
            g.take(p, at_back);
        else
            g.refuse(at_back);
    }
    for (;;) {
        int32_t leap = 1;
        int32_t failed_at = 0; // steps beyond g to the first run known not to fit
        for (;;) {
            growth_t<Joins> trial = g;
            const int32_t taken = trial.leap(leap);
            if (taken == 0)
                return g.r;
            if (!fits(trial.r)) {
                failed_at = taken;
                break;
            }
            g = trial;
            leap *= 2;
        }
        int32_t good = 0;
        while (failed_at - good > 1) {
            const int32_t mid = good + (failed_at - good) / 2;
            growth_t<Joins> trial = g;
            trial.leap(mid);
            if (fits(trial.r))
                good = mid;
            else
                failed_at = mid;
        }
        g.leap(good);
        if (g.next(&at_back) == nullptr)
            return g.r;
        g.refuse(at_back);
    }
}

} // namespace seg_runs
