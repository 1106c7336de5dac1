/*
 * Keeps named element lists and turns the one an aperture names into contour elements placed at a
 * flash. Data passes through three stages held in one shared registry: the list as registered, its
 * expansion into contours about the origin of the list, and an array of copies moved to the flash
 * point. The expansion is kept until another entry is asked for, while the copies are replaced on
 * each successful lookup. Nothing here takes a lock, so callers sharing the registry between
 * threads must take turns.
 */
#include "engine/kernel/named_outlines.h"

#include "engine/base/dlist.h"
#include "engine/base/strings.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elist.h"
#include "engine/kernel/aperture_outline.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kResultStep = 256;
constexpr int32_t kTakenWhole = 16; // a list of this many elements led by an arc is a contour

// All zero is the valid empty state. `capacity` counts the allocated slots of `result`,
// `result_count` the slots that own element data and must be freed.
struct registry_t {
    int32_t count;
    named_elist_t* head;
    named_elist_t* tail;
    named_elist_t* current; // the entry last expanded
    elist_t expanded;
    elem_t* result;
    int32_t capacity;
    int32_t result_count;
};

registry_t g_registry{};

uint32_t cw_mark(bool clockwise) {
    return clockwise ? NLIST_CW_MARK : 0;
}

void add_line(elist_t* target, pt_t a, pt_t b, uint32_t mark) {
    const line_t line{a, b};
    // Out of memory is recorded as the last status.
    (void)elist_append(target, ELEM_LINE | mark, &line);
}

void add_closed_polygon(elist_t* target, const pt_t* pts, int32_t n, uint32_t mark) {
    // The index wraps so that the last point joins the first: three points give 0-1, 1-2 and 2-0.
    // A single point gives nothing, as its only side would have no length.
    for (int32_t i = 0; i < n && n > 1; ++i)
        add_line(target, pts[i], pts[(i + 1) % n], mark);
}

// An oblong of the rectangle's two sizes about its centre: a band along the longer side with
// half-circle ends (the rectangle's angle is not applied).
void add_oblong(elist_t* target, const rect_t& r) {
    const double w = std::min(r.width, r.height) / 2.0;
    // The half-circle ends add w at both tips, so the axis is shortened by that much. For width 6
    // and height 2, w is 1 and run is 2: the axis reaches 2 either side of the centre and the band
    // 3, half the width. A square has run 0.
    const double run = std::max(r.width, r.height) / 2.0 - w;
    const bool along_x = r.width >= r.height;
    const pt_t d{along_x ? run : 0.0, along_x ? 0.0 : run};
    const line_t axis{{r.centre.x - d.x, r.centre.y - d.y}, {r.centre.x + d.x, r.centre.y + d.y}};
    elem_t* band = nullptr;
    (void)line_thick_outline(&axis, 0, w, &band); // the axis and output are never null
    for (int i = 0; i < 4; ++i)
        // Out of memory is recorded as the last status.
        (void)elist_append(target, band[i].flags, band[i].data);
}

void add_contour(elist_t* target, const elem_t& e) {
    switch (elem_kind(e.flags)) {
    case ELEM_LINE: {
        const line_t& l = *static_cast<const line_t*>(e.data);
        // Out and back, so that a lone line still forms a closed contour.
        add_line(target, l.start, l.end, 0);
        add_line(target, l.end, l.start, 0);
        break;
    }
    case ELEM_CIRCLE: {
        const circle_t& c = *static_cast<const circle_t*>(e.data);
        // Out of memory is recorded as the last status.
        (void)elist_append(target, ELEM_CIRCLE | cw_mark(c.dir_code == 2), &c);
        break;
    }
    case ELEM_RECT: {
        const rect_t& r = *static_cast<const rect_t*>(e.data);
        pt_t c[4];
        rect_corners(r, c);
        // Exchanging the two corners next to the first reverses the direction and keeps the
        // starting corner: 0, 1, 2, 3 becomes 0, 3, 2, 1.
        if (r.code == 2)
            std::swap(c[1], c[3]);
        add_closed_polygon(target, c, 4, cw_mark(r.code == 2));
        break;
    }
    case ELEM_RECT2:
        add_oblong(target, *static_cast<const rect_t*>(e.data));
        break;
    case ELEM_PARRAY: {
        const parray_t& a = *static_cast<const parray_t*>(e.data);
        add_closed_polygon(target, a.pts, a.count, cw_mark(a.code == 2));
        break;
    }
    default:
        break;
    }
}

void free_result_elements() {
    for (int32_t i = 0; i < g_registry.result_count; ++i)
        elem_free_data(g_registry.result[i].flags, g_registry.result[i].data);
    g_registry.result_count = 0;
}

