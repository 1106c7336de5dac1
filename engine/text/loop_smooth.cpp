#include "engine/text/loop_smooth.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_distance.h"
#include "engine/kernel/circle_fit.h"
#include "engine/text/seg_chain.h"
#include "engine/text/seg_cleanup.h"

namespace {

// A point lies on an element up to this distance in the back-track test.
constexpr double kOnElement = 9.999e-7;

// A chain that frees itself.
class chain_holder {
public:
    chain_holder() { (void)schain_init(&chain_); }   // a member chain is never null
    ~chain_holder() { (void)schain_clear(&chain_); } // the same
    chain_holder(const chain_holder&) = delete;
    chain_holder& operator=(const chain_holder&) = delete;
    schain_t* get() { return &chain_; }

private:
    schain_t chain_;
};

// visit(element) for a cleaned loop's element as the chain would have copied it in
// (elem_copy_plain: an arc without a radius as its chord); its status.
template <typename Visit> int32_t visit_as_read(const elem_t& elem, Visit visit) {
    elem_plain_record_t room;
    elem_t copy{};
    if (elem_copy_plain(elem.flags, elem.data, &room, &copy))
        return visit(copy);
    if (const int32_t status = elem_copy(elem.flags, elem.data, &copy))
        return status;
    const int32_t status = visit(copy);
    elem_free_data(copy.flags, copy.data);
    return status;
}

// The smoothing's result, element by element in order: the fitted chain's, or the loop its
// clean-up left. A loop's elements are read as the chain would have copied them in
// (elem_copy_plain: an arc without a radius as its chord), so either reads the same.
class result_t {
public:
    result_t(schain_t* chain, const loop_t* cleaned) : chain_(chain), cleaned_(cleaned) {}

