// The loop builder's pipeline: closed runs, duplicates, end linking, tracing, coinciding loops,
// orientation and nesting classes.

#include "engine/loops/loop_builder.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/box_sweep.h"
#include "engine/kernel/elem_merge.h"
#include "engine/kernel/element_join.h"
#include "engine/loops/arc_join.h"
#include "engine/loops/chain_linker.h"
#include "engine/loops/duplicate_loops.h"
#include "engine/loops/end_cells.h"
#include "engine/loops/loop_nesting.h"
#include "engine/loops/nesting_parity.h"
#include "engine/loops/redundant_open.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

int32_t g_pipeline = 1;

struct link_t {
    int32_t open = 1; // 0: ambiguous, never linked again
    int32_t other = -1;
    int32_t other_end = 0;
    double dist = 0;
};

struct item_t {
    elem_t e;
    pt_t end[2]; // start, end
    void* tag;
    int32_t consumed;
    link_t link[2];
};

bool same(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

} // namespace

struct lbld_impl_t {
    std::vector<item_t> items;
    std::vector<lbld_loop_t*> loops;
    std::vector<loop_t*> open;
};

namespace {

void free_items(lbld_impl_t* m) {
    for (item_t& it : m->items)
        elem_free_data(it.e.flags, it.e.data);
    m->items.clear();
}

int32_t add_item(lbld_t* b, const elem_t* e, void* tag) {
    item_t it{};
    if (elem_copy(e->flags, e->data, &it.e) != ST_OK)
        return err_raise(ST_NO_MEMORY);
    (void)elem_ends(e->flags, e->data, &it.end[0], &it.end[1]); // an unknown kind gives (0, 0)
    it.tag = tag;
    double len = 0;
    if (geo_length(e->flags, e->data, &len) == ST_OK && len > 1e-6 && len < b->shortest)
        b->shortest = len;
    b->impl->items.push_back(it);
    return ST_OK;
}

// A piece of a chain: an item's element, reversed or not.
struct step_t {
    int32_t item;
    int32_t reversed;
};

int32_t chain_to_loop(lbld_t* b, const std::vector<step_t>& chain, loop_t* out) {
    for (const step_t& s : chain) {
        item_t& it = b->impl->items[s.item];
        it.consumed = 1;
        int32_t st = loop_add_seg(out, &it.e, it.tag);
        if (st != ST_OK)
            return st;
        if (s.reversed)
            // The segment just added holds a copy.
            (void)elem_reverse(out->tail->elem->flags, out->tail->elem->data);
    }
    return ST_OK;
}

// A new empty dark loop appended to the builder's loops; null (0x1001 raised) without memory.
lbld_loop_t* lbld_loop_new(lbld_t* b) {
    auto* l = mem_new_zeroed<lbld_loop_t>();
    if (!l) {
        (void)err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    (void)loop_init(&l->loop); // a member, never null
    l->cls = 1;
    b->impl->loops.push_back(l);
    return l;
}

int32_t new_loop(lbld_t* b, const std::vector<step_t>& chain) {
    lbld_loop_t* l = lbld_loop_new(b);
    return l ? chain_to_loop(b, chain, &l->loop) : ST_NO_MEMORY;
}

int32_t new_open(lbld_t* b, const std::vector<step_t>& chain) {
    loop_t* l = mem_new_zeroed<loop_t>();
    if (!l)
        return err_raise(ST_NO_MEMORY);
    (void)loop_init(l); // l is checked above
    b->impl->open.push_back(l);
    return chain_to_loop(b, chain, l);
}

// Items that close on their own, and runs of items that close in their given order.
int32_t closed_runs(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    std::vector<step_t> run;
    auto finish = [&]() -> int32_t {
        int32_t st = ST_OK;
        // Two lines that run there and back enclose nothing: they are left to the later steps.
        bool hairpin = run.size() == 2 && elem_kind(items[run[0].item].e.flags) == ELEM_LINE &&
                       elem_kind(items[run[1].item].e.flags) == ELEM_LINE;
        if (!run.empty() && !hairpin &&
            same(items[run.back().item].end[1], items[run.front().item].end[0], 1e-10))
            st = new_loop(b, run);
        run.clear();
        return st;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        item_t& it = items[i];
        if (it.consumed)
            continue;
        int32_t st = ST_OK;
        if (same(it.end[0], it.end[1], 1e-10)) {
            st = finish();
            if (st == ST_OK)
                st = new_loop(b, {{static_cast<int32_t>(i), 0}});
        } else {
            if (!run.empty() && !same(items[run.back().item].end[1], it.end[0], 1e-10))
                st = finish();
            run.push_back({static_cast<int32_t>(i), 0});
        }
        if (st != ST_OK)
            return st;
    }
    return finish();
}

// Each segment's start meets the end before it: a line's start moves onto the previous end,
// otherwise the previous element's end moves onto the start.
void lbld_close_gaps(loop_t* l) {
    if (l->count < 2)
        return;
    for (seg_t* p = l->head; p; p = p->next) {
        seg_t* q = p->next ? p->next : l->head;
        pt_t end, start;
        (void)seg_end(p, &end);     // kinds without ends leave (0, 0)
        (void)seg_start(q, &start); // kinds without ends leave (0, 0)
        if (same(end, start, 1e-10))
            continue;
        if (elem_kind(q->elem->flags) == ELEM_LINE)
            (void)elem_set_start_fit(q->elem->flags, q->elem->data, end.x, end.y);
        else
            (void)elem_set_end_fit(p->elem->flags, p->elem->data, start.x, start.y);
    }
}

// Cycles whose ends meet two by two, taken out before anything is merged or linked at a
// tolerance. A cycle that encloses nothing (a line drawn there and back) is left to the later
// steps, as the closed runs leave it.
int32_t lbld_chain_loops(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    lch_t linker;
    (void)lch_init(&linker); // a local record is never null
    linker.by_ref = 1;
    int32_t st = ST_OK;
    for (item_t& it : items)
        if (!it.consumed && st == ST_OK)
            st = lch_add(&linker, &it.e, &it);
    int32_t cancelled = 0;
    if (st == ST_OK) {
        const int32_t linked = lch_link(&linker, 0); // 1: cancelled, above 1: a failure
        (linked > 1 ? st : cancelled) = linked;
    }
    lch_chains_t chains{};
    if (st == ST_OK && cancelled == 0)
        st = lch_collect_chains(&linker, &chains);
    for (lch_chain_t* c = chains.first; c && st == ST_OK; c = c->next) {
        int32_t orient = 0;
        (void)lch_chain_orient(c, &orient); // the chain is never null
        if (orient == 0 && c->count > 1)
            continue;
        lbld_loop_t* l = lbld_loop_new(b);
        if (!l) {
            st = ST_NO_MEMORY;
            break;
        }
        for (lch_node_t* n = c->first; n && st == ST_OK; n = n->next) {
            auto* it = static_cast<item_t*>(n->tag);
            if (!it)
                continue;
            st = loop_add_seg(&l->loop, &n->elem, it->tag);
            it->consumed = 1;
        }
        lbld_close_gaps(&l->loop);
    }
    lch_chains_clear(&chains);
    lch_clear(&linker);
    if (st == ST_OK && cancelled > 0)
        st = -3;
    return st;
}

// Exact duplicates (the same ends, either way round, and the same middle) are used once.
void drop_duplicate_items(lbld_t* b) {
    std::unordered_map<end_cell_t, std::vector<int32_t>, end_cell_hash_t> by_mid;
    for (size_t i = 0; i < b->impl->items.size(); ++i) {
        item_t& it = b->impl->items[i];
        if (it.consumed)
            continue;
        pt_t mid;
        if (elem_mid_point(it.e.flags, it.e.data, &mid) != ST_OK)
            continue;
        std::vector<int32_t>& same_mid =
            by_mid[{end_cell_index(mid.x, 1e-6), end_cell_index(mid.y, 1e-6)}];
        bool duplicate = false;
        for (int32_t j : same_mid) {
            const item_t& o = b->impl->items[j];
            if (elem_kind(o.e.flags) != elem_kind(it.e.flags))
                continue;
            if ((same(o.end[0], it.end[0], 1e-6) && same(o.end[1], it.end[1], 1e-6)) ||
                (same(o.end[0], it.end[1], 1e-6) && same(o.end[1], it.end[0], 1e-6)))
                duplicate = true;
        }
        if (duplicate)
            it.consumed = 1;
        else
            same_mid.push_back(static_cast<int32_t>(i));
    }
}

// Overlapping pieces of one line or one circle become one: an item covered by another is used
// no more, and two that overlap give their union to the longer one. Lines must lie exactly on
// one carrier; arcs may differ by a tenth of the shortest element (at most `tol`).
struct overlap_ctx_t {
    lbld_t* b;
    double arc_tol;
};

double item_length(const item_t& it) {
    double len = 0;
    (void)geo_length(it.e.flags, it.e.data, &len); // a kind without length counts 0
    return len;
}

int32_t overlap_pair(void* user, sweep_item_t* p, sweep_item_t* q) {
    auto* c = static_cast<overlap_ctx_t*>(user);
    std::vector<item_t>& items = c->b->impl->items;
    item_t& a = items[static_cast<size_t>(p->id)];
    item_t& o = items[static_cast<size_t>(q->id)];
    uint32_t kind = elem_kind(a.e.flags);
    if (a.consumed || o.consumed || kind != elem_kind(o.e.flags))
        return 0;
    if (kind == ELEM_ARC &&
        lbld_join_arcs(static_cast<arc_t*>(a.e.data), static_cast<arc_t*>(o.e.data), c->arc_tol)) {
        for (item_t* it : {&a, &o}) // arcs always have their ends
            (void)elem_ends(it->e.flags, it->e.data, &it->end[0], &it->end[1]);
        return 0;
    }
    const elem_t* merged = nullptr;
    if (elem_merge(&a.e, &o.e, kind == ELEM_LINE ? 0.0 : c->arc_tol, &merged) != ST_OK || !merged)
        return 0;
    if (merged == &a.e) {
        o.consumed = 1;
    } else if (merged == &o.e) {
        a.consumed = 1;
    } else {
        item_t& keep = item_length(a) >= item_length(o) ? a : o;
        item_t& gone = &keep == &a ? o : a;
        elem_t copy{};
        if (elem_copy(merged->flags, merged->data, &copy) != ST_OK)
            return 0;
        elem_free_data(keep.e.flags, keep.e.data);
        keep.e = copy;
        (void)elem_ends(copy.flags, copy.data, &keep.end[0],
                        &keep.end[1]); // an unknown kind gives (0, 0)
        gone.consumed = 1;
    }
    return 0;
}

// The pair sweep over the live items (their copies, the id an item's index): every pair whose
// boxes meet within the tolerance to the filter (null: the elements must meet) and the action.
int32_t lbld_pair_sweep(lbld_t* b, void* user, sweep_pair_fn filter, sweep_pair_fn action,
                        double tolerance) {
    std::vector<item_t>& items = b->impl->items;
    sweep_t finder;
    (void)sweep_init(&finder); // a local sweep is never null
    finder.user = user;
    finder.filter = filter;
    finder.action = action;
    finder.tolerance = tolerance;
    int32_t st = ST_OK;
    for (size_t i = 0; i < items.size() && st == ST_OK; ++i)
        if (!items[i].consumed)
            st = sweep_add(&finder, static_cast<int32_t>(i), &items[i].e, nullptr, nullptr);
    if (st == ST_OK)
        st = sweep_run(&finder);
    (void)sweep_clear(&finder); // a local sweep is never null
    return st;
}

int32_t merge_overlaps(lbld_t* b) {
    overlap_ctx_t c{b, std::min(0.1 * b->shortest, b->params.tol)};
    return lbld_pair_sweep(b, &c, nullptr, overlap_pair, 1e-6);
}

void unlink_end(std::vector<item_t>& items, int32_t i, int32_t k) {
    link_t& l = items[i].link[k];
    if (l.other >= 0) {
        link_t& o = items[l.other].link[l.other_end];
        o.other = -1;
    }
    l.other = -1;
}

// Offers two ends a link at tolerance t: ends that already have a nearer partner keep it; an
// end that would take a second partner makes both ambiguous for good.
void offer_link(std::vector<item_t>& items, int32_t i, int32_t ki, int32_t j, int32_t kj,
                double t) {
    link_t& a = items[i].link[ki];
    link_t& c = items[j].link[kj];
    if (a.other == j && a.other_end == kj)
        return;
    bool a_has = a.other >= 0, c_has = c.other >= 0;
    if (a_has && c_has && a.dist <= t && c.dist <= t)
        return;
    if (a_has || c_has) {
        pt_t p = items[i].end[ki], q = items[j].end[kj];
        double d = std::hypot(p.x - q.x, p.y - q.y);
        if (d > (a_has ? a.dist : c.dist))
            return;
    }
    bool had = a_has || c_has;
    unlink_end(items, i, ki);
    unlink_end(items, j, kj);
    if (had || !a.open || !c.open) {
        a.open = c.open = 0;
        return;
    }
    a.other = j;
    a.other_end = kj;
    a.dist = t;
    c.other = i;
    c.other_end = ki;
    c.dist = t;
}

// One linking round: every pair of live ends within t + 1e-6 on both axes, found on a grid of
// that cell size.
void link_round(lbld_t* b, double t) {
    std::vector<item_t>& items = b->impl->items;
    double cell = t + 1e-6;
    std::unordered_map<end_cell_t, std::vector<int32_t>, end_cell_hash_t> cells;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].consumed)
            continue;
        for (int32_t k = 0; k < 2; ++k) {
            pt_t p = items[i].end[k];
            cells[{end_cell_index(p.x, cell), end_cell_index(p.y, cell)}].push_back(
                static_cast<int32_t>(2 * i + k));
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].consumed)
            continue;
        for (int32_t k = 0; k < 2; ++k) {
            pt_t p = items[i].end[k];
            int64_t cx = end_cell_index(p.x, cell), cy = end_cell_index(p.y, cell);
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    auto found = cells.find({cx + dx, cy + dy});
                    if (found == cells.end())
                        continue;
                    for (int32_t code : found->second) {
                        int32_t j = code / 2, kj = code % 2;
                        if (j <= static_cast<int32_t>(i))
                            continue; // each pair once; an item never links to itself
                        if (same(p, items[j].end[kj], cell))
                            offer_link(items, static_cast<int32_t>(i), k, j, kj, t);
                    }
                }
        }
    }
}

