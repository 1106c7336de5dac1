// The layer table: provisional numbers, finds and walks that skip deleted marks, deletion, the
// sorted index and the numbers handed out for new layers.

#include "engine/layers/layer_table.h"

#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_colours.h"
#include "engine/layers/layer_numbers.h"
#include "engine/layers/run_params_auto.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

// All tests work on the one table that layer_table() gives, so each starts with a fresh database
// and restored settings. The settings are reset at both ends because one test changes the first
// user number, which would shift the numbers expected by others.
class LayerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_init();
        EXPECT_EQ(0, setup_auto_reset_cur());
    }
    void TearDown() override {
        db_term();
        EXPECT_EQ(0, setup_auto_reset_cur());
    }

    // Writes the number straight into the layer without looking for an existing one. Tests can
    // therefore build tables with duplicates, zero or negative numbers, which layer_get_or_new
    // would not make for a number already present.
    static layer_t* add(int32_t number) {
        layer_t* layer = nullptr;
        EXPECT_EQ(layer_new(layer_table(), &layer), 0);
        layer->number = number;
        return layer;
    }

    static void add_all(std::initializer_list<int32_t> numbers) {
        for (int32_t n : numbers)
            add(n);
    }

    struct numbers_t {
        int32_t vacant = 0;
        int32_t next_user = 0;
        int32_t next_internal = 0;
    };

    // The three numbers for a new layer, each asked of the current table.
    static numbers_t numbers() {
        numbers_t n;
        EXPECT_EQ(layer_vacant(&n.vacant), 0);
        EXPECT_EQ(layer_next_number(&n.next_user), 0);
        EXPECT_EQ(layer_next_internal(&n.next_internal), 0);
        return n;
    }

    // Collects the live numbers in list order. Together with walk_backward it checks the links in
    // both directions, since a bad unlink may damage only one of them.
    static std::vector<int32_t> walk_forward() {
        std::vector<int32_t> numbers;
        for (layer_t* l = layer_first(); l; l = layer_next(l))
            numbers.push_back(l->number);
        return numbers;
    }

    static std::vector<int32_t> walk_backward() {
        std::vector<int32_t> numbers;
        for (layer_t* l = layer_last(); l; l = layer_prev(l))
            numbers.push_back(l->number);
        return numbers;
    }
};

// With no layers each number is the start of its range: 1 for vacant, 900 for user layers, 9990000
// for internal ones. A single layer below the first user number is reported by its number, so 0
// stands for none.
TEST_F(LayerTableTest, EmptyTableNumbers) {
    const numbers_t n = numbers();
    EXPECT_EQ(n.vacant, 1);
    EXPECT_EQ(n.next_user, 900);
    EXPECT_EQ(n.next_internal, 9990000);
    EXPECT_EQ(layer_total(), 0);
    EXPECT_EQ(layer_single_below_first(), 0);
}

// A table's numbers and the answers expected for it. single_below is the number of the only layer
// below the first user number, or 0 when there is none or more than one.
struct NumbersCase {
    std::vector<int32_t> numbers;
    int32_t vacant;
    int32_t next_user;
    int32_t next_internal;
    int32_t single_below;
};

class LayerNumbersTest : public LayerTableTest,
                         public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(LayerNumbersTest, VacantNextAndInternalNumbers) {
    for (int32_t n : GetParam().numbers)
        add(n);
    const numbers_t n = numbers();
    EXPECT_EQ(n.vacant, GetParam().vacant);
    EXPECT_EQ(n.next_user, GetParam().next_user);
    EXPECT_EQ(n.next_internal, GetParam().next_internal);
    EXPECT_EQ(layer_single_below_first(), GetParam().single_below);
}

