#include "engine/text/seg_chain_stretches.h"

#include "engine/base/arena.h"
#include "engine/base/dlist.h"
#include "engine/base/shared_work.h"
#include "engine/base/status.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// A run's tests allow a piece this much beyond their tolerance (seg_chain_pass.cpp).
constexpr double kSlack = 1e-6;

// A barrier's lines are at least this many times the larger tolerance long. A circle that keeps
// a line's ends and middle within e of it has a sagitta under 2e over the line's length L, so a
// radius above L^2 / 16e: for L a hundred times e it is nearly straight along the line, and the
// small angles below hold.
constexpr double kBarrierLengths = 100.0;

// How far such a circle's direction at a line's end may lie from the line's, in e over L: the
// circle passes within e of the line's start, middle and end, so over the chord between its
// points nearest the line's ends its sagitta is under 2e and its tangent there leaves that chord
// by about four sagittas over L (8e / L); that chord leaves the line by 2e / L at most. 10, taken
// as 14. An arc run that holds two lines meeting at a corner turns between them by no more than
// the sum of this bound for each.
constexpr double kTurnPerTolerance = 14.0;

// Every bound must hold this many times over: the rounding of the pieces' points and of the
// tests, and the small angles.
constexpr double kBarrierMargin = 2.0;

double length_of(double x, double y) {
    return std::hypot(x, y);
}

// The cut pieces (each one a barrier comes before) and their indices along the chain.
struct cuts_t {
    std::vector<schain_node_t*> at;
    std::vector<uint32_t> index;
    void add(schain_node_t* n, uint32_t i) {
        at.push_back(n);
        index.push_back(i);
    }
};

// The chain's cuts about `each` pieces apart: the first barrier at or past each target, none
// within half a stretch of the chain's end (a closed chain's head being a cut or not already).
cuts_t find_cuts(const schain_list_t& src, const tol_t& tol, uint32_t each, bool head_cut) {
    cuts_t cuts;
    if (head_cut)
        cuts.add(src.head, 0);
    uint32_t next_at = each;
    uint32_t index = 1;
    for (schain_node_t* n = src.head->next; n; n = n->next, ++index) {
        if (index >= next_at && src.count - index >= each / 2 &&
            schain_barrier(*n->prev, *n, tol)) {
            cuts.add(n, index);
            next_at = index + each;
        }
    }
    return cuts;
}

} // namespace

bool schain_barrier(const schain_node_t& before, const schain_node_t& after, const tol_t& tol) {
    if (elem_kind(before.elem.flags) != ELEM_LINE || elem_kind(after.elem.flags) != ELEM_LINE)
        return false;
    // A line run keeps every piece's middle and end within the line tolerance of its chord, and an
    // arc run whose three points fit no circle measures them from its chord with the arc's.
    const double straight = std::max(tol.line_tol, tol.arc_tol) + kSlack;
    const double round = tol.arc_tol + kSlack;
    const double shortest = kBarrierLengths * straight;
    if (before.length < shortest || after.length < shortest)
        return false;
    // The triangle of before's middle, the corner and after's middle: its least height (twice
    // its area over its longest side) above the strip's width.
    const pt_t v = before.end;
    const double ax = before.mid.x - v.x;
    const double ay = before.mid.y - v.y;
    const double bx = after.mid.x - v.x;
    const double by = after.mid.y - v.y;
    const double twice_area = std::fabs(ax * by - ay * bx);
    const double longest =
        std::max({length_of(ax, ay), length_of(bx, by),
                  length_of(after.mid.x - before.mid.x, after.mid.y - before.mid.y)});
    if (!(twice_area > kBarrierMargin * 2.0 * straight * longest))
        return false;
    // The turn between the two lines' directions, 0 .. pi.
    const double dx0 = before.end.x - before.start.x;
    const double dy0 = before.end.y - before.start.y;
    const double dx1 = after.end.x - after.start.x;
    const double dy1 = after.end.y - after.start.y;
    const double turn = std::atan2(std::fabs(dx0 * dy1 - dy0 * dx1), dx0 * dx1 + dy0 * dy1);
    return turn >
           kBarrierMargin * kTurnPerTolerance * round * (1.0 / before.length + 1.0 / after.length);
}

