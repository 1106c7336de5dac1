#include "engine/base/dlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct node_t {
    int value;
    node_t* next;
    node_t* prev;
};

struct list_t {
    int count;
    node_t* head;
    node_t* tail;
};

// The values read forward along `next` and backward along `prev`; both walks must agree.
std::vector<int> values_of(const list_t& list) {
    std::vector<int> forward, backward;
    for (const node_t* n = list.head; n; n = n->next)
        forward.push_back(n->value);
    for (const node_t* n = list.tail; n; n = n->prev)
        backward.insert(backward.begin(), n->value);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.count);
    return forward;
}

TEST(DList, ReverseKeepsBothDirectionsLinked) {
    const std::vector<std::vector<int>> cases = {{}, {1}, {1, 2}, {1, 2, 3, 4, 5}};
    for (const auto& values : cases) {
        std::vector<node_t> nodes(values.size());
        list_t list{};
        for (size_t i = 0; i < values.size(); ++i) {
            nodes[i].value = values[i];
            dlist_append(&list, &nodes[i]);
        }
        dlist_reverse(&list);
        EXPECT_EQ(values_of(list), std::vector<int>(values.rbegin(), values.rend()));
        dlist_reverse(&list);
        EXPECT_EQ(values_of(list), values);
    }
}

TEST(DList, UnlinkFromEitherEndAndTheMiddle) {
    node_t nodes[4] = {
        {1, nullptr, nullptr}, {2, nullptr, nullptr}, {3, nullptr, nullptr}, {4, nullptr, nullptr}};
    list_t list{};
    for (node_t& n : nodes)
        dlist_append(&list, &n);
    dlist_unlink(&list, &nodes[1]);
    EXPECT_EQ(values_of(list), (std::vector<int>{1, 3, 4}));
    dlist_unlink(&list, &nodes[0]);
    dlist_unlink(&list, &nodes[3]);
    EXPECT_EQ(values_of(list), (std::vector<int>{3}));
    EXPECT_EQ(nodes[3].prev, nullptr);
    dlist_unlink(&list, &nodes[2]);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

} // namespace
