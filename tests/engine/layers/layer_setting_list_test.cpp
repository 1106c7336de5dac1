// The layer settings list: named slots appended in order, copied names, and clearing.

#include "engine/layers/layer_setting_list.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

namespace {

// Appends named and blank slots, follows the links in both directions and clears the list again;
// the second test passes null to each function.
TEST(LayerSettingList, AddKeepsOrderAndCopiesNames) {
    layer_setting_list_t list{};
    ASSERT_EQ(layer_setting_list_init(&list), ST_OK);
    // A writable array and not a literal, because it is overwritten after the add.
    char name[] = "Drill";
    ASSERT_EQ(layer_setting_add(&list, 3, name), ST_OK);
    ASSERT_EQ(layer_setting_add(&list, 99, "Top"), ST_OK);
    layer_setting_t* blank = nullptr;
    // Appending alone leaves the new node with slot 0 and no name; layer_setting_add supplies
    // both.
    ASSERT_EQ(layer_setting_append(&list, &blank), ST_OK);
    name[0] = 'X'; // the list holds its own copy
    ASSERT_EQ(list.count, 3);
    EXPECT_STREQ(list.head->name, "Drill");
    EXPECT_EQ(list.head->slot, 3);
    EXPECT_STREQ(list.head->next->name, "Top");
    EXPECT_EQ(list.tail, blank);
    EXPECT_EQ(blank->prev, list.head->next);
    EXPECT_EQ(blank->slot, 0);
    EXPECT_EQ(blank->name, nullptr);
    ASSERT_EQ(layer_setting_list_clear(&list), ST_OK); // every node and name freed (ASan)
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(LayerSettingList, NullArguments) {
    // Holds its own address to begin with, which is surely not null. The null found afterwards was
    // therefore written by the failing append.
    layer_setting_t* out = reinterpret_cast<layer_setting_t*>(&out);
    EXPECT_EQ(layer_setting_append(nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(layer_setting_add(nullptr, 1, "a"), ST_BAD_ARG);
    EXPECT_EQ(layer_setting_list_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_setting_list_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_setting_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_setting_release(nullptr), ST_BAD_ARG);
    EXPECT_EQ(layer_setting_free(nullptr), ST_BAD_ARG);
}

} // namespace
