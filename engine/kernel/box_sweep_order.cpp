#include "engine/kernel/box_sweep_order.h"

#include "engine/base/memory.h"
#include "engine/base/merge_sort.h"
#include "engine/base/status.h"
#include "engine/kernel/box_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double SWEEP_KEY_EQUAL = 1e-10;

bool keys_tie(double a, double b) {
    return std::fabs(a - b) <= SWEEP_KEY_EQUAL;
}

int key_compare(double a, double b) {
    if (keys_tie(a, b))
        return 0;
    return a < b ? -1 : 1;
}

// The four keys of a box in the order they decide, along either axis.
using key_t = double box_t::*;
constexpr key_t KEYS[2][4] = {{&box_t::xmin, &box_t::ymin, &box_t::xmax, &box_t::ymax},
                              {&box_t::ymin, &box_t::xmin, &box_t::xmax, &box_t::ymax}};

// Inlined into every sort and merge (the compiler would call it from some of them).
[[gnu::always_inline]] inline int compare_x(const sweep_item_t* ia, const sweep_item_t* ib) {
    const box_t& a = ia->box;
    const box_t& b = ib->box;
    if (int c = key_compare(a.xmin, b.xmin))
        return c;
    if (int c = key_compare(a.ymin, b.ymin))
        return c;
    if (int c = key_compare(a.xmax, b.xmax))
        return c;
    return key_compare(a.ymax, b.ymax);
}

[[gnu::always_inline]] inline int compare_y(const sweep_item_t* ia, const sweep_item_t* ib) {
    const box_t& a = ia->box;
    const box_t& b = ib->box;
    if (int c = key_compare(a.ymin, b.ymin))
        return c;
    if (int c = key_compare(a.xmin, b.xmin))
        return c;
    if (int c = key_compare(a.xmax, b.xmax))
        return c;
    return key_compare(a.ymax, b.ymax);
}

// Calls use(compare) with the comparison of the axis as a lambda, so that it is inlined.
template <typename Use> void with_compare(uint32_t axis, Use use) {
    if (axis == 0)
        use([](const sweep_item_t* a, const sweep_item_t* b) { return compare_x(a, b); });
    else
        use([](const sweep_item_t* a, const sweep_item_t* b) { return compare_y(a, b); });
}

void sort_items(sweep_item_t** items, size_t count, sweep_item_t** scratch, uint32_t axis) {
    with_compare(axis, [&](auto compare) { merge_sort(items, count, scratch, compare); });
}

// A stable sort that merges the runs the items already hold, with the same comparison: it gives
// the merge sort's order wherever the comparison is a consistent order (then every stable sort
// gives the one stable order), at much less cost on items added along their contours; its
// result counts only where that is checked.
void stable_sort_items(sweep_item_t** items, size_t count, sweep_item_t** scratch,
                       uint32_t axis) {
    with_compare(axis, [&](auto compare) { run_merge_sort(items, count, scratch, compare); });
}

// The items in the order of their adding, from `first` on.
void list_items(sweep_item_t* first, sweep_item_t** out) {
    for (sweep_item_t* it = first; it; it = it->next)
        *out++ = it;
}

// Whether, on items[0, n), key `level` and the ones after it order every pair consistently with
// the sequence: the keys fall into runs of neighbours that tie, each run within the tolerance
// from its least to its greatest key (so all its pairs tie) and wholly more than the tolerance
// above the run before (so all pairs across runs compare in sequence), and every run is
// consistent on the next key. All keys must be numbers and finite.
bool consistent(sweep_item_t* const* items, size_t n, uint32_t axis, int level);

// The same for two items, the most common run: the first key from `level` on where they do not
// tie decides, and it must put them in sequence.
bool pair_consistent(const sweep_item_t* a, const sweep_item_t* b, uint32_t axis, int level) {
    for (; level < 4; ++level) {
        const key_t key = KEYS[axis == 0 ? 0 : 1][level];
        const double va = a->box.*key;
        const double vb = b->box.*key;
        if (!std::isfinite(va) || !std::isfinite(vb))
            return false;
        if (!keys_tie(va, vb))
            return va < vb;
    }
    return true;
}

