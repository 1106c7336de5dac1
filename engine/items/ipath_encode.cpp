#include "engine/items/ipath_encode.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ipath_steps.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/cpath_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// pt_to_ipt's rounding written out here, so that it is inlined: every stored vertex of a
// traced layer passes through it, and the call was as dear as the rounding.
[[gnu::always_inline]] inline ipt_t rounded(pt_t p) {
    return {ipt_round(p.x * 1e6), ipt_round(p.y * 1e6)};
}

bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

// The steps as they are written: codes, where each step's values start, and the values. The
// encoder keeps one set from path to path, so that a path is written once and then copied into
// blocks of its exact size.
struct step_buffer_t {
    struct step_t {
        uint32_t code;
        int32_t start;
    };
    std::vector<step_t> steps;
    std::vector<int32_t> values;
};

// Writes steps into a step buffer.
class step_writer_t {
public:
    // `boxing`: the box is asked for (box()), so the arcs' boxes are made as they are written.
    void start(step_buffer_t* buffer, bool boxing) {
        buffer_ = buffer;
        boxing_ = boxing;
        buffer_->steps.clear();
        buffer_->values.clear();
        nvalues_ = 0;
        p_ = {0, 0};
        box_acc_start(&arcs_);
    }
    int32_t steps() const { return static_cast<int32_t>(buffer_->steps.size()); }
    // The point rounded onto the grid; a chain's joins are asked for twice in a row (the end of
    // one element, the start of the next), and the second time is answered from the first.
    ipt_t on_grid(pt_t p) {
        if (!(rounded_ && p.x == last_in_.x && p.y == last_in_.y)) {
            last_in_ = p;
            last_out_ = rounded(p);
            rounded_ = true;
        }
        return last_out_;
    }
    int32_t values() const { return nvalues_; }
    ipt_t current() const { return p_; }

    void point(ipt_t q) {
        put(10, {q.x, q.y});
        widen(q);
        p_ = q;
    }
    void move(ipt_t q) {
        put(11, {q.x, q.y});
        p_ = q;
        moved_ = true;
    }
    void move_if_needed(ipt_t s) {
        if ((nvalues_ == 0 && !continued_) || !same(p_, s))
            move(s);
    }
    // Takes up where a writer of the steps before stopped just after a line to `end`: its
    // current point, which that line's end already widened the box by.
    void continue_after_line(ipt_t end) {
        p_ = end;
        moved_ = false;
        continued_ = true;
    }
    // Written into its callers: every stored vertex of a loaded layer passes here.
    [[gnu::always_inline]] void line(ipt_t e) {
        if (p_.x == e.x)
            put(1, {e.y});
        else if (p_.y == e.y)
            put(2, {e.x});
        else
            put(12, {e.x, e.y});
        // A line's start is the end of the step before, taken already, unless a move put it.
        if (moved_) {
            widen(p_);
            moved_ = false;
        }
        widen(e);
        p_ = e;
    }
    void arc(ipt_t c, ipt_t e, int32_t dir) {
        uint32_t code = 0;
        int32_t v[4];
        const int32_t n = ipath_arc_values(p_, c, e, dir, &code, v);
        put_n(code, n, v);
        // The segment the path's reader makes of this step: its centre is c on either
        // shortened code, since c shares the start's x (or y) there.
        arc_extent({dir == -1 ? CSEG_CW_ARC : CSEG_CCW_ARC, p_.x, p_.y, e.x, e.y, c.x, c.y});
        p_ = e;
    }
    void arc3(ipt_t m, ipt_t e) {
        put(32, {m.x, m.y, e.x, e.y});
        arc_extent({CSEG_THROUGH_ARC, p_.x, p_.y, e.x, e.y, m.x, m.y});
        p_ = e;
    }