// Tolerances of the linking rounds: 0; then f = max(shortest / 2, 1e-5) doubled up to the step;
// then multiples of the step below tol.
std::vector<double> link_schedule(const lbld_t* b) {
    std::vector<double> out{0.0};
    double tol = b->params.tol;
    int32_t rounds = std::max(1, b->params.rounds);
    double step = tol / rounds;
    if (step > 0) {
        for (double f = std::max(0.5 * b->shortest, 1e-5); f <= step; f *= 2)
            out.push_back(f);
        for (int32_t i = 1; i < rounds; ++i)
            out.push_back(i * step);
    }
    std::vector<double> kept;
    for (double t : out)
        if (kept.empty() || std::fabs(t - kept.back()) >= 1e-6)
            kept.push_back(t);
    return kept;
}

// Ends that touch the other element: two items whose ends each lie within the round's
// tolerance of the other element (pieces that overlap, or corners drawn past each other) are
// offered a link of their free ends, as end linking would offer two ends that meet.
struct onto_ctx_t {
    std::vector<item_t>* items;
    double t;
};

bool end_near(const item_t& it, int32_t k, const item_t& other, double t) {
    double d = 0;
    return qvsct_point_distance(elem_kind(other.e.flags), other.e.data, it.end[k], &d) == ST_OK &&
           d < t + 1e-6;
}

