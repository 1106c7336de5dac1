// The lists of a glide's places by their last rows: the next row at which a place ends, found
// over blocks of slots and as the least row of every place, against asking row after row
// whether a listed place ends on it; the places taken out by their row (and listed again as they
// are taken), and the lists emptied between glides.
#include "engine/raster/glide_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// The places listed by row `row` taken out of their slot's list and appended to `out`.
template <class RowOf>
void take_all(rglide_ends_t* ends, int32_t row, RowOf row_of, std::vector<int32_t>* out) {
    rglide_ends_take_each(ends, row, row_of, [out](int32_t i) { out->push_back(i); });
}

// The lists beside a plain map of the places listed to their rows, which answers row by row;
// each place's row, listed or not, the owner's (`row`).
struct listed_t {
    rglide_ends_t ends;
    std::vector<int32_t> row;        // per place: the row it was last listed by
    std::map<int32_t, int32_t> rows; // place -> row, of the places listed

    explicit listed_t(size_t places) { rglide_ends_start(&ends, places); }

    auto row_of() const {
        return [this](int32_t place) { return row[static_cast<size_t>(place)]; };
    }
    void list(int32_t place, int32_t at) {
        if (row.size() <= static_cast<size_t>(place))
            row.resize(static_cast<size_t>(place) + 1);
        row[static_cast<size_t>(place)] = at;
        rglide_ends_list(&ends, place, at);
        rows[place] = at;
    }
    int32_t next(int32_t from, int32_t until) const {
        return rglide_ends_next(ends, from, until, row_of());
    }
    // The places listed by row `at`, in order, taken out of both.
    std::vector<int32_t> take(int32_t at) {
        std::vector<int32_t> taken;
        take_all(&ends, at, row_of(), &taken);
        std::sort(taken.begin(), taken.end());
        for (const int32_t place : taken)
            rows.erase(place);
        return taken;
    }
    std::vector<int32_t> expected_take(int32_t at) const {
        std::vector<int32_t> places;
        for (const auto& [place, r] : rows)
            if (r == at)
                places.push_back(place);
        return places;
    }
    // The first row of from .. until - 1 on which a listed place ends, asked row by row.
    int32_t row_by_row(int32_t from, int32_t until) const {
        for (int32_t r = from; r < until; ++r)
            for (const auto& entry : rows)
                if (entry.second == r)
                    return r;
        return until;
    }
};

struct next_case_t {
    const char* what;
    std::vector<int32_t> rows; // place i listed by rows[i]
    int32_t from, until;
    int32_t expected;
};