    // The box of what was written as cpath_box finds it from the path: the arcs' boxes in the
    // order written, then the corners of the points and line ends (a move or an arc counts
    // through the line that starts at its end). False (the box untouched) when nothing drew;
    // only for a writer started boxing.
    bool box(box_t* out) const {
        const bool straight = min_.x <= max_.x;
        if (arcs_.count == 0) {
            if (!straight)
                return false;
            *out = {min_.x / 1e6, min_.y / 1e6, max_.x / 1e6, max_.y / 1e6};
            return true;
        }
        box_acc_t acc = arcs_;
        if (straight)
            box_acc_add2(&acc, {min_.x / 1e6, min_.y / 1e6}, {max_.x / 1e6, max_.y / 1e6});
        box_acc_end(&acc, out);
        return true;
    }
    // Takes in the box of a writer of a later stretch of the same path: its arcs' box (a box of
    // boxes widens as the boxes' points would, one by one) and its straight steps' corners.
    void add_box_of(const step_writer_t& later) {
        if (later.arcs_.count > 0) {
            if (arcs_.count == 0)
                arcs_ = later.arcs_;
            else
                box_acc_add2(&arcs_, {later.arcs_.box.xmin, later.arcs_.box.ymin},
                             {later.arcs_.box.xmax, later.arcs_.box.ymax});
        }
        if (later.min_.x <= later.max_.x) {
            widen(later.min_);
            widen(later.max_);
        }
    }

private:
    // The arc's box taken as cpath_box takes it; a line after the arc starts at its end,
    // which cpath_box puts into the straight box then, as after a move.
    void arc_extent(const cseg_t& seg) {
        if (boxing_)
            cpath_arc_extent_add(seg, &arcs_);
        moved_ = true;
    }
    // Starts from an empty box (min above max), so that no first point is told apart.
    void widen(ipt_t q) {
        min_.x = q.x < min_.x ? q.x : min_.x;
        min_.y = q.y < min_.y ? q.y : min_.y;
        max_.x = q.x > max_.x ? q.x : max_.x;
        max_.y = q.y > max_.y ? q.y : max_.y;
    }
    void put(uint32_t code, std::initializer_list<int32_t> v) {
        put_n(code, static_cast<int32_t>(v.size()), v.begin());
    }
    void put_n(uint32_t code, int32_t n, const int32_t* v) {
        buffer_->steps.push_back({code & 0xFFFF, nvalues_});
        // One to four values: pushed one by one, which costs less than a range insert.
        for (int32_t k = 0; k < n; ++k)
            buffer_->values.push_back(v[k]);
        nvalues_ += n;
    }

    step_buffer_t* buffer_ = nullptr;
    int32_t nvalues_ = 0;
    ipt_t p_{0, 0};
    bool rounded_ = false;
    pt_t last_in_{0, 0};
    ipt_t last_out_{0, 0};
    // The path's start counts as a move: a line drawn from it without one takes it in.
    bool moved_ = true;
    bool continued_ = false; // continue_after_line: the steps before were written elsewhere
    bool boxing_ = false;
    box_acc_t arcs_{};
    ipt_t min_{INT32_MAX, INT32_MAX};
    ipt_t max_{INT32_MIN, INT32_MIN};
};

// Whether an arc about this centre is written as an arc step (else as its chords).
bool centre_on_grid(pt_t centre) {
    return std::fabs(centre.x) < 2000.000001 && std::fabs(centre.y) < 2000.000001;
}

void write_arc_step(step_writer_t& w, pt_t start, pt_t centre, pt_t end, int32_t dir) {
    w.move_if_needed(rounded(start));
    w.arc(rounded(centre), rounded(end), dir == -1 ? -1 : 1);
}

void write_arc(step_writer_t& w, const arc_t& a) {
    if (centre_on_grid(a.centre)) {
        write_arc_step(w, a.start, a.centre, a.end, a.dir);
        return;
    }
    // A centre beyond the integer grid: the arc as its chord points.
    pt_t pts[520];
    int32_t n = 0;
    // Neither call can fail: the step is not a whole number of turns.
    (void)arc_to_points_rel(a, 0.01227184630308513, &n, nullptr);
    if (n > 520)
        n = 0;
    (void)arc_to_points_rel(a, 0.01227184630308513, &n, pts);
    for (int32_t i = 0; i + 1 < n; ++i) {
        w.move_if_needed(rounded(pts[i]));
        w.line(rounded(pts[i + 1]));
    }
}

