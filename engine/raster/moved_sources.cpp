/*
 * Keeps an array of tag ranges, each entry holding the record blocks moved with its tags. Adding
 * appends without sorting, so sets must arrive in rising tag order for the lookup's binary search
 * to work. A fully released set gives up its blocks but keeps its entry until the list is cleared.
 */
#include "engine/raster/moved_sources.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <algorithm>

namespace {

// The list grows by doubling from a few sets: a board has a handful of pours, a panel tens.
constexpr int32_t FIRST_SETS = 8;

bool grow(rsrc_moved_t* moved) {
    // Past this bound the doubled size in bytes would not fit the 32-bit argument of mem_realloc.
    if (moved->capacity > INT32_MAX / 2 / static_cast<int32_t>(sizeof(rsrc_moved_set_t))) {
        err_raise(ST_NO_MEMORY);
        return false;
    }
    const int32_t capacity = moved->capacity > 0 ? moved->capacity * 2 : FIRST_SETS;
    auto* sets = static_cast<rsrc_moved_set_t*>(
        mem_realloc(moved->sets, static_cast<int32_t>(sizeof(rsrc_moved_set_t)) * capacity));
    if (!sets) {
        err_raise(ST_NO_MEMORY);
        return false;
    }
    moved->sets = sets;
    moved->capacity = capacity;
    return true;
}

} // namespace

bool rsrc_moved_add(rsrc_moved_t* moved, int32_t first, int32_t count, int32_t held,
                    rsrc_records_t* records) {
    if (moved->count == moved->capacity && !grow(moved))
        return false;
    moved->sets[moved->count++] = rsrc_moved_set_t{first, count, held, *records};
    *records = rsrc_records_t{};
    return true;
}

// The pointer is good only until the next add, which may move the array.
rsrc_moved_set_t* rsrc_moved_find(rsrc_moved_t* moved, int32_t tag) {
    rsrc_moved_set_t* const end = moved->sets + moved->count;
    // The last set whose first tag is at or below `tag`.
    rsrc_moved_set_t* after =
        std::upper_bound(moved->sets, end, tag,
                         [](int32_t t, const rsrc_moved_set_t& set) { return t < set.first; });
    if (after == moved->sets)
        return nullptr;
    rsrc_moved_set_t* set = after - 1;
    // With sets 1..10 and 20..24, tag 12 finds the first set, but 12 < 1 + 10 fails: a gap gives
    // null.
    return tag < set->first + set->count ? set : nullptr;
}

void rsrc_moved_release(rsrc_moved_set_t* set) {
    // A set already at zero is left alone, so the count never goes below it.
    if (set->held > 0 && --set->held == 0)
        rsrc_free(&set->records);
}

void rsrc_moved_clear(rsrc_moved_t* moved) {
    for (int32_t i = 0; i < moved->count; ++i)
        rsrc_free(&moved->sets[i].records);
    moved->count = 0;
}

void rsrc_moved_free(rsrc_moved_t* moved) {
    rsrc_moved_clear(moved);
    mem_release(moved->sets);
    *moved = rsrc_moved_t{};
}
