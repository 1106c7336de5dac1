#include "engine/kernel/box_sweep.h"

#include "engine/base/merge_sort.h"
#include "engine/base/progress.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Pairs {
    std::set<std::pair<int32_t, int32_t>> seen;
    int32_t calls = 0;
};

int32_t accept_all(void*, sweep_item_t*, sweep_item_t*) {
    return 0;
}

int32_t record_pair(void* user, sweep_item_t* a, sweep_item_t* b) {
    auto* p = static_cast<Pairs*>(user);
    ++p->calls;
    p->seen.insert({std::min(a->id, b->id), std::max(a->id, b->id)});
    return 0;
}

class BoxSweep : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sweep_init(&f), 0); }
    void TearDown() override { EXPECT_EQ(0, sweep_clear(&f)); }
    void add_box(int32_t id, double x0, double y0, double x1, double y1) {
        line_t l{{x0, y0}, {x1, y1}};
        elem_t e{ELEM_LINE, &l};
        box_t b{x0, y0, x1, y1};
        ASSERT_EQ(sweep_add(&f, id, &e, &b, nullptr), 0);
    }
    sweep_t f{};
    Pairs pairs;
};

TEST_F(BoxSweep, FewerThanTwoItemsCallNothing) {
    f.user = &pairs;
    f.action = record_pair;
    EXPECT_EQ(sweep_run(&f), 0);
    add_box(1, 0, 0, 1, 1);
    EXPECT_EQ(sweep_run(&f), 0);
    EXPECT_EQ(pairs.calls, 0);
}

TEST_F(BoxSweep, TouchingAndToleranceGapsAreCandidatesWiderGapsAreNot) {
    f.user = &pairs;
    f.filter = accept_all;
    f.action = record_pair;
    add_box(1, 0, 0, 1, 1);
    add_box(2, 1, 0, 2, 1);          // touches 1
    add_box(3, 2 + 1.9e-6, 0, 3, 1); // 1.9e-6 from 2: within tolerance + 1e-6
    add_box(4, 3 + 2.2e-6, 0, 4, 1); // 2.2e-6 from 3: apart
    add_box(5, 10, 10, 11, 11);
    EXPECT_EQ(sweep_run(&f), 0);
    std::set<std::pair<int32_t, int32_t>> want{{1, 2}, {2, 3}};
    EXPECT_EQ(pairs.seen, want);
    EXPECT_EQ(pairs.calls, 2);
}

TEST_F(BoxSweep, WithoutFilterOnlyElementsWithinOneMicronMeet) {
    f.user = &pairs;
    f.action = record_pair;
    // Two crossing boxes whose lines pass 2e-6 apart.
    line_t a{{0, 0}, {1, 0}};
    line_t b{{0.5, 2e-6}, {0.5, 1}};
    line_t c{{0.7, 0}, {0.7, 1}};
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b}, ec{ELEM_LINE, &c};
    box_t big{-1, -1, 2, 2};
    ASSERT_EQ(sweep_add(&f, 1, &ea, &big, nullptr), 0);
    ASSERT_EQ(sweep_add(&f, 2, &eb, &big, nullptr), 0);
    ASSERT_EQ(sweep_add(&f, 3, &ec, &big, nullptr), 0);
    EXPECT_EQ(sweep_run(&f), 0);
    std::set<std::pair<int32_t, int32_t>> want{{1, 3}};
    EXPECT_EQ(pairs.seen, want);
}

TEST_F(BoxSweep, PathsAreSplitInCopyModeAndRefusedInReferenceMode) {
    elem_t e{};
    ASSERT_EQ(epath_elem_init(&e), 0);
    line_t l1{{0, 0}, {1, 0}}, l2{{1, 0}, {1, 1}};
    elem_t e1{ELEM_LINE, &l1}, e2{ELEM_LINE, &l2};
    ASSERT_EQ(epath_append(&e, &e1), 0);
    ASSERT_EQ(epath_append(&e, &e2), 0);
    EXPECT_EQ(sweep_add(&f, 7, &e, nullptr, &pairs), 0);
    EXPECT_EQ(sweep_count(&f), 2u);
    for (sweep_item_t* it = f.head; it; it = it->next) {
        EXPECT_EQ(it->id, 7);
        EXPECT_EQ(it->user, &pairs);
    }
    EXPECT_EQ(0, sweep_set_ref_mode(&f));
    EXPECT_EQ(sweep_add(&f, 8, &e, nullptr, nullptr), 0xF003);
    EXPECT_EQ(sweep_add_point(&f, 9, 0, 0, nullptr), 0xF003);
    EXPECT_EQ(sweep_count(&f), 2u);
    EXPECT_EQ(0, sweep_set_copy_mode(&f));
    EXPECT_EQ(0, epath_elem_free(&e));
}

