// The indexed lookups of an aperture list answer as the walks along it do: first node of a D
// code, first node of an equal aperture (apt_compare's 1e-6, shape names, sizes that are no
// number), the next code, and interning.

#include "engine/layers/apt_list_index.h"

#include "tests/engine/layers/apt_test_random.h"

#include <gtest/gtest.h>

namespace {

struct AptListIndex : ::testing::Test {
    apt_list_t list{};
    apt_list_t twin{}; // the same list, grown by the walking operations
    ~AptListIndex() override {
        // Each removal must move the head on to the next node, or the loop would not end.
        for (apt_list_t* l : {&list, &twin})
            while (l->head)
                apt_list_remove(l, l->head);
    }
    // The place of a node in its list (-1 for none), to compare nodes of the two lists.
    static int place(const apt_list_t& l, const apt_node_t* node) {
        int i = 0;
        for (const apt_node_t* n = l.head; n; n = n->next, ++i)
            if (n == node)
                return i;
        return -1;
    }
};

TEST_F(AptListIndex, LookupsAnswerAsTheWalksAlongTheList) {
    // The seeds are fixed, so a failure can be repeated from the seed in its message.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        random_apts_t rnd(seed);
        rnd.fill(&list, 60);
        // Built after the list is filled and used for this seed only; the next seed fills the list
        // anew and gets its own index.
        const apt_list_index_t index(&list);
        for (int q = 0; q < 300; ++q) {
            const apt_t apt = rnd.next();
            apt_node_t* walked = nullptr;
            EXPECT_EQ(0, apt_list_find_equal(&list, &apt, &walked));
            // Compares node addresses, so the index must pick the very node the walk stops at, not
            // merely an equal one. A miss must be null on both sides.
            ASSERT_EQ(index.find_equal(&apt), walked) << "seed " << seed << ", query " << q;
            const int32_t code = rnd.dcode();
            EXPECT_EQ(0, apt_list_find(&list, code, &walked));
            ASSERT_EQ(index.find(code), walked) << "seed " << seed << ", D" << code;
        }
        EXPECT_EQ(index.next_code(), apt_list_next_code(&list)) << "seed " << seed;
        while (list.head)
            apt_list_remove(&list, list.head);
    }
}

TEST_F(AptListIndex, InterningAnswersAsTheWalkingIntern) {
    for (uint32_t seed = 100; seed <= 110; ++seed) {
        random_apts_t rnd(seed);
        rnd.fill(&list, 30);
        // A second generator with the same seed fills the twin with the same apertures. From then
        // on only the first one is drawn from, and each query goes to both lists.
        random_apts_t same(seed);
        same.fill(&twin, 30);
        apt_list_index_t index(&list);
        for (int q = 0; q < 200; ++q) {
            const apt_t apt = rnd.next();
            apt_node_t* walked = nullptr;
            EXPECT_EQ(0, apt_list_intern(&twin, &apt, &walked));
            const apt_node_t* indexed = index.intern(&apt);
            ASSERT_NE(indexed, nullptr);
            // Nodes of different lists have different addresses, so their positions are compared.
            // Both lists must grow in step, and the test stops at the first difference because
            // later queries would build on it.
            ASSERT_EQ(place(list, indexed), place(twin, walked)) << "seed " << seed << " #" << q;
            EXPECT_EQ(indexed->dcode, walked->dcode);
            // Asked after each query, since an intern that adds a node must also move the index's
            // own next code.
            EXPECT_EQ(index.next_code(), apt_list_next_code(&list));
        }
        EXPECT_EQ(list.count, twin.count);
        for (apt_list_t* l : {&list, &twin})
            while (l->head)
                apt_list_remove(l, l->head);
    }
}

TEST_F(AptListIndex, SizesJustInsideAndOutsideTheToleranceAndFarFromZero) {
    struct Case {
        double stored;
        double query;
        bool equal;
    };
    // The tolerance is 1e-6 on either side. Near 1e9 neighbouring doubles are about 1.19e-7 apart,
    // so adding 1.2e-7 moves the size by one step, which is still equal, while 2.4e-6 is clearly
    // outside.
    const Case cases[] = {
        {0.5, 0.5 + 0.9e-6, true},   {0.5, 0.5 - 0.9e-6, true}, {0.5, 0.5 + 1.1e-6, false},
        {0.5, 0.5 - 1.1e-6, false},  {1e9, 1e9 + 1.2e-7, true}, {1e9, 1e9 + 2.4e-6, false},
        {-3.0, -3.0 + 0.5e-6, true}, {0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        // The list holds this one node per case, so any node found is the stored aperture.
        apt_list_put_sizes(&list, 10, APT_ROUND, c.stored, 0, nullptr);
        const apt_list_index_t index(&list);
        apt_t query{};
        query.type = APT_ROUND;
        query.size[0] = c.query;
        EXPECT_EQ(index.find_equal(&query) != nullptr, c.equal) << c.stored << " / " << c.query;
        apt_list_remove(&list, list.head);
    }
}

TEST_F(AptListIndex, TheFirstOfEqualNodesAnswersAndCodesCountFromTen) {
    // Equality within a tolerance does not carry over: D3 equals both D12 and D11, but those two
    // are 1.2e-6 apart.
    apt_list_put_sizes(&list, 3, APT_ROUND, 0.2, 0, nullptr);
    apt_list_put_sizes(&list, 12, APT_ROUND, 0.2 + 0.6e-6, 0, nullptr);
    apt_list_put_sizes(&list, 11, APT_ROUND, 0.2 - 0.6e-6, 0, nullptr);
    apt_list_put_sizes(&list, 12, APT_SQUARE, 0.2, 0, nullptr);
    apt_list_index_t index(&list);
    apt_t query{};
    query.type = APT_ROUND;
    // The query is 0.7e-6 from D3, 0.1e-6 from D11 and 1.3e-6 from D12. D11 is nearer, but D3
    // comes first in the list and must answer.
    query.size[0] = 0.2 - 0.7e-6; // equal to D3 and D11, not to D12
    ASSERT_NE(index.find_equal(&query), nullptr);
    EXPECT_EQ(index.find_equal(&query)->dcode, 3);
    EXPECT_EQ(index.find(12)->apt.type, APT_ROUND) << "the first node of a D code";
    EXPECT_EQ(index.next_code(), 13);
    query.size[0] = 0.7;
    // No node has size 0.7, so one is added under 13, and the index must find it by that code at
    // once.
    EXPECT_EQ(index.intern(&query)->dcode, 13);
    EXPECT_EQ(index.next_code(), 14);
    EXPECT_EQ(index.find(13)->apt.size[0], 0.7);

    // A null list counts as an empty one: lookups miss and the codes start at the first D code.
    const apt_list_index_t empty(nullptr);
    EXPECT_EQ(empty.next_code(), APT_FIRST_DCODE);
    EXPECT_EQ(empty.find(10), nullptr);
    EXPECT_EQ(empty.find_equal(&query), nullptr);
}

} // namespace
