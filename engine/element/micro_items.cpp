/*
 * Converts elements in mm to items of whole micro-units and back, and edits, compares and reverses
 * those items in place. iitem_from_elem rounds an element's points into a coordinate block, and
 * elem_from_iitem looks the item's kind up in kRows to build a temporary element again. An item
 * does not own its coordinates: they lie in the caller's buffer, in a static block or in the
 * rotating pool, so a result without a buffer lasts only until its storage is used again. The
 * rounding helpers and the quarter-circle table at the end work on their own, apart from the
 * items.
 */
#include "engine/element/micro_items.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/rounding.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kTmpItems = 256;

uint32_t item_kind(const iitem_t* item) {
    return item->flags & IITEM_KIND_MASK;
}

double mm(int32_t v) {
    return v / MICRO_PER_MM;
}

pt_t point_at(const iitem_t* item, int index) {
    return {mm(item->c[2 * index]), mm(item->c[2 * index + 1])};
}

// Rounds to the nearest unit instead of truncating, since a product such as 0.29 * 1e6 may land
// just below the whole number. The range is not tested here.
void put_point(int32_t* c, int index, pt_t p) {
    c[2 * index] = iround(p.x * MICRO_PER_MM);
    c[2 * index + 1] = iround(p.y * MICRO_PER_MM);
}

elem_t* point_elem(const iitem_t* item) {
    return elem_tmp_point(mm(item->c[0]), mm(item->c[1]));
}

elem_t* line_elem(const iitem_t* item) {
    return elem_tmp_line(point_at(item, 0), point_at(item, 1));
}

// Dir is -1 for clockwise and 1 for counter-clockwise, the same values iitem_from_elem reads from
// arc->dir.
template <int32_t Dir> elem_t* centred_arc_elem(const iitem_t* item) {
    arc_t arc;
    (void)arc_make(point_at(item, 0), point_at(item, 1), point_at(item, 2), Dir,
                   &arc); // a degenerate arc stays a chord (radius -1)
    return elem_tmp_arc(arc);
}

// The item stores start, end, then the point on the arc, while arc_from_3pts takes them in order
// along the arc, hence the indices 0, 2, 1.
elem_t* three_point_arc_elem(const iitem_t* item) {
    arc_t arc;
    (void)arc_from_3pts(point_at(item, 0), point_at(item, 2), point_at(item, 1),
                        &arc); // points in a line leave a chord (radius -1)
    return elem_tmp_arc(arc);
}

// What each micro item kind holds: its point count, the static block that a conversion without
// a buffer fills (one per kind of element converted), and the element it stands for. Kind
// numbers without a kind of their own count three points and stand for nothing.
struct iitem_row_t {
    int npoints;
    int block;
    elem_t* (*to_elem)(const iitem_t* item);
};

// IITEM_EMPTY falls under this row too, so iitem_npoints gives 3 for an empty item and 0 only for
// a null one.
constexpr iitem_row_t kUnknownRow{3, 2, nullptr};

// Sixteen rows, one for each value the kind mask can yield, so a lookup with masked flags needs no
// bounds check.
constexpr auto kRows = [] {
    std::array<iitem_row_t, IITEM_KIND_MASK + 1> rows{};
    for (iitem_row_t& r : rows)
        r = kUnknownRow;
    rows[IITEM_POINT] = {1, 0, point_elem};
    rows[IITEM_LINE] = {2, 1, line_elem};
    rows[IITEM_CW_ARC] = {3, 2, centred_arc_elem<-1>};
    rows[IITEM_CCW_ARC] = {3, 2, centred_arc_elem<1>};
    rows[IITEM_ARC_3PTS] = {3, 2, three_point_arc_elem};
    return rows;
}();

const iitem_row_t& row_of(const iitem_t* item) {
    return kRows[item_kind(item)];
}

// The three arc kinds share one block: a static point and a static line can be held side by side,
// but a second arc overwrites the first.
int32_t* static_block(uint32_t kind) {
    static int32_t blocks[3][6];
    return blocks[kRows[kind & IITEM_KIND_MASK].block];
}

} // namespace