void write_elem(step_writer_t& w, const elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        w.point(rounded(*static_cast<const pt_t*>(e->data)));
        break;
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(e->data);
        w.move_if_needed(w.on_grid(l->start));
        w.line(w.on_grid(l->end));
        break;
    }
    case ELEM_ARC:
        write_arc(w, *static_cast<const arc_t*>(e->data));
        break;
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        const pt_t s{c->centre.x + c->radius, c->centre.y};
        write_arc(w, {s,
                      {c->centre.x - c->radius, c->centre.y},
                      s,
                      c->centre,
                      c->radius,
                      c->dir_code == 2 ? -1 : 1,
                      0,
                      0});
        break;
    }
    case ELEM_PATH: {
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
            write_elem(w, part);
        break;
    }
    default:
        break;
    }
}

// Walks the visible vertices of a real or integer path.
template <typename Node, typename ToInt>
void write_vertices(step_writer_t& w, const Node* head, ToInt to_int) {
    auto visible_next = [](const Node* v) {
        for (v = v->next; v && (v->flags & 0x80000000u); v = v->next) {
        }
        return v;
    };
    for (const Node* v = head; v; v = visible_next(v)) {
        switch (v->flags & 0xFFF) {
        case 1:
            w.point(to_int(v->pt));
            break;
        case 2:
            w.move(to_int(v->pt));
            break;
        case 4:
            w.line(to_int(v->pt));
            break;
        case 8:
        case 32:
        case 128: {
            const Node* end = visible_next(v);
            if (!end)
                return;
            if ((v->flags & 0xFFF) == 128)
                w.arc3(to_int(v->pt), to_int(end->pt));
            else
                w.arc(to_int(v->pt), to_int(end->pt), (v->flags & 0xFFF) == 8 ? -1 : 1);
            v = end;
            break;
        }
        default:
            break;
        }
    }
}

// One pass of `feed` over the writer, then the steps copied into blocks of their size. When
// `boxed` is given, it tells whether the writer knew the path's box, which is then in *box.
template <typename Feed>
int32_t encode(ipath_t* out, Feed feed, box_t* box = nullptr, bool* boxed = nullptr) {
    ipath_init(out);
    thread_local step_buffer_t buffer;
    step_writer_t w;
    w.start(&buffer, boxed != nullptr);
    feed(w);
    if (boxed)
        *boxed = w.box(box);
    const int32_t count = w.steps();
    if (count == 0)
        return ST_OK;
    auto* steps = block_realloc<ipath_step_t>(nullptr, count);
    auto* pool = block_realloc<int32_t>(nullptr, w.values());
    int32_t status = ST_OK;
    if (!steps || !pool) {
        mem_release(steps);
        mem_release(pool);
        status = kern_err_raise(ST_NO_MEMORY);
    } else {
        for (int32_t k = 0; k < count; ++k) // every step is set: no clearing first
            steps[k] = {buffer.steps[k].code, pool + buffer.steps[k].start};
        std::memcpy(pool, buffer.values.data(), sizeof(int32_t) * buffer.values.size());
        *out = {pool, count, steps};
    }
    // The buffer of a board-wide path is not kept.
    if (buffer.values.capacity() > (1u << 20))
        buffer = step_buffer_t{};
    return status;
}

// One step of a drawing chain; `cur` is the chain's current point, which steps that draw
// nothing move without the writer knowing, so a move joins them before the next drawn step.
void write_chain_step(step_writer_t& w, const istep_t& s, ipt_t* cur) {
    switch (s.type) {
    case 5:
        return;
    case 1:
        w.move_if_needed(*cur);
        w.line(s.end);
        break;
    case 2:
    case 3:
    case 4:
        if (!s.aux)
            return;
        if (!same(w.current(), *cur))
            w.move(*cur);
        if (s.type == 4)
            w.arc3(s.aux->pt, s.end);
        else
            w.arc(s.aux->pt, s.end, s.type == 2 ? -1 : 1);
        break;
    default:
        break;
    }
    *cur = s.end;
}

