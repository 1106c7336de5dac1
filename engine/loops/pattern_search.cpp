// The pattern search: an anchor laid on each fitting target, the rest walked outward.

#include "engine/loops/pattern_search.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/debug/ire_draw.h"
#include "engine/element/angles.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_rotation.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/shape.h"
#include "engine/loops/break_hook.h"
#include "engine/merge/shape_merge.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using pat_list_t = std::vector<pat_entry_t*>;

// Each list owns its entries. Entries pass from pattern to work, sorted and perhaps mirrored once
// per run, and from work to placed, rebuilt for each trial; `source` points one stage back. An
// entry's index is its position in work, and index 0 is the anchor.
struct pat_impl_t {
    pat_list_t pattern;
    pat_list_t work;   // copies of the pattern entries in pattern order
    pat_list_t placed; // copies of the working copies at one trial placement
    pat_list_t target;
};

namespace {

constexpr double kTwoPi = 2.0 * usrcl::math::kPi;

// Null outside pat_run, in which case pat_match_elem reports no match. pos_bound and pattern_less
// read it unchecked, so they may be used only during a run.
const pat_t* g_search = nullptr; // the running search, read by the orders and the match
int32_t g_drawing_switch = 1;

// Into [0, 2pi); a value within 1e-10 below 2pi counts as 0.
double turn(double a) {
    // fmod keeps the sign of its argument, so -pi/2 stays negative here and becomes 3pi/2 by the
    // added full turn.
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a >= kTwoPi - 1e-10 ? 0.0 : a;
}

// Into [-pi, pi).
double half_turn(double a) {
    // Corrects by at most one full turn, so it expects a value already reduced by turn: 3pi/2
    // becomes -pi/2.
    if (a >= usrcl::math::kPi)
        a -= kTwoPi;
    else if (a < -usrcl::math::kPi)
        a += kTwoPi;
    return a;
}

double pos_bound() {
    return g_search->pos_tol + 1e-6;
}

// Releases the entry and its own element copy; the owner pointer belongs to the caller.
void free_entry(pat_entry_t* e) {
    elem_free_data(e->elem.flags, e->elem.data);
    delete e;
}

void free_list(pat_list_t& list) {
    for (pat_entry_t* e : list)
        free_entry(e);
    list.clear();
}

// Builds an entry from a deep copy of the element and computes its signature, the keys that
// sorting and matching use. On failure nothing is left allocated and `out` is not written.
int32_t new_entry(const elem_t* elem, void* owner, pat_entry_t* source, pat_entry_t** out) {
    auto* e = new (std::nothrow) pat_entry_t{};
    if (!e)
        return err_raise(ST_NO_MEMORY);
    if (elem_copy(elem->flags, elem->data, &e->elem) != ST_OK) {
        delete e;
        return err_raise(ST_NO_MEMORY);
    }
    (void)elem_signature(&e->elem, &e->sig); // the element and the signature are never null
    e->owner = owner;
    e->active = 1;
    e->source = source;
    // The inherited index survives any later sorting, so walk can file a hit under the pattern
    // position of the copy.
    if (source)
        e->index = source->index;
    *out = e;
    return ST_OK;
}

int32_t append(pat_list_t& list, const elem_t* elem, void* owner) {
    pat_entry_t* e = nullptr;
    int32_t st = new_entry(elem, owner, nullptr, &e);
    if (st != ST_OK)
        return st;
    try {
        list.push_back(e);
    } catch (const std::bad_alloc&) {
        // The list has not taken the entry, so it must be freed here.
        free_entry(e);
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

// A path is broken into its parts, each an entry of its own with the same owner, so that a part
// can match on its own.
int32_t add_elem(pat_list_t& list, const elem_t* elem, void* owner) {
    if (elem_kind(elem->flags) != ELEM_PATH)
        return append(list, elem, owner);
    elem_t* path = const_cast<elem_t*>(elem);
    for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
        int32_t st = append(list, part, owner);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// A custom flash: the segments of the shape's merged loops, moved to the flash point.
int32_t add_custom_flash(pat_list_t& list, const pt_t* at, shape_t* shape, void* owner) {
    // The merged loops are kept in the shape, so the merge runs for the first flash and later
    // flashes of the same shape reuse them.
    if (!shape->loops) {
        loops_t* merged = nullptr;
        int32_t st = merge_shape_loops_always(shape, &merged);
        if (st != ST_OK)
            return st;
        shape->loops = merged;
    }
    for (loop_t* l = shape->loops ? shape->loops->head : nullptr; l; l = l->next)
        for (seg_t* s = l->head; s; s = s->next) {
            if (!s->elem)
                continue;
            // The move works on a copy, because the shape's elements are stored around its own
            // origin and serve every flash of it.
            elem_t copy{};
            if (elem_copy(s->elem->flags, s->elem->data, &copy) != ST_OK)
                return err_raise(ST_NO_MEMORY);
            elem_move(&copy, at->x, at->y);
            int32_t st = append(list, &copy, owner);
            // append has made its own copy, so the temporary is released whether or not that
            // succeeded.
            elem_free_data(copy.flags, copy.data);
            if (st != ST_OK)
                return st;
        }
    return ST_OK;
}

// Turns an element drawn with an aperture into outline entries, so matching compares contours.
// Type 0 adds the bare element, and an outline that cannot be built adds nothing while still
// returning ST_OK.
int32_t add_with_apt(pat_list_t& list, uint32_t flags, const void* data, const apt_t& apt,
                     void* owner) {
    elem_t e{flags, const_cast<void*>(data)};
    if (apt.type == 0)
        return add_elem(list, &e, owner);
    if (apt.type == 9 && elem_kind(flags) == ELEM_POINT)
        return apt.shape ? add_custom_flash(list, static_cast<const pt_t*>(data), apt.shape, owner)
                         : ST_OK;
    int32_t count = 0;
    elem_t* parts = nullptr;
    if (geo_apt_outline(&e, &apt, &count, &parts) != ST_OK)
        return ST_OK;
    std::vector<elem_t> kept(parts, parts + count); // the outline's storage is static
    for (const elem_t& part : kept) {
        int32_t st = ST_OK;
        uint32_t kind = elem_kind(part.flags);
        // Rectangles are entered as four edges from corner to corner: 0-1, 1-2, 2-3 and, through
        // the modulo, 3-0.
        if (kind == ELEM_RECT || kind == ELEM_RECT2) {
            pt_t c[4];
            rect_corners(*static_cast<const rect_t*>(part.data), c);
            for (int i = 0; i < 4 && st == ST_OK; ++i) {
                line_t edge{c[i], c[(i + 1) % 4]};
                elem_t le{ELEM_LINE, &edge};
                st = append(list, &le, owner);
            }
        } else {
            st = add_elem(list, &part, owner);
        }
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// Signature order: key x, key y, kind, size1, size2, angle, all exact.
int32_t sig_cmp(const pat_entry_t* a, const pat_entry_t* b) {
    const double va[] = {a->sig.x,     a->sig.y,     static_cast<double>(elem_kind(a->elem.flags)),
                         a->sig.size1, a->sig.size2, a->sig.angle};
    const double vb[] = {b->sig.x,     b->sig.y,     static_cast<double>(elem_kind(b->elem.flags)),
                         b->sig.size1, b->sig.size2, b->sig.angle};
    // The comparison has no tolerance on purpose of sorting: with one, a could equal b and b equal
    // c while a differs from c, and the order would be inconsistent.
    for (int i = 0; i < 6; ++i)
        if (va[i] != vb[i])
            return va[i] < vb[i] ? -1 : 1;
    return 0;
}

// Used for both the targets and the placed copies, so the two lists run in the same spatial order,
// which walk relies on. The callback is asked just on equal signatures.
bool entry_less(const pat_entry_t* a, const pat_entry_t* b, pat_order_fn tie) {
    int32_t c = sig_cmp(a, b);
    if (c == 0 && tie)
        c = tie(a->owner, b->owner);
    return c < 0;
}

// The lowest rank supplies the anchor, so a pattern with a line is anchored on a line and one
// without lines on an arc, if it has any. Both have a direction that gives the rotation at once.
int32_t kind_rank(uint32_t kind) {
    switch (kind) {
    case ELEM_LINE:
        return 1;
    case ELEM_ARC:
        return 2;
    case ELEM_CIRCLE:
        return 3;
    case ELEM_POINT:
        return 4;
    default:
        return 99;
    }
}

// Pattern order: kind rank, key x and y ascending, sizes descending, angle ascending.
bool pattern_less(const pat_entry_t* a, const pat_entry_t* b) {
    // The negated sizes turn the ascending comparison into a descending one, so at the same
    // position the larger element comes first.
    const double va[] = {static_cast<double>(kind_rank(elem_kind(a->elem.flags))),
                         a->sig.x,
                         a->sig.y,
                         -a->sig.size1,
                         -a->sig.size2,
                         a->sig.angle};
    const double vb[] = {static_cast<double>(kind_rank(elem_kind(b->elem.flags))),
                         b->sig.x,
                         b->sig.y,
                         -b->sig.size1,
                         -b->sig.size2,
                         b->sig.angle};
    for (int i = 0; i < 6; ++i)
        if (va[i] != vb[i])
            return va[i] < vb[i];
    return g_search->pattern_order && g_search->pattern_order(a->owner, b->owner) < 0;
}

// Compares what a turn or shift leaves alone, the kind and the two sizes; positions and angles are
// tested elsewhere.
bool match_sizes(const pat_entry_t* p, const pat_entry_t* s) {
    return elem_kind(p->elem.flags) == elem_kind(s->elem.flags) &&
           std::fabs(p->sig.size1 - s->sig.size1) < pos_bound() &&
           std::fabs(p->sig.size2 - s->sig.size2) < pos_bound();
}

// Deletes the places and their hit nodes; the target entries the hits point to belong to the
// target list.
void free_places(pat_t* s) {
    for (pat_place_t* p = s->place_head; p;) {
        pat_place_t* next = p->next;
        for (pat_hit_t* h = p->head; h;) {
            pat_hit_t* hn = h->next;
            delete h;
            h = hn;
        }
        delete p;
        p = next;
    }
    s->place_head = s->place_tail = nullptr;
    s->place_count = 0;
}

// `use_end` matters for lines alone; the other kinds have one reference point, and an unlisted
// kind gives the origin.
pt_t ref_point(const elem_t& e, bool use_end) {
    switch (elem_kind(e.flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(e.data);
        return use_end ? l->end : l->start;
    }
    case ELEM_ARC:
        return static_cast<const arc_t*>(e.data)->centre;
    case ELEM_CIRCLE:
        return static_cast<const circle_t*>(e.data)->centre;
    case ELEM_POINT:
        return *static_cast<const pt_t*>(e.data);
    case ELEM_RECT:
    case ELEM_RECT2:
        return static_cast<const rect_t*>(e.data)->centre;
    default:
        return {0, 0};
    }
}

// The reference point of the anchor copy and the shift onto the target's.
void ref_points(const pat_entry_t* a, const pat_entry_t* t, int32_t flip, pt_t* ref, pt_t* shift) {
    *ref = ref_point(a->elem, false);
    // A flipped anchor runs against the target line, so its start has to land on the target's end.
    // An anchor from (0, 0) to (2, 0) on a target from (5, 0) to (3, 0) then starts at (3, 0) and
    // covers the line up to (5, 0).
    pt_t tp = ref_point(t->elem, flip != 0);
    *shift = {tp.x - ref->x, tp.y - ref->y};
}

// Records a successful placement and takes its targets out of the search, so no later placement
// uses them again.
int32_t add_place(pat_t* s, double rotation, pt_t ref, pt_t shift,
                  const std::vector<pat_entry_t*>& hits) {
    auto* p = new (std::nothrow) pat_place_t{};
    if (!p)
        return err_raise(ST_NO_MEMORY);
    p->rotation = rotation;
    p->ref = ref;
    p->shift = shift;
    const double c = std::cos(rotation), sn = std::sin(rotation);
    // Folds the turn about `ref` and the shift into one vector, so a point p lands on R*p +
    // translation. For a quarter turn, ref (1, 0) and shift (2, 0) this is (3, -1), and ref itself
    // goes to (0, 1) + (3, -1) = (3, 0).
    p->translation = {ref.x - (c * ref.x - sn * ref.y) + shift.x,
                      ref.y - (sn * ref.x + c * ref.y) + shift.y};
    p->valid = 1;
    for (pat_entry_t* t : hits) {
        auto* h = new (std::nothrow) pat_hit_t{t, nullptr, p->tail};
        if (!h) {
            // The place is not in the search's list yet, so its own nodes are all that must be
            // undone.
            p->next = nullptr;
            for (pat_hit_t* q = p->head; q;) {
                pat_hit_t* qn = q->next;
                delete q;
                q = qn;
            }
            delete p;
            return err_raise(ST_NO_MEMORY);
        }
        (p->tail ? p->tail->next : p->head) = h;
        p->tail = h;
        ++p->count;
    }
    // Runs after the last allocation, so a failure above leaves the targets free for use.
    for (pat_entry_t* t : hits) {
        t->active = 0;
        if (t->source)
            t->source->active = 0;
    }
    p->prev = s->place_tail;
    (s->place_tail ? s->place_tail->next : s->place_head) = p;
    s->place_tail = p;
    ++s->place_count;
    return ST_OK;
}

// Fresh copies of the working copies turned about the reference point, sorted in entry order
// and recentred on the anchor copy; returns the anchor copy's position.
int32_t place_copies(pat_t* s, pt_t ref, double rotation, int32_t* anchor_pos) {
    pat_impl_t* m = s->impl;
    // Each trial starts again from the working copies, so rounding from one rotation does not
    // carry over into the next.
    free_list(m->placed);
    for (pat_entry_t* w : m->work) {
        pat_entry_t* c = nullptr;
        int32_t st = new_entry(&w->elem, w->owner, w, &c);
        if (st != ST_OK)
            return st;
        m->placed.push_back(c);
        // Below 1e-6 the copy counts as unturned and keeps the signature that new_entry computed.
        if (std::fabs(rotation) >= 1e-6) {
            geo_rotate(c->elem.flags, c->elem.data, ref.x, ref.y, rotation);
            (void)elem_signature(&c->elem, &c->sig); // the element and the signature are never null
        }
    }
    // A turn changes the order of the keys: points at (0, 1) and (1, 0) change places after a
    // quarter turn. Without this sort the copies would not run in step with the targets.
    std::stable_sort(m->placed.begin(), m->placed.end(),
                     [s](const pat_entry_t* a, const pat_entry_t* b) {
                         return entry_less(a, b, s->pattern_order);
                     });
    pt_t origin{};
    for (size_t i = 0; i < m->placed.size(); ++i)
        if (m->placed[i]->index == 0) {
            *anchor_pos = static_cast<int32_t>(i);
            origin = {m->placed[i]->sig.x, m->placed[i]->sig.y};
        }
    // From here a copy's key is its offset from the anchor, which probe adds to the position of
    // the anchor's target. The elements themselves are not shifted.
    for (pat_entry_t* c : m->placed) {
        c->sig.x = c->index == 0 ? 0.0 : c->sig.x - origin.x;
        c->sig.y = c->index == 0 ? 0.0 : c->sig.y - origin.y;
    }
    return ST_OK;
}

// PROBE_BEYOND tells walk that the cursor on this side has passed the expected position and can be
// closed.
enum probe_t { PROBE_NO, PROBE_MATCH, PROBE_BEYOND };

// Tests one target against the place where a copy should lie if the anchor sits on t. `side` is
// positive for the cursor running up the sorted targets and negative for the one running down.
probe_t probe(const pat_entry_t* copy, const pat_entry_t* t, const pat_entry_t* s, double rotation,
              int32_t side) {
    if (!s->active)
        return PROBE_NO;
    const double tol = g_search->pos_tol;
    const double wx = t->sig.x + copy->sig.x, wy = t->sig.y + copy->sig.y;
    // Targets are sorted by x first, so those after this one cannot lie further left. The added
    // condition on y merely lets the cursor run on a little longer.
    if (side > 0 && s->sig.x > wx + tol && s->sig.y > wy + tol)
        return PROBE_BEYOND;
    if (side < 0 && s->sig.x < wx - tol && s->sig.y < wy - tol)
        return PROBE_BEYOND;
    if (std::fabs(copy->sig.x - (s->sig.x - t->sig.x)) > pos_bound() ||
        std::fabs(copy->sig.y - (s->sig.y - t->sig.y)) > pos_bound())
        return PROBE_NO;
    // A result of 2, the opposite direction, is refused: inside a placement each copy must run the
    // same way as its target.
    return pat_match_elem(rotation, copy, s) == 1 ? PROBE_MATCH : PROBE_NO;
}

// Matches the placed copies from `first` in steps of `dir` to targets around t's position.
bool walk(pat_t* s, int32_t tpos, int32_t first, int32_t dir, double rotation,
          std::vector<pat_entry_t*>& hits) {
    const pat_list_t& targets = s->impl->target;
    const pat_list_t& placed = s->impl->placed;
    const int32_t n = static_cast<int32_t>(targets.size());
    const pat_entry_t* t = targets[static_cast<size_t>(tpos)];
    // Two cursors leave the anchor's target in opposite directions, since rounding in the keys can
    // sort a match to the unexpected side of its neighbour.
    int32_t up = tpos + 1, down = tpos - 1;
    for (int32_t j = first; j >= 0 && j < static_cast<int32_t>(placed.size()); j += dir) {
        const pat_entry_t* copy = placed[static_cast<size_t>(j)];
        for (;;) {
            // Both sides are used up without a match for this copy, so the whole placement fails.
            if (down < 0 && up >= n)
                return false;
            bool matched = false;
            // The side the walk is heading for is tried first, as the next copy in sorted order is
            // most likely there.
            for (int32_t side : {dir, -dir}) {
                int32_t& cur = side > 0 ? up : down;
                if (cur < 0 || cur >= n)
                    continue;
                probe_t r = probe(copy, t, targets[static_cast<size_t>(cur)], rotation, side);
                if (r == PROBE_BEYOND) {
                    // Closes the cursor for this copy. A match on the other side sets both cursors
                    // anew, so the next copy can search here again.
                    cur = side > 0 ? n : -1;
                    continue;
                }
                if (r != PROBE_MATCH)
                    continue;
                // Filed by pattern position, so the hits of a place come out in pattern order
                // whatever the rotation did to the sorting.
                hits[static_cast<size_t>(copy->index)] = targets[static_cast<size_t>(cur)];
                if (side > 0) {
                    down = cur;
                    up = cur + 1;
                } else {
                    up = cur + 1;
                    down = cur - 1;
                }
                matched = true;
                break;
            }
            if (matched)
                break;
            // No match at this distance: both cursors move one target outward. A closed cursor
            // just moves further out of range.
            ++up;
            --down;
        }
    }
    return true;
}

// Tries one rotation with the anchor on one target. A placement that does not fit returns ST_OK
// with `placed_ok` false and has changed no target, so the caller can go straight on to another
// rotation.
int32_t try_place(pat_t* s, int32_t tpos, double rotation, int32_t flip, bool* placed_ok) {
    *placed_ok = false;
    pat_entry_t* a = s->impl->work[0];
    pat_entry_t* t = s->impl->target[static_cast<size_t>(tpos)];
    pt_t ref{}, shift{};
    ref_points(a, t, flip, &ref, &shift);
    int32_t c = 0;
    int32_t st = place_copies(s, ref, rotation, &c);
    if (st != ST_OK)
        return st;
    std::vector<pat_entry_t*> hits(s->impl->work.size(), nullptr);
    hits[0] = t;
    // Starts on both sides of the anchor in the sorted copies and walks outward. A pattern of one
    // element has no copy on either side, so both walks succeed at once.
    if (!walk(s, tpos, c + 1, 1, rotation, hits) || !walk(s, tpos, c - 1, -1, rotation, hits))
        return ST_OK;
    *placed_ok = true;
    return add_place(s, rotation, ref, shift, hits);
}

// One step per target: 0 go on, else the search's stop value.
int32_t target_step(const pat_t* s) {
    // Mode 1 polls the break hook, the other modes the progress step. The two stop values differ,
    // but run treats either as a cancel.
    if (s->progress_mode == 1)
        return brk_step() != 0 ? -1 : 0;
    return sig_step() != 0 ? 1 : 0;
}

bool fixed_angle_ok(const pat_t* s, double rotation) {
    return s->rotate_free || std::fabs(rotation - s->fixed_angle) < s->angle_tol;
}

// Search for an anchor with a direction: the difference between the start directions of target and
// anchor gives the rotation, so an anchor at 0 and a target at pi/2 try a quarter turn.
int32_t search_directed(pat_t* s) {
    pat_entry_t* a = s->impl->work[0];
    double da = 0;
    elem_start_dir(a->elem.flags, a->elem.data, &da);
    for (size_t i = 0; i < s->impl->target.size(); ++i) {
        if (int32_t stop = target_step(s))
            return stop;
        pat_entry_t* t = s->impl->target[i];
        // Targets used by an earlier placement are inactive and cannot carry another anchor.
        if (!t->active || !match_sizes(a, t))
            continue;
        double dt = 0;
        elem_start_dir(t->elem.flags, t->elem.data, &dt);
        const double rotation = turn(dt) - turn(da);
        if (!fixed_angle_ok(s, rotation))
            continue;
        bool ok = false;
        int32_t st = try_place(s, static_cast<int32_t>(i), rotation, 0, &ok);
        // The same line may be drawn from its other end, so a placement that did not fit is tried
        // once more with a further half turn and the start laid on the target's end.
        if (st == ST_OK && !ok)
            st = try_place(s, static_cast<int32_t>(i), rotation + usrcl::math::kPi, 1, &ok);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

double angle_about(pt_t centre, pt_t p) {
    double a = 0;
    (void)pt_angle_about(centre, p, &a); // coincident points give the angle 0
    return turn(a);
}

// A second target at the anchor's distance from the last working copy fixes the turn.
int32_t search_pair(pat_t* s, int32_t tpos) {
    const pat_list_t& targets = s->impl->target;
    const pat_entry_t* a = s->impl->work.front();
    const pat_entry_t* q = s->impl->work.back();
    const pat_entry_t* t = targets[static_cast<size_t>(tpos)];
    // Rotation and shift preserve the distance between the first and last working copies, so a
    // partner for the last copy must lie this far from t.
    const double d = std::hypot(q->sig.x - a->sig.x, q->sig.y - a->sig.y);
    const double qa = angle_about({a->sig.x, a->sig.y}, {q->sig.x, q->sig.y});
    auto consider = [&](int32_t j, bool* done) -> int32_t {
        const pat_entry_t* c = targets[static_cast<size_t>(j)];
        if (std::fabs(std::hypot(c->sig.x - t->sig.x, c->sig.y - t->sig.y) - d) > pos_bound() ||
            !match_sizes(q, c))
            return ST_OK;
        // The rotation is the change in the direction from first to last. If the last copy lies to
        // the right of the anchor (0) and the candidate above t (pi/2), it is a quarter turn.
        const double rotation = angle_about({t->sig.x, t->sig.y}, {c->sig.x, c->sig.y}) - qa;
        if (!fixed_angle_ok(s, rotation))
            return ST_OK;
        return try_place(s, tpos, rotation, 0, done);
    };
    const int32_t n = static_cast<int32_t>(targets.size());
    bool done = false;
    for (int32_t j = tpos + 1; j < n && !done; ++j) {
        const pat_entry_t* c = targets[static_cast<size_t>(j)];
        if (!c->active)
            continue;
        // Targets ascend in x, so once one lies more than the distance to the right, no later one
        // can be the partner.
        if (c->sig.x > t->sig.x + d + s->pos_tol)
            break;
        // A non-zero status is an error and ends the search; a placement that fits is reported
        // through `done` and ends the loop.
        if (int32_t st = consider(j, &done))
            return st;
    }
    for (int32_t j = tpos - 1; j >= 1 && !done; --j) {
        const pat_entry_t* c = targets[static_cast<size_t>(j)];
        if (!c->active)
            continue;
        if (c->sig.x < t->sig.x - d - s->pos_tol)
            break;
        if (int32_t st = consider(j, &done))
            return st;
    }
    return ST_OK;
}

// Search for a point or circle anchor, which has no direction of its own to give the rotation.
int32_t search_centred(pat_t* s) {
    pat_entry_t* a = s->impl->work[0];
    for (size_t i = 0; i < s->impl->target.size(); ++i) {
        if (int32_t stop = target_step(s))
            return stop;
        pat_entry_t* t = s->impl->target[i];
        if (!t->active || pat_match_elem(0.0, a, t) == 0)
            continue;
        int32_t st = ST_OK;
        // A lone point or circle is the same under every rotation, so it is placed with rotation
        // 0. With more entries, search_pair finds the rotation from a second one.
        if (s->impl->work.size() == 1) {
            pt_t ref{}, shift{};
            ref_points(a, t, 0, &ref, &shift);
            st = add_place(s, 0.0, ref, shift, {t});
        } else {
            st = search_pair(s, static_cast<int32_t>(i));
        }
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t prepare(pat_t* s) {
    pat_impl_t* m = s->impl;
    free_list(m->work);
    free_list(m->placed);
    for (pat_entry_t* p : m->pattern) {
        pat_entry_t* c = nullptr;
        int32_t st = new_entry(&p->elem, p->owner, p, &c);
        if (st != ST_OK)
            return st;
        m->work.push_back(c);
    }
    // Must precede the numbering: position 0 becomes the anchor and the last position the partner
    // that search_pair uses.
    std::stable_sort(m->work.begin(), m->work.end(), pattern_less);
    for (size_t i = 0; i < m->work.size(); ++i) {
        pat_entry_t* c = m->work[i];
        c->index = static_cast<int32_t>(i);
        // Mirroring comes after the sort, so the choice of anchor and the numbering are the same
        // with and without it.
        if (s->mirror_mode == 1 || s->mirror_mode == 2) {
            // The signature follows the mirrored element, which the walk compares.
            if (s->mirror_mode == 1)
                geo_mirror_x(c->elem.flags, c->elem.data, 0.0);
            else
                geo_mirror_y(c->elem.flags, c->elem.data, 0.0);
            (void)elem_signature(&c->elem, &c->sig); // the element and the signature are never null
        }
    }
    return ST_OK;
}

int32_t run(pat_t* s) {
    pat_impl_t* m = s->impl;
    // The cursors in walk and the early exits in search_pair depend on this order.
    std::stable_sort(m->target.begin(), m->target.end(),
                     [s](const pat_entry_t* a, const pat_entry_t* b) {
                         return entry_less(a, b, s->target_order);
                     });
    int32_t st = prepare(s);
    if (st != ST_OK)
        return st;
    const uint32_t kind = elem_kind(m->work[0]->elem.flags);
    st = kind == ELEM_POINT || kind == ELEM_CIRCLE ? search_centred(s) : search_directed(s);
    // Running out of memory is reported as such; any other non-zero status is taken for a cancel,
    // which the caller sees as ST_OK with no places.
    if (st == ST_NO_MEMORY)
        return st;
    if (st != ST_OK)
        free_places(s); // cancelled: no partial result
    return ST_OK;
}

} // namespace

// Returns 1 for a match in the same direction, 2 for one in the opposite direction and 0 for none.
// Size and kind are compared first, so the veto callbacks are asked just about pairs that fit; a
// non-zero veto refuses the pair.
int32_t pat_match_elem(double rotation, const pat_entry_t* p, const pat_entry_t* s) {
    if (!p || !s || !g_search || !match_sizes(p, s))
        return 0;
    if (g_search->veto && g_search->veto(p->owner, s->owner))
        return 0;
    if (g_search->veto_user && g_search->veto_user(g_search->user, rotation, p->owner, s->owner))
        return 0;
    return pat_match_dir(p->sig.angle, s->sig.angle, g_search->angle_tol + 1e-6);
}

int32_t pat_match_dir(double a, double b, double bound) {
    a = turn(a);
    b = turn(b);
    double b2 = turn(b + usrcl::math::kPi);
    if (std::fabs(a - b) <= bound)
        return 1;
    if (std::fabs(a - b2) <= bound)
        return 2;
    // The second pass handles the seam at 0. With a bound of 0.01, angles 0.001 and 2pi - 0.001
    // are almost a full turn apart above; here they become 0.001 and -0.001, which differ by 0.002
    // and match.
    a = half_turn(a);
    b = half_turn(b);
    b2 = half_turn(b2);
    if (std::fabs(a - b) <= bound)
        return 1;
    if (std::fabs(a - b2) <= bound)
        return 2;
    return 0;
}

// Creates a search with free rotation, the break hook for stopping and the full progress share. On
// failure `out` is null, except when it was null itself.
int32_t pat_new(pat_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = new (std::nothrow) pat_t{};
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->impl = new (std::nothrow) pat_impl_t();
    if (!(*out)->impl) {
        delete *out;
        *out = nullptr;
        return err_raise(ST_NO_MEMORY);
    }
    pat_t* s = *out;
    s->rotate_free = 1;
    s->progress_mode = 1;
    s->percent = 100;
    return ST_OK;
}

// Frees the places, the four lists and the search. The owner pointers handed in with the elements
// are not touched.
int32_t pat_free(pat_t* s) {
    if (!s)
        return err_raise(ST_BAD_ARG);
    free_places(s);
    if (s->impl) {
        free_list(s->impl->pattern);
        free_list(s->impl->work);
        free_list(s->impl->placed);
        free_list(s->impl->target);
        delete s->impl;
    }
    delete s;
    return ST_OK;
}

// The element is copied, so the caller's data may go away after the call; the owner pointer is
// stored as it is and handed to the callbacks.
int32_t pat_add_pattern(pat_t* s, uint32_t flags, const void* data, void* owner) {
    if (!s || !data)
        return err_raise(ST_BAD_ARG);
    elem_t e{flags, const_cast<void*>(data)};
    return add_elem(s->impl->pattern, &e, owner);
}

int32_t pat_add_target(pat_t* s, uint32_t flags, const void* data, void* owner) {
    if (!s || !data)
        return err_raise(ST_BAD_ARG);
    elem_t e{flags, const_cast<void*>(data)};
    return add_elem(s->impl->target, &e, owner);
}

int32_t pat_add_pattern_apt(pat_t* s, uint32_t flags, const void* data, apt_t apt, void* owner) {
    if (!s || !data)
        return err_raise(ST_BAD_ARG);
    return add_with_apt(s->impl->pattern, flags, data, apt, owner);
}

int32_t pat_add_target_apt(pat_t* s, uint32_t flags, const void* data, apt_t apt, void* owner) {
    if (!s || !data)
        return err_raise(ST_BAD_ARG);
    return add_with_apt(s->impl->target, flags, data, apt, owner);
}

int32_t pat_run(pat_t* s) {
    if (!s || !s->impl)
        return err_raise(ST_BAD_ARG);
    // An empty side is a success without places. It also guarantees that run finds a working copy
    // at position 0.
    if (s->impl->target.empty() || s->impl->pattern.empty())
        return ST_OK;
    // Modes above 1 open a progress section with one step per target; mode 1 has none and polls
    // the break hook instead.
    const bool steps = s->progress_mode > 1;
    // Progress only.
    if (steps)
        (void)sig_begin_steps(static_cast<uint32_t>(std::max(0, s->percent)),
                              static_cast<uint32_t>(s->impl->target.size()));
    // The previous search is put back at the end, also after an exception, so a callback may run
    // another search inside this one.
    const pat_t* outer = g_search;
    g_search = s;
    int32_t st;
    try {
        st = run(s);
    } catch (const std::bad_alloc&) {
        st = err_raise(ST_NO_MEMORY);
    }
    g_search = outer;
    if (steps)
        sig_end_steps();
    return st;
}

int32_t pat_target_count(const pat_t* s, int32_t* out) {
    if (!s || !out)
        return err_raise(ST_BAD_ARG);
    *out = static_cast<int32_t>(s->impl->target.size());
    return ST_OK;
}

void pat_set_drawing_switch(int32_t value) {
    g_drawing_switch = value;
}

// Draws the copies of the most recent trial, whether or not it fitted, at their turned but
// unshifted position. The switch starts at 1, which turns drawing off.
int32_t pat_draw_placed(const pat_t* s) {
    if (!s)
        return err_raise(ST_BAD_ARG);
    if (g_drawing_switch == 1)
        return ST_OK;
    for (const pat_entry_t* c : s->impl->placed)
        (void)ire_elem(&c->elem); // without an open file nothing is drawn
    return ST_OK;
}
