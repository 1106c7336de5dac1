/*
 * Walks a segment list once, gathering neighbouring segments into a pending run of lines or of
 * arcs, and writes a run to the target as one element when the next segment does not continue it.
 * The continue tests decide, and the flush functions write the run and empty it. At most one of
 * the two runs holds anything at a time, which keeps the target in source order. Runs hold
 * pointers into the source, so its records must stay in place until the walk ends.
 */
#include "engine/kernel/run_merge.h"
#include "engine/element/point_match.h"

#include "engine/element/arc.h"
#include "engine/element/point_distance.h"
#include "engine/kernel/side_tests.h"

#include <cmath>

namespace {

template <typename T> struct run_t {
    int32_t count = 0;
    const T* items[RUN_CAPACITY];
};

bool line_run_continues(const line_t& l, const run_t<line_t>& run) {
    if (run.count == 0)
        return true;
    if (run.count == RUN_CAPACITY)
        return false;
    const line_t& first = *run.items[0];
    const line_t& last = *run.items[run.count - 1];
    if (!pt_match(l.start, last.end))
        return false;
    // The junction lies on the line from the run's start to the new end ...
    const line_t span{first.start, l.end};
    int32_t side = 0;
    line_side(&span, l.start, &side);
    if (side != 0)
        return false;
    // ... between them along the dominant axis, so a line turning back ends the run.
    const bool along_x =
        std::fabs(l.start.x - first.start.x) > std::fabs(l.start.y - first.start.y);
    const double a = along_x ? first.start.x : first.start.y;
    const double b = along_x ? l.end.x : l.end.y;
    const double j = along_x ? l.start.x : l.start.y;
    // After a run from (0,0) to (10,0), a line from (10,0) to (4,0) is collinear, but j = 10 lies
    // outside 0 to 4, so it starts a new element.
    if (j < std::fmin(a, b) || j > std::fmax(a, b))
        return false;
    return pt_dist(first.start.x, first.start.y, l.start.x, l.start.y) <=
           pt_dist(first.start.x, first.start.y, l.end.x, l.end.y);
}

bool arc_run_continues(const arc_t& a, const run_t<arc_t>& run) {
    if (run.count == 0)
        return true;
    if (run.count == RUN_CAPACITY)
        return false;
    const arc_t& first = *run.items[0];
    const arc_t& last = *run.items[run.count - 1];
    // Centre and radius are compared with the run's first arc, not its last, so small differences
    // cannot add up along a chain.
    return pt_match(a.start, last.end) && a.dir == first.dir && pt_match(a.centre, first.centre) &&
           std::fabs(a.radius - first.radius) < 1e-6;
}

int32_t line_run_flush(run_t<line_t>* run, loop_t* target) {
    if (run->count == 0)
        return 0;
    line_t merged{run->items[0]->start, run->items[run->count - 1]->end};
    // Emptied before the add, so the run is empty even when the add fails.
    run->count = 0;
    elem_t e{ELEM_LINE, &merged};
    return loop_add_seg(target, &e, nullptr);
}

int32_t arc_run_flush(run_t<arc_t>* run, loop_t* target) {
    if (run->count == 0)
        return 0;
    arc_t merged = *run->items[0];
    if (run->count > 1) {
        const arc_t& first = *run->items[0];
        (void)arc_make(first.start, run->items[run->count - 1]->end, first.centre, first.dir,
                       &merged); // a degenerate arc stays a chord (radius -1)
    }
    run->count = 0;
    elem_t e{ELEM_ARC, &merged};
    return loop_add_seg(target, &e, nullptr);
}

} // namespace

int32_t seg_merge_runs(int32_t tagged_only, const seg_t* first, loop_t* target) {
    run_t<line_t> lines;
    run_t<arc_t> arcs;
    for (const seg_t* s = first; s != nullptr; s = s->next) {
        // A skipped segment does not end the pending run: the segments around it still merge if
        // they pass the continue test.
        if ((tagged_only && s->user == nullptr) || s->elem == nullptr)
            continue;
        const elem_t* e = s->elem;
        int32_t st = 0;
        switch (elem_kind(e->flags)) {
        case ELEM_LINE: {
            const auto* l = static_cast<const line_t*>(e->data);
            st = arc_run_flush(&arcs, target);
            // A full run fails the test too, so it is flushed before the append below and the
            // index stays under RUN_CAPACITY.
            if (st == 0 && !line_run_continues(*l, lines))
                st = line_run_flush(&lines, target);
            if (st == 0)
                lines.items[lines.count++] = l;
            break;
        }
        case ELEM_ARC: {
            const auto* a = static_cast<const arc_t*>(e->data);
            st = line_run_flush(&lines, target);
            if (st == 0 && !arc_run_continues(*a, arcs))
                st = arc_run_flush(&arcs, target);
            if (st == 0)
                arcs.items[arcs.count++] = a;
            break;
        }
        default:
            st = line_run_flush(&lines, target);
            if (st == 0)
                st = arc_run_flush(&arcs, target);
            if (st == 0)
                st = loop_add_seg(target, e, nullptr);
        }
        if (st != 0)
            return st;
    }
    // The last run has no successor to flush it. It is not compared with the first element
    // written, so a closed contour that starts in the middle of a side keeps two elements on that
    // side.
    if (int32_t st = line_run_flush(&lines, target))
        return st;
    return arc_run_flush(&arcs, target);
}

int32_t loop_merge_runs(const loop_t* source, loop_t* target) {
    if (source == nullptr || target == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)loop_init(target); // target is checked above
    return seg_merge_runs(0, source->head, target);
}

int32_t loop_merge_runs_tagged(loop_t source, loop_t* target) {
    if (target == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)loop_init(target); // target is checked above
    return seg_merge_runs(1, source.head, target);
}
