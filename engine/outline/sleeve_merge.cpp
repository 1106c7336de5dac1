#include "engine/outline/sleeve_merge.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/kernel/length_at.h"
#include "engine/kernel/point_at_length.h"
#include "engine/kernel/split.h"
#include "engine/outline/shape_offset.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using usrcl::math::kPi;
// How far a chain's first start or last end may lie from a ring node and still meet it. The
// chain's ends lie on the union's boundary by construction, but where two elements meet at a
// small angle (not smooth enough to share corners) the sleeves' caps meet the earlier sleeve's
// side at a distance that grows with the angle; on traced outlines that reaches 1e-5.
constexpr double kEndTol = 3e-5;
// How far the end of an element inside the chain may lie from a ring node and still meet it.
constexpr double kJointTol = 3e-6;

bool same(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

pt_t start_of(const elem_t& e) {
    pt_t p{};
    (void)elem_start(e.flags, e.data, &p);
    return p;
}

pt_t end_of(const elem_t& e) {
    pt_t p{};
    (void)elem_end(e.flags, e.data, &p);
    return p;
}

double distance_to(const elem_t& e, pt_t p) {
    double d = 0;
    if (qvsct_point_distance(e.flags, e.data, p, &d) != 0)
        return 1e300;
    return d;
}

double length_before(const elem_t& e, pt_t p) {
    double before = 0, after = 0;
    geo_length_at(e.flags, e.data, p, &before, &after);
    return before;
}

double length_of(const elem_t& e) {
    return length_before(e, end_of(e));
}

box_t grown(box_t b, double d) {
    return {b.xmin - d, b.ymin - d, b.xmax + d, b.ymax + d};
}

box_t box_of(const elem_t& e) {
    box_t b{};
    (void)elem_box(e.flags, e.data, &b);
    return b;
}

// ---- nodes ---------------------------------------------------------------------------------

soff_node_t* node_new(const elem_t* elem, soff_input_t* src) {
    auto* n = static_cast<soff_node_t*>(std::calloc(1, sizeof(soff_node_t)));
    if (!n) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    if (elem_copy(elem->flags, elem->data, &n->elem) != 0) {
        std::free(n);
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    n->src = src;
    return n;
}

void node_free(soff_node_t* n) {
    elem_free_data(n->elem.flags, n->elem.data);
    std::free(n);
}

void list_link_after(soff_list_t* list, soff_node_t* at, soff_node_t* n) {
    n->prev = at;
    n->next = at ? at->next : nullptr;
    if (n->next)
        n->next->prev = n;
    else
        list->tail = n;
    if (at)
        at->next = n;
    else
        list->head = n;
    ++list->count;
}

void list_link_before(soff_list_t* list, soff_node_t* at, soff_node_t* n) {
    if (at->prev) {
        list_link_after(list, at->prev, n);
        return;
    }
    n->prev = nullptr;
    n->next = at;
    at->prev = n;
    list->head = n;
    ++list->count;
}

// The node's element cut at p into two new elements; false when out of memory.
bool split_elem(soff_node_t* node, pt_t p, elem_t* first, elem_t* second) {
    elem_t a{}, b{};
    elem_split_at(node->elem.flags, node->elem.data, p, &a, &b);
    if (!a.data || !b.data)
        return false;
    if (elem_copy(a.flags, a.data, first) != 0)
        return false;
    if (elem_copy(b.flags, b.data, second) != 0) {
        elem_free_data(first->flags, first->data);
        return false;
    }
    return true;
}

// The end of the ring element that p is nearer to: by distance, for arcs by angle about the
// centre (equal counts as the end).
pt_t nearer_end(const elem_t& e, pt_t p) {
    const pt_t s = start_of(e), t = end_of(e);
    if (elem_kind(e.flags) == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        const double ang = std::atan2(p.y - a->centre.y, p.x - a->centre.x);
        auto fold = [ang](double other) {
            double d = std::fmod(std::fabs(ang - other), 2 * kPi);
            return d > kPi ? 2 * kPi - d : d;
        };
        return fold(a->start_angle) < fold(a->end_angle) ? s : t;
    }
    return std::hypot(p.x - s.x, p.y - s.y) < std::hypot(p.x - t.x, p.y - t.y) ? s : t;
}

// Where a cut at p falls on the element: -1 at its start, 1 at its end, 0 inside. A point
// beyond an end (a chain's end met within the end tolerance lies off the ring element) counts
// as that end: cut there, an arc would come out the long way round.
int32_t split_place(const elem_t& e, pt_t p) {
    if (same(p, start_of(e), 1e-6))
        return -1;
    if (same(p, end_of(e), 1e-6))
        return 1;
    elem_t a{}, b{};
    elem_split_at(e.flags, e.data, p, &a, &b);
    double whole = 0, la = 0, lb = 0;
    if (!a.data || !b.data || geo_length(e.flags, e.data, &whole) != 0 ||
        geo_length(a.flags, a.data, &la) != 0 || geo_length(b.flags, b.data, &lb) != 0)
        return 0;
    if (la + lb <= whole + 1e-6)
        return 0;
    return same(nearer_end(e, p), start_of(e), 1e-12) ? -1 : 1;
}

soff_node_t* node_of_elem(elem_t owned, soff_input_t* src) {
    auto* n = static_cast<soff_node_t*>(std::calloc(1, sizeof(soff_node_t)));
    if (!n) {
        elem_free_data(owned.flags, owned.data);
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    n->elem = owned;
    n->src = src;
    return n;
}

void node_replace(soff_node_t* node, elem_t owned) {
    elem_free_data(node->elem.flags, node->elem.data);
    node->elem = owned;
}

// ---- one crossing search -------------------------------------------------------------------

struct gmrg_hit_t {
    int32_t inside;
    pt_t point;
    pt_t probe;
    double pos;
    soff_node_t* ring;
};

struct gmrg_item_t {
    uint32_t flags; // 1 first element of the chain, 2 last
    box_t box;
    const elem_t* elem;
    std::vector<gmrg_hit_t> hits;
};

struct gmrg_cross_t {
    pt_t point;
    soff_node_t* ring;
    int32_t item;
    double pos;
};

int32_t input_index(const soff_t* ctx, const soff_input_t* in) {
    return static_cast<int32_t>(in - ctx->inputs.data());
}

// The shared corner of the input or of its successor that p lies on, if any.
bool on_shared_corner(const soff_t* ctx, const soff_input_t* in, pt_t p) {
    const size_t n = ctx->inputs.size();
    const soff_input_t& next = ctx->inputs[(input_index(ctx, in) + 1) % n];
    for (const soff_input_t* c : {in, &next}) {
        if (c->has_l && same(c->corner_l, p, 1e-6))
            return true;
        if (c->has_r && same(c->corner_r, p, 1e-6))
            return true;
    }
    return false;
}

void add_hit(gmrg_item_t& item, soff_node_t* ring, pt_t p) {
    for (const gmrg_hit_t& h : item.hits)
        if (same(h.point, p, 1e-6))
            return;
    soff_node_t* owner = ring;
    if (same(p, end_of(ring->elem), 1e-6) && ring->ring_next)
        owner = ring->ring_next;
    item.hits.push_back({0, p, p, length_before(*item.elem, p), owner});
}

// The places where one ring node meets one chain element.
void gmrg_node_hits(soff_t* ctx, soff_input_t* in, soff_node_t* ring, gmrg_item_t& item) {
    const elem_t& re = ring->elem;
    const elem_t& ce = *item.elem;
    int32_t count = 0;
    pt_t pts[2]{};
    if (qvsct_points(re.flags, re.data, ce.flags, ce.data, &count, pts) != 0)
        count = 0;
    if (count == 0) {
        // An end where the chain turns from one sleeve element to the next may touch the ring
        // where the two meet at a tangent (an arc's side running into the first element's
        // side at a nearly smooth joint): the crossing sits at that end, which the
        // intersection of nearly tangent elements misses.
        const double end_tol = (item.flags & 2) ? kEndTol : kJointTol;
        if (distance_to(re, end_of(ce)) <= end_tol)
            pts[count++] = end_of(ce);
        else if ((item.flags & 1) && distance_to(re, start_of(ce)) <= kEndTol)
            pts[count++] = start_of(ce);
    }
    if (count >= 2) {
        for (int32_t i = 0; i < count; ++i)
            if (on_shared_corner(ctx, in, pts[i])) {
                pts[0] = pts[i];
                count = 1;
                break;
            }
    }
    for (int32_t i = 0; i < count; ++i) {
        const pt_t end = nearer_end(re, pts[i]);
        if (distance_to(ce, end) <= 3e-6)
            pts[i] = end;
        add_hit(item, ring, pts[i]);
    }
}

// Every hit's probe: a point halfway along the chain to the next hit.
void gmrg_probes(std::vector<gmrg_item_t>& items, const soff_input_t* in) {
    for (gmrg_item_t& item : items)
        std::sort(item.hits.begin(), item.hits.end(),
                  [](const gmrg_hit_t& a, const gmrg_hit_t& b) { return a.pos < b.pos - 1e-6; });
    const pt_t inside = in->kind == ELEM_LINE ? in->line.start : in->arc.start;
    for (size_t k = 0; k < items.size(); ++k) {
        gmrg_item_t& item = items[k];
        const double len = length_of(*item.elem);
        for (size_t i = 0; i < item.hits.size(); ++i) {
            gmrg_hit_t& h = item.hits[i];
            if (i + 1 < item.hits.size()) {
                (void)geo_point_at_len(item.elem->flags, item.elem->data,
                                       (h.pos + item.hits[i + 1].pos) / 2, &h.probe);
            } else if (k + 1 < items.size()) {
                const gmrg_item_t& next = items[k + 1];
                if (next.hits.empty()) {
                    (void)elem_mid_point(next.elem->flags, next.elem->data, &h.probe);
                    continue;
                }
                const double rest = len - h.pos;
                const double half = (rest + next.hits.front().pos) / 2;
                if (rest > half)
                    (void)geo_point_at_len(item.elem->flags, item.elem->data, h.pos + half,
                                           &h.probe);
                else
                    (void)geo_point_at_len(next.elem->flags, next.elem->data, half - rest,
                                           &h.probe);
            } else {
                h.probe = inside;
            }
        }
    }
}

// The hits whose probe lies within the distance of the elements merged so far are inside.
void gmrg_inside_test(soff_t* ctx, std::vector<gmrg_item_t>& items, box_t band) {
    const double d = ctx->distance;
    const box_t box = grown(band, d + 2e-6);
    for (int32_t i = 0; i <= ctx->current; ++i) {
        const soff_input_t& in = ctx->inputs[i];
        if (in.kind == ELEM_CIRCLE || !soff_box_meets(soff_input_extent(in), box))
            continue;
        for (gmrg_item_t& item : items)
            for (gmrg_hit_t& h : item.hits)
                if (!h.inside && soff_input_distance(in, h.probe) <= d + 1e-6)
                    h.inside = 1;
    }
}

// The hits where the chain goes from inside to outside the union or back.
std::vector<gmrg_cross_t> gmrg_cross_fill(const std::vector<gmrg_item_t>& items) {
    std::vector<gmrg_cross_t> out;
    int32_t state = 1;
    for (size_t k = 0; k < items.size(); ++k)
        for (const gmrg_hit_t& h : items[k].hits)
            if (h.inside != state) {
                out.push_back({h.point, h.ring, static_cast<int32_t>(k), h.pos});
                state = h.inside;
            }
    return out;
}

// The ring split at the crossings, so that every crossing lies at the start of its ring node.
void gmrg_split_at_crossings(soff_t* ctx, std::vector<gmrg_cross_t>& cross) {
    std::vector<gmrg_cross_t*> order;
    for (gmrg_cross_t& c : cross)
        order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const gmrg_cross_t* a, const gmrg_cross_t* b) {
        if (a->ring != b->ring)
            return a->ring < b->ring;
        return length_before(a->ring->elem, a->point) > length_before(b->ring->elem, b->point);
    });
    // Farthest first along each node: the node keeps the part after the cut, and the nearer
    // crossings lie on the new node before it.
    soff_node_t* original = nullptr;
    soff_node_t* piece = nullptr;
    for (gmrg_cross_t* c : order) {
        if (c->ring != original) {
            original = c->ring;
            piece = c->ring;
        }
        c->ring = piece;
        if (length_before(piece->elem, c->point) < 1e-6)
            continue;
        soff_node_t *before = nullptr, *after = nullptr;
        soff_split_keep_second(&ctx->ring, piece, c->point, &before, &after);
        c->ring = after;
        piece = before;
    }
}

std::vector<gmrg_cross_t> gmrg_find_crossings(soff_t* ctx, soff_input_t* in,
                                              std::vector<gmrg_item_t>& items) {
    const box_t band = grown(soff_input_extent(*in), ctx->distance);
    for (soff_node_t* r = ctx->ring.head; r; r = r->next) {
        if (soff_node_dead(r) || !soff_box_meets(box_of(r->elem), band))
            continue;
        if (gmrg_stopped(ctx))
            return {};
        for (gmrg_item_t& item : items)
            if (soff_box_meets(item.box, box_of(r->elem)))
                gmrg_node_hits(ctx, in, r, item);
    }
    gmrg_probes(items, in);
    gmrg_inside_test(ctx, items, soff_input_extent(*in));
    std::vector<gmrg_cross_t> cross = gmrg_cross_fill(items);
    gmrg_split_at_crossings(ctx, cross);
    return cross;
}

// Some sample point of the chain lies outside the union merged so far.
bool gmrg_chain_outside(soff_t* ctx, soff_input_t* in, const std::vector<gmrg_item_t>& items) {
    const double d = ctx->distance;
    const box_t box = grown(soff_input_extent(*in), d);
    std::vector<pt_t> samples{start_of(*items.front().elem)};
    for (const gmrg_item_t& item : items) {
        pt_t mid{};
        (void)elem_mid_point(item.elem->flags, item.elem->data, &mid);
        samples.push_back(mid);
        samples.push_back(end_of(*item.elem));
    }
    for (pt_t p : samples) {
        bool covered = false;
        for (int32_t i = 0; i <= ctx->current && !covered; ++i) {
            const soff_input_t& e = ctx->inputs[i];
            covered = e.kind != ELEM_CIRCLE && soff_box_meets(soff_input_extent(e), box) &&
                      soff_input_distance(e, p) <= d + 1e-6;
        }
        if (!covered)
            return true;
    }
    return false;
}

// The chain's stretch from one crossing to the next, as owned elements.
// A part longer than the stretch between its crossings went the long way round its circle (the
// crossings lie out of order along the element by less than the tolerances): *bad is set.
std::vector<elem_t> gmrg_piece_cut(const std::vector<gmrg_item_t>& items, const gmrg_cross_t& x1,
                                   const gmrg_cross_t& x2, bool* bad) {
    std::vector<elem_t> pieces;
    for (int32_t k = x1.item; k < static_cast<int32_t>(items.size()); ++k) {
        const elem_t& e = *items[k].elem;
        const pt_t from = k == x1.item ? x1.point : start_of(e);
        const pt_t to = k == x2.item ? x2.point : end_of(e);
        if (!same(from, to, 1e-6)) {
            elem_t part{}, owned{};
            elem_part_between(e.flags, e.data, from, to, &part);
            const double from_pos = k == x1.item ? x1.pos : 0;
            const double to_pos = k == x2.item ? x2.pos : length_of(e);
            double len = 0;
            if (part.data && geo_length(part.flags, part.data, &len) == 0 &&
                len > to_pos - from_pos + 1e-5)
                *bad = true;
            if (part.data && elem_copy(part.flags, part.data, &owned) == 0)
                pieces.push_back(owned);
        }
        if (k == x2.item)
            break;
    }
    return pieces;
}

void gmrg_splice(soff_t* ctx, gmrg_cross_t& x1, gmrg_cross_t& x2, soff_input_t* in,
                 std::vector<elem_t>& pieces) {
    soff_node_t *before = nullptr, *after = nullptr;
    soff_split_keep_first(&ctx->ring, x1.ring, x1.point, &before, &after);
    if (after)
        after->ring_prev = nullptr;
    x1.ring = after;
    soff_node_t *before2 = nullptr, *after2 = nullptr;
    soff_split_keep_second(&ctx->ring, x2.ring, x2.point, &before2, &after2);
    if (before2)
        before2->ring_next = nullptr;
    x2.ring = before2;
    soff_node_t* last = before;
    for (elem_t& piece : pieces) {
        soff_node_t* n = node_of_elem(piece, in);
        if (!n)
            continue;
        list_link_after(&ctx->ring, last, n);
        if (last)
            last->ring_next = n;
        n->ring_prev = last;
        last = n;
    }
    pieces.clear();
    if (last)
        last->ring_next = after2;
    if (after2)
        after2->ring_prev = last;
}

void mark_dead(soff_node_t* n, bool forward) {
    while (n && !soff_node_dead(n)) {
        n->flags |= SOFF_NODE_DEAD;
        n = forward ? n->ring_next : n->ring_prev;
    }
}

// The first sleeve: its elements become one closed ring.
void gmrg_first_ring(soff_t* ctx, int32_t count, const elem_t* sleeve, soff_input_t* in) {
    soff_node_t* first = nullptr;
    soff_node_t* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        soff_node_t* n = soff_list_append(&ctx->ring, &sleeve[i], in);
        if (!n)
            continue;
        if (!first)
            first = n;
        if (last) {
            last->ring_next = n;
            n->ring_prev = last;
        }
        last = n;
    }
    if (first) {
        last->ring_next = first;
        first->ring_prev = last;
    }
}