void write_segtab(step_writer_t& w, const segtab_t& table) {
    bool written = false;
    ipt_t end{0, 0};
    for (int32_t i = 0; i < table.count; ++i) {
        const cseg_t& s = table.entries[i];
        if (s.type < CSEG_POINT || s.type > CSEG_THROUGH_ARC)
            continue;
        const ipt_t start{s.x0, s.y0};
        if (!written || !same(start, end))
            w.move(start);
        switch (s.type) {
        case CSEG_POINT:
            w.point(start);
            break;
        case CSEG_LINE:
            w.line({s.x1, s.y1});
            break;
        case CSEG_CW_ARC:
        case CSEG_CCW_ARC:
            w.arc({s.cx, s.cy}, {s.x1, s.y1}, s.type == CSEG_CW_ARC ? -1 : 1);
            break;
        default: // CSEG_THROUGH_ARC
            w.arc3({s.cx, s.cy}, {s.x1, s.y1});
            break;
        }
        written = true;
        end = {s.x1, s.y1};
    }
}

void write_loop(step_writer_t& w, const loop_t* loop) {
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            write_elem(w, s->elem);
}

// write_elem of the element run the other way, as elem_reverse would turn it, the element left
// as it is: a line's ends are taken swapped, an arc or circle is turned in a copy on the stack,
// and a path in a copy of its own (0x1001 when that copy finds no memory).
int32_t write_elem_reversed(step_writer_t& w, const elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(e->data);
        w.move_if_needed(w.on_grid(l->end));
        w.line(w.on_grid(l->start));
        return ST_OK;
    }
    case ELEM_ARC: {
        arc_t turned = *static_cast<const arc_t*>(e->data);
        (void)arc_reverse(&turned); // a local record
        write_arc(w, turned);
        return ST_OK;
    }
    case ELEM_CIRCLE: {
        circle_t turned = *static_cast<const circle_t*>(e->data);
        (void)circle_reverse(&turned); // a local record
        const elem_t as_turned{e->flags, &turned};
        write_elem(w, &as_turned);
        return ST_OK;
    }
    case ELEM_PATH: {
        elem_t turned{};
        if (const int32_t status = elem_copy(e->flags, e->data, &turned))
            return status;
        (void)elem_reverse(turned.flags, turned.data); // the copy has its record
        write_elem(w, &turned);
        elem_free_data(turned.flags, turned.data);
        return ST_OK;
    }
    default: // points and the kinds write_elem leaves out read the same both ways
        write_elem(w, e);
        return ST_OK;
    }
}

// The loop from its last element to its first, each run the other way.
int32_t write_loop_reversed(step_writer_t& w, const loop_t* loop) {
    for (const seg_t* s = loop->tail; s; s = s->prev)
        if (s->elem)
            if (const int32_t status = write_elem_reversed(w, s->elem))
                return status;
    return ST_OK;
}

// A packed path's visible vertex: its point and kind (VTX_*).
struct view_vertex_t {
    pt_t pt;
    uint32_t kind;
};

// The visible vertices of a packed loop's path read where they lie, one after another: in order,
// or (Backwards) in the order and with the kinds epath_reverse gives them: each takes the kind
// its neighbour before it in the new order had, a centre of one sense followed by the end of the
// other, a point keeping its own. The direction is the loop's, so it is decided once, not per
// vertex, and no copy of the vertices is made.
template <bool Backwards> class packed_cursor_t {
public:
    packed_cursor_t(const lpack_t& pack, const lpack_loop_t& rec)
        : pack_(pack), rec_(rec), end_(rec.count) {}
    // The vertices from `from` up to `to` alone (in order only).
    packed_cursor_t(const lpack_t& pack, const lpack_loop_t& rec, int32_t from, int32_t to)
        : pack_(pack), rec_(rec), k_(from), end_(to) {
        static_assert(!Backwards, "a stretch is read in order");
    }
    // The next visible vertex into *out; false after the last.
    bool next(view_vertex_t* out) {
        while (k_ < end_) {
            pt_t pt{};
            uint32_t flags = 0;
            lpack_vertex(pack_, rec_, Backwards ? rec_.count - 1 - k_ : k_, &pt, &flags);
            ++k_;
            if (flags & VTX_REMOVED)
                continue;
            const uint32_t former = flags & VTX_KIND_MASK;
            if (!Backwards) {
                *out = {pt, former};
                return true;
            }
            *out = {pt, former == VTX_POINT ? former : label_};
            label_ = epath_kind_passed_back(former);
            return true;
        }
        return false;
    }

private:
    const lpack_t& pack_;
    const lpack_loop_t& rec_;
    int32_t k_ = 0;
    int32_t end_ = 0;
    uint32_t label_ = VTX_START;
};