int iitem_is_empty(const iitem_t* item) {
    return item == nullptr || item_kind(item) == IITEM_EMPTY ? 1 : 0;
}

iitem_t* iitem_or_null(iitem_t* item) {
    return iitem_is_empty(item) ? nullptr : item;
}

// The bits are ORed in, so this suits marks and not a change of kind: IITEM_LINE (2) set on an
// IITEM_POINT (1) gives 3, which is IITEM_CW_ARC.
void iitem_set_flags(iitem_t* item, uint32_t bits) {
    if (item != nullptr)
        item->flags |= bits;
}

void iitem_clear_flags(iitem_t* item, uint32_t bits) {
    if (item != nullptr)
        item->flags &= ~bits;
}

// True when at least one of the bits is set, not only when all are.
int iitem_has_flags(const iitem_t* item, uint32_t bits) {
    return item != nullptr && (item->flags & bits) != 0 ? 1 : 0;
}

// Hands out a pointer into the item's own block, so writing through it moves the item's start.
void iitem_start(iitem_t* item, int32_t** out) {
    *out = item != nullptr ? &item->c[0] : nullptr;
}

void iitem_end(iitem_t* item, int32_t** out) {
    *out = item != nullptr ? &item->c[2] : nullptr;
}

void iitem_start_dir(const iitem_t* item, double* out) {
    *out = 0.0;
    if (const elem_t* e = elem_from_iitem(item))
        elem_start_dir(e->flags, e->data, out);
}

void iitem_end_dir(const iitem_t* item, double* out) {
    *out = 0.0;
    if (const elem_t* e = elem_from_iitem(item))
        elem_end_dir(e->flags, e->data, out);
}

// A temporary is handed out again after 256 further calls, iitem_tmp_copy included. Only the flags
// are reset then; the block still holds its former coordinates.
iitem_t* iitem_tmp() {
    static iitem_t items[kTmpItems];
    static int32_t blocks[kTmpItems][6];
    static int next = 0;
    const int slot = next;
    next = (next + 1) % kTmpItems;
    items[slot] = {0, blocks[slot]};
    return &items[slot];
}

int iitem_npoints(const iitem_t* item) {
    return item == nullptr ? 0 : row_of(item).npoints;
}

// Copies the values into the block dst already points to, which must have room for the source's
// points; dst keeps its own pointer.
void iitem_copy_to(const iitem_t* src, iitem_t* dst) {
    if (src == nullptr || dst == nullptr)
        return;
    dst->flags = src->flags;
    std::memcpy(dst->c, src->c, sizeof(int32_t) * 2 * iitem_npoints(src));
}

iitem_t* iitem_tmp_copy(const iitem_t* src) {
    if (src == nullptr)
        return nullptr;
    iitem_t* copy = iitem_tmp();
    iitem_copy_to(src, copy);
    return copy;
}

// The flags are compared whole, so two equal lines with different marks differ. Only the points
// the kind uses are compared, so whatever lies in a line's third pair has no effect.
int iitem_differs(const iitem_t* a, const iitem_t* b) {
    if (a == nullptr && b == nullptr)
        return 0;
    if (a == nullptr || b == nullptr || a->flags != b->flags)
        return 1;
    return std::memcmp(a->c, b->c, sizeof(int32_t) * 2 * iitem_npoints(a)) != 0 ? 1 : 0;
}

// An arc's bulge beyond its two ends is not covered.
void iitem_box(const iitem_t* item, int32_t out[4]) {
    out[0] = std::min(item->c[0], item->c[2]);
    out[1] = std::min(item->c[1], item->c[3]);
    out[2] = std::max(item->c[0], item->c[2]);
    out[3] = std::max(item->c[1], item->c[3]);
}

int32_t* iitem_box_static(const iitem_t* item) {
    static int32_t box[4];
    iitem_box(item, box);
    return box;
}

