// Loose elements assembled into chains, chains joined at their ends and traced into loops that
// the depth engine orders by nesting.

#include "engine/loops/loop_assembly.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/orientation.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Turns elements handed over in drawing order into closed and open loops. ldep_chain_add gathers
// touching elements in a buffer, and flush makes the buffer a finished loop if its ends meet,
// otherwise a chain. ldep_assemble then snaps and links the chain ends on an integer grid, traces
// the links into loops, feeds the closed ones to the depth engine and sorts them by the depth it
// returns. All this state hangs on the engine's assembly pointer, made on first use and freed by
// ldep_asm_release. The elements stay the caller's, though snapping and tracing may move or
// reverse them.
enum : uint32_t {
    CHAIN_TRACED = 0x1000,
    CHAIN_START_LINKED = 0x100000,
    CHAIN_END_LINKED = 0x200000
};
enum : int32_t { END_START = 2, END_END = 4 };

// An open run of elements in drawing order. The links name the chains that meet its two ends and
// own nothing; a chain may link to itself when its own ends were snapped together.
struct chain_t {
    uint32_t flags = 0;
    std::vector<ldep_asm_node_t> nodes;
    chain_t* start_link = nullptr;
    chain_t* end_link = nullptr;
};

// One end of a chain in 1e-6 grid units, so that meeting ends can be found by exact integer
// comparison after sorting.
struct end_rec_t {
    int32_t kind;
    int32_t x;
    int32_t y;
    chain_t* chain;
};

bool same_point(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

pt_t start_of(const elem_t* e) {
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
    return s;
}

pt_t end_of(const elem_t* e) {
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
    return t;
}

} // namespace

// first_start and last_end have a meaning only while the buffer holds elements. The lists own
// their chains and loops, but not the elements the nodes point to.
struct ldep_asm_t {
    std::vector<ldep_asm_node_t> buffer;
    pt_t first_start{};
    pt_t last_end{};
    std::vector<chain_t*> chains;
    std::vector<ldep_asm_loop_t*> closed;
    std::vector<ldep_asm_loop_t*> open;
};