// The parts of a path's visible vertices written as write_elem writes the path's parts (its
// points, lines and arcs, a part's start the vertex before it), without making the parts: the
// walk ends, as the path's does, at an arc end without its centre or a kind it does not know.
// `joined` tells that the writer's current point is `before` rounded, as it is after a point,
// a line or an arc step that ends there: a line from it then needs neither the rounding of its
// start nor the move test, which would find the same point and write no move.
// `before` is the visible vertex before the one taken (none yet: the origin) and `joined` as
// above: a stretch of the path (ipath_stretches_t) begins with the line vertex before it and
// joined, a whole path with neither. True when the walk read every vertex the cursor gives
// (false: it ended before, as a whole path's walk ends there too).
template <typename Cursor>
bool write_view(step_writer_t& w, Cursor cursor, pt_t before = {0.0, 0.0}, bool joined = false) {
    view_vertex_t v{};
    bool more = cursor.next(&v);
    while (more) {
        switch (v.kind) {
        case VTX_START:
            joined = false;
            break;
        case VTX_POINT:
            w.point(rounded(v.pt));
            joined = true;
            break;
        case VTX_LINE:
            if (!joined)
                w.move_if_needed(w.on_grid(before));
            w.line(rounded(v.pt));
            joined = true;
            break;
        case VTX_CW_CENTRE:
        case VTX_CCW_CENTRE: {
            view_vertex_t end{};
            if (!cursor.next(&end))
                return false;
            const bool cw = v.kind == VTX_CW_CENTRE;
            const pt_t start = before, centre = v.pt;
            if (end.kind != (cw ? VTX_CW_END : VTX_CCW_END)) {
                // a centre followed by the wrong kind: a straight line to that vertex
                w.move_if_needed(w.on_grid(start));
                w.line(w.on_grid(end.pt));
                joined = true;
            } else if (centre_on_grid(centre)) {
                write_arc_step(w, start, centre, end.pt, cw ? -1 : 1);
                joined = true;
            } else {
                arc_t arc;
                (void)arc_make(start, end.pt, centre, cw ? -1 : 1, &arc); // a chord when degenerate
                write_arc(w, arc);
                joined = false; // chords of their own: tested as after a start
            }
            v = end; // the part's end is the start of the next
            break;
        }
        default:
            return false;
        }
        before = v.pt;
        more = cursor.next(&v);
    }
    return true;
}

// Whether a stretch of the loop's path may begin at vertex k: the vertex before it is a
// visible line vertex, and the one before that a visible vertex of a known kind other than an
// arc centre, so that the walk in order takes vertex k - 1 as a line of its own and then stands
// where continue_after_line puts a writer.
bool stretch_may_begin(const lpack_t& pack, const lpack_loop_t& rec, int32_t k) {
    if (k < 2 || k >= rec.count)
        return false;
    pt_t pt{};
    uint32_t line = 0, before = 0;
    lpack_vertex(pack, rec, k - 1, &pt, &line);
    lpack_vertex(pack, rec, k - 2, &pt, &before);
    if ((line | before) & VTX_REMOVED)
        return false;
    if ((line & VTX_KIND_MASK) != VTX_LINE)
        return false;
    switch (before & VTX_KIND_MASK) {
    case VTX_START:
    case VTX_POINT:
    case VTX_LINE:
    case VTX_CW_END:
    case VTX_CCW_END:
        return true;
    default:
        return false;
    }
}

} // namespace

struct ipath_stretches_t::stretch_t {
    int32_t from = 0;
    int32_t to = 0;
    bool read_to_end = false;
    step_buffer_t buffer;
    step_writer_t writer;
};