bool consistent(sweep_item_t* const* items, size_t n, uint32_t axis, int level) {
    if (level == 4 || n == 0)
        return true;
    const key_t key = KEYS[axis == 0 ? 0 : 1][level];
    size_t start = 0;
    double prev = items[0]->box.*key;
    double low = prev;
    double high = prev;
    double below = -INFINITY; // greatest key of the run before
    for (size_t i = 1; i <= n; ++i) {
        const double v = i < n ? items[i]->box.*key : 0.0;
        if (i < n && keys_tie(v, prev)) {
            // v is a finite number here: it ties with a key before it
            if (v < low)
                low = v;
            if (v > high)
                high = v;
            prev = v;
            continue;
        }
        // The run [start, i) is complete.
        const size_t length = i - start;
        if (!std::isfinite(low) || (length > 1 && (!std::isfinite(high) || !keys_tie(low, high))))
            return false;
        if (start > 0 && !(low > below && !keys_tie(low, below)))
            return false;
        if (length == 2 && !pair_consistent(items[start], items[start + 1], axis, level + 1))
            return false;
        if (length > 2 && !consistent(items + start, length, axis, level + 1))
            return false;
        below = high;
        start = i;
        prev = low = high = v;
    }
    return true;
}

// The previous order of the first f->sorted_count items with the items added since sorted and
// merged in; false (f->sorted unchanged in its first part) when the result is not certain to be
// the order of a merge sort of all items.
bool extend_order(sweep_t* f, sweep_item_t** sorted, sweep_item_t** scratch) {
    const size_t old = f->sorted_count;
    const size_t added = f->count - old;
    sweep_item_t* it = f->head;
    for (size_t k = 0; k < old; ++k)
        it = it->next;
    list_items(it, sorted + old);
    stable_sort_items(sorted + old, added, scratch, f->axis);
    with_compare(f->axis, [&](auto compare) {
        (void)merge_runs<sweep_item_t*>(sorted, old, sorted + old, added, scratch, compare);
    });
    if (!consistent(scratch, f->count, f->axis, 0))
        return false;
    std::memcpy(sorted, scratch, sizeof(sweep_item_t*) * f->count);
    return true;
}

} // namespace

int32_t sweep_order_items(sweep_t* f) {
    if (f->sorted && f->sorted_count == f->count && f->sorted_axis == f->axis)
        return 0; // the same items as the last run, in the same order
    const bool extend = f->sorted && f->sorted_count > 0 && f->sorted_count < f->count &&
                        f->sorted_axis == f->axis;
    if (!extend)
        f->sorted_count = 0;
    const auto size = static_cast<int32_t>(sizeof(sweep_item_t*) * f->count);
    auto* sorted = static_cast<sweep_item_t**>(mem_realloc(f->sorted, size));
    if (!sorted) {
        f->sorted_count = 0;
        return err_raise(ST_NO_MEMORY);
    }
    f->sorted = sorted;
    auto* scratch = static_cast<sweep_item_t**>(mem_alloc(size));
    if (!scratch) {
        f->sorted_count = 0;
        return err_raise(ST_NO_MEMORY);
    }
    if (!extend || !extend_order(f, sorted, scratch)) {
        list_items(f->head, sorted);
        stable_sort_items(sorted, f->count, scratch, f->axis);
        if (!consistent(sorted, f->count, f->axis, 0)) {
            list_items(f->head, sorted);
            sort_items(sorted, f->count, scratch, f->axis);
        }
    }
    mem_release(scratch);
    f->sorted_count = f->count;
    f->sorted_axis = f->axis;
    return 0;
}