int32_t poll_seven(sweep_t*) {
    return 7;
}

int32_t abort_pair(void*, sweep_item_t*, sweep_item_t*) {
    return -3;
}

TEST_F(BoxSweep, PollAndCallbacksEndTheRun) {
    add_box(1, 0, 0, 1, 1);
    add_box(2, 0.5, 0, 2, 1);
    f.poll = poll_seven;
    EXPECT_EQ(sweep_run(&f), 7);
    f.poll = nullptr;
    f.filter = abort_pair;
    EXPECT_EQ(sweep_run(&f), -3);
    EXPECT_EQ(sweep_count(&f), 2u); // items stay
}

TEST_F(BoxSweep, TruncateKeepsTheFirstItemsAndZeroResetsSettings) {
    for (int32_t i = 0; i < 5; ++i)
        add_box(i, i, 0, i + 0.5, 1);
    f.axis = 1;
    f.tolerance = 0.5;
    EXPECT_EQ(sweep_truncate(&f, 9), 0);
    EXPECT_EQ(sweep_count(&f), 5u);
    EXPECT_EQ(sweep_truncate(&f, 3), 0);
    EXPECT_EQ(sweep_count(&f), 3u);
    EXPECT_EQ(f.tail->id, 2);
    EXPECT_EQ(sweep_truncate(&f, 0), 0);
    EXPECT_EQ(sweep_count(&f), 0u);
    EXPECT_EQ(f.axis, 0u);
    EXPECT_DOUBLE_EQ(f.tolerance, 1e-6);
}

// Random boxes on both axes: the sweep finds exactly the pairs that an all-pairs test finds.
TEST_F(BoxSweep, FindsEveryOverlappingPairOnBothAxes) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(0, 100), size(0, 6);
    std::vector<box_t> boxes;
    for (int32_t i = 0; i < 400; ++i) {
        double x = pos(rng), y = pos(rng);
        boxes.push_back({x, y, x + size(rng), y + size(rng)});
    }
    std::set<std::pair<int32_t, int32_t>> want;
    double h = 1e-6;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const box_t &a = boxes[i], &b = boxes[j];
            if (a.xmax + h >= b.xmin && b.xmax + h >= a.xmin && a.ymax + h >= b.ymin &&
                b.ymax + h >= a.ymin)
                want.insert({static_cast<int32_t>(i), static_cast<int32_t>(j)});
        }
    for (uint32_t axis : {0u, 1u}) {
        EXPECT_EQ(0, sweep_clear(&f));
        f.axis = axis;
        f.user = &pairs;
        f.filter = accept_all;
        f.action = record_pair;
        pairs = Pairs{};
        for (size_t i = 0; i < boxes.size(); ++i)
            add_box(static_cast<int32_t>(i), boxes[i].xmin, boxes[i].ymin, boxes[i].xmax,
                    boxes[i].ymax);
        EXPECT_EQ(sweep_run(&f), 0);
        EXPECT_EQ(pairs.seen, want) << "axis " << axis;
        EXPECT_EQ(static_cast<size_t>(pairs.calls), want.size());
    }
}