void iitem_reverse(iitem_t* item) {
    const uint32_t kind = item_kind(item);
    if (kind == IITEM_POINT)
        return;
    // The third point stays: neither a centre nor a point on the arc depends on the direction of
    // travel.
    std::swap(item->c[0], item->c[2]);
    std::swap(item->c[1], item->c[3]);
    const uint32_t marks = item->flags & (IITEM_START_MARK | IITEM_END_MARK);
    if (marks == IITEM_START_MARK || marks == (IITEM_START_MARK | IITEM_END_MARK))
        item->flags = (item->flags & ~IITEM_START_MARK) | IITEM_END_MARK;
    else if (marks == IITEM_END_MARK)
        item->flags = (item->flags & ~IITEM_END_MARK) | IITEM_START_MARK;
    // An arc given by its centre needs its turn flipped, or the swapped ends would describe the
    // complementary arc. A three-point arc keeps its kind, as its third point still selects the
    // same side.
    if (kind == IITEM_CW_ARC || kind == IITEM_CCW_ARC)
        item->flags = (item->flags & ~IITEM_KIND_MASK) |
                      (kind == IITEM_CW_ARC ? IITEM_CCW_ARC : IITEM_CW_ARC);
}

elem_t* elem_from_iitem(const iitem_t* item) {
    if (iitem_is_empty(item))
        return nullptr;
    elem_t* (*to_elem)(const iitem_t*) = row_of(item).to_elem;
    return to_elem ? to_elem(item) : nullptr;
}

elem_t* circle_as_arc(elem_t* elem) {
    return elem_tmp_circle_as_arc(elem);
}

// A buffer must hold six values whatever the kind, because the whole block is copied, with zeros
// in the unused pairs. For null or an unsupported element the item stays empty with a null
// coordinate pointer, and the buffer is untouched.
void iitem_from_elem(const elem_t* elem, iitem_t* out, int32_t* buffer) {
    out->flags = IITEM_EMPTY;
    out->c = nullptr;
    if (elem == nullptr)
        return;
    const elem_t* e = elem;
    if (elem_kind(e->flags) == ELEM_CIRCLE)
        e = circle_as_arc(const_cast<elem_t*>(elem));
    uint32_t kind = IITEM_EMPTY;
    int32_t block[6] = {};
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        kind = IITEM_POINT;
        put_point(block, 0, *static_cast<const pt_t*>(e->data));
        break;
    case ELEM_LINE: {
        const line_t* line = static_cast<const line_t*>(e->data);
        kind = IITEM_LINE;
        put_point(block, 0, line->start);
        put_point(block, 1, line->end);
        break;
    }
    case ELEM_ARC: {
        const arc_t* arc = static_cast<const arc_t*>(e->data);
        put_point(block, 0, arc->start);
        put_point(block, 1, arc->end);
        // A centre beyond the micro-unit range is replaced by the arc's middle point.
        if (std::fabs(arc->centre.x) > ITEM_RANGE_MM || std::fabs(arc->centre.y) > ITEM_RANGE_MM) {
            // A flat arc can have its ends on the board and its centre far off: 3000 mm would be
            // 3,000,000,000 units, above the 2,147,483,647 an int32_t holds.
            kind = IITEM_ARC_3PTS;
            put_point(block, 2, arc->mid);
        } else {
            kind = arc->dir == -1 ? IITEM_CW_ARC : IITEM_CCW_ARC;
            put_point(block, 2, arc->centre);
        }
        break;
    }
    default:
        return;
    }
    out->flags = kind;
    out->c = buffer != nullptr ? buffer : static_block(kind);
    std::memcpy(out->c, block, sizeof block);
}

// Item and coordinates are both static, so the next call changes the item returned before, even if
// the kind differs.
iitem_t* iitem_from_elem_static(const elem_t* elem) {
    static iitem_t item;
    iitem_from_elem(elem, &item, nullptr);
    return iitem_is_empty(&item) ? nullptr : &item;
}

int pt_in_item_range(const pt_t* p) {
    if (p == nullptr)
        return 0;
    return std::fabs(p->x) <= ITEM_RANGE_MM && std::fabs(p->y) <= ITEM_RANGE_MM ? 1 : 0;
}