int32_t lbld_onto_pair(void* user, sweep_item_t* p, sweep_item_t* q) {
    auto* c = static_cast<onto_ctx_t*>(user);
    std::vector<item_t>& items = *c->items;
    int32_t i = p->id, j = q->id;
    for (int32_t ki = 0; ki < 2; ++ki)
        for (int32_t kj = 0; kj < 2; ++kj) {
            if (items[i].consumed || items[j].consumed)
                return 0;
            if (items[i].link[ki].other >= 0 || items[j].link[kj].other >= 0)
                continue;
            if (end_near(items[i], ki, items[j], c->t) && end_near(items[j], kj, items[i], c->t))
                offer_link(items, i, ki, j, kj, c->t);
        }
    return 0;
}

int32_t lbld_onto_filter(void*, sweep_item_t*, sweep_item_t*) {
    return 0; // boxes within the tolerance: the ends are measured by the action
}

int32_t lbld_link_onto(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    int32_t rounds = std::max(1, b->params.rounds);
    int32_t st = ST_OK;
    for (int32_t r = 0; r < rounds && st == ST_OK; ++r) {
        onto_ctx_t c{&items, r * (b->params.tol / rounds)};
        st = lbld_pair_sweep(b, &c, lbld_onto_filter, lbld_onto_pair, c.t + 1e-6);
        if (st == ST_OK && sig_is_cancel())
            st = -3;
    }
    return st;
}