// Thousands of items active at once (most long along the sweep axis, stacked across it, some
// wide across it, some points, some short ones that leave early) go through the cross index; the
// pairs must be the ones of the plain walk, in its order: items by the sweep's order, each against
// the earlier ones in theirs.
TEST_F(BoxSweep, ManyItemsActiveAtOnceMeetAsInThePlainWalk) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> start(0, 1), across(0, 500), unit(0, 1);
    std::vector<box_t> boxes;
    for (int32_t i = 0; i < 3000; ++i) {
        const double x = start(rng), y = across(rng);
        const double r = unit(rng);
        const double height = r < 0.05 ? 200 * unit(rng) : r < 0.15 ? 0.0 : 0.4 * unit(rng);
        const double length = unit(rng) < 0.3 ? 0.5 * unit(rng) : 50 + 50 * unit(rng);
        boxes.push_back({x, y, x + length, y + height});
    }
    const double h = 1e-6;
    auto meet = [&](const box_t& a, const box_t& b) {
        return a.xmax + h >= b.xmin && b.xmax + h >= a.xmin && a.ymax + h >= b.ymin &&
               b.ymax + h >= a.ymin;
    };
    for (uint32_t axis : {0u, 1u}) {
        // The sweep's order: by the start along the axis (every start differs), then across.
        std::vector<int32_t> order(boxes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int32_t>(i);
        std::vector<box_t> placed = boxes;
        if (axis == 1)
            for (box_t& b : placed)
                b = {b.ymin, b.xmin, b.ymax, b.xmax};
        std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return axis == 0 ? placed[a].xmin < placed[b].xmin : placed[a].ymin < placed[b].ymin;
        });
        std::vector<std::pair<int32_t, int32_t>> want;
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (meet(placed[order[i]], placed[order[j]]))
                    want.push_back({order[i], order[j]});

        EXPECT_EQ(0, sweep_clear(&f));
        f.axis = axis;
        std::vector<std::pair<int32_t, int32_t>> got;
        f.user = &got;
        f.filter = accept_all;
        f.action = [](void* user, sweep_item_t* a, sweep_item_t* b) -> int32_t {
            static_cast<std::vector<std::pair<int32_t, int32_t>>*>(user)->push_back({a->id, b->id});
            return 0;
        };
        for (size_t i = 0; i < placed.size(); ++i)
            add_box(static_cast<int32_t>(i), placed[i].xmin, placed[i].ymin, placed[i].xmax,
                    placed[i].ymax);
        ASSERT_EQ(0, sweep_run(&f));
        EXPECT_GT(want.size(), 3000u) << "the fixture must make the items meet";
        EXPECT_TRUE(got == want) << "axis " << axis << ": " << got.size() << " pairs, "
                                 << want.size() << " expected";
    }
}

using pair_list_t = std::vector<std::pair<int32_t, int32_t>>;

int32_t list_pair(void* user, sweep_item_t* a, sweep_item_t* b) {
    static_cast<pair_list_t*>(user)->push_back({a->id, b->id});
    return 0;
}

// The pairs of one side (both ids negative, or both not) are left out by this filter.
int32_t skip_one_side(void*, sweep_item_t* a, sweep_item_t* b) {
    return (a->id < 0) == (b->id < 0) ? 1 : 0;
}

// A sweep split by sign gives the pairs of the plain walk across the two sides, in its order:
// few items active at once (the compact lists) and thousands (the cross indexes), with
// starts that tie within the key tolerance, points, and the sides unevenly mixed.
TEST_F(BoxSweep, SplitBySignGivesThePlainWalksPairsAcrossTheSides) {
    struct fixture_t {
        double span;   // starts along the axis spread over [0, span)
        double length; // largest length along the axis
        double negative_share;
    };
    const fixture_t fixtures[] = {{150, 3, 0.5}, {1, 80, 0.5}, {1, 80, 0.1}, {50, 2, 0.9}};
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const fixture_t& fx : fixtures)
        for (uint32_t axis : {0u, 1u}) {
            std::vector<std::pair<int32_t, box_t>> items;
            int32_t positive = 0, negative = 0;
            for (int32_t i = 0; i < 3000; ++i) {
                double x = fx.span * unit(rng);
                if (unit(rng) < 0.1)
                    x = std::floor(x) + (unit(rng) < 0.5 ? 5e-11 : 0.0); // ties in the sort
                const double y = 30 * unit(rng);
                const double length = unit(rng) < 0.2 ? 0.0 : fx.length * unit(rng);
                const double height = unit(rng) < 0.2 ? 0.0 : 2 * unit(rng);
                const int32_t id = unit(rng) < fx.negative_share ? -1 - negative++ : positive++;
                const box_t b = axis == 0 ? box_t{x, y, x + length, y + height}
                                          : box_t{y, x, y + height, x + length};
                items.push_back({id, b});
            }
            pair_list_t want, got;
            for (int32_t split : {0, 1}) {
                EXPECT_EQ(0, sweep_truncate(&f, 0));
                f.axis = axis;
                f.split_by_sign = split;
                f.user = split ? &got : &want;
                f.filter = skip_one_side;
                f.action = list_pair;
                for (const auto& [id, b] : items)
                    add_box(id, b.xmin, b.ymin, b.xmax, b.ymax);
                ASSERT_EQ(0, sweep_run(&f));
            }
            EXPECT_GT(want.size(), 1000u) << "the fixture must make the sides meet";
            EXPECT_TRUE(got == want) << "span " << fx.span << " axis " << axis << ": "
                                     << got.size() << " pairs, " << want.size() << " expected";
        }
}

// The ids of a sweep's items in its order after a run.
std::vector<int32_t> order_of(const sweep_t& f) {
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < f.count; ++i)
        ids.push_back(f.sorted[i]->id);
    return ids;
}