std::string node_text(const soff_node_t* n) {
    if (!n)
        return "null";
    const char* word = "????";
    const uint32_t kind = elem_kind(n->elem.flags);
    if (kind == ELEM_LINE)
        word = "LINE";
    else if (kind == ELEM_ARC)
        word = static_cast<const arc_t*>(n->elem.data)->dir > 0 ? "ARCL" : "ARCR";
    char s[32], e[32], text[128];
    const pt_t a = start_of(n->elem), b = end_of(n->elem);
    std::snprintf(s, sizeof s, "%.3f,%.3f", a.x, a.y);
    std::snprintf(e, sizeof e, "%.3f,%.3f", b.x, b.y);
    std::snprintf(text, sizeof text, "%s[%-12s,%-12s]", word, s, e);
    return text;
}

} // namespace

void soff_list_init(soff_list_t* list) {
    *list = {0, nullptr, nullptr};
}

void soff_list_free(soff_list_t* list) {
    for (soff_node_t* n = list->head; n;) {
        soff_node_t* next = n->next;
        node_free(n);
        n = next;
    }
    soff_list_init(list);
}

soff_node_t* soff_list_append(soff_list_t* list, const elem_t* elem, soff_input_t* src) {
    return soff_list_insert_after(list, list->tail, elem, src);
}