// The far end of the chain that leaves item i through end k: the item and end left through a
// disabled link, or -1 when the chain stops at a loose end (or runs round).
std::pair<int32_t, int32_t> disabled_far_end(const std::vector<item_t>& items, int32_t i,
                                             int32_t k) {
    int32_t p = i, out = k;
    for (size_t guard = 0; guard <= items.size(); ++guard) {
        const link_t& l = items[p].link[out];
        if (!l.open)
            return {p, out};
        if (l.other < 0 || items[l.other].consumed)
            return {-1, 0};
        p = l.other;
        out = 1 - l.other_end;
        if (p == i)
            return {-1, 0};
    }
    return {-1, 0};
}

// Chains through a junction: when both ends of a chain stop at the same junction point, where
// three or more ends met and none was linked, the two ends are linked to each other, so that
// each lobe of a figure drawn through a crossing closes on its own.
void lbld_pair_chain_ends(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    for (size_t s = 0; s < items.size(); ++s) {
        item_t& it = items[s];
        if (it.consumed)
            continue;
        int32_t dis = -1;
        for (int32_t k = 0; k < 2; ++k)
            if (!it.link[k].open && it.link[1 - k].other >= 0)
                dis = k;
        if (dis < 0)
            continue;
        auto [j, kj] = disabled_far_end(items, static_cast<int32_t>(s), 1 - dis);
        if (j < 0 || (j == static_cast<int32_t>(s) && kj == dis))
            continue;
        if (!same(it.end[dis], items[j].end[kj], 1e-6))
            continue;
        link_t& a = it.link[dis];
        link_t& c = items[j].link[kj];
        a = {1, j, kj, 0.0};
        c = {1, static_cast<int32_t>(s), dis, 0.0};
    }
}