// The sweep's order as it is defined: a merge sort of the items in the order of their adding,
// by start along the axis, then across, then the ends, keys within 1e-10 tying.
std::vector<int32_t> merge_sorted_order(const std::vector<box_t>& boxes, uint32_t axis) {
    auto tie_compare = [](double a, double b) {
        if (std::fabs(a - b) <= 1e-10)
            return 0;
        return a < b ? -1 : 1;
    };
    std::vector<int32_t> ids(boxes.size()), scratch(boxes.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<int32_t>(i);
    merge_sort(ids.data(), ids.size(), scratch.data(), [&](int32_t ia, int32_t ib) {
        const box_t &a = boxes[ia], &b = boxes[ib];
        const double ka[4] = {axis == 0 ? a.xmin : a.ymin, axis == 0 ? a.ymin : a.xmin, a.xmax,
                              a.ymax};
        const double kb[4] = {axis == 0 ? b.xmin : b.ymin, axis == 0 ? b.ymin : b.xmin, b.xmax,
                              b.ymax};
        for (int k = 0; k < 4; ++k)
            if (int c = tie_compare(ka[k], kb[k]))
                return c;
        return 0;
    });
    return ids;
}

// A run after more items were added orders them as a sweep given all items at once would, and
// both as the merge sort defines, in every kind of key set: distinct keys, keys that tie within
// the tolerance by an ulp or by 5e-11, chains of keys each within the tolerance of the next but
// not of the one after (where the comparison is no consistent order), ties decided by the later
// keys, and keys that are infinite or not numbers.
TEST_F(BoxSweep, ARunAfterAddingOrdersAsASweepOfAllItemsAtOnce) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> unit(0, 1);
    auto coarse = [&] { return std::floor(8 * unit(rng)); };
    auto nudged = [&](double v) {
        const double r = unit(rng);
        return r < 0.3 ? std::nextafter(v, 100.0) : r < 0.5 ? v + 5e-11 : v;
    };
    using key_fn = std::function<double(int32_t)>;
    const key_fn kinds[] = {
        [&](int32_t) { return 100 * unit(rng); },
        [&](int32_t) { return nudged(coarse()); },
        [&](int32_t) { return std::floor(40 * unit(rng)) * 0.6e-10; },
        [&](int32_t i) {
            if (i % 97 == 5)
                return std::nan("");
            if (i % 89 == 3)
                return i % 2 ? std::numeric_limits<double>::infinity()
                             : -std::numeric_limits<double>::infinity();
            return coarse();
        },
    };
    for (const key_fn& key : kinds)
        for (uint32_t axis : {0u, 1u})
            for (uint32_t first : {1u, 150u, 700u}) {
                std::vector<box_t> boxes;
                for (int32_t i = 0; i < 800; ++i) {
                    const double x = key(i), y = key(i);
                    boxes.push_back({x, y, x + nudged(coarse()), y + key(i)});
                }
                sweep_t all{};
                ASSERT_EQ(0, sweep_init(&all));
                all.axis = axis;
                all.filter = [](void*, sweep_item_t*, sweep_item_t*) -> int32_t { return 1; };
                EXPECT_EQ(0, sweep_truncate(&f, 0));
                f.axis = axis;
                f.filter = all.filter;
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const box_t& b = boxes[i];
                    line_t l{{b.xmin, b.ymin}, {b.xmax, b.ymax}};
                    elem_t e{ELEM_LINE, &l};
                    ASSERT_EQ(0, sweep_add(&all, static_cast<int32_t>(i), &e, &b, nullptr));
                    if (i == first) {
                        ASSERT_EQ(0, sweep_run(&f)); // the order of the first items
                    }
                    add_box(static_cast<int32_t>(i), b.xmin, b.ymin, b.xmax, b.ymax);
                }
                ASSERT_EQ(0, sweep_run(&f));
                ASSERT_EQ(0, sweep_run(&all));
                EXPECT_EQ(order_of(all), merge_sorted_order(boxes, axis)) << "axis " << axis;
                EXPECT_EQ(order_of(f), order_of(all)) << "axis " << axis << " first " << first;
                ASSERT_EQ(0, sweep_run(&f)); // nothing added: the same order again
                EXPECT_EQ(order_of(f), order_of(all));
                EXPECT_EQ(0, sweep_clear(&all));
            }
}

TEST_F(BoxSweep, NullArgumentsAreRefused) {
    EXPECT_EQ(sweep_run(nullptr), 0xF001);
    EXPECT_EQ(sweep_add(&f, 0, nullptr, nullptr, nullptr), 0xF001);
    EXPECT_EQ(sweep_new(nullptr), 0xF001);
    EXPECT_EQ(sweep_count(nullptr), 0u);
}

} // namespace