soff_node_t* soff_list_insert_after(soff_list_t* list, soff_node_t* node, const elem_t* elem,
                                    soff_input_t* src) {
    soff_node_t* n = node_new(elem, src);
    if (n)
        list_link_after(list, node ? node : list->tail, n);
    return n;
}

namespace {

// The node cut at p: the node keeps one part, a new node with the other goes next to it in the
// list and in the ring. At an end of the node nothing is cut.
void split_node(soff_list_t* list, soff_node_t* node, pt_t p, bool keep_first, soff_node_t** before,
                soff_node_t** after) {
    *before = node->ring_prev;
    *after = node;
    const int32_t place = split_place(node->elem, p);
    if (place < 0)
        return;
    if (place > 0) {
        *before = node;
        *after = node->ring_next;
        return;
    }
    elem_t first{}, second{};
    if (!split_elem(node, p, &first, &second))
        return;
    elem_t& kept = keep_first ? first : second;
    soff_node_t* n = node_of_elem(keep_first ? second : first, node->src);
    if (!n) {
        elem_free_data(kept.flags, kept.data);
        return;
    }
    node_replace(node, kept);
    soff_node_t* a = keep_first ? node : n;
    soff_node_t* b = keep_first ? n : node;
    if (keep_first) {
        list_link_after(list, node, n);
        n->ring_next = node->ring_next;
        if (n->ring_next)
            n->ring_next->ring_prev = n;
    } else {
        list_link_before(list, node, n);
        n->ring_prev = node->ring_prev;
        if (n->ring_prev)
            n->ring_prev->ring_next = n;
    }
    a->ring_next = b;
    b->ring_prev = a;
    *before = a;
    *after = b;
}

} // namespace