// An arc left without links whose gap is below half its length and within the tolerance is
// closed on its own: onto a full circle when both ends lie at one radius, else by a line.
bool nearly_closed_arc(const item_t& it, double tol) {
    if (elem_kind(it.e.flags) != ELEM_ARC || it.link[0].other >= 0 || it.link[1].other >= 0)
        return false;
    double len = item_length(it);
    double gap = std::hypot(it.end[1].x - it.end[0].x, it.end[1].y - it.end[0].y);
    return len > 0 && gap / len * 100 < 50 && gap <= tol + 1e-6;
}

int32_t lbld_loop_from_arc(lbld_t* b, int32_t i) {
    item_t& it = b->impl->items[i];
    it.consumed = 1;
    lbld_loop_t* l = lbld_loop_new(b);
    if (!l)
        return ST_NO_MEMORY;
    arc_t arc = *static_cast<const arc_t*>(it.e.data);
    double r0 = std::hypot(arc.start.x - arc.centre.x, arc.start.y - arc.centre.y);
    double r1 = std::hypot(arc.end.x - arc.centre.x, arc.end.y - arc.centre.y);
    bool full = std::fabs(r0 - r1) < 1e-6;
    if (full) {
        arc.end = arc.start;
        arc.end_angle = arc.start_angle;
    }
    elem_t ae{ELEM_ARC, &arc};
    int32_t st = loop_add_seg(&l->loop, &ae, it.tag);
    if (st != ST_OK || full)
        return st;
    line_t close{arc.end, arc.start};
    elem_t le{ELEM_LINE, &close};
    return loop_add_seg(&l->loop, &le, it.tag);
}

// A segment's element replaced by a copy of e (a temporary of the join); the tag stays.
int32_t seg_replace(seg_t* s, const elem_t* e) {
    elem_t copy{};
    if (elem_copy(e->flags, e->data, &copy) != ST_OK)
        return err_raise(ST_NO_MEMORY);
    void* user = s->user;
    seg_clear(s);
    const int32_t st = seg_set(s, &copy, user);
    elem_free_data(copy.flags, copy.data);
    return st;
}

// The corners of a traced cycle whose pieces miss each other (ends linked within the
// tolerance): both pieces trimmed or extended to their meeting point, two parallel lines merged
// into one, or a bridging line where no joint is found. Corners already meeting stay as drawn.
int32_t lbld_join_corners(loop_t* l, double tol) {
    if (l->count < 2)
        return ST_OK;
    seg_t* a = l->head;
    for (int32_t guard = 0; a && guard <= 2 * l->count + 2; ++guard) {
        seg_t* c = a->next ? a->next : l->head;
        if (c == a)
            break;
        pt_t end, start;
        (void)seg_end(a, &end);     // lines and arcs have their ends
        (void)seg_start(c, &start); // lines and arcs have their ends
        if (!same(end, start, 1e-6)) {
            const elem_t *ja = nullptr, *jc = nullptr;
            if (elem_join(a->elem, c->elem, tol, &ja, &jc) != ST_OK)
                ja = jc = nullptr;
            if (!ja) {
                seg_t* gap = nullptr;
                if (loop_insert_seg(l, a, &gap) != ST_OK)
                    return err_raise(ST_NO_MEMORY);
                line_t bridge{end, start};
                elem_t be{ELEM_LINE, &bridge};
                if (const int32_t st = seg_set(gap, &be, a->user))
                    return st;
                a = gap;
            } else if (!jc) {
                // Two parallel lines became one: the first takes the merged line.
                if (const int32_t st = seg_replace(a, ja))
                    return st;
                if (c == l->head)
                    break; // the closing corner: the loop's first piece is dropped below
                (void)loop_remove_seg(l, c); // c is the loop's own segment
                continue;
            } else {
                const elem_t ja_copy = *ja, jc_copy = *jc; // temporaries: copied before use
                if (ja != a->elem)
                    if (const int32_t st = seg_replace(a, &ja_copy))
                        return st;
                if (jc != c->elem)
                    if (const int32_t st = seg_replace(c, &jc_copy))
                        return st;
            }
        }
        if (!a->next)
            break;
        a = a->next;
    }
    return ST_OK;
}