// Vacant is the smallest positive number not in use, so {3, 1, 2, 2} gives 4 whatever the order
// and repeats. The other two go one above the highest number in their range and do not fill gaps:
// {5, 950, 9990001} gives 951 and 9990002. Zero and negative numbers do not affect the vacant
// number, as {0, -5, 1} gives 2.
INSTANTIATE_TEST_SUITE_P(Tables, LayerNumbersTest,
                         ::testing::Values(NumbersCase{{1, 2, 4}, 3, 900, 9990000, 0},
                                           NumbersCase{{2, 3}, 1, 900, 9990000, 0},
                                           NumbersCase{{3, 1, 2, 2}, 4, 900, 9990000, 0},
                                           NumbersCase{{9990001}, 1, 900, 9990002, 0},
                                           NumbersCase{{1, 9990001}, 2, 900, 9990002, 1},
                                           NumbersCase{{0, -5, 1}, 2, 900, 9990000, 0},
                                           NumbersCase{{899}, 1, 900, 9990000, 899},
                                           NumbersCase{{900}, 1, 901, 9990000, 0},
                                           NumbersCase{{5, 950, 9990001}, 1, 951, 9990002, 5},
                                           NumbersCase{{9989999}, 1, 9990000, 9990000, 0}));

// If the marked layers counted, the results would be 3, 951 and 9990006. Only layer 2 is live,
// which also makes it the single layer below the first user number.
TEST_F(LayerTableTest, DeletedMarksCountForNoNumber) {
    add(1)->attr.flags |= LAYER_DELETED;
    add(950)->attr.flags |= LAYER_DELETED;
    add(9990005)->attr.flags |= LAYER_DELETED;
    add(2);
    const numbers_t n = numbers();
    EXPECT_EQ(n.vacant, 1);
    EXPECT_EQ(n.next_user, 900);
    EXPECT_EQ(n.next_internal, 9990000);
    EXPECT_EQ(layer_single_below_first(), 2);
}

// With the limit at 100, layer 120 is a user layer, so the next is 121 and 50 is alone below it.
// With the default of 900 both would lie below and the answers would be 900 and 0.
TEST_F(LayerTableTest, FirstUserNumberComesFromTheSettings) {
    setup_auto()->first_layer = 100;
    add_all({50, 120});
    int32_t next = 0;
    ASSERT_EQ(layer_next_number(&next), 0);
    EXPECT_EQ(next, 121);
    EXPECT_EQ(layer_single_below_first(), 50);
}

// One above INT32_MAX cannot be represented, so the call reports ST_RANGE and does not write the
// result. The 17 is there to show that the caller's variable stays as it was.
TEST_F(LayerTableTest, NoInternalNumberAboveTheLargestPossible) {
    add(INT32_MAX);
    int32_t internal = 17;
    EXPECT_EQ(layer_next_internal(&internal), ST_RANGE);
    EXPECT_EQ(internal, 17);
}