ipath_stretches_t::ipath_stretches_t(const lpack_t* pack, const lpack_loop_t* rec, size_t parts,
                                     size_t least)
    : pack_(pack), rec_(rec) {
    const int32_t count = rec ? rec->count : 0;
    if (!pack || count <= 0)
        return;
    const size_t wanted = std::max<size_t>(
        1, std::min(parts, static_cast<size_t>(count) / std::max<size_t>(least, 1)));
    int32_t from = 0;
    for (size_t j = 1; j <= wanted; ++j) {
        int32_t to = count;
        if (j < wanted) {
            to = static_cast<int32_t>(static_cast<int64_t>(count) * static_cast<int64_t>(j) /
                                      static_cast<int64_t>(wanted));
            to = std::min(std::max(to, from + 2), count);
            while (to < count && !stretch_may_begin(*pack, *rec, to))
                ++to;
        }
        auto stretch = std::make_unique<stretch_t>();
        stretch->from = from;
        stretch->to = to;
        stretches_.push_back(std::move(stretch));
        if (to == count)
            break;
        from = to;
    }
}

ipath_stretches_t::~ipath_stretches_t() = default;

size_t ipath_stretches_t::count() const {
    return stretches_.size();
}

void ipath_stretches_t::write(size_t j) {
    stretch_t& s = *stretches_[j];
    s.writer.start(&s.buffer, true);
    packed_cursor_t<false> cursor(*pack_, *rec_, s.from, s.to);
    if (s.from == 0) {
        s.read_to_end = write_view(s.writer, cursor);
        return;
    }
    pt_t before{};
    uint32_t flags = 0;
    lpack_vertex(*pack_, *rec_, s.from - 1, &before, &flags);
    s.writer.continue_after_line(rounded(before));
    s.read_to_end = write_view(s.writer, cursor, before, true);
}

int32_t ipath_stretches_t::join(ipath_t* out, box_t* box, bool* boxed) {
    ipath_init(out);
    *boxed = false;
    if (stretches_.empty())
        return ST_OK;
    // The stretches up to the first whose walk ended early: the walk in order ends there too.
    size_t used = 0;
    int32_t steps_count = 0, values_count = 0;
    while (used < stretches_.size()) {
        const stretch_t& s = *stretches_[used++];
        steps_count += s.writer.steps();
        values_count += s.writer.values();
        if (!s.read_to_end)
            break;
    }
    step_writer_t& first = stretches_.front()->writer;
    for (size_t j = 1; j < used; ++j)
        first.add_box_of(stretches_[j]->writer);
    *boxed = first.box(box);
    if (steps_count == 0)
        return ST_OK;
    auto* steps = block_realloc<ipath_step_t>(nullptr, steps_count);
    auto* pool = block_realloc<int32_t>(nullptr, values_count);
    if (!steps || !pool) {
        mem_release(steps);
        mem_release(pool);
        return kern_err_raise(ST_NO_MEMORY);
    }
    int32_t step = 0, offset = 0;
    for (size_t j = 0; j < used; ++j) {
        const step_buffer_t& b = stretches_[j]->buffer;
        for (const step_buffer_t::step_t& written : b.steps)
            steps[step++] = {written.code, pool + offset + written.start};
        if (!b.values.empty()) // a stretch of steps without values (or of none) copies nothing
            std::memcpy(pool + offset, b.values.data(), sizeof(int32_t) * b.values.size());
        offset += static_cast<int32_t>(b.values.size());
    }
    *out = {pool, steps_count, steps};
    return ST_OK;
}

int32_t ipath_from_packed_boxed(const lpack_t* pack, const lpack_loop_t* rec, bool backwards,
                                ipath_t* out, box_t* box, bool* boxed) {
    *boxed = false;
    if (!out)
        return ST_OK;
    return encode(
        out,
        [pack, rec, backwards](step_writer_t& w) {
            if (!pack || !rec)
                return;
            if (backwards)
                write_view(w, packed_cursor_t<true>(*pack, *rec));
            else
                write_view(w, packed_cursor_t<false>(*pack, *rec));
        },
        box, boxed);
}