// Follows the links from every live item into closed loops and open chains.
int32_t trace_links(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    std::vector<char> visited(items.size(), 0);
    std::vector<step_t> chain;
    for (size_t s = 0; s < items.size(); ++s) {
        if (items[s].consumed || visited[s])
            continue;
        if (nearly_closed_arc(items[s], b->params.tol)) {
            visited[s] = 1;
            if (const int32_t st = lbld_loop_from_arc(b, static_cast<int32_t>(s)))
                return st;
            continue;
        }
        // Back to the chain's free start, or around a cycle to s itself.
        int32_t p = static_cast<int32_t>(s), entry = 0;
        for (size_t guard = 0; guard <= items.size(); ++guard) {
            const link_t& l = items[p].link[entry];
            if (l.other < 0 || items[l.other].consumed || l.other == static_cast<int32_t>(s))
                break;
            p = l.other;
            entry = 1 - l.other_end;
        }
        chain.clear();
        int32_t first = p, first_entry = entry;
        bool closed = false;
        for (size_t guard = 0; guard <= items.size(); ++guard) {
            visited[p] = 1;
            chain.push_back({p, entry});
            const link_t& out = items[p].link[1 - entry];
            if (out.other < 0 || items[out.other].consumed)
                break;
            int32_t next = out.other, next_entry = out.other_end;
            if (next == first && next_entry == first_entry) {
                closed = true;
                break;
            }
            if (visited[next])
                break;
            p = next;
            entry = next_entry;
        }
        int32_t st = closed ? new_loop(b, chain) : new_open(b, chain);
        if (st == ST_OK && closed)
            st = lbld_join_corners(&b->impl->loops.back()->loop, b->params.tol);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// Each segment starts where the one before it ends.
void snap_starts(loop_t* l) {
    for (seg_t* s = l->head; s; s = s->next) {
        seg_t* prev = s->prev ? s->prev : l->tail;
        pt_t end, start;
        (void)seg_end(prev, &end);  // kinds without ends leave (0, 0)
        (void)seg_start(s, &start); // kinds without ends leave (0, 0)
        if (!same(end, start, 1e-10))
            (void)seg_set_start(s, end.x, end.y); // a segment's element has its record
    }
}

int32_t nest_classes(lbld_t* b) {
    std::vector<lbld_loop_t*>& loops = b->impl->loops;
    for (lbld_loop_t* l : loops)
        snap_starts(&l->loop);
    // Loops joined in their given order find their holes by the parity of the loops below.
    if (!b->params.pipeline)
        return npar_orient_loops(b);
    (void)npar_all_dark(b); // not null: the builder is checked on entry
    if (b->params.simple_loops || loops.size() < 2)
        return ST_OK;
    lnest_t* nest = nullptr;
    int32_t st = lnest_create(&nest);
    if (st != ST_OK)
        return st;
    nest->cfg.tol = 1e-6;
    nest->cfg.progress_share = b->params.progress_share / 2;
    for (size_t i = 0; i < loops.size() && st == ST_OK; ++i)
        st = lnest_add_loop_tag(nest, &loops[i]->loop, loops[i]);
    if (st == ST_OK)
        st = lnest_run(nest);
    for (int32_t i = 0; st == ST_OK && i < lnest_count(nest); ++i) {
        lnest_loop_t* n = lnest_at(nest, i);
        auto* l = static_cast<lbld_loop_t*>(n->tag);
        l->depth = n->depth;
        l->cls = (n->depth >= 0 && n->depth % 2 == 1) ? -1 : 1;
    }
    (void)lnest_destroy(nest); // the context made above is never null
    return st;
}

// Joins items only in their given order (the pipeline switch off).
int32_t sequential(lbld_t* b) {
    std::vector<item_t>& items = b->impl->items;
    double t = b->params.tol + 1e-6;
    std::vector<step_t> chain;
    auto finish = [&]() -> int32_t {
        if (chain.empty())
            return ST_OK;
        pt_t first = items[chain.front().item].end[0];
        pt_t last = items[chain.back().item].end[1];
        int32_t st = std::hypot(last.x - first.x, last.y - first.y) < t ? new_loop(b, chain)
                                                                        : new_open(b, chain);
        chain.clear();
        return st;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].consumed)
            continue;
        if (!chain.empty()) {
            pt_t first = items[chain.front().item].end[0];
            pt_t last = items[chain.back().item].end[1];
            pt_t next = items[i].end[0];
            bool closed =
                !(std::fabs(first.x - last.x) >= 1e-6 || std::fabs(first.y - last.y) >= 1e-6);
            if (closed || std::hypot(next.x - last.x, next.y - last.y) >= t) {
                int32_t st = finish();
                if (st != ST_OK)
                    return st;
            }
        }
        chain.push_back({static_cast<int32_t>(i), 0});
    }
    int32_t st = finish();
    // Bridging lines close the small gaps the chains were allowed.
    for (lbld_loop_t* l : b->impl->loops)
        for (seg_t* s = l->loop.head; s; s = s->next) {
            seg_t* n = s->next ? s->next : l->loop.head;
            pt_t end, start;
            (void)seg_end(s, &end);     // kinds without ends leave (0, 0)
            (void)seg_start(n, &start); // kinds without ends leave (0, 0)
            if (std::fabs(end.x - start.x) < 1e-6 && std::fabs(end.y - start.y) < 1e-6)
                continue;
            seg_t* gap = nullptr;
            if (loop_insert_seg(&l->loop, s, &gap) != ST_OK)
                return err_raise(ST_NO_MEMORY);
            line_t line{end, start};
            elem_t e{ELEM_LINE, &line};
            if (const int32_t status = seg_set(gap, &e, nullptr))
                return status;
            s = gap;
        }
    if (st == ST_OK)
        st = lbld_drop_duplicates(b);
    return st;
}