int elem_in_item_range(const elem_t* elem) {
    if (elem == nullptr)
        return 0;
    box_t box{};
    (void)elem_box(elem->flags, elem->data, &box); // an unknown kind gives an empty box
    const pt_t lo = {box.xmin, box.ymin};
    const pt_t hi = {box.xmax, box.ymax};
    if (!pt_in_item_range(&lo) || !pt_in_item_range(&hi))
        return 0;
    // An arc's centre can lie outside its box, so it is tested separately; iitem_from_elem would
    // still convert such an arc, in its three-point form.
    if (elem_kind(elem->flags) == ELEM_ARC)
        return pt_in_item_range(&static_cast<const arc_t*>(elem->data)->centre);
    return 1;
}

// With mode 1, -1.2 shifts to about -2.2 and gives -2, while -2.0 shifts to -2.9999999999 and
// stays -2. With mode 2, 1.2 shifts to about 2.2 and gives 2.
int32_t dround(double x, int32_t mode) {
    double shifted = 0.0;
    switch (mode) {
    case -1:
        shifted = x;
        break;
    case 1:
        shifted = x > 0.0 ? x + 1e-10 : x - 0.9999999999;
        break;
    case 2:
        shifted = x > 0.0 ? x + 0.9999999999 : x - 1e-10;
        break;
    default:
        return iround(x);
    }
    return iround(std::trunc(shifted));
}

// Goes to the upper integer once x lies f or more above the lower one: with f = 0.3, 2.3 gives 3
// and 2.2 gives 2. Below zero, -2.7 lies 0.3 above -3 and goes to -3, while -2.6 gives -2.
int32_t dround_frac(double x, double f) {
    return iround(std::trunc(x > 0.0 ? x + (1.0 - f) + 1e-10 : x - f - 1e-10));
}

void mm_per_dot(int32_t n, double* out) {
    *out = 25.4 / n;
}

// Overwrites the points pointer without releasing it, so it is for a new table or one already
// passed to qcircle_free.
void qcircle_init(qcircle_t* table) {
    *table = qcircle_t{};
}

// The radius is left as it was; the zero count alone keeps qcircle_build from taking the table as
// still valid.
void qcircle_free(qcircle_t* table) {
    if (table == nullptr)
        return;
    mem_release(table->points);
    table->points = nullptr;
    table->capacity = 0;
    table->count = 0;
}

void qcircle_build(qcircle_t* table, double r, int32_t n) {
    if (table == nullptr || n <= 0)
        return;
    // n steps make n + 1 points, both ends included, so the cached table serves only the same step
    // count and radius.
    if (std::fabs(table->radius - r) < 1e-10 && table->count == n + 1)
        return;
    if (table->capacity < n + 1) {
        // Leaves 256 points to spare: after n = 100 the capacity is 357, enough for any n up to
        // 356 without growing again.
        const int32_t capacity = n + 257;
        void* grown = mem_realloc(table->points, capacity * static_cast<int32_t>(sizeof(pt_t)));
        if (grown == nullptr) {
            // Out of memory (recorded by the allocator): the cache is dropped as a whole, so
            // that no row is ever read from a missing array.
            mem_release(table->points);
            table->points = nullptr;
            table->capacity = 0;
            table->count = 0;
            return;
        }
        table->points = static_cast<pt_t*>(grown);
        table->capacity = capacity;
    }
    // Both end points are set directly, so they lie exactly on the axes, free of the rounding of a
    // computed sine or cosine.
    table->points[0] = {r, 0.0};
    for (int32_t i = 1; i < n; ++i)
        pt_on_circle({0.0, 0.0}, r, i * K_PI_2 / n, &table->points[i]);
    table->points[n] = {0.0, r};
    table->count = n + 1;
    table->radius = r;
}

// Index 0 is the widest row, through the origin with x at -r and +r; the last index is the pole,
// where both x values meet. On a return of 1 the outputs are not written.
int32_t qcircle_row(const qcircle_t* table, const pt_t* origin, int32_t index, int32_t below,
                    double* y, double* x_left, double* x_right) {
    if (table == nullptr || index < 0 || index >= table->count)
        return 1;
    const pt_t p = table->points[index];
    *y = below ? origin->y - p.y : origin->y + p.y;
    *x_left = origin->x - p.x;
    *x_right = origin->x + p.x;
    return 0;
}