void soff_split_keep_first(soff_list_t* list, soff_node_t* node, pt_t p, soff_node_t** before,
                           soff_node_t** after) {
    split_node(list, node, p, true, before, after);
}

void soff_split_keep_second(soff_list_t* list, soff_node_t* node, pt_t p, soff_node_t** before,
                            soff_node_t** after) {
    split_node(list, node, p, false, before, after);
}

int32_t gmrg_stopped(soff_t* ctx) {
    if (!ctx->running)
        return 1;
    if (sig_is_cancel()) {
        ctx->running = 0;
        return 1;
    }
    return 0;
}

void gmrg_fail(soff_t* ctx) {
    ctx->status = 0;
    ctx->running = 0;
    if (std::getenv("HERE_IS_KRAY"))
        soff_trace("sys error!");
}

int32_t gmrg_status(const soff_t* ctx) {
    return ctx ? ctx->status : 1;
}

void gmrg_resume(soff_t* ctx) {
    ctx->status = 1;
    ctx->running = 1;
}

int32_t gmrg_merge_sleeve(soff_t* ctx, int32_t count, const elem_t* sleeve, soff_input_t* in) {
    if (count < 2)
        return 0;
    if (ctx->ring.count == 0) {
        gmrg_first_ring(ctx, count, sleeve, in);
        return 0;
    }
    std::vector<gmrg_item_t> items;
    for (int32_t i = 1; i < count; ++i)
        items.push_back({0, box_of(sleeve[i]), &sleeve[i], {}});
    items.front().flags |= 1;
    if (items.size() > 1)
        items.back().flags |= 2;
    std::vector<gmrg_cross_t> cross = gmrg_find_crossings(ctx, in, items);
    if (!ctx->running)
        return 0;
    if (cross.size() % 2 == 1 || (cross.empty() && gmrg_chain_outside(ctx, in, items))) {
        gmrg_fail(ctx);
        return 0;
    }
    std::vector<std::vector<elem_t>> pieces;
    bool bad = false;
    for (size_t i = 0; i + 1 < cross.size(); i += 2)
        pieces.push_back(gmrg_piece_cut(items, cross[i], cross[i + 1], &bad));
    if (bad) {
        for (std::vector<elem_t>& list : pieces)
            for (elem_t& e : list)
                elem_free_data(e.flags, e.data);
        gmrg_fail(ctx);
        return 0;
    }
    for (size_t i = 0; i + 1 < cross.size(); i += 2)
        gmrg_splice(ctx, cross[i], cross[i + 1], in, pieces[i / 2]);
    for (size_t i = 0; i + 1 < cross.size(); i += 2) {
        mark_dead(cross[i].ring, true);
        mark_dead(cross[i + 1].ring, false);
    }
    return 0;
}

int32_t gmrg_ring_alive(const soff_t* ctx) {
    for (const soff_node_t* n = ctx->ring.head; n; n = n->next)
        if (!soff_node_dead(n))
            return 1;
    return 0;
}

void gmrg_listing(const soff_t* ctx) {
    std::printf("--------\n");
    for (const soff_node_t* n = ctx->ring.head; n; n = n->next)
        std::printf("%s%s ||%s||%s\n", soff_node_dead(n) ? "*" : " ", node_text(n).c_str(),
                    node_text(n->ring_next).c_str(), node_text(n->ring_prev).c_str());
}