int32_t pipeline(lbld_t* b) {
    if (!b->params.pipeline)
        return sequential(b);
    int32_t st = closed_runs(b);
    if (st != ST_OK)
        return st;
    if (sig_is_cancel())
        return -3;
    st = lbld_chain_loops(b);
    if (st != ST_OK)
        return st;
    if (sig_is_cancel())
        return -3;
    drop_duplicate_items(b);
    st = merge_overlaps(b);
    if (st != ST_OK)
        return st;
    for (double t : link_schedule(b)) {
        link_round(b, t);
        if (sig_is_cancel())
            return -3;
    }
    st = lbld_link_onto(b);
    if (st != ST_OK)
        return st;
    lbld_pair_chain_ends(b);
    st = trace_links(b);
    if (st != ST_OK)
        return st;
    std::vector<const loop_t*> found;
    for (const lbld_loop_t* l : b->impl->loops)
        found.push_back(&l->loop);
    st = lbld_drop_redundant_open(found, b->impl->open, b->params.tol);
    if (st != ST_OK)
        return st;
    // Duplicates that cannot be compared for want of memory stay; the loops are still sound.
    (void)lbld_drop_duplicates(b);
    return sig_is_cancel() ? -3 : ST_OK;
}

// The open chains become items again for a second round.
int32_t readd_open(lbld_t* b) {
    free_items(b->impl);
    std::vector<loop_t*> open;
    open.swap(b->impl->open);
    int32_t st = ST_OK;
    for (loop_t* l : open) {
        for (seg_t* s = l->head; s && st == ST_OK; s = s->next)
            st = add_item(b, s->elem, s->user);
        loop_free(l);
    }
    return st;
}

} // namespace

int32_t lbld_params_init(lbld_params_t* params) {
    if (!params)
        return err_raise(ST_BAD_ARG);
    *params = {100, 0.05, 1, 0, g_pipeline, 5};
    return ST_OK;
}

void lbld_pipeline_on() {
    g_pipeline = 1;
}

void lbld_pipeline_off() {
    g_pipeline = 0;
}

void lbld_set_pipeline_switch(int32_t value) {
    g_pipeline = value;
}