// The provisional number is the table's count after the layer joins, and the image name is its
// text. Neither is checked against numbers already in use.
TEST_F(LayerTableTest, NewLayersTakeProvisionalNumbersFromTheCount) {
    layer_t* a = nullptr;
    layer_t* b = nullptr;
    layer_t* c = nullptr;
    ASSERT_EQ(layer_new(layer_table(), &a), 0);
    ASSERT_EQ(layer_new(layer_table(), &b), 0);
    ASSERT_EQ(layer_new(layer_table(), &c), 0);
    EXPECT_EQ(walk_forward(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_STREQ(c->image.name, "3");
    EXPECT_EQ(a->attr.kind, LAYER_KIND_NONE);
    EXPECT_STREQ(layer_name(a), "");

    // After a deletion the count falls, so a new layer may repeat a live number: the find gives the
    // older layer, and callers that need distinct numbers assign them.
    ASSERT_EQ(layer_delete(b), 0);
    EXPECT_EQ(layer_table()->count, 2);
    layer_t* d = nullptr;
    ASSERT_EQ(layer_new(layer_table(), &d), 0);
    // Two layers remain, so the new one becomes the third and repeats the number of c.
    EXPECT_EQ(d->number, 3);
    layer_t* found = nullptr;
    ASSERT_EQ(layer_find(3, &found), 0);
    EXPECT_EQ(found, c);
    d->number = 10;
    // The image name is made once, at creation, and does not follow a later change of number.
    EXPECT_STREQ(d->image.name, "3");
}

// A layer outside any table has no count to be numbered by, so it gets -1 and no image name.
// layer_delete refuses it because there is nothing to unlink it from, and layer_free is the way to
// release it.
TEST_F(LayerTableTest, LayerOfNoTableIsUnnumberedAndFreedAlone) {
    layer_t* loose = nullptr;
    ASSERT_EQ(layer_new(nullptr, &loose), 0);
    EXPECT_EQ(loose->number, -1);
    EXPECT_EQ(loose->image.name, nullptr);
    ASSERT_EQ(layer_set_name(loose, "loose"), 0);
    EXPECT_EQ(layer_total(), 0);
    EXPECT_EQ(layer_delete(loose), ST_BAD_ARG);
    layer_free(loose);
}

TEST_F(LayerTableTest, GetOrNewFindsOrMakesTheNumberWithItsDefaultColour) {
    layer_t* seven = nullptr;
    ASSERT_EQ(layer_get_or_new(7, &seven), 0);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->number, 7);
    // All three colour pairs are filled in, both entries of each, so a new layer can be shown
    // without further setup.
    for (int pair = 0; pair < 3; ++pair) {
        EXPECT_EQ(seven->attr.display.colour[pair][0], 24);
        EXPECT_EQ(seven->attr.display.colour[pair][1], 24);
    }
    layer_t* again = nullptr;
    ASSERT_EQ(layer_get_or_new(7, &again), 0);
    EXPECT_EQ(again, seven);
    EXPECT_EQ(layer_total(), 1);

    // A layer marked deleted is not brought back. A second layer 7 is made beside it, so one is
    // live while the table still links two.
    seven->attr.flags |= LAYER_DELETED;
    ASSERT_EQ(layer_get_or_new(7, &again), 0);
    EXPECT_NE(again, seven);
    EXPECT_EQ(layer_total(), 1);
    EXPECT_EQ(layer_table()->count, 2);
}

TEST_F(LayerTableTest, FindsWalksAndTotalSkipDeletedMarks) {
    add_all({1, 2, 3, 4});
    layer_t* two = nullptr;
    ASSERT_EQ(layer_find(2, &two), 0);
    ASSERT_EQ(layer_set_name(two, "Top"), 0);
    layer_t* found = nullptr;
    ASSERT_EQ(layer_find_name("Top", &found), 0);
    EXPECT_EQ(found, two);
    // Layer names are compared with letter case, so "top" does not find "Top".
    ASSERT_EQ(layer_find_name("top", &found), 0);
    EXPECT_EQ(found, nullptr);

    two->attr.flags |= LAYER_DELETED;
    // Layer 2 is marked already, and layer_first gives layer 1, the head. The walks must then skip
    // two marked layers in a row at the start of the list.
    layer_first()->attr.flags |= LAYER_DELETED;
    ASSERT_EQ(layer_find(2, &found), 0);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(layer_find_name("Top", &found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(walk_forward(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(walk_backward(), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(layer_total(), 2);
    EXPECT_EQ(layer_table()->count, 4);
}

// Deleting checks that the layer belongs to the table before touching any links. A null layer is
// accepted and does nothing.
TEST_F(LayerTableTest, DeleteUnlinksOnlyLayersOfItsTable) {
    add_all({1, 2, 3});
    EXPECT_EQ(layer_delete(nullptr), 0);

    layer_table_t other{};
    layer_t* foreign = nullptr;
    ASSERT_EQ(layer_new(&other, &foreign), 0);
    EXPECT_EQ(layer_delete(foreign), ST_BAD_ARG);
    EXPECT_EQ(layer_total(), 3);
    EXPECT_EQ(other.count, 1);
    // Naming the right table lets the deletion through. It also empties the local table before it
    // goes out of scope, which the database teardown would not do for it.
    ASSERT_EQ(layer_delete_in(&other, foreign), 0);
    EXPECT_EQ(other.count, 0);
    EXPECT_EQ(other.head, nullptr);

    layer_t* middle = nullptr;
    ASSERT_EQ(layer_find(2, &middle), 0);
    ASSERT_EQ(layer_delete(middle), 0);
    EXPECT_EQ(walk_forward(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(walk_backward(), (std::vector<int32_t>{3, 1}));
    // After the middle layer, the head and then the only one left are removed, so the unlink is
    // tried at each position and both ends must finish as null.
    ASSERT_EQ(layer_delete(layer_first()), 0);
    ASSERT_EQ(layer_delete(layer_last()), 0);
    EXPECT_EQ(layer_table()->head, nullptr);
    EXPECT_EQ(layer_table()->tail, nullptr);
}

// The index is an array of pointers sorted by number, built on request. It has room for every
// linked layer but index_count covers the live ones only, here 4 of 5, so loops must stop at
// index_count.
TEST_F(LayerTableTest, IndexSortsLiveLayersAndIsDroppedOnDeletion) {
    add_all({30, 10, 9990001, 20});
    add(5)->attr.flags |= LAYER_DELETED;
    ASSERT_EQ(layer_index_build(), 0);
    const layer_table_t* table = layer_table();
    ASSERT_EQ(table->index_count, 4);
    std::vector<int32_t> sorted;
    for (int32_t i = 0; i < table->index_count; ++i)
        sorted.push_back(table->index[i]->number);
    EXPECT_EQ(sorted, (std::vector<int32_t>{10, 20, 30, 9990001}));
    // The slot of the deleted-marked layer stays empty.
    EXPECT_EQ(table->index[4], nullptr);

    layer_t* ten = nullptr;
    ASSERT_EQ(layer_find(10, &ten), 0);
    ASSERT_EQ(layer_delete(ten), 0);
    // The index would keep a pointer to the freed layer, so a deletion throws it away whole.
    // Callers have to build it again before reading it.
    EXPECT_EQ(table->index, nullptr);
    EXPECT_EQ(table->index_count, 0);
    ASSERT_EQ(layer_index_build(), 0);
    EXPECT_EQ(table->index[0]->number, 20);
}

// The named source and the built index give the reset more to release than bare layers. The table
// stays usable afterwards: a layer can be added, and once it is cleared too, numbering starts
// again at 1.
TEST_F(LayerTableTest, ResetAndClearReleaseEveryLayer) {
    add_all({1, 2});
    ASSERT_EQ(layer_set_source(layer_first(), "/data/top.gbr"), 0);
    ASSERT_EQ(layer_index_build(), 0);
    ASSERT_EQ(layer_table_reset(), 0);
    EXPECT_EQ(layer_table()->count, 0);
    EXPECT_EQ(layer_table()->index, nullptr);
    add(4);
    ASSERT_EQ(layer_table_clear(), 0);
    EXPECT_EQ(layer_total(), 0);
    int32_t vacant = 0;
    ASSERT_EQ(layer_vacant(&vacant), 0);
    EXPECT_EQ(vacant, 1);
}

// Functions that return a status refuse a null table or a null result pointer. The ones that
// return a count or a layer have no way to report that, so they treat null as an empty table or
// the end of a walk.
TEST_F(LayerTableTest, BadArgumentsAreRefused) {
    layer_t* layer = nullptr;
    int32_t number = 0;
    EXPECT_EQ(layer_new(layer_table(), nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_find(1, nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_find_in(nullptr, 1, &layer), ST_BAD_ARG);
    EXPECT_EQ(layer_find_name("a", nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_find_name_in(nullptr, "a", &layer), ST_BAD_ARG);
    EXPECT_EQ(layer_get_or_new(1, nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_get_or_new_in(nullptr, 1, &layer), ST_BAD_ARG);
    EXPECT_EQ(layer_vacant(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_vacant_in(nullptr, &number), ST_BAD_ARG);
    EXPECT_EQ(layer_next_number(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_next_internal(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_index_build_in(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_table_clear_in(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_total_in(nullptr), 0);
    EXPECT_EQ(layer_first_in(nullptr), nullptr);
    EXPECT_EQ(layer_next(nullptr), nullptr);
}

} // namespace
