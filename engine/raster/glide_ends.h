#pragma once

// The places of a glide (row_glide.h) listed by the last rows of their entries: each piece of a
// glide takes out the places whose entries end on the row before it, and runs up to the next row
// at which one ends.
//
// Row r's places lie in slot r mod RGLIDE_END_SLOTS, so that the lists fit in a page or two
// whatever the band's rows (rows that far apart share a slot). The lists hold the places' links
// alone: each place's row is its owner's (`row_of`, a place's row read where it is asked for),
// not kept here a second time, a store on every listing. The next row at which a place ends is
// looked for over the slots' first places read several at a time, a block of empty slots
// passed on one test: a round pad's pieces run a few rows each, a long side's hundreds. (A bit
// per slot set as a place is listed cost more than it saved: a glide lists its places a dozen
// times for each row it looks for.) A glide of a few places finds it as the least of their rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

constexpr uint32_t RGLIDE_END_SLOTS = 256;
constexpr uint32_t RGLIDE_END_SLOT_MASK = RGLIDE_END_SLOTS - 1;

// No place: the end of a slot's list.
constexpr int32_t RGLIDE_NO_PLACE = -1;

// Every list is empty between glides (rglide_ends_clear).
struct rglide_ends_t {
    std::vector<int32_t> first; // per slot: its first place, or RGLIDE_NO_PLACE
    std::vector<int32_t> next;  // per place: the next one in its slot's list
};

// Room for places 0 .. places - 1, the slots made on the first glide (their lists empty).
void rglide_ends_start(rglide_ends_t* ends, size_t places);

// Room for one more place, `place` (a crossing that enters a glide: a few a glide).
void rglide_ends_room(rglide_ends_t* ends, int32_t place);

// Row r's slot, its rows taken unsigned (a row below 0 lies in the slot of its low bits, as the
// row that many turns above it).
inline uint32_t rglide_end_slot(int32_t row) {
    return static_cast<uint32_t>(row) & RGLIDE_END_SLOT_MASK;
}

// From this many places on, the slots' lists are emptied all at once (a block of stores) rather
// than place by place: a dense glide's places fill most slots.
constexpr size_t RGLIDE_CLEAR_ALL_FROM = 32;

// Every list emptied, places 0 .. places - 1 having been listed since they last were, each by
// row_of(place).
template <class RowOf> void rglide_ends_clear(rglide_ends_t* ends, size_t places, RowOf row_of) {
    if (places >= RGLIDE_CLEAR_ALL_FROM) {
        for (int32_t& first : ends->first)
            first = RGLIDE_NO_PLACE;
        return;
    }
    for (size_t i = 0; i < places; ++i)
        ends->first[rglide_end_slot(row_of(static_cast<int32_t>(i)))] = RGLIDE_NO_PLACE;
}

// Place `place`, one given room, listed by row `row`.
inline void rglide_ends_list(rglide_ends_t* ends, int32_t place, int32_t row) {
    int32_t& first = ends->first[rglide_end_slot(row)];
    ends->next[static_cast<size_t>(place)] = first;
    first = place;
}

// The places listed by row `row` (each place's row_of) taken out of their slot's list one by
// one in the list's order, the others left in it; each handed to `taken` once it is out, which
// may list it again (by a later row, in any slot: one listed in this very slot goes in before
// the place the walk reads next, and is passed over as a place of another row). So a place's
// next entry is taken on as the place is read, not from a list of them read again afterwards.
template <class RowOf, class Taken>
inline void rglide_ends_take_each(rglide_ends_t* ends, int32_t row, RowOf row_of, Taken taken) {
    int32_t* link = &ends->first[rglide_end_slot(row)];
    while (*link != RGLIDE_NO_PLACE) {
        const int32_t i = *link;
        int32_t& next = ends->next[static_cast<size_t>(i)];
        if (row_of(i) == row) {
            *link = next;
            taken(i);
        } else {
            link = &next;
        }
    }
}

// Slots whose first places are read together, as words of two: a block of empty ones (every
// bit of its words set, RGLIDE_NO_PLACE being -1) is passed on one test.
constexpr uint32_t RGLIDE_BLOCK_SLOTS = 8;
static_assert(RGLIDE_NO_PLACE == -1, "an empty slot's first place has every bit set");

// Whether the RGLIDE_BLOCK_SLOTS slots from `slot` on (none past the last slot) are all empty.
inline bool rglide_block_empty(const rglide_ends_t& ends, uint32_t slot) {
    const int32_t* const at = &ends.first[slot];
    const auto two = [at](int32_t k) {
        uint64_t word;
        std::memcpy(&word, at + k, sizeof word);
        return word;
    };
    static_assert(RGLIDE_BLOCK_SLOTS == 8, "four words of two slots");
    return (two(0) & two(2) & two(4) & two(6)) == ~uint64_t{0};
}

// Whether a place is listed by row `row` itself (its slot's list may hold rows a turn apart).
template <class RowOf>
inline bool rglide_ends_on(const rglide_ends_t& ends, int32_t row, RowOf row_of) {
    for (int32_t i = ends.first[rglide_end_slot(row)]; i != RGLIDE_NO_PLACE;
         i = ends.next[static_cast<size_t>(i)])
        if (row_of(i) == row)
            return true;
    return false;
}

// Up to this many places, the next row at which one ends is found as the least of their rows
// (rglide_ends_least): a load and a minimum a place, on a loop whose trips stay the same over a
// glide, where the slots' search passes blocks and rows on loops whose trips change from piece
// to piece, their exits seldom foreseen (on a small board of round pads, glides of five or six
// places, those exits cost more time than the few more instructions of the least). Beyond it
// (a pour's glides of hundreds of places) the search reads far fewer.
constexpr size_t RGLIDE_FEW_PLACES = 16;

// The least row_of(i) of places 0 .. places - 1, or `until` where that is less: the row that
// rglide_ends_next gives from row `from` where every place is listed by its row and none by a
// row before `from`.
template <class RowOf>
inline int32_t rglide_ends_least(size_t places, int32_t until, RowOf row_of) {
    int32_t least = until;
    // (Counted as the places are named, so that the compiler walks their rows by a pointer.)
    const auto count = static_cast<int32_t>(places);
    for (int32_t i = 0; i < count; ++i)
        least = std::min(least, row_of(i));
    return least;
}

// The first row of from .. until - 1 by which a place is listed, or `until` where there is none:
// while a whole block of slots lies before `until` (none past the last slot) the empty blocks
// are passed at once, then row by row, only a slot that is not empty asked whether it holds its
// row itself. (Most pieces are a row or two: they go row by row from the start.)
template <class RowOf>
inline int32_t rglide_ends_next(const rglide_ends_t& ends, int32_t from, int32_t until,
                                RowOf row_of) {
    int32_t r = from;
    for (; until - r >= static_cast<int32_t>(RGLIDE_BLOCK_SLOTS); r += RGLIDE_BLOCK_SLOTS) {
        const uint32_t slot = rglide_end_slot(r);
        if (slot > RGLIDE_END_SLOTS - RGLIDE_BLOCK_SLOTS || !rglide_block_empty(ends, slot))
            break;
    }
    for (; r < until; ++r)
        if (ends.first[rglide_end_slot(r)] != RGLIDE_NO_PLACE && rglide_ends_on(ends, r, row_of))
            return r;
    return until;
}
