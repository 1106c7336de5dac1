// Merging an aperture file's list into a layer's list, with the D codes renumbered on the way,
// and the remap lists that record the renumbering.

#include "engine/base/status.h"
#include "engine/element/remap_list.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/apt_list_merge.h"
#include "tests/engine/layers/apt_test_random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// One aperture of the case tables, reduced to its first size; the second is stored as zero.
struct Apt {
    int32_t dcode;
    int32_t type;
    double size;
};

class AptListMerge : public ::testing::Test {
protected:
    // The remap list holds nodes of its own, so it is emptied besides the two aperture lists.
    ~AptListMerge() override {
        for (apt_list_t* l : {&target_, &source_})
            while (l->head)
                apt_list_remove(l, l->head);
        remap_list_clear(&remap_);
    }

    static void fill(apt_list_t* list, const std::vector<Apt>& apts) {
        for (const Apt& a : apts)
            apt_list_put_sizes(list, a.dcode, a.type, a.size, 0, nullptr);
    }

    // The nodes are copied in list order, so the tables fix the order of the merged list as well
    // as its codes.
    std::vector<Apt> target_apts() const {
        std::vector<Apt> out;
        for (const apt_node_t* n = target_.head; n; n = n->next)
            out.push_back({n->dcode, n->apt.type, n->apt.size[0]});
        return out;
    }

    std::vector<std::pair<int32_t, int32_t>> pairs() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const remap_t* r = remap_.head; r; r = r->next)
            out.emplace_back(r->from, r->to);
        return out;
    }

    apt_list_t target_{};
    apt_list_t source_{};
    remap_list_t remap_{};
};

TEST_F(AptListMerge, CasesOfCodesAndApertures) {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* what;
        std::vector<Apt> target;
        std::vector<Apt> source;
        std::vector<Apt> merged;
        Pairs remapped;
    };
    // In the last case D11 is free in the target and is placed first. D10 then clashes, has no
    // equal aperture and gets the code after the highest, 12, which leaves the pair 10 to 12.
    // Apertures that keep their code leave no pair.
    const Case cases[] = {
        {"a free code is taken over",
         {{10, APT_ROUND, 0.1}},
         {{10, APT_ROUND, 0.1}, {11, APT_SQUARE, 0.2}},
         {{10, APT_ROUND, 0.1}, {11, APT_SQUARE, 0.2}},
         {}},
        {"a used code goes to the equal aperture",
         {{10, APT_ROUND, 0.1}, {12, APT_ROUND, 0.2}},
         {{10, APT_ROUND, 0.2}},
         {{10, APT_ROUND, 0.1}, {12, APT_ROUND, 0.2}},
         {{10, 12}}},
        {"a used code without an equal aperture gets a new one",
         {{10, APT_ROUND, 0.1}},
         {{10, APT_ROUND, 0.3}},
         {{10, APT_ROUND, 0.1}, {11, APT_ROUND, 0.3}},
         {{10, 11}}},
        {"new codes never take a code the source still brings",
         {{10, APT_ROUND, 0.1}},
         {{10, APT_ROUND, 0.3}, {11, APT_SQUARE, 0.5}},
         {{10, APT_ROUND, 0.1}, {11, APT_SQUARE, 0.5}, {12, APT_ROUND, 0.3}},
         {{10, 12}}},
    };
    for (const Case& c : cases) {
        fill(&target_, c.target);
        fill(&source_, c.source);
        remap_list_add(&remap_, 99, 98); // from an earlier merge: emptied first
        EXPECT_EQ(apt_list_merge(&target_, &source_, &remap_), 0) << c.what;
        const std::vector<Apt> merged = target_apts();
        ASSERT_EQ(merged.size(), c.merged.size()) << c.what;
        for (size_t i = 0; i < merged.size(); ++i) {
            EXPECT_EQ(merged[i].dcode, c.merged[i].dcode) << c.what << " #" << i;
            EXPECT_EQ(merged[i].type, c.merged[i].type) << c.what << " #" << i;
            EXPECT_DOUBLE_EQ(merged[i].size, c.merged[i].size) << c.what << " #" << i;
        }
        EXPECT_EQ(pairs(), c.remapped) << c.what;
        // The count is kept beside the chain of pairs, so it is checked on its own.
        EXPECT_EQ(remap_.count, static_cast<int32_t>(c.remapped.size())) << c.what;
        // Only the aperture lists are emptied between cases; the pairs left in remap_ are for the
        // next merge to clear.
        for (apt_list_t* l : {&target_, &source_})
            while (l->head)
                apt_list_remove(l, l->head);
    }
}

