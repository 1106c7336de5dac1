#include "engine/text/loop_smooth.h"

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
        for (const seg_t* s = cleaned_->head; s && status == ST_OK; s = s->next) {
            if (s->elem == nullptr)
                continue;
            elem_plain_record_t room;
            elem_t copy{};
            if (elem_copy_plain(s->elem->flags, s->elem->data, &room, &copy)) {
                status = visit(copy);
                continue;
            }
            if ((status = elem_copy(s->elem->flags, s->elem->data, &copy)) != ST_OK)
                return status;
            status = visit(copy);
            elem_free_data(copy.flags, copy.data);
        }
        return status;
    }

private:
    schain_t* chain_;
    const loop_t* cleaned_; // null: the chain holds the result
};

// The whole circle the result makes up, or null. Arcs are tested by their points only: the
// centres and radii of short fitted arcs scatter more than their points do.
const circle_t* whole_circle(const result_t& result, const tol_t& tol) {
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

int32_t append_result(const result_t& result, const tol_t& tol, loop_t* out) {
    const double flat = flat_arc_height(tol) + 1e-6;
    return result.each([&](const elem_t& elem) {
        const elem_t* e = &elem;
        line_t chord;
        elem_t as_line{ELEM_LINE, &chord};
        if (elem_kind(e->flags) == ELEM_ARC) {
            const auto* arc = static_cast<const arc_t*>(e->data);
            double height = 0.0;
            arc_sagitta(arc, &height);
            if (height <= flat) {
                chord = {arc->start, arc->end};
                e = &as_line;
            }
        }
        return loop_add_seg(out, e, nullptr);
    });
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
// lines and the pieces that track back dropped.
int32_t write_result(const result_t& result, const tol_t& tol, loop_t* out) {
    if (const circle_t* circle = whole_circle(result, tol)) {
        const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(circle)};
        return loop_add_seg(out, &e, nullptr);
    }
    if (int32_t st = append_result(result, tol, out))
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
        status = write_result(result_t(chain, ran ? &cleaned : nullptr), *tol, out);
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