    // visit(element) for every element in order while it returns ST_OK; its last status.
    template <typename Visit> int32_t each(Visit visit) const {
        int32_t status = ST_OK;
        if (cleaned_ == nullptr) {
            for (schain_node_t* n = schain_first(chain_); n && status == ST_OK;
                 n = schain_next(chain_))
                status = visit(n->elem);
            return status;
        }
        for (const seg_t* s = cleaned_->head; s && status == ST_OK; s = s->next)
            if (s->elem != nullptr)
                status = visit_as_read(*s->elem, visit);
        return status;
    }

private:
    schain_t* chain_;
    const loop_t* cleaned_; // null: the chain holds the result
};

// False when the result's box alone shows that its elements make up no circle, as the circle
// fit would find after copying every one of them into its set: nearly every loop of a board is
// refused so, at the cost of its elements' boxes.
bool box_may_fit_circle(const result_t& result, const tol_t& tol) {
    box_t box{};
    int32_t count = 0;
    (void)result.each([&](const elem_t& e) { // boxes are taken, nothing is made
        if (circfit_takes_kind(e.flags))
            circfit_join_box(&box, count++, e.flags, e.data);
        return ST_OK;
    });
    return count < 2 || circfit_box_may_fit(box, tol.circle_tol);
}

// The whole circle the result makes up, or null. Arcs are tested by their points only: the
// centres and radii of short fitted arcs scatter more than their points do.
const circle_t* whole_circle(const result_t& result, const tol_t& tol) {
    if (!box_may_fit_circle(result, tol))
        return nullptr;
    circfit_t* fit = nullptr;
    if (circfit_new(&fit) != ST_OK)
        return nullptr;
    fit->tol = tol.circle_tol;
    fit->skip_arc_centre = 1;
    fit->skip_arc_radius = 1;
    int32_t status =
        result.each([&](const elem_t& e) { return circfit_add(fit, e.flags, e.data, nullptr); });
    circle_t* circle = nullptr;
    if (status == ST_OK)
        status = circfit_result(fit, &circle); // a set missing an element fits no circle
    (void)circfit_free(fit);                   // fit is not null
    return status == ST_OK ? circle : nullptr;
}

// Arcs at most this high over their chord are written as lines.
double flat_arc_height(const tol_t& tol) {
    const double h = tol.arc_tol * 0.5;
    return h < 1e-6 ? 2e-6 : h;
}

// An arc at most `flat` high over its chord.
bool is_flat_arc(const arc_t& arc, double flat) {
    double height = 0.0;
    arc_sagitta(&arc, &height);
    return height <= flat;
}

// The element as the result writes it: a flat arc as its chord (made in `chord`).
elem_t written_form(const elem_t& elem, double flat, line_t* chord) {
    if (elem_kind(elem.flags) != ELEM_ARC)
        return elem;
    const auto* arc = static_cast<const arc_t*>(elem.data);
    if (!is_flat_arc(*arc, flat))
        return elem;
    *chord = {arc->start, arc->end};
    return {ELEM_LINE, chord};
}

// True when a cleaned loop's element is written as it stands, so that a copy of it would be
// the same record: a real line, or a real arc with a radius that is not flat, its kind word
// holding its kind and marks alone.
bool written_as_is(const elem_t& elem, double flat) {
    const uint32_t kind = elem_kind(elem.flags);
    if (elem_is_int(elem.flags) || elem.flags != (kind | (elem.flags & ELEM_MARK_MASK)))
        return false;
    if (kind == ELEM_LINE)
        return true;
    const auto* arc = static_cast<const arc_t*>(elem.data);
    return kind == ELEM_ARC && arc->radius >= 0 && !is_flat_arc(*arc, flat);
}

int32_t append_result(const result_t& result, double flat, loop_t* out) {
    return result.each([&](const elem_t& elem) {
        line_t chord;
        const elem_t written = written_form(elem, flat, &chord);
        return loop_add_seg(out, &written, nullptr);
    });
}

// The cleaned loop's segments moved into the empty loop in order, each written as
// append_result writes a result's element: a segment whose element is written as it stands
// keeps its element, and only one whose written form differs (a flat arc's chord, a copy of
// another form) has its element replaced by it. The clean-up's result, most of a long loop's
// pieces, is so handed on without being copied once more and freed.
int32_t move_cleaned(loop_t* cleaned, double flat, loop_t* out) {
    while (seg_t* s = cleaned->head) {
        dlist_unlink(cleaned, s);
        s->user = nullptr;
        if (s->elem != nullptr && !written_as_is(*s->elem, flat)) {
            elem_t* read = s->elem;
            s->elem = nullptr;
            const int32_t status = visit_as_read(*read, [&](const elem_t& elem) {
                line_t chord;
                const elem_t written = written_form(elem, flat, &chord);
                return seg_set(s, &written, nullptr);
            });
            elem_free(read);
            if (status != ST_OK) {
                seg_free(s);
                return status;
            }
        }
        if (s->elem == nullptr) {
            seg_free_node(s); // the result reads no segment without its element
            continue;
        }
        dlist_append(out, s);
    }
    return ST_OK;
}

bool lies_on(pt_t p, const seg_t* s) {
    double d = 0.0;
    return qvsct_point_distance(s->elem->flags, s->elem->data, p, &d) == ST_OK && d <= kOnElement;
}

// A piece that runs back over its predecessor and on again over its successor.
bool tracks_back(const loop_t* loop, const seg_t* s) {
    const seg_t* prev = loop_prev_seg(loop, s);
    const seg_t* next = loop_next_seg(loop, s);
    pt_t start{};
    pt_t end{};
    pt_t mid{};
    (void)elem_ends(s->elem->flags, s->elem->data, &start, &end); // an unknown kind gives (0, 0)
    (void)elem_mid_point(s->elem->flags, s->elem->data, &mid);    // an unknown kind gives (0, 0)
    return lies_on(end, prev) && lies_on(mid, prev) && lies_on(start, next) && lies_on(mid, next);
}

// Marks every back-tracking piece first, then removes them one by one, its neighbours (at that
// time) meeting at its middle. A loop is never cut below two segments.
void drop_back_tracks(loop_t* loop) {
    static int marker;
    for (seg_t* s = loop->head; s; s = s->next)
        if (tracks_back(loop, s))
            s->user = &marker;
    for (seg_t* s = loop->head; s && loop->count > 2;) {
        seg_t* following = s->next;
        if (s->user == &marker) {
            pt_t mid{};
            (void)elem_mid_point(s->elem->flags, s->elem->data,
                                 &mid); // an unknown kind gives (0, 0)
            seg_t* prev = loop_prev_seg(loop, s);
            seg_t* next = loop_next_seg(loop, s);
            // A segment's element has its record.
            (void)elem_set_end(prev->elem->flags, prev->elem->data, mid.x, mid.y);
            // A segment's element has its record.
            (void)elem_set_start(next->elem->flags, next->elem->data, mid.x, mid.y);
            (void)loop_remove_seg(loop, s); // s is a segment of the loop
        }
        s = following;
    }
    for (seg_t* s = loop->head; s; s = s->next)
        s->user = nullptr;
}

// The result read into the empty loop: one whole circle, or its elements with flat arcs as
// lines and the pieces that track back dropped. A cleaned loop (null: the chain holds the
// result) is emptied into it unless the result is a whole circle.
int32_t write_result(schain_t* chain, loop_t* cleaned, const tol_t& tol, loop_t* out) {
    const result_t result(chain, cleaned);
    if (const circle_t* circle = whole_circle(result, tol)) {
        const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(circle)};
        return loop_add_seg(out, &e, nullptr);
    }
    const double flat = flat_arc_height(tol) + 1e-6;
    if (int32_t st = cleaned ? move_cleaned(cleaned, flat, out) : append_result(result, flat, out))
        return st;
    if (out->count > 2)
        drop_back_tracks(out);
    return ST_OK;
}