namespace {

ldep_asm_t* assembly(ldep_t* d) {
    if (!d->assembly)
        d->assembly = new (std::nothrow) ldep_asm_t();
    return d->assembly;
}

// Needs at least one node, since the first and last decide between the closed and the open list.
// The orientation of 1 is a placeholder that feed replaces for closed loops.
int32_t new_loop(ldep_asm_t* a, std::vector<ldep_asm_node_t>&& nodes) {
    auto* l = new (std::nothrow) ldep_asm_loop_t{};
    if (!l)
        return err_raise(ST_NO_MEMORY);
    l->orientation = 1;
    l->nodes = std::move(nodes);
    const bool closed = same_point(start_of(l->nodes.front().elem), end_of(l->nodes.back().elem));
    (closed ? a->closed : a->open).push_back(l);
    return ST_OK;
}

// Ends the chain being gathered. One that returns to its own start needs no joining and becomes a
// loop at once; the others wait for join_chains.
int32_t flush(ldep_asm_t* a) {
    if (a->buffer.empty())
        return ST_OK;
    int32_t st = ST_OK;
    if (same_point(a->first_start, a->last_end)) {
        st = new_loop(a, std::move(a->buffer));
    } else {
        auto* c = new (std::nothrow) chain_t();
        if (!c)
            return err_raise(ST_NO_MEMORY);
        c->nodes = std::move(a->buffer);
        a->chains.push_back(c);
    }
    // A moved-from vector has no guaranteed content, and ldep_chain_add relies on an empty buffer
    // to recognise a new chain.
    a->buffer.clear();
    return st;
}

int32_t snap_units(double snap) {
    return ldep_grid_coord(snap);
}

// Both records to their integer midpoint; the chains' elements follow in millimetres.
void move_end(ldep_t* d, end_rec_t* r) {
    // The element has to follow its record: trace compares the elements' real ends, not the grid
    // values. 1004000 becomes 1.004.
    const double x = r->x / 1e6, y = r->y / 1e6;
    ldep_asm_node_t& n = r->kind == END_START ? r->chain->nodes.front() : r->chain->nodes.back();
    ldep_move_fn cb = r->kind == END_START ? d->move_start : d->move_end;
    // A callback may return another element to take the node's place; null keeps the present one.
    if (cb) {
        if (elem_t* e = cb(n.value, x, y))
            n.elem = e;
    } else if (r->kind == END_START) {
        // A node's element has its record.
        (void)elem_set_start_fit(n.elem->flags, n.elem->data, x, y);
    } else {
        // A node's element has its record.
        (void)elem_set_end_fit(n.elem->flags, n.elem->data, x, y);
    }
}

void snap_pair(ldep_t* d, end_rec_t* q, end_rec_t* r) {
    // Computed in 64 bits because the difference of two 32-bit values can overflow. Ends at 10 and
    // 13 both go to 11, as the half is dropped.
    const int64_t lx = std::min(q->x, r->x), hx = std::max(q->x, r->x);
    const int64_t ly = std::min(q->y, r->y), hy = std::max(q->y, r->y);
    q->x = r->x = static_cast<int32_t>(lx + (hx - lx) / 2);
    q->y = r->y = static_cast<int32_t>(ly + (hy - ly) / 2);
    move_end(d, q);
    move_end(d, r);
}

bool by_xy(const end_rec_t* a, const end_rec_t* b) {
    return a->x != b->x ? a->x < b->x : a->y < b->y;
}

// Ends alone at their grid point, within the snap distance of each other, meet at their midpoint.
void snap_ends(ldep_t* d, std::vector<end_rec_t*>& table) {
    // With a snap distance of 0 nothing moves, as two lone ends cannot share a grid point. A
    // distance of 0.01 gives 10000 units: lone ends at x 1000000 and 1008000 with equal y meet at
    // 1004000.
    const int64_t units = snap_units(d->snap);
    std::vector<end_rec_t*> alone;
    // The table is sorted, so an equal point can only be a direct neighbour. Ends that already
    // meet another are left where they are.
    for (size_t i = 0; i < table.size(); ++i) {
        const bool before =
            i > 0 && table[i - 1]->x == table[i]->x && table[i - 1]->y == table[i]->y;
        const bool after = i + 1 < table.size() && table[i + 1]->x == table[i]->x &&
                           table[i + 1]->y == table[i]->y;
        if (!before && !after)
            alone.push_back(table[i]);
    }
    std::vector<end_rec_t*> active;
    active.reserve(256);
    for (end_rec_t* q : alone) {
        size_t keep = 0;
        for (end_rec_t* r : active) {
            // Ends come in ascending x, so one that has fallen too far behind is dropped from the
            // active list. One too far away only in y stays, since a later end may still be near
            // it.
            if (static_cast<int64_t>(q->x) - r->x > units)
                continue;
            if (std::llabs(static_cast<int64_t>(q->y) - r->y) <= units)
                snap_pair(d, q, r);
            active[keep++] = r;
        }
        active.resize(keep);
        active.push_back(q);
    }
    // Snapping changed coordinates, and link_groups finds equal points only when they are
    // adjacent.
    std::stable_sort(table.begin(), table.end(), by_xy);
}

// Two ends at one grid point link their chains; one end alone or three and more link nothing.
void link_groups(std::vector<end_rec_t*>& table) {
    // Each pass takes one run of equal points, i up to j. If the end of A and the start of B form
    // a pair, A gets B as its end_link and B gets A as its start_link.
    for (size_t i = 0; i < table.size();) {
        size_t j = i;
        while (j < table.size() && table[j]->x == table[i]->x && table[j]->y == table[i]->y)
            ++j;
        if (j - i == 2) {
            for (int k = 0; k < 2; ++k) {
                end_rec_t* r = table[i + k];
                chain_t* other = table[i + 1 - k]->chain;
                if (r->kind == END_START) {
                    r->chain->start_link = other;
                    r->chain->flags |= CHAIN_START_LINKED;
                } else {
                    r->chain->end_link = other;
                    r->chain->flags |= CHAIN_END_LINKED;
                }
            }
        }
        i = j;
    }
}

// Walks the chain from back to front and turns each element round, so the output runs from the
// chain's end to its start. This changes the caller's elements, so it must happen once per chain,
// which the traced flag ensures.
void append_reversed(ldep_t* d, const chain_t* c, std::vector<ldep_asm_node_t>& out) {
    for (auto n = c->nodes.rbegin(); n != c->nodes.rend(); ++n) {
        ldep_asm_node_t node = *n;
        if (d->reverse_elem) {
            if (elem_t* e = d->reverse_elem(node.value))
                node.elem = e;
        } else {
            // A node's element has its record.
            (void)elem_reverse(node.elem->flags, node.elem->data);
        }
        out.push_back(node);
    }
}

// Follows the links from one chain; the loop goes into the closed or the open list.
int32_t trace(ldep_t* d, chain_t* c, bool backward) {
    std::vector<ldep_asm_node_t> nodes;
    // The traced flag also ends a cycle: the walk stops on coming back to the chain it began with.
    while (c && !(c->flags & CHAIN_TRACED)) {
        c->flags |= CHAIN_TRACED;
        pt_t reached{};
        chain_t* next = nullptr;
        if (!backward) {
            nodes.insert(nodes.end(), c->nodes.begin(), c->nodes.end());
            reached = end_of(c->nodes.back().elem);
            next = c->end_link;
        } else {
            // Read before the reversal: afterwards the front element's start would be its former
            // end, and the next chain would be sought at the wrong point.
            reached = start_of(c->nodes.front().elem);
            append_reversed(d, c, nodes);
            next = c->start_link;
        }
        c = nullptr;
        if (next && !next->nodes.empty()) {
            // A link names a chain but not which of its ends meets this one, so the geometry
            // decides. If its start is here it is followed forward, if its end is here backward;
            // if neither is, the run stops.
            if (same_point(start_of(next->nodes.front().elem), reached)) {
                c = next;
                backward = false;
            } else if (same_point(end_of(next->nodes.back().elem), reached)) {
                c = next;
                backward = true;
            }
        }
    }
    return nodes.empty() ? ST_OK : new_loop(d->assembly, std::move(nodes));
}

int32_t join_chains(ldep_t* d) {
    ldep_asm_t* a = d->assembly;
    std::vector<end_rec_t> records;
    records.reserve(2 * a->chains.size());
    for (chain_t* c : a->chains) {
        if (c->nodes.empty())
            continue;
        pt_t s = start_of(c->nodes.front().elem), e = end_of(c->nodes.back().elem);
        records.push_back({END_START, ldep_grid_coord(s.x), ldep_grid_coord(s.y), c});
        records.push_back({END_END, ldep_grid_coord(e.x), ldep_grid_coord(e.y), c});
    }
    std::vector<end_rec_t*> table;
    // The table points into records, so records must not grow from here on.
    for (end_rec_t& r : records)
        table.push_back(&r);
    std::stable_sort(table.begin(), table.end(), by_xy);
    snap_ends(d, table);
    if (sig_is_cancel())
        return ST_OK; // nothing linked: every chain is traced as it is
    link_groups(table);
    for (chain_t* c : a->chains) {
        if (!(c->flags & CHAIN_START_LINKED))
            c->start_link = nullptr;
        if (!(c->flags & CHAIN_END_LINKED))
            c->end_link = nullptr;
    }
    int32_t st = ST_OK;
    // Runs with a free end go first, each walked from that end. Begun in the middle, A-B-C would
    // give B-C and leave A as a separate piece.
    for (chain_t* c : a->chains) {
        if (st != ST_OK || (c->flags & CHAIN_TRACED) || c->nodes.empty())
            continue;
        if (!c->start_link)
            st = trace(d, c, false);
        else if (!c->end_link)
            st = trace(d, c, true);
    }
    // What is left has both ends linked, so tracing may begin at any chain of a cycle.
    for (chain_t* c : a->chains) {
        if (st != ST_OK || sig_is_cancel())
            break;
        if (!(c->flags & CHAIN_TRACED) && !c->nodes.empty())
            st = trace(d, c, false);
    }
    return st;
}

void free_chains(ldep_asm_t* a) {
    for (chain_t* c : a->chains)
        delete c;
    a->chains.clear();
    a->buffer.clear();
    a->buffer.shrink_to_fit();
}

// The chains are freed whether or not joining succeeded; the loops hold their own copies of the
// nodes.
int32_t finish_chains(ldep_t* d) {
    int32_t st = flush(d->assembly);
    if (st == ST_OK)
        st = join_chains(d);
    free_chains(d->assembly);
    return st;
}

int32_t feed(ldep_t* d) {
    ldep_asm_t* a = d->assembly;
    // A tenth of the engine's percentage, or 5 when that comes to nothing: 45 gives 4, 9 gives 5.
    const int32_t share = d->percent / 10 > 0 ? d->percent / 10 : 5;
    // Progress only.
    (void)sig_begin_steps(static_cast<uint32_t>(share), static_cast<uint32_t>(a->closed.size()));
    int32_t st = ST_OK;
    for (ldep_asm_loop_t* l : a->closed) {
        if (sig_step() != 0)
            break;
        ldep_loop_t* dl = nullptr;
        // The loop itself is passed as the tag, which finish uses to bring the depth back to it.
        // Open loops are not fed, so they keep depth 0.
        st = ldep_add_loop(d, l, &dl);
        orient_t acc;
        (void)orient_init(&acc); // the accumulator is a local
        for (const ldep_asm_node_t& n : l->nodes) {
            if (st == ST_OK)
                st = ldep_add_elem(dl, n.elem);
            (void)orient_add(&acc, n.elem->flags, n.elem->data); // the accumulator is a local
        }
        (void)orient_result(
            &acc, &l->orientation); // the accumulator is a local; the orientation is the loop's own
        orient_term(&acc);
        if (st != ST_OK)
            break;
    }
    sig_end_steps();
    return st;
}

// Tests for a nonzero remainder because the depth is signed: -3 % 2 is -1 in C++, which still
// counts as odd.
int32_t parity_sign(int32_t depth) {
    return depth % 2 != 0 ? -1 : 1;
}

void finish(ldep_t* d) {
    ldep_asm_t* a = d->assembly;
    // Each loop in the engine's list must come from feed, since its tag is cast unchecked.
    for (ldep_loop_t* l = d->head; l; l = l->next)
        static_cast<ldep_asm_loop_t*>(l->tag)->depth = l->total;
    // Sorting moves only pointers, so the tags stay valid, but indexes taken before it no longer
    // name the same loops. Loops of equal depth keep the order they were made in.
    std::stable_sort(a->closed.begin(), a->closed.end(),
                     [](const ldep_asm_loop_t* p, const ldep_asm_loop_t* q) {
                         if (p->depth != q->depth)
                             return p->depth < q->depth;
                         if (parity_sign(p->depth) != parity_sign(q->depth))
                             return parity_sign(p->depth) > parity_sign(q->depth);
                         return p->second < q->second;
                     });
}

} // namespace