// Grows in steps of 256 and keeps at least one slot more than needed: 255 elements fit into 256
// slots, 256 elements already ask for 512. The array may move, so pointers into it from before the
// call must not be used again.
int32_t reserve_result(int32_t needed) {
    int32_t capacity = std::max(g_registry.capacity, kResultStep);
    while (capacity <= needed)
        capacity += kResultStep;
    if (capacity == g_registry.capacity && g_registry.result)
        return 0;
    void* grown = mem_realloc(g_registry.result, capacity * static_cast<int32_t>(sizeof(elem_t)));
    if (!grown)
        return kern_err_raise(ST_NO_MEMORY); // the old array stays as it was
    g_registry.result = static_cast<elem_t*>(grown);
    g_registry.capacity = capacity;
    return 0;
}

} // namespace

// A null list gives an entry with an empty list, which apt_outline_at answers with count 0. Names
// are not checked for duplicates; since nlist_find stops at the first match, a later entry of the
// same name stays hidden behind the earlier one.
int32_t nlist_add(const char* name, const elist_t* list) {
    named_elist_t* entry = mem_new_zeroed<named_elist_t>();
    if (!entry)
        return kern_err_raise(ST_NO_MEMORY);
    entry->name = str_dup(name);
    if (list)
        (void)elist_assign(*list, &entry->list); // out of memory is recorded as the last status
    dlist_append(&g_registry, entry);
    return 0;
}

named_elist_t* nlist_find(const char* name) {
    if (!name)
        return nullptr;
    for (named_elist_t* e = g_registry.head; e; e = e->next)
        if (str_cmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// The target is emptied before the list is read, so the two must be different lists. An empty or
// null list leaves the target empty with status 0.
int32_t elist_to_contours(const elist_t* list, elist_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    (void)elist_clear(target); // target is checked above
    if (!list || !list->head)
        return 0;
    // Copied as it stands, because add_contour has no case for arcs and would drop them.
    if (list->count == kTakenWhole && elem_kind(list->head->elem.flags) == ELEM_ARC)
        return elist_assign(*list, target);
    for (const enode_t* n = list->head; n; n = n->next)
        add_contour(target, n->elem);
    return 0;
}

int32_t apt_outline_at(const elem_t* flash, const apt_t* apt, int32_t* count, elem_t** out) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    // On these early returns only the count is set, so a caller must look at it before using *out.
    if (!apt || !apt->name || !flash || elem_kind(flash->flags) != ELEM_POINT)
        return 0;
    named_elist_t* entry = nlist_find(apt->name);
    if (!entry || entry->list.count == 0)
        return 0;
    // Repeated flashes of one aperture skip the expansion and only copy its result.
    if (entry != g_registry.current) {
        if (const int32_t status = elist_to_contours(&entry->list, &g_registry.expanded))
            return status;
        g_registry.current = entry;
    }
    // The old copies must go before their slots are overwritten, or their data could no longer be
    // freed.
    free_result_elements();
    const int32_t status = reserve_result(g_registry.expanded.count);
    if (status != 0)
        return status;
    const pt_t at = *static_cast<const pt_t*>(flash->data);
    for (const enode_t* n = g_registry.expanded.head; n; n = n->next) {
        elem_t* slot = &g_registry.result[g_registry.result_count];
        *slot = elem_t{};
        if (elem_copy(n->elem.flags, n->elem.data, slot) != 0)
            break;
        // A copied outline holds only kinds that move.
        (void)elem_move_data(slot->flags, slot->data, at.x, at.y);
        // Counted only after its copy succeeded, so free_result_elements never meets an unfinished
        // slot.
        ++g_registry.result_count;
    }
    *count = g_registry.result_count;
    *out = g_registry.result;
    return 0;
}

void nlist_result_free() {
    free_result_elements();
    mem_release(g_registry.result);
    g_registry.result = nullptr;
    g_registry.capacity = 0;
    (void)elist_clear(&g_registry.expanded); // a member, never null
    // Reset together with the expansion: otherwise the next lookup of the same entry would take
    // the emptied list for its contour.
    g_registry.current = nullptr;
}

// Does not touch the links of neighbouring entries or the registry, so a single entry has to be
// unlinked before it is freed.
void nlist_entry_free(named_elist_t* entry) {
    if (!entry)
        return;
    mem_release(entry->name);
    (void)elist_clear(&entry->list); // a member, never null
    mem_release(entry);
}

void nlist_free_all() {
    for (named_elist_t* e = g_registry.head; e;) {
        // Read before the entry is released, since the link lies inside it.
        named_elist_t* next = e->next;
        nlist_entry_free(e);
        e = next;
    }
    g_registry.count = 0;
    g_registry.head = g_registry.tail = nullptr;
    nlist_result_free();
}

// Forgets the entries without freeing them. nlist_clear therefore frees first, while the head can
// still be followed.
void nlist_reset() {
    g_registry.count = 0;
    g_registry.head = g_registry.tail = nullptr;
    g_registry.current = nullptr;
}

void nlist_clear() {
    nlist_free_all();
    nlist_reset();
}