// Smooths the filled chain and writes its result into the empty loop: schain_smooth's fit and
// clean-up, the cleaned loop read as it is rather than made a chain again.
int32_t smooth_into(schain_t* chain, tol_t* tol, loop_t* out) {
    chain->tol = tol;
    if (int32_t st = schain_fit(chain, tol, 2))
        return st;
    loop_t cleaned;
    int32_t ran = 0;
    int32_t status = schain_cleanup_into(chain, tol, &cleaned, &ran);
    if (status == ST_OK)
        status = write_result(chain, ran ? &cleaned : nullptr, *tol, out);
    (void)loop_clear(&cleaned); // a local loop is never null
    return status;
}

bool has_elem(const seg_t* s) {
    return s->elem != nullptr && s->elem->data != nullptr;
}

} // namespace

int32_t loop_smooth(tol_t* tol, const loop_t* in, loop_t* out) {
    if (tol == nullptr || in == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    (void)loop_init(out); // out is checked above
    chain_holder chain;
    for (const seg_t* s = in->head; s; s = s->next)
        if (has_elem(s))
            if (int32_t st = schain_add(chain.get(), s->elem, s->user))
                return st;
    return smooth_into(chain.get(), tol, out);
}

int32_t loop_smooth_inplace(tol_t* tol, loop_t* loop) {
    if (tol == nullptr)
        return ST_OK;
    if (loop == nullptr)
        return err_raise(ST_BAD_ARG);
    loop_t smoothed;
    if (int32_t st = loop_smooth(tol, loop, &smoothed)) {
        (void)loop_clear(&smoothed); // a local loop is never null
        return st;
    }
    (void)loop_clear(loop); // checked above; flags and list links stay
    loop->count = smoothed.count;
    loop->head = smoothed.head;
    loop->tail = smoothed.tail;
    return ST_OK;
}

int32_t pts_smooth(tol_t* tol, int32_t count, const pt_t* points, loop_t* out) {
    if (tol == nullptr || out == nullptr || (count > 0 && points == nullptr))
        return err_raise(ST_BAD_ARG);
    (void)loop_init(out); // out is checked above
    chain_holder chain;
    for (int32_t i = 1; i < count; ++i) {
        line_t line{points[i - 1], points[i]};
        const elem_t e{ELEM_LINE, &line};
        if (int32_t st = schain_add(chain.get(), &e, nullptr))
            return st;
    }
    return smooth_into(chain.get(), tol, out);
}