// The merge as the walks along the target list do it, one lookup at a time: the indexed merge
// must leave the very same list and remap list.
void walking_merge(apt_list_t* target, const apt_list_t* source, remap_list_t* remap) {
    remap_list_clear(remap);
    // Gives the target's first node with the source node's code, and appends a copy of the source
    // aperture under that code if there is none.
    const auto node_of_code = [target](const apt_node_t* src) {
        apt_node_t* node = nullptr;
        EXPECT_EQ(0, apt_list_find(target, src->dcode, &node));
        if (!node)
            apt_list_append(target, src->dcode, &src->apt, &node);
        return node;
    };
    // This pass must be complete before the next one starts. It places every source code in the
    // target, so the new codes handed out by interning lie above all of them.
    for (const apt_node_t* src = source->head; src; src = src->next)
        node_of_code(src);
    // Apertures the first pass appended now compare equal to their own node and are skipped. Those
    // left met a different aperture under their code, and are matched to an equal one or added
    // under a new code.
    for (const apt_node_t* src = source->head; src; src = src->next) {
        const apt_node_t* same_code = node_of_code(src);
        if (apt_compare(&same_code->apt, &src->apt) == 0)
            continue;
        apt_node_t* equal = nullptr;
        EXPECT_EQ(0, apt_list_intern(target, &src->apt, &equal));
        // If a list holds a code twice, the equal aperture can sit on a later node of the same
        // code. The code then stays as it is and needs no pair.
        if (equal->dcode != src->dcode)
            remap_list_add(remap, src->dcode, equal->dcode);
    }
}

// Everything a node holds, sizes bit for bit, as one text.
std::string node_text(const apt_node_t* n) {
    std::string text = std::to_string(n->dcode) + ":" + std::to_string(n->apt.type);
    for (const double s : n->apt.size) {
        uint64_t bits = 0;
        // Copying the bits tells apart sizes that would print alike with six decimals, and lets
        // sizes that are no number compare equal to themselves.
        std::memcpy(&bits, &s, sizeof bits);
        text += "/" + std::to_string(bits);
    }
    text += "/" + std::to_string(n->apt.angle);
    // The quotes keep a shape named "-" apart from a missing name.
    text += n->apt.shape_name ? std::string("/'") + n->apt.shape_name + "'" : "/-";
    return text;
}

TEST_F(AptListMerge, IndexedMergeLeavesWhatTheWalkingMergeLeaves) {
    // Counts the renumbered codes over all seeds, so that the comparison cannot pass just because
    // the lists never clashed.
    int32_t remapped = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        random_apts_t rnd(seed);
        const int32_t target_count = rnd.pick(40);
        const int32_t source_count = rnd.pick(40);
        rnd.fill(&target_, target_count);
        rnd.fill(&source_, source_count);
        apt_list_t walked{};
        random_apts_t same(seed);
        // The first generator drew two counts before it filled the target. The same two draws are
        // made here, or the copy of the target would be filled from a different point in the
        // sequence.
        same.pick(40);
        same.pick(40);
        same.fill(&walked, target_count);
        remap_list_t walked_remap{};

        // Both merges read the same source list, one after the other, so the first has to leave it
        // unchanged for the comparison to hold.
        apt_list_merge(&target_, &source_, &remap_);
        walking_merge(&walked, &source_, &walked_remap);

        std::vector<std::string> merged, expected;
        for (const apt_node_t* n = target_.head; n; n = n->next)
            merged.push_back(node_text(n));
        for (const apt_node_t* n = walked.head; n; n = n->next)
            expected.push_back(node_text(n));
        // The texts are compared in list order, so a node in the wrong place fails as well as a
        // wrong value.
        EXPECT_EQ(merged, expected) << "seed " << seed;
        std::vector<std::pair<int32_t, int32_t>> expected_pairs;
        for (const remap_t* r = walked_remap.head; r; r = r->next)
            expected_pairs.emplace_back(r->from, r->to);
        EXPECT_EQ(pairs(), expected_pairs) << "seed " << seed;
        remapped += remap_.count;

        remap_list_clear(&walked_remap);
        // The walked list and its remap list are local to the loop and out of the fixture's reach,
        // so they are released here.
        for (apt_list_t* l : {&target_, &source_, &walked})
            while (l->head)
                apt_list_remove(l, l->head);
    }
    EXPECT_GT(remapped, 40) << "the lists clash often enough to renumber";
}

TEST_F(AptListMerge, NullArgumentsLeaveEverything) {
    fill(&source_, {{10, APT_ROUND, 0.1}});
    remap_list_add(&remap_, 1, 2);
    EXPECT_EQ(apt_list_merge(nullptr, &source_, &remap_), 0);
    EXPECT_EQ(apt_list_merge(&target_, &source_, nullptr), 0);
    // A null remap list stops the whole merge and not only the recording: the source's aperture is
    // not copied. With a null target the earlier pair 1 to 2 also stays, although the status is 0
    // both times.
    EXPECT_EQ(target_.count, 0);
    EXPECT_EQ(remap_.count, 1);
}

TEST(RemapList, CodesMapThroughTheFirstPair) {
    remap_list_t list{};
    // A code without a pair maps to itself, and so does any code when the list is null.
    EXPECT_EQ(remap_get(&list, 12), 12);
    remap_list_add(&list, 12, 15);
    // A second pair for the same code is stored but hidden by the first, so 12 keeps mapping to
    // 15.
    remap_list_add(&list, 12, 20);
    remap_list_add(&list, 13, 10);
    EXPECT_EQ(remap_get(&list, 12), 15);
    EXPECT_EQ(remap_get(&list, 13), 10);
    EXPECT_EQ(remap_get(&list, 15), 15) << "mapping is not transitive";
    EXPECT_EQ(remap_get(nullptr, 7), 7);
    remap_t* found = nullptr;
    EXPECT_EQ(remap_list_find(&list, 13, &found), ST_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->to, 10);
    // Clearing resets both count and head, after which 12 maps to itself again.
    remap_list_clear(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(remap_get(&list, 12), 12);
}

} // namespace
