#include "engine/outline/loop_fits.h"

#include "engine/base/arena.h"
#include "engine/base/dlist.h"
#include "engine/base/shared_work.h"
#include "engine/base/status.h"
#include "engine/element/path.h"
#include "engine/text/loop_smooth.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace {

// Segments a list must hold, at least, for its fit to be shared with helper threads: a segment
// takes some 0.5-0.8 us to fit, and a lent thread some tens of microseconds to start its body.
constexpr int64_t SHARED_FIT_SEGMENTS = 2048;
// Helper threads beside the calling one, at most: each loop is read and written by its thread
// alone, so nothing but the processors and the longest loop bound the fit.
constexpr int32_t MAX_FIT_HELPERS = 7;

// One loop of the fit: the loop, and the packed record it is first rebuilt from (null for a
// loop that is whole already), with the pieces it is fitted from, near enough to order the
// loops by their work.
struct fit_item_t {
    loop_t* loop;
    const lpack_loop_t* packed;
    int64_t size;
    int32_t status; // the rebuild's: a loop that could not be rebuilt is dropped
};

// The pieces of a whole loop: a loop held as one path element (as a trace leaves its loops)
// counts the path's vertices, a centre among them for each arc.
int64_t loop_size(const loop_t* loop) {
    if (loop->count == 1 && loop->head->elem && elem_kind(loop->head->elem->flags) == ELEM_PATH &&
        loop->head->elem->data)
        return static_cast<const epath_t*>(loop->head->elem->data)->count;
    return loop->count;
}

// The fit's shared work: the loops (longest first where they are shared), the pack the packed
// ones are rebuilt from, and the next loop not yet taken.
struct fit_work_t {
    std::vector<fit_item_t> items;
    const lpack_t* pack = nullptr;
    std::atomic<size_t> next{0};
};

// Loops rebuilt where packed and fitted by one thread under its own copy of the set, the next
// one not yet taken each time, until none is left. Returns the first fit's failure (no memory:
// the fit raises it), or 0.
int32_t fit_some(const tol_t* tol, fit_work_t* work) {
    tol_t own = *tol;
    int32_t failed = ST_OK;
    for (size_t k = work->next.fetch_add(1); k < work->items.size(); k = work->next.fetch_add(1)) {
        fit_item_t& item = work->items[k];
        if (item.packed)
            item.status = lpack_rebuild(work->pack, *item.packed, item.loop);
        const int32_t st =
            item.status == ST_OK ? loop_smooth_inplace(&own, item.loop) : item.status;
        if (failed == ST_OK)
            failed = st;
    }
    return failed;
}

// Helper threads for a fit of `segments` segments in `loops` loops: none for a small one
// (shared_work_helpers says when else), no more than the loops beyond the calling thread's.
size_t fit_helpers(int64_t segments, size_t loops) {
    if (segments < SHARED_FIT_SEGMENTS || loops < 2)
        return 0;
    return std::min(shared_work_helpers(MAX_FIT_HELPERS), loops - 1);
}

// The fit on `helpers` kept threads and the calling one. A helper holds what its fits raise (the
// geometry's own refusals among them, which the fit takes in its stride); a fit that ran out of
// memory there is raised again here, as the calling thread's own fit raises it.
void fit_shared(const tol_t* tol, fit_work_t* work, size_t helpers) {
    for (const int32_t code : shared_work_run(helpers, [tol, work] { return fit_some(tol, work); }))
        if (code == ST_NO_MEMORY) {
            mem_ok_clear();
            (void)err_raise(code);
            break;
        }
}

// The work's loops fitted: on the calling thread alone for a small fit, else shared with the
// kept threads, the longest loops first, so that the last ones taken are short and the threads
// end together.
void fit_all(const tol_t* tol, fit_work_t* work) {
    int64_t segments = 0;
    for (const fit_item_t& item : work->items)
        segments += item.size;
    const size_t helpers = fit_helpers(segments, work->items.size());
    if (helpers == 0) {
        (void)fit_some(tol, work); // a failure is raised by the fit itself
        return;
    }
    std::stable_sort(work->items.begin(), work->items.end(),
                     [](const fit_item_t& a, const fit_item_t& b) { return a.size > b.size; });
    fit_shared(tol, work, helpers);
}

// Every loop of the list as an item of the work.
void add_whole_loops(loops_t* loops, fit_work_t* work) {
    for (loop_t* loop = loops->head; loop; loop = loop->next)
        work->items.push_back({loop, nullptr, loop_size(loop), ST_OK});
}

} // namespace

void otr_fit_loops(const tol_t* tol, loops_t* loops) {
    fit_work_t work;
    add_whole_loops(loops, &work);
    fit_all(tol, &work);
}

int32_t otr_fit_packed(const tol_t* tol, lpack_t* packed, loops_t* loops) {
    fit_work_t work;
    work.pack = packed;
    loops_t front{};
    (void)loops_init(&front); // a local list is never null
    int32_t status = ST_OK;
    for (size_t k = packed->next; k < packed->loops.size(); ++k) {
        lpack_loop_t& rec = packed->loops[k];
        if (rec.held) {
            work.items.push_back({rec.held, nullptr, loop_size(rec.held), ST_OK});
            dlist_append(&front, rec.held);
            rec.held = nullptr;
            continue;
        }
        loop_t* shell = nullptr;
        if ((status = loops_add(&front, &shell)) != ST_OK)
            break;
        work.items.push_back({shell, &rec, rec.count, ST_OK});
    }
    // The pack's loops go before the list's own, as lpack_unpack_front puts them.
    if (loops->head)
        dlist_move_run(loops, loops->head, loops->tail, loops->count, &front);
    *loops = front;
    if (status == ST_OK) {
        for (loop_t* loop = work.items.empty() ? loops->head : work.items.back().loop->next; loop;
             loop = loop->next)
            work.items.push_back({loop, nullptr, loop_size(loop), ST_OK});
        fit_all(tol, &work);
    } else {
        for (fit_item_t& item : work.items)
            if (item.packed)
                item.status = status; // left empty, dropped below
    }
    // A loop that could not be rebuilt whole is left out rather than handed on with part of its
    // path, as lpack_next leaves it out.
    for (const fit_item_t& item : work.items)
        if (item.status != ST_OK) {
            (void)loops_drop(loops, item.loop); // a loop of the list
            if (status == ST_OK)
                status = item.status;
        }
    lpack_clear(packed);
    return status;
}