TEST(GlideEnds, TheNextEndIsTheFirstRowOnWhichAPlaceEnds) {
    constexpr auto TURN = static_cast<int32_t>(RGLIDE_END_SLOTS);
    constexpr auto BLOCK = static_cast<int32_t>(RGLIDE_BLOCK_SLOTS);
    const next_case_t cases[] = {
        {"none listed", {}, 10, 400, 400},
        {"one at the piece's first row", {10}, 10, 400, 10},
        {"a piece of one row, a place on it", {7}, 7, 8, 7},
        {"a piece of one row, a place on the row after", {8}, 7, 8, 8},
        {"a place on the piece's end row is not in it", {400}, 10, 400, 400},
        {"before the piece", {5}, 10, 400, 400},
        {"across the slots' wrap", {TURN + 1}, TURN - 3, TURN + 50, TURN + 1},
        {"on the wrap's last slot", {TURN - 1, TURN + 2}, TURN - 2, TURN + 50, TURN - 1},
        {"on the wrap's first slot", {2 * TURN}, 2 * TURN - 1, 3 * TURN, 2 * TURN},
        {"a turn later in the piece's own slot", {40 + TURN}, 40, 40 + 2 * TURN, 40 + TURN},
        {"a turn later in a slot before the piece's", {30 + TURN}, 40, 40 + 2 * TURN, 30 + TURN},
        {"the later turn first in the slot's list",
         {13 + 2 * TURN, 13 + TURN},
         20,
         3 * TURN,
         13 + TURN},
        {"a piece longer than the slots, the place past it",
         {100 + 2 * TURN},
         100,
         100 + 2 * TURN,
         100 + 2 * TURN},
        {"in the second block of a piece", {40 + BLOCK + 1}, 40, 400, 40 + BLOCK + 1},
        {"on a block's last row", {40 + BLOCK - 1}, 40, 400, 40 + BLOCK - 1},
        {"a block would pass the piece's end", {45}, 40, 46, 45},
        {"the place a row past a block's end", {45}, 40, 45, 45},
        {"a block ending on the last slot", {TURN - 1}, TURN - BLOCK, TURN + 50, TURN - 1},
        {"a block would pass the last slot", {TURN + 3}, TURN - BLOCK + 2, TURN + 50, TURN + 3},
        {"negative rows", {-3, -300}, -10, 0, -3},
        {"a negative row a turn before", {-5 - TURN}, -5, 10, 10},
    };
    for (const next_case_t& c : cases) {
        listed_t listed(c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            listed.list(static_cast<int32_t>(i), c.rows[i]);
        ASSERT_EQ(c.expected, listed.row_by_row(c.from, c.until)) << c.what << " (the case)";
        EXPECT_EQ(c.expected, listed.next(c.from, c.until)) << c.what;
    }
}

// Where every place is listed and none by a row before the piece's first, the least of their
// rows (capped at the piece's end) is the row the slots' search finds: on places of one row and
// of several, before, on and past the piece's end, a turn apart in one slot, and negative rows.
TEST(GlideEnds, TheLeastRowOfEveryPlaceIsTheNextEnd) {
    constexpr auto TURN = static_cast<int32_t>(RGLIDE_END_SLOTS);
    const next_case_t cases[] = {
        {"no place", {}, 10, 400, 400},
        {"one on the piece's first row", {10}, 10, 400, 10},
        {"the least not the first place", {90, 30, 60}, 10, 400, 30},
        {"the least the last place", {90, 60, 30}, 10, 400, 30},
        {"two on the least row", {70, 20, 20, 50}, 10, 400, 20},
        {"every place past the piece's end", {500, 401}, 10, 400, 400},
        {"one on the piece's end row", {400, 450}, 10, 400, 400},
        {"one on its last row", {399, 450}, 10, 400, 399},
        {"a turn apart in one slot", {40 + 2 * TURN, 40 + TURN}, 40, 3 * TURN, 40 + TURN},
        {"a piece of one row", {7, 8}, 7, 8, 7},
        {"negative rows", {-3, -7, 5}, -10, 0, -7},
    };
    for (const next_case_t& c : cases) {
        listed_t listed(c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            listed.list(static_cast<int32_t>(i), c.rows[i]);
        ASSERT_EQ(c.expected, listed.row_by_row(c.from, c.until)) << c.what << " (the case)";
        ASSERT_EQ(c.expected, listed.next(c.from, c.until)) << c.what << " (the slots)";
        EXPECT_EQ(c.expected, rglide_ends_least(c.rows.size(), c.until, listed.row_of())) << c.what;
    }
}

// Taking a row's places out leaves those of its slot a turn away, and a slot emptied no longer
// stops the search.
TEST(GlideEnds, TakingARowsPlacesLeavesTheOtherTurnsOfItsSlot) {
    constexpr auto TURN = static_cast<int32_t>(RGLIDE_END_SLOTS);
    listed_t listed(4);
    listed.list(0, 50);
    listed.list(1, 50 + TURN);
    listed.list(2, 50);
    listed.list(3, 60);
    EXPECT_EQ((std::vector<int32_t>{0, 2}), listed.take(50));
    EXPECT_EQ(60, listed.next(51, 1000));
    EXPECT_EQ((std::vector<int32_t>{3}), listed.take(60));
    EXPECT_EQ(50 + TURN, listed.next(51, 1000));
    EXPECT_EQ((std::vector<int32_t>{1}), listed.take(50 + TURN));
    EXPECT_EQ(1000, listed.next(0, 1000)) << "every list empty";
    EXPECT_TRUE(listed.take(50).empty());
}

// Places listed, taken, listed again by later rows and added past the room made, as the pieces
// of glides do, with lists emptied between the glides (place by place and all at once): every
// next end and every take as the row-by-row answer gives it.
TEST(GlideEnds, GlidesOfRandomPlacesFindTheirEndsAsRowByRow) {
    std::mt19937 random(20270102);
    rglide_ends_t ends;
    for (const int32_t places : {3, 12, 31, 32, 90}) {
        for (int32_t glide = 0; glide < 20; ++glide) {
            const int32_t first = std::uniform_int_distribution<int32_t>(-600, 600)(random);
            std::uniform_int_distribution<int32_t> length(1, glide % 2 ? 8 : 700);
            listed_t model(0);
            std::swap(model.ends, ends);
            rglide_ends_start(&model.ends, static_cast<size_t>(places));
            auto count = static_cast<size_t>(places);
            for (int32_t i = 0; i < places; ++i)
                model.list(i, first + length(random));
            int32_t row = first;
            for (int32_t piece = 0; piece < 60 && !model.rows.empty(); ++piece) {
                const int32_t until = row + 1 + length(random);
                const int32_t next = model.next(row, until);
                ASSERT_EQ(model.row_by_row(row, until), next)
                    << places << " places, rows " << row << " .. " << until;
                // (Every place is listed, none by a row before `row`: the least of their rows
                // answers the same.)
                ASSERT_EQ(next, rglide_ends_least(count, until, model.row_of()))
                    << places << " places, rows " << row << " .. " << until;
                const std::vector<int32_t> expected = model.expected_take(next);
                const std::vector<int32_t> taken = model.take(next);
                ASSERT_EQ(expected, taken) << "row " << next;
                for (const int32_t place : taken)
                    model.list(place, next + length(random));
                if (piece % 7 == 0) { // a crossing entering the glide: a place of its own
                    rglide_ends_room(&model.ends, static_cast<int32_t>(count));
                    model.list(static_cast<int32_t>(count++), next + length(random));
                }
                row = next + 1;
            }
            rglide_ends_clear(&model.ends, count, model.row_of());
            EXPECT_EQ(first + 5000, model.next(first, first + 5000))
                << "emptied after a glide of " << count << " places";
            std::swap(model.ends, ends);
        }
    }
}

// Each slot's places in the order of its list: the order in which a later take hands them on.
std::vector<std::vector<int32_t>> slot_lists(const rglide_ends_t& ends) {
    std::vector<std::vector<int32_t>> lists(RGLIDE_END_SLOTS);
    for (uint32_t slot = 0; slot < RGLIDE_END_SLOTS; ++slot)
        for (int32_t i = ends.first[slot]; i != RGLIDE_NO_PLACE;
             i = ends.next[static_cast<size_t>(i)])
            lists[slot].push_back(i);
    return lists;
}

// Two lists of the same places: the places of a row taken out all at once (take_all) and listed
// again by their next rows afterwards, and taken one by one, each listed again as it is handed
// on (rglide_ends_take_each). Both must hand the places on in one order and leave every slot's
// list in one order, for the glide checks its changed places in that order.
struct taken_twice_t {
    listed_t after{0};
    listed_t each{0};

    void list(int32_t place, int32_t at) {
        rglide_ends_room(&after.ends, place);
        rglide_ends_room(&each.ends, place);
        after.list(place, at);
        each.list(place, at);
    }
    // Row `at`'s places taken, the k-th one handed on listed again by next_rows[k] (or not
    // listed again past the last of next_rows); the order both handed them on in.
    std::pair<std::vector<int32_t>, std::vector<int32_t>>
    take(int32_t at, const std::vector<int32_t>& next_rows) {
        std::vector<int32_t> taken_after;
        take_all(&after.ends, at, after.row_of(), &taken_after);
        for (size_t k = 0; k < taken_after.size() && k < next_rows.size(); ++k)
            after.list(taken_after[k], next_rows[k]);
        std::vector<int32_t> taken_each;
        rglide_ends_take_each(&each.ends, at, each.row_of(), [&](int32_t place) {
            const size_t k = taken_each.size();
            taken_each.push_back(place);
            if (k < next_rows.size())
                each.list(place, next_rows[k]);
        });
        return {taken_after, taken_each};
    }
};

struct take_each_case_t {
    const char* what;
    std::vector<int32_t> rows; // place i listed by rows[i], in the order of the places
    int32_t at;                // the row whose places are taken
    std::vector<int32_t> next_rows;
};

TEST(GlideEnds, PlacesListedAgainAsTheyAreTakenLeaveTheListsAsAfterTheTake) {
    constexpr auto TURN = static_cast<int32_t>(RGLIDE_END_SLOTS);
    const take_each_case_t cases[] = {
        {"none on the row", {10, 11}, 12, {}},
        {"one, listed in another slot", {10}, 10, {14}},
        {"one, not listed again", {10, 12}, 10, {}},
        {"the slot's first place, listed a turn later in its own slot",
         {10 + TURN, 10},
         10,
         {10 + TURN}},
        {"a later place of the slot, listed a turn later in its own slot",
         {10, 10 + TURN, 10},
         10,
         {10 + TURN, 10 + 2 * TURN}},
        {"every place of the slot, each a turn later in it",
         {10, 10, 10},
         10,
         {10 + TURN, 10 + 2 * TURN, 10 + TURN}},
        {"places of the row between those of other turns",
         {10 + TURN, 10, 10 + 2 * TURN, 10, 10 + 3 * TURN},
         10,
         {11, 10 + TURN}},
        {"some listed again, the last not", {10, 10, 10, 20}, 10, {20, 20}},
        {"negative rows", {-3, -3 - TURN, -3}, -3, {-3 + TURN, 5}},
    };
    for (const take_each_case_t& c : cases) {
        taken_twice_t lists;
        for (size_t i = 0; i < c.rows.size(); ++i)
            lists.list(static_cast<int32_t>(i), c.rows[i]);
        const auto [taken_after, taken_each] = lists.take(c.at, c.next_rows);
        EXPECT_EQ(taken_after, taken_each) << c.what << ": the places handed on";
        EXPECT_EQ(slot_lists(lists.after.ends), slot_lists(lists.each.ends)) << c.what;
    }
}

// The same over random glides, the places listed again by random later rows (often in the slot
// being taken from, a turn later), with places added: at every piece the same places handed on
// in the same order and the same lists.
TEST(GlideEnds, RandomGlidesListingPlacesAsTheyAreTakenKeepTheListsOrder) {
    constexpr auto TURN = static_cast<int32_t>(RGLIDE_END_SLOTS);
    std::mt19937 random(20270102);
    for (const int32_t places : {3, 12, 40}) {
        for (int32_t glide = 0; glide < 20; ++glide) {
            std::uniform_int_distribution<int32_t> length(1, glide % 2 ? 8 : 700);
            std::uniform_int_distribution<int32_t> turns(0, 2);
            taken_twice_t lists;
            const int32_t first = std::uniform_int_distribution<int32_t>(-600, 600)(random);
            for (int32_t i = 0; i < places; ++i)
                lists.list(i, first + length(random));
            auto count = static_cast<size_t>(places);
            int32_t row = first;
            for (int32_t piece = 0; piece < 60 && !lists.after.rows.empty(); ++piece) {
                const int32_t next = lists.after.next(row, row + 1 + length(random));
                const std::vector<int32_t> on_row = lists.after.expected_take(next);
                std::vector<int32_t> next_rows;
                for (size_t k = 0; k < on_row.size(); ++k)
                    next_rows.push_back(
                        next + (turns(random) == 0 ? TURN * turns(random) + TURN : length(random)));
                if (!next_rows.empty() && piece % 5 == 0)
                    next_rows.pop_back(); // a place no longer listed
                const auto [taken_after, taken_each] = lists.take(next, next_rows);
                ASSERT_EQ(taken_after, taken_each) << places << " places, row " << next;
                ASSERT_EQ(slot_lists(lists.after.ends), slot_lists(lists.each.ends))
                    << places << " places, row " << next;
                for (size_t k = next_rows.size(); k < on_row.size(); ++k) {
                    lists.after.rows.erase(taken_after[k]);
                    lists.each.rows.erase(taken_after[k]);
                }
                if (piece % 7 == 0) // a crossing entering the glide: a place of its own
                    lists.list(static_cast<int32_t>(count++), next + length(random));
                row = next + 1;
            }
        }
    }
}

} // namespace