int32_t lbld_create(lbld_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<lbld_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (void)lbld_params_init(&(*out)->params); // the new builder's own record is never null
    (*out)->shortest = 1.0;
    (*out)->impl = new (std::nothrow) lbld_impl_t();
    if (!(*out)->impl) {
        mem_release(*out);
        *out = nullptr;
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

int32_t lbld_destroy(lbld_t* b) {
    if (!b)
        return err_raise(ST_BAD_ARG);
    if (b->impl) {
        free_items(b->impl);
        for (lbld_loop_t* l : b->impl->loops) {
            (void)loop_clear(&l->loop); // a member, never null
            mem_release(l);
        }
        for (loop_t* l : b->impl->open)
            loop_free(l);
        delete b->impl;
    }
    mem_release(b);
    return ST_OK;
}

lbld_params_t* lbld_params(lbld_t* b) {
    return b ? &b->params : nullptr;
}

int32_t lbld_add_elem(lbld_t* b, const elem_t* e, void* tag) {
    if (!b || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    try {
        uint32_t kind = elem_kind(e->flags);
        if (kind == ELEM_POINT)
            return ST_OK;
        if (kind == ELEM_PATH) {
            elem_t* path = const_cast<elem_t*>(e);
            pt_t s, t;
            bool closed = elem_ends(e->flags, e->data, &s, &t) == ST_OK && same(s, t, 1e-6);
            if (b->params.simple_loops && closed) {
                lbld_loop_t* l = lbld_loop_new(b);
                if (!l)
                    return ST_NO_MEMORY;
                for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
                    // Out of memory is recorded as the last status.
                    (void)loop_add_seg(&l->loop, part, tag);
                return ST_OK;
            }
            for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
                int32_t st = lbld_add_elem(b, part, tag);
                if (st != ST_OK)
                    return st;
            }
            return ST_OK;
        }
        pt_t centre{};
        double r = -1;
        int32_t dir = 1;
        if (kind == ELEM_CIRCLE) {
            auto* c = static_cast<const circle_t*>(e->data);
            centre = c->centre;
            r = c->radius;
            dir = c->dir_code == 2 ? -1 : 1;
        } else if (kind == ELEM_ARC) {
            auto* a = static_cast<const arc_t*>(e->data);
            if (same(a->start, a->end, 1e-6) && a->radius > 0) {
                centre = a->centre;
                r = a->radius;
                dir = a->dir;
            }
        }
        if (kind == ELEM_CIRCLE || r > 0) {
            if (!(r >= 1e-6))
                return ST_OK;
            // A full circle: two half arcs split at (cx + r, cy) and (cx - r, cy).
            pt_t east{centre.x + r, centre.y}, west{centre.x - r, centre.y};
            const pt_t halves[2][3] = {{east, {centre.x, centre.y + dir * r}, west},
                                       {west, {centre.x, centre.y - dir * r}, east}};
            for (const auto& h : halves) {
                arc_t a{};
                a.start = h[0];
                a.mid = h[1];
                a.end = h[2];
                a.centre = centre;
                a.radius = r;
                a.dir = dir;
                a.start_angle = h[0].x > centre.x ? 0.0 : usrcl::math::kPi;
                a.end_angle = h[0].x > centre.x ? usrcl::math::kPi : 0.0;
                elem_t ae{ELEM_ARC, &a};
                int32_t st = add_item(b, &ae, tag);
                if (st != ST_OK)
                    return st;
            }
            return ST_OK;
        }
        return add_item(b, e, tag);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}

int32_t lbld_run(lbld_t* b, const lbld_params_t* params) {
    if (!b || !params)
        return err_raise(ST_BAD_ARG);
    b->params = *params;
    double tol = params->tol;
    int32_t st;
    try {
        b->params.tol = 0;
        st = pipeline(b);
        if (st == ST_OK && !b->impl->open.empty() && tol >= 0) {
            b->params.tol = tol;
            st = readd_open(b);
            if (st == ST_OK)
                st = pipeline(b);
        }
        b->params.tol = tol;
        if (st == ST_OK)
            st = nest_classes(b);
    } catch (const std::bad_alloc&) {
        st = err_raise(ST_NO_MEMORY);
    }
    return st;
}

int32_t lbld_loop_count(const lbld_t* b) {
    return b && b->impl ? static_cast<int32_t>(b->impl->loops.size()) : 0;
}

const lbld_loop_t* lbld_loop_at(const lbld_t* b, int32_t index) {
    if (index < 0 || index >= lbld_loop_count(b))
        return nullptr;
    return b->impl->loops[static_cast<size_t>(index)];
}

lbld_loop_t* lbld_loop_edit(lbld_t* b, int32_t index) {
    if (index < 0 || index >= lbld_loop_count(b))
        return nullptr;
    return b->impl->loops[static_cast<size_t>(index)];
}

int32_t lbld_set_loop_order(lbld_t* b, lbld_loop_t* const* loops, int32_t n) {
    if (!b || (!loops && n > 0) || n < 0 || n > lbld_loop_count(b))
        return err_raise(ST_BAD_ARG);
    std::vector<lbld_loop_t*> kept(loops, loops + n);
    std::vector<lbld_loop_t*> sorted_kept = kept;
    std::sort(sorted_kept.begin(), sorted_kept.end());
    for (lbld_loop_t* l : b->impl->loops)
        if (!std::binary_search(sorted_kept.begin(), sorted_kept.end(), l)) {
            (void)loop_clear(&l->loop); // a member, never null
            mem_release(l);
        }
    b->impl->loops.swap(kept);
    return ST_OK;
}

int32_t lbld_open_count(const lbld_t* b) {
    return b && b->impl ? static_cast<int32_t>(b->impl->open.size()) : 0;
}

const loop_t* lbld_open_at(const lbld_t* b, int32_t index) {
    if (index < 0 || index >= lbld_open_count(b))
        return nullptr;
    return b->impl->open[static_cast<size_t>(index)];
}

int32_t lbld_loops_plain(const lbld_t* b, loops_t* out) {
    if (!b || !out)
        return err_raise(ST_BAD_ARG);
    for (const lbld_loop_t* l : b->impl->loops) {
        loop_t* copy = nullptr;
        int32_t st = loops_add(out, &copy);
        if (st == ST_OK)
            st = loop_append_copy(&l->loop, copy);
        if (st != ST_OK)
            return st;
        if (l->cls != 1)
            (void)loop_reverse(copy); // the copy was just added
        else
            loop_orient(copy);
    }
    return ST_OK;
}

int32_t lbld_open_to_loops(const lbld_t* b, loops_t* out) {
    if (!b || !out)
        return err_raise(ST_BAD_ARG);
    for (const loop_t* l : b->impl->open) {
        loop_t* copy = nullptr;
        int32_t st = loops_add(out, &copy);
        if (st == ST_OK)
            st = loop_append_copy(l, copy);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}
