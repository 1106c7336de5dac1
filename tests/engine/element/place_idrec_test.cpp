// Placement lists and numbered-record lists: defaults, stored values, names and look-ups.

#include "engine/base/status.h"
#include "engine/element/idrec_list.h"
#include "engine/element/place_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nodes are appended in call order, so the head is the first one added. Three ways of giving a
// name are covered: a real one, an empty one and none.
TEST(PlaceList, NodesKeepTheirValuesAndOwnTheirNames) {
    place_list_t list;
    place_list_init(&list);
    xform_t turned = xform_identity();
    turned.angle = 0.5;
    turned.shift_x = 3;
    // A string that can be changed, so that the edit further down shows whether the list kept the
    // pointer or the text.
    std::string name = "panel";
    place_list_add(&list, 3, 2, 10.5, 20.0, &turned, name.c_str());
    place_list_add(&list, 1, 4, 0.0, 7.5, nullptr, "");
    place_list_add_unnamed(&list, 5, 5, 1.0, 1.0, &turned);
    name[0] = 'X'; // the list holds its own copy
    ASSERT_EQ(list.count, 3);

    const place_t* first = list.head;
    EXPECT_STREQ(first->name, "panel");
    EXPECT_EQ(first->nx, 3);
    EXPECT_EQ(first->ny, 2);
    EXPECT_EQ(first->step_x, 10.5);
    EXPECT_EQ(first->step_y, 20.0);
    EXPECT_EQ(first->xform.angle, 0.5);
    EXPECT_EQ(first->xform.shift_x, 3);

    const place_t* second = first->next;
    EXPECT_EQ(second->name, nullptr) << "an empty name is stored as none";
    EXPECT_EQ(second->xform.scale_x, 1) << "no transform is the identity";
    EXPECT_EQ(second->xform.scale_y, 1);
    EXPECT_EQ(list.tail->name, nullptr);
    EXPECT_EQ(list.tail->prev, second);

    place_list_clear(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    // A null list is accepted and the call does nothing.
    place_list_add(nullptr, 1, 1, 0, 0, nullptr, "ignored");
}

TEST(PlaceList, FreshNodesHaveTheDefaults) {
    // Without a list the new node is linked to nothing and belongs to the caller, who must release
    // it with place_free.
    place_t* loose = nullptr;
    ASSERT_EQ(place_list_new(nullptr, &loose), ST_OK);
    EXPECT_EQ(loose->name, nullptr);
    EXPECT_EQ(loose->nx, 1);
    EXPECT_EQ(loose->ny, 1);
    EXPECT_EQ(loose->step_x, 0.0);
    EXPECT_EQ(loose->xform.scale_x, 1.0);
    EXPECT_EQ(loose->xform.angle, 0.0);
    EXPECT_EQ(loose->next, nullptr);
    place_free(loose);
    EXPECT_EQ(place_list_new(nullptr, nullptr), ST_BAD_ARG);
}

// A get adds a record when the number is new, while a find never adds one.
TEST(IdrecList, GetFindsOrAppendsByNumber) {
    idrec_list_t list;
    idrec_list_init(&list);
    idrec_t* a = nullptr;
    idrec_t* b = nullptr;
    ASSERT_EQ(idrec_list_get(&list, 7, &a), ST_OK);
    ASSERT_NE(a, nullptr);
    // Written through the returned pointer to show that it is the stored record and not a copy.
    a->value2 = 42;
    ASSERT_EQ(idrec_list_get(&list, 7, &b), ST_OK);
    EXPECT_EQ(a, b);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(idrec_list_get(&list, 9, &b), ST_OK);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->id, 9);
    EXPECT_EQ(b->value2, 0);
    EXPECT_EQ(list.count, 2);

    idrec_t* found = nullptr;
    // The first record is still at the same address after another was appended, so pointers into
    // the list survive its growth.
    EXPECT_EQ(idrec_list_find(&list, 7, &found), ST_OK);
    EXPECT_EQ(found, a);
    // A missing number is no error: the status is still OK and the pointer is set to null, so
    // callers must test the pointer.
    EXPECT_EQ(idrec_list_find(&list, 8, &found), ST_OK);
    EXPECT_EQ(found, nullptr);

    idrec_list_t copy;
    idrec_list_init(&copy);
    (void)idrec_list_get(&copy, 1, &found); // replaced by the copy
    // The chain replaces what the target held, so the count is 2 and not 3. The new records are
    // separate nodes with the same numbers and values.
    ASSERT_EQ(idrec_list_copy_chain(list.head, &copy), ST_OK);
    ASSERT_EQ(copy.count, 2);
    EXPECT_EQ(copy.head->id, 7);
    EXPECT_EQ(copy.head->value2, 42);
    EXPECT_NE(copy.head, list.head);
    EXPECT_EQ(copy.tail->id, 9);
    EXPECT_EQ(idrec_list_copy_chain(list.head, nullptr), ST_BAD_ARG);

    // The lists share no nodes, so they are emptied separately and in either order.
    idrec_list_reset(&copy);
    idrec_list_clear(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(copy.head, nullptr);
}

} // namespace
