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
#include <vector>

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

// Runs shorter than this are lengthened by insertion before the merging starts.
constexpr size_t kShortestRun = 16;

// The end of the run that starts at items[0]: ascending (each item not below the one before)
// as it stands, or strictly descending, which is turned around (no two of its items are equal,
// so that keeps the sort stable); lengthened to kShortestRun items by a stable insertion.
template <typename T, typename Compare> size_t take_run(T* items, size_t count, Compare& compare) {
    size_t end = 1;
    if (count > 1 && compare(items[0], items[1]) > 0) {
        while (end < count && compare(items[end - 1], items[end]) > 0)
            ++end;
        std::reverse(items, items + end);
    } else {
        while (end < count && compare(items[end - 1], items[end]) <= 0)
            ++end;
    }
    const size_t wanted = std::min(count, kShortestRun);
    for (; end < wanted; ++end) {
        T item = items[end];
        size_t k = end;
        for (; k > 0 && compare(items[k - 1], item) > 0; --k)
            items[k] = items[k - 1];
        items[k] = item;
    }
    return end;
}

} // namespace merge_sort_detail

// Sorts count items by compare (a qsort-style comparison: negative, zero or positive), using
// scratch room for count items.
template <typename T, typename Compare>
void merge_sort(T* items, size_t count, T* scratch, Compare compare) {
    merge_sort_detail::sort_part(items, count, scratch, compare);
}

// A stable sort that merges the ascending and descending runs the items already hold, so that
// items which come mostly in order (the segments of a contour, walked along it) cost little
// more than one pass. Where compare is a consistent order it gives the one stable order, the
// same as merge_sort and std::stable_sort; elsewhere its result is merely some order. Uses
// scratch room for count items.
template <typename T, typename Compare>
void run_merge_sort(T* items, size_t count, T* scratch, Compare compare) {
    std::vector<size_t> starts; // where each run begins, then count
    for (size_t at = 0; at < count;) {
        starts.push_back(at);
        at += merge_sort_detail::take_run(items + at, count - at, compare);
    }
    starts.push_back(count);
    T* from = items;
    T* to = scratch;
    while (starts.size() > 2) {
        // Neighbouring runs merge in pairs; an odd last run is carried over as it is.
        size_t kept = 0;
        size_t k = 0;
        for (; k + 2 < starts.size(); k += 2) {
            const size_t a = starts[k], b = starts[k + 1], c = starts[k + 2];
            merge_runs(from + a, b - a, from + b, c - b, to + a, compare);
            starts[kept++] = a;
        }
        if (k + 1 < starts.size()) {
            std::copy(from + starts[k], from + starts[k + 1], to + starts[k]);
            starts[kept++] = starts[k];
        }
        starts[kept++] = count;
        starts.resize(kept);
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}