int32_t ldep_grid_coord(double c) {
    double v = c * 1e6;
    // The cast cuts towards zero, so adding a half away from zero rounds: 2.5 units give 3, and
    // -2.5 give -3. The extra 1e-10 lifts values just short of a half.
    v += v > 0 ? 0.5 + 1e-10 : -(0.5 + 1e-10);
    // The negated test also catches NaN, which ends up at -2147483647 instead of in an undefined
    // cast. The limit is reached at about 2147.48 in either direction.
    if (!(v < 2147483647.0))
        return v > 0 ? 2147483647 : -2147483647;
    if (!(v > -2147483647.0))
        return -2147483647;
    return static_cast<int32_t>(v);
}

// Null gives 0. An orientation of 0 counts as a mismatch at every depth, because the parity sign
// is 1 or -1.
int32_t ldep_asm_orient_mismatch(const ldep_asm_loop_t* l) {
    return l && l->orientation != parity_sign(l->depth) ? 1 : 0;
}

int32_t ldep_chain_add(ldep_t* d, elem_t* e, int32_t value) {
    if (!d || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    ldep_asm_t* a = assembly(d);
    if (!a)
        return err_raise(ST_NO_MEMORY);
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
    try {
        // Only a missed start ends a chain; coming back to its first point does not. A square
        // closed at (0, 0) followed by a line from (0, 0) to (5, 0) stays one chain of five
        // elements, and an open one.
        if (!a->buffer.empty() && !same_point(s, a->last_end)) {
            int32_t st = flush(a);
            if (st != ST_OK)
                return st;
        }
        if (a->buffer.empty()) {
            // Reserved for every chain, because flush moves the previous storage away with the
            // nodes.
            a->buffer.reserve(1024);
            a->first_start = s;
        }
        a->last_end = t;
        a->buffer.push_back({e, value});
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

int32_t ldep_chain_flush(ldep_t* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    return d->assembly ? flush(d->assembly) : ST_OK;
}

// The stages depend on each other: feed needs the traced loops, ldep_run the fed ones, and finish
// the depths that result. A cancel seen between stages gives -3 and leaves the closed loops
// unsorted.
int32_t ldep_assemble(ldep_t* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    if (!assembly(d))
        return err_raise(ST_NO_MEMORY);
    try {
        int32_t st = finish_chains(d);
        if (st != ST_OK)
            return st;
        if (sig_is_cancel())
            return -3;
        st = feed(d);
        if (st != ST_OK)
            return st;
        if (sig_is_cancel())
            return -3;
        st = ldep_run(d);
        if (st != ST_OK)
            return st;
        if (sig_is_cancel())
            return -3;
        finish(d);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return sig_is_cancel() ? -3 : ST_OK;
}

int32_t ldep_asm_closed_count(const ldep_t* d) {
    return d && d->assembly ? static_cast<int32_t>(d->assembly->closed.size()) : 0;
}

// A null engine or one without an assembly counts 0 loops, so the range test also guards the
// access below. The loop returned lives until ldep_asm_release.
const ldep_asm_loop_t* ldep_asm_closed_at(const ldep_t* d, int32_t i) {
    if (i < 0 || i >= ldep_asm_closed_count(d))
        return nullptr;
    return d->assembly->closed[static_cast<size_t>(i)];
}

int32_t ldep_asm_open_count(const ldep_t* d) {
    return d && d->assembly ? static_cast<int32_t>(d->assembly->open.size()) : 0;
}

const ldep_asm_loop_t* ldep_asm_open_at(const ldep_t* d, int32_t i) {
    if (i < 0 || i >= ldep_asm_open_count(d))
        return nullptr;
    return d->assembly->open[static_cast<size_t>(i)];
}

// Also frees chains that were never assembled. Clearing the pointer makes a second call harmless
// and lets a later ldep_chain_add start afresh.
void ldep_asm_release(ldep_t* d) {
    if (!d || !d->assembly)
        return;
    free_chains(d->assembly);
    for (ldep_asm_loop_t* l : d->assembly->closed)
        delete l;
    for (ldep_asm_loop_t* l : d->assembly->open)
        delete l;
    delete d->assembly;
    d->assembly = nullptr;
}