std::vector<schain_stretch_t> schain_stretches(const schain_t& chain, const tol_t& tol,
                                               size_t most) {
    const schain_list_t& src = chain.src;
    std::vector<schain_stretch_t> out;
    if (most < 2 || src.head == nullptr || src.count < 2 * most)
        return out;
    const bool closed = src.open == 0;
    // An open chain's pass begins at its head, as a stretch's does; a closed one's head is a cut
    // where a barrier comes before it, else it lies inside the stretch round the chain's end.
    const bool head_cut = !closed || schain_barrier(*src.tail, *src.head, tol);
    const auto each = static_cast<uint32_t>(src.count / most);
    const cuts_t cuts = find_cuts(src, tol, each, head_cut);
    const size_t k = cuts.at.size();
    const size_t stretches = head_cut ? k : (k >= 2 ? k : 0);
    if (stretches < 2)
        return out;
    out.reserve(stretches);
    for (size_t i = 0; i + 1 < k; ++i)
        out.push_back(
            {cuts.at[i], cuts.at[i + 1]->prev, cuts.at[i], cuts.index[i + 1] - cuts.index[i]});
    if (head_cut)
        out.push_back({cuts.at[k - 1], src.tail, cuts.at[k - 1], src.count - cuts.index[k - 1]});
    else
        out.push_back({cuts.at[k - 1], cuts.at[0]->prev, src.head,
                       src.count - cuts.index[k - 1] + cuts.index[0]});
    return out;
}

int32_t schain_pass_in_stretches(schain_t* chain, const std::vector<schain_stretch_t>& stretches,
                                 size_t helpers,
                                 const std::function<int32_t(schain_t*, schain_node_t*)>& pass) {
    schain_list_t& src = chain->src;
    const size_t n = stretches.size();
    // The stretch round a closed chain's end holds its last and first pieces in a row.
    const bool round_the_end = src.open == 0 && stretches.back().start != stretches.back().first;
    if (round_the_end) {
        src.tail->next = src.head;
        src.head->prev = src.tail;
    }
    std::vector<schain_node_t*> before(n);
    std::vector<schain_node_t*> after(n);
    std::vector<schain_t> views(n);
    for (size_t k = 0; k < n; ++k) {
        const schain_stretch_t& s = stretches[k];
        before[k] = s.first->prev;
        after[k] = s.last->next;
        (void)schain_init(&views[k]); // a vector's record is never null
        views[k].src = schain_list_t{s.count, s.first, s.last, 1};
        views[k].tol = chain->tol;
    }
    for (size_t k = 0; k < n; ++k) { // (after every link was read)
        stretches[k].first->prev = nullptr;
        stretches[k].last->next = nullptr;
    }
    std::vector<int32_t> status(n, ST_OK);
    std::vector<char> here(n, 0); // whether the calling thread ran the stretch's pass
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<size_t> next{0};
    const auto body = [&]() -> int32_t {
        for (size_t k = next.fetch_add(1); k < n; k = next.fetch_add(1)) {
            here[k] = std::this_thread::get_id() == caller;
            status[k] = pass(&views[k], stretches[k].start);
        }
        return ST_OK;
    };
    if (helpers == 0)
        (void)body();
    else
        (void)shared_work_run(helpers, body); // every stretch's status is in `status`
    for (size_t k = 0; k < n; ++k) {
        stretches[k].first->prev = before[k];
        stretches[k].last->next = after[k];
    }
    if (round_the_end) {
        src.tail->next = nullptr;
        src.head->prev = nullptr;
    }
    for (schain_t& view : views)
        if (view.made.head)
            dlist_move_run(&view.made, view.made.head, view.made.tail, view.made.count,
                           &chain->made);
    for (size_t k = 0; k < n; ++k) {
        if (status[k] == ST_OK)
            continue;
        // A helper held its failure: raised here, as the calling thread's own pass raises it.
        if (!here[k]) {
            if (status[k] == ST_NO_MEMORY)
                mem_ok_clear();
            (void)err_raise(status[k]);
        }
        return status[k];
    }
    return ST_OK;
}
