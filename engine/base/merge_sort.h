#pragma once

// A stable top-down merge sort with the comparison inlined.
//
// The array is split into a first half of count / 2 elements and a second of the rest, each is
// sorted, and the two are merged, taking from the first half while compare(first, second) <= 0.
// The order of comparisons, and so the result, is fixed by that rule alone, also for a
// comparison that is not a strict order (keys equal within a tolerance): it is the order that a
// merge-sorting qsort gives, which callers that sorted with qsort rely on, at a fraction of the
// cost of a comparison through a function pointer.

#include <algorithm>
#include <cstddef>

// Merges the sorted runs a[0, na) and b[0, nb) into out, taking from the first run while
// compare(first, second) <= 0, so that equal items keep their order.
template <typename T, typename Compare>
T* merge_runs(const T* a, size_t na, const T* b, size_t nb, T* out, Compare& compare) {
    while (na > 0 && nb > 0) {
        if (compare(*a, *b) <= 0) {
            *out++ = *a++;
            --na;
        } else {
            *out++ = *b++;
            --nb;
        }
    }
    out = std::copy(a, a + na, out);
    return std::copy(b, b + nb, out);
}

namespace merge_sort_detail {

template <typename T, typename Compare>
void sort_part(T* items, size_t count, T* scratch, Compare& compare) {
    if (count <= 1)
        return;
    size_t left = count / 2;
    size_t right = count - left;
    T* a = items;
    T* b = items + left;
    sort_part(a, left, scratch, compare);
    sort_part(b, right, scratch, compare);
    T* end = merge_runs(a, left, b, right, scratch, compare);
    std::copy(scratch, end, items);
}

} // namespace merge_sort_detail

// Sorts count items by compare (a qsort-style comparison: negative, zero or positive), using
// scratch room for count items.
template <typename T, typename Compare>
void merge_sort(T* items, size_t count, T* scratch, Compare compare) {
    merge_sort_detail::sort_part(items, count, scratch, compare);
}