int32_t ipath_arc_values(ipt_t p, ipt_t c, ipt_t e, int32_t dir, uint32_t* code,
                         int32_t values[4]) {
    const bool cw = dir == -1;
    if (p.x == c.x) {
        *code = cw ? 20 : 22;
        values[0] = c.y;
    } else if (p.y == c.y) {
        *code = cw ? 21 : 23;
        values[0] = c.x;
    } else {
        *code = cw ? 30 : 31;
        values[0] = c.x;
        values[1] = c.y;
        values[2] = e.x;
        values[3] = e.y;
        return 4;
    }
    values[1] = e.x;
    values[2] = e.y;
    return 3;
}

int32_t ipath_from_loops(const loops_t* loops, ipath_t* out) {
    if (!out)
        return ST_OK;
    return encode(out, [loops](step_writer_t& w) {
        for (const loop_t* l = loops ? loops->head : nullptr; l; l = l->next)
            write_loop(w, l);
    });
}

int32_t ipath_from_loop(const loop_t* loop, ipath_t* out) {
    bool boxed = false;
    box_t box{};
    return ipath_from_loop_boxed(loop, false, out, &box, &boxed);
}

int32_t ipath_from_loop_boxed(const loop_t* loop, bool backwards, ipath_t* out, box_t* box,
                              bool* boxed) {
    *boxed = false;
    if (!out)
        return ST_OK;
    int32_t written = ST_OK;
    const int32_t status = encode(
        out,
        [loop, backwards, &written](step_writer_t& w) {
            if (loop && backwards)
                written = write_loop_reversed(w, loop);
            else if (loop)
                write_loop(w, loop);
        },
        box, boxed);
    if (written == ST_OK)
        return status;
    // A part could not be turned (its copy has recorded the want of memory): nothing half
    // written is kept.
    ipath_clear(out);
    *boxed = false;
    return written;
}

int32_t ipath_from_epath(const epath_t* path, ipath_t* out) {
    if (!out)
        return ST_OK;
    return encode(out, [path](step_writer_t& w) {
        if (path)
            write_vertices(w, path->head, rounded);
    });
}

int32_t ipath_from_intpath(const ivpath_t* path, ipath_t* out) {
    if (!out)
        return ST_OK;
    return encode(out, [path](step_writer_t& w) {
        if (path)
            write_vertices(w, path->head, [](ipt_t p) { return p; });
    });
}

int32_t ipath_from_ielem(const elem_t* e, ipath_t* out) {
    if (!out)
        return ST_OK;
    if (!e) {
        ipath_init(out);
        return ST_OK;
    }
    if (elem_kind(e->flags) == ELEM_PATH)
        return ipath_from_intpath(static_cast<const ivpath_t*>(e->data), out);
    ivpath_t tmp{};
    (void)ivpath_append(&tmp, e->flags, e->data); // out of memory is recorded as the last error
    const int32_t st = ipath_from_intpath(&tmp, out);
    (void)ivpath_clear(&tmp); // cannot fail: the path is set
    return st;
}

int32_t ipath_from_steps(const istep_chain_t* chain, ipath_t* out) {
    if (!chain || !out)
        return ST_OK;
    return encode(out, [chain](step_writer_t& w) {
        ipt_t cur{0, 0};
        for (const istep_t* s = chain->first; s; s = s->next)
            write_chain_step(w, *s, &cur);
    });
}

int32_t ipath_from_segtab(const segtab_t* table, ipath_t* out) {
    if (!out)
        return ST_OK;
    if (!table || !table->entries) {
        ipath_init(out);
        return ST_OK;
    }
    return encode(out, [table](step_writer_t& w) { write_segtab(w, *table); });
}

int32_t ipath_reverse(const ipath_t* path, ipath_t* dst) {
    if (!dst)
        return ST_OK;
    ivpath_t* vertices = nullptr;
    ipath_to_ivpath(path, &vertices);
    if (!vertices) {
        ipath_init(dst);
        return ST_OK;
    }
    (void)ivpath_reverse(vertices); // cannot fail: the path is set
    return ipath_from_intpath(vertices, dst);
}
