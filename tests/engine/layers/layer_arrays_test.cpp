// Arrays of a layer's image: the root group, new arrays with sub-groups, walks under the display
// modes, polarity, forms, name matching and the release of whole trees.

#include "engine/layers/layer_arrays.h"

#include "engine/base/status.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/display_mode.h"
#include "engine/layers/engine_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts from a fresh database in which layer 1 already has its root group. TearDown
// releases the whole database, so a test frees only what it made outside it, such as arrays on the
// stack.
class LayerArraysTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_init();
        // A failed ASSERT in SetUp makes gtest leave out the test body, so the tests can use layer
        // and root without checking them.
        ASSERT_EQ(layer_get_or_new(1, &layer), 0);
        root = layer_root_group_get(layer);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { db_term(); }

    // A null group stands for the layer's root group. The flags are assigned, not or-ed in, so the
    // array ends up with exactly the bits given. EXPECT is used because the ASSERT macros work
    // only in functions that return void.
    arr_t* add(arr_group_t* group, uint32_t flags = 0) {
        arr_t* array = nullptr;
        EXPECT_EQ(arr_new_with_sub(layer, group, &array), 0);
        array->flags = flags;
        return array;
    }

    // The walk obeys the display mode in force at the call, so the same group can give different
    // lists before and after a push.
    static std::vector<std::string> forward(const arr_group_t* group) {
        std::vector<std::string> names;
        for (arr_t* a = arr_group_first(group); a; a = arr_next(a))
            names.emplace_back(a->name);
        return names;
    }

    // Names come out last to first. This walk does not look at the display mode, so its list can
    // hold arrays that forward leaves out.
    static std::vector<std::string> backward(const arr_group_t* group) {
        std::vector<std::string> names;
        for (arr_t* a = arr_group_last(group); a; a = arr_prev(a))
            names.emplace_back(a->name);
        return names;
    }

    // Both pointers are borrowed from the database and end with it, or earlier if a test deletes
    // the layer.
    layer_t* layer = nullptr;
    arr_group_t* root = nullptr;
};

TEST_F(LayerArraysTest, RootGroupIsMadeOnceUnderTheImageArray) {
    EXPECT_EQ(layer_root_group_get(layer), root);
    EXPECT_EQ(layer_root_group(layer), root);
    EXPECT_STREQ(root->name, "1");
    // The image array is a member of the layer itself and owns the root group. It sits in no
    // group, which is why the root group has no parent group below.
    EXPECT_EQ(root->owner, &layer->image);
    EXPECT_EQ(root->id, -1);
    EXPECT_EQ(arr_group_parent(root), nullptr);
    EXPECT_EQ(layer_root_group_get(nullptr), nullptr);

    // Only layer_root_group_get makes the group. The plain query on a new layer gives null and
    // leaves the layer without one.
    layer_t* bare = nullptr;
    ASSERT_EQ(layer_get_or_new(2, &bare), 0);
    EXPECT_EQ(layer_root_group(bare), nullptr);
    EXPECT_EQ(layer_first_array(bare), nullptr);
}

TEST_F(LayerArraysTest, NewArraysAreNamedByTheGroupCountAndHangInTheTree) {
    arr_t* first = add(nullptr);
    arr_t* second = add(nullptr);
    // The number is the group's count before the array is added: 0 for the first, 1 for the
    // second. Each group counts for itself, so the first array of a sub-group is "array-0" again.
    EXPECT_STREQ(first->name, "array-0");
    EXPECT_STREQ(second->name, "array-1");
    EXPECT_EQ(root->count, 2);
    ASSERT_NE(first->sub, nullptr);
    EXPECT_EQ(first->sub->count, 0);
    EXPECT_EQ(first->shape, nullptr);
    EXPECT_EQ(first->nx, 1);
    EXPECT_EQ(first->value, -1);
    EXPECT_EQ(first->level, -1);

    arr_t* nested = add(first->sub);
    EXPECT_STREQ(nested->name, "array-0");
    // arr_parent goes from an array through its group to the array owning that group, here nested,
    // first->sub, first. arr_group_parent goes from a group through its owner to the group holding
    // the owner, here first->sub, first, root.
    EXPECT_EQ(arr_parent(nested), first);
    EXPECT_EQ(arr_parent(first), &layer->image);
    EXPECT_EQ(arr_group_parent(first->sub), root);
    EXPECT_EQ(layer_first_array(layer), first);

    layer_t* bare = nullptr;
    ASSERT_EQ(layer_get_or_new(2, &bare), 0);
    arr_t* out = nullptr;
    // The fallback to the root group does not create one. Layer 2 has none, so the call is refused
    // and out stays null.
    EXPECT_EQ(arr_new_with_sub(bare, nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(arr_new_with_sub(layer, nullptr, nullptr), ST_BAD_ARG);
}

// One set of flags with the visibility expected for it; the display mode is the index into hidden.
struct VisibilityCase {
    uint32_t flags;
    bool hidden[3]; // in display modes 0, 1 and 2
};

class ArrayVisibilityTest : public LayerArraysTest,
                            public ::testing::WithParamInterface<VisibilityCase> {};

// The array is the only one in the root group, so arr_group_first gives null exactly when it is
// hidden. Each push is matched by a pop, so each mode is tried from the same starting state.
TEST_P(ArrayVisibilityTest, HiddenByFlagsAndMode) {
    arr_t* array = add(nullptr, GetParam().flags);
    for (int32_t mode = 0; mode < 3; ++mode) {
        ASSERT_EQ(dmode_push(mode), 0);
        EXPECT_EQ(arr_is_hidden(array), GetParam().hidden[mode] ? 1 : 0) << "mode " << mode;
        EXPECT_EQ(arr_group_first(root) == nullptr, GetParam().hidden[mode]) << "mode " << mode;
        ASSERT_EQ(dmode_pop(), 0);
    }
}

// ARR_HIDE_1 hides an array in mode 1. ARR_HIDE_0 has no effect alone and only extends ARR_HIDE_1
// to mode 0. Mode 2 shows arrays with either flag, and ARR_DELETED hides in all three modes.
INSTANTIATE_TEST_SUITE_P(Flags, ArrayVisibilityTest,
                         ::testing::Values(VisibilityCase{0, {false, false, false}},
                                           VisibilityCase{ARR_HIDE_1, {false, true, false}},
                                           VisibilityCase{ARR_HIDE_1 | ARR_HIDE_0,
                                                          {true, true, false}},
                                           VisibilityCase{ARR_HIDE_0, {false, false, false}},
                                           VisibilityCase{ARR_DELETED, {true, true, true}}));

TEST_F(LayerArraysTest, ForwardWalksSkipHiddenArraysBackwardWalksOnlyDeletedOnes) {
    add(nullptr);
    add(nullptr, ARR_DELETED);
    add(nullptr, ARR_HIDE_1);
    add(nullptr);
    // The deleted array still counts for the numbering, so the names jump from "array-0" to
    // "array-2". In mode 0 the ARR_HIDE_1 array is still visible.
    EXPECT_EQ(forward(root), (std::vector<std::string>{"array-0", "array-2", "array-3"}));
    ASSERT_EQ(dmode_push_1(), 0);
    EXPECT_EQ(forward(root), (std::vector<std::string>{"array-0", "array-3"}));
    // Mode 1 is still in force here: "array-2", just left out by the forward walk, comes back in
    // the backward one, while the deleted "array-1" is missing from both.
    EXPECT_EQ(backward(root), (std::vector<std::string>{"array-3", "array-2", "array-0"}));
    ASSERT_EQ(dmode_pop(), 0);
    EXPECT_EQ(dmode_get(), 0);
}

TEST_F(LayerArraysTest, CountsTakeVisibleArraysAndTheirNestedOnes) {
    EXPECT_EQ(layer_count_arrays(layer), 0);
    arr_t* outer = add(nullptr);
    add(outer->sub);
    add(add(outer->sub)->sub);
    add(nullptr, ARR_DELETED);
    add(add(nullptr, ARR_HIDE_1)->sub);
    // The outer array has three arrays below it, which makes 4, and the ARR_HIDE_1 array with its
    // nested one adds 2. The deleted array adds nothing.
    EXPECT_EQ(layer_count_arrays(layer), 6);
    ASSERT_EQ(dmode_push_1(), 0);
    // A hidden array takes its nested ones out of the count although they carry no flag
    // themselves: 6 - 2 = 4.
    EXPECT_EQ(layer_count_arrays(layer), 4);
    ASSERT_EQ(dmode_pop(), 0);

    layer_t* other = nullptr;
    ASSERT_EQ(layer_get_or_new(2, &other), 0);
    layer_t* bare = nullptr;
    ASSERT_EQ(layer_get_or_new(3, &bare), 0);
    add(layer_root_group_get(other));
    // The total has one more for each layer with a root group, so layer 1 gives 7 and layer 2
    // gives 2. Layer 3 has no root group and adds nothing.
    EXPECT_EQ(layer_count_all_arrays(), (6 + 1) + (1 + 1));
    EXPECT_EQ(layer_count_arrays(nullptr), 0);
}

TEST_F(LayerArraysTest, DisplayModeOfTheCurrentProject) {
    const dmode_t& record = prj_current()->dmode;
    EXPECT_EQ(record.mode, 0);
    EXPECT_EQ(record.saved, 0);
    EXPECT_EQ(record.message_limit, 256);
    ASSERT_EQ(dmode_set_1(), 0);
    // The push saves the mode in force, which is 1 by now, so the pop goes back to 1 and not to
    // the initial 0.
    ASSERT_EQ(dmode_push(2), 0);
    EXPECT_EQ(dmode_get(), 2);
    ASSERT_EQ(dmode_pop(), 0);
    EXPECT_EQ(dmode_get(), 1);
    ASSERT_EQ(dmode_set_0(), 0);
    EXPECT_EQ(dmode_get(), 0);
}

TEST_F(LayerArraysTest, ClearingFlagsDeepReachesVisibleArraysOnly) {
    const uint32_t mark = ARR_NO_REPEAT_OUT | ARR_REPEAT_INNER;
    arr_t* outer = add(nullptr, mark);
    arr_t* inner = add(outer->sub, mark);
    arr_t* hidden = add(nullptr, mark | ARR_DELETED);
    // Only the bit passed in is cleared, in the group's arrays and in their sub-groups. The
    // deleted array is passed over and keeps both marks.
    ASSERT_EQ(arr_clear_flag_deep(root, ARR_NO_REPEAT_OUT), 0);
    EXPECT_EQ(outer->flags, ARR_REPEAT_INNER);
    EXPECT_EQ(inner->flags, ARR_REPEAT_INNER);
    EXPECT_EQ(hidden->flags, mark | ARR_DELETED);
    EXPECT_EQ(arr_clear_flag_deep(nullptr, 1), ST_BAD_ARG);
}

TEST_F(LayerArraysTest, Polarities) {
    arr_t* array = add(nullptr);
    EXPECT_EQ(arr_is_clear(array), 0);
    // Value 2 makes the array clear and value 1 takes that back. Any other value tried here, such
    // as 3, gives ST_RANGE and leaves the polarity as it was.
    ASSERT_EQ(arr_set_polarity(array, 2), 0);
    EXPECT_EQ(arr_is_clear(array), 1);
    EXPECT_EQ(arr_set_polarity(array, 3), ST_RANGE);
    EXPECT_EQ(arr_is_clear(array), 1);
    ASSERT_EQ(arr_toggle_polarity(array), 0);
    EXPECT_EQ(arr_is_clear(array), 0);
    ASSERT_EQ(arr_set_polarity(array, 1), 0);
    EXPECT_EQ(arr_is_clear(array), 0);

    // This reads the ARR_NEGATIVE bit as 0 or 1. A null array gives -1, so it can be told from a
    // positive one, whereas arr_has_flag answers 0 for null.
    EXPECT_EQ(arr_polarity_200(array), 0);
    ASSERT_EQ(arr_toggle_negative(array), 0);
    EXPECT_EQ(arr_polarity_200(array), 1);
    ASSERT_EQ(arr_set_positive(array), 0);
    EXPECT_EQ(arr_is_negative(array), 0);
    EXPECT_EQ(arr_polarity_200(nullptr), -1);
    EXPECT_EQ(arr_has_flag(nullptr, ARR_CLEAR), 0);
    EXPECT_EQ(arr_set_polarity(nullptr, 1), ST_BAD_ARG);
    // The two polarities are separate bits.
    ASSERT_EQ(arr_set_clear(array), 0);
    ASSERT_EQ(arr_set_negative(array), 0);
    EXPECT_EQ(array->flags, ARR_CLEAR | ARR_NEGATIVE);
}

// Array a keeps the default angle and flags, so the transform fields exist for b only. Each step
// value is used along both x and y.
struct FormCase {
    const char* what;
    int32_t nx_a, ny_a;
    double step_a;
    int32_t nx_b, ny_b;
    double step_b;
    double angle_b;
    uint32_t flags_b;
    bool equal;
};

TEST(ArrayFormTest, EqualityFollowsTheRepetition) {
    // Steps matter only where something repeats: 0.0 and 5.0 are equal for single copies. For
    // repeated arrays a difference of 5e-7 still passes as equal, while 1e-6 does not.
    const FormCase cases[] = {
        {"single copies, steps differ", 1, 1, 0.0, 1, 1, 5.0, 0.0, 0, true},
        {"repeated, same steps", 2, 1, 2.5, 2, 1, 2.5 + 5e-7, 0.0, 0, true},
        {"repeated, steps differ by 1e-6", 2, 1, 2.5, 2, 1, 2.5 + 1e-6, 0.0, 0, false},
        {"one repeats, the other not", 2, 1, 0.0, 1, 1, 0.0, 0.0, 0, false},
        {"counts along y differ", 1, 3, 1.0, 1, 4, 1.0, 0.0, 0, false},
        {"angles differ", 1, 1, 0.0, 1, 1, 0.0, 0.1, 0, false},
        {"mirror flags differ", 1, 1, 0.0, 1, 1, 0.0, 0.0, XFORM_MIRROR_X, false},
    };
    for (const FormCase& c : cases) {
        arr_t a{};
        arr_t b{};
        EXPECT_EQ(0, arr_init(&a));
        EXPECT_EQ(0, arr_init(&b));
        a.nx = c.nx_a;
        a.ny = c.ny_a;
        a.step_x = a.step_y = c.step_a;
        b.nx = c.nx_b;
        b.ny = c.ny_b;
        b.step_x = b.step_y = c.step_b;
        b.xform.angle = c.angle_b;
        b.xform.flags = c.flags_b;
        // Shifts and pivots do not count.
        b.xform.shift_x = 7.0;
        const arr_form_t fa = arr_form_of(&a);
        const arr_form_t fb = arr_form_of(&b);
        EXPECT_EQ(arr_form_equal(&fa, &fb), c.equal ? 1 : 0) << c.what;
        // The comparison must not depend on the order of its arguments, so each case is run both
        // ways.
        EXPECT_EQ(arr_form_equal(&fb, &fa), c.equal ? 1 : 0) << c.what;
    }
}

TEST(ArrayNameTest, NameIsCutAtItsLastDashBeforeMatching) {
    slist_t patterns{};
    slist_init(&patterns);
    ASSERT_EQ(slist_append(&patterns, "array"), 0);
    ASSERT_EQ(slist_append(&patterns, "pad?-x"), 0);
    ASSERT_EQ(slist_append(&patterns, "Top*"), 0);
    // "pad1-x-7" is cut to "pad1-x" and fits "pad?-x", but "pad1-x" is cut to "pad1" and fits
    // nothing. The pattern must cover the whole rest, so "arrays" does not fit "array". A name
    // without a dash is matched as it is.
    struct {
        const char* name;
        int32_t case_sensitive;
        int32_t match;
    } const cases[] = {
        {"array-3", 1, 1}, {"Array-3", 1, 0},     {"Array-3", 0, 1},
        {"array", 1, 1},   {"arrays-1", 1, 0},    {"pad1-x-7", 1, 1},
        {"pad1-x", 1, 0},  {"top-layer-2", 0, 1}, {"top-layer-2", 1, 0},
    };
    for (const auto& c : cases) {
        arr_t array{};
        EXPECT_EQ(0, arr_init(&array));
        ASSERT_EQ(arr_set_name(&array, c.name), 0);
        EXPECT_EQ(arr_name_matches(&patterns, c.case_sensitive, &array), c.match) << c.name;
        // These arrays belong to no group, so nothing else would release the name stored by
        // arr_set_name.
        EXPECT_EQ(0, arr_clear(&array));
    }
    EXPECT_EQ(arr_name_matches(&patterns, 1, nullptr), 0);
    slist_clear(&patterns);
}

TEST_F(LayerArraysTest, TextsNamesAndValues) {
    arr_t* array = add(nullptr);
    char* before = array->name;
    ASSERT_EQ(arr_set_name(array, "array-0"), 0);
    // Setting an equal name keeps the old buffer, so a pointer to the name stays valid across such
    // a call.
    EXPECT_EQ(array->name, before);
    ASSERT_EQ(arr_set_name(array, "pads"), 0);
    EXPECT_STREQ(array->name, "pads");
    ASSERT_EQ(arr_set_text_1(array, "one"), 0);
    ASSERT_EQ(arr_set_text_2(array, "two"), 0);
    EXPECT_STREQ(arr_text_1(array), "one");
    EXPECT_STREQ(arr_text_2(array), "two");
    ASSERT_EQ(arr_set_value(array, 42), 0);
    EXPECT_EQ(arr_value(array), 42);
    // Reading from a null array gives a neutral result, -1 or an empty text that can be used as a
    // string, while the setter reports ST_BAD_ARG.
    EXPECT_EQ(arr_value(nullptr), -1);
    EXPECT_EQ(arr_shape(array), nullptr);
    EXPECT_STREQ(arr_text_1(nullptr), "");
    EXPECT_EQ(arr_set_text_1(nullptr, "x"), ST_BAD_ARG);
}

TEST_F(LayerArraysTest, ClearReleasesTextsAndSubGroupAndResetsTheRepetition) {
    arr_t* array = add(nullptr, ARR_CLEAR);
    add(array->sub);
    EXPECT_EQ(0, arr_set_text_1(array, "t"));
    array->nx = 4;
    array->step_x = 2.0;
    array->xform.angle = 1.0;
    // Clearing empties the array but does not unlink it: the owner and the flags stay. The
    // transform goes back to the identity, so the scale becomes 1 and not 0.
    ASSERT_EQ(arr_clear(array), 0);
    EXPECT_EQ(array->name, nullptr);
    EXPECT_EQ(array->text1, nullptr);
    EXPECT_EQ(array->sub, nullptr);
    EXPECT_EQ(array->nx, 1);
    EXPECT_EQ(array->step_x, 0.0);
    EXPECT_EQ(array->xform.angle, 0.0);
    EXPECT_EQ(array->xform.scale_x, 1.0);
    EXPECT_EQ(array->flags, ARR_CLEAR);
    EXPECT_EQ(array->owner, root);
}

TEST_F(LayerArraysTest, SubGroupIsMadeOnlyOnce) {
    arr_t* array = add(nullptr);
    arr_group_t* sub = nullptr;
    // add has already given the array a sub-group, so a second one is refused and sub stays null.
    // arr_new, used below, makes an array without one.
    EXPECT_EQ(arr_sub_group_new(array, &sub), ST_BAD_STATE);
    EXPECT_EQ(sub, nullptr);
    arr_t* plain = nullptr;
    ASSERT_EQ(arr_new(root, &plain), 0);
    ASSERT_EQ(arr_sub_group_new(plain, &sub), 0);
    EXPECT_EQ(plain->sub, sub);
    EXPECT_EQ(sub->owner, plain);
}

TEST_F(LayerArraysTest, UnlinkReleasesOnlyArraysOfTheGroup) {
    arr_t* a = add(nullptr);
    arr_t* b = add(nullptr);
    arr_t* nested = add(a->sub);
    // The array must be a direct member of the group. nested lies one level deeper, in the
    // sub-group of a, so the call is refused and the count stays 2.
    EXPECT_EQ(arr_unlink(root, nested), ST_BAD_ARG);
    EXPECT_EQ(arr_unlink(nullptr, a), ST_BAD_ARG);
    EXPECT_EQ(root->count, 2);
    ASSERT_EQ(arr_unlink(root, a), 0);
    EXPECT_EQ(root->count, 1);
    // Taking out the head makes b the new head, and its prev link must no longer point at a.
    EXPECT_EQ(root->head, b);
    EXPECT_EQ(b->prev, nullptr);
}

TEST_F(LayerArraysTest, FreeGroupsAreFoundByNameAndReleasedWithTheLayer) {
    arr_group_t* shared = nullptr;
    ASSERT_EQ(arr_group_new_named(&layer->free_groups, "g1", &shared), 0);
    arr_group_t* other = nullptr;
    ASSERT_EQ(arr_group_new(&layer->free_groups, &other), 0);
    EXPECT_EQ(other->id, -1);
    arr_group_t* found = nullptr;
    ASSERT_EQ(arr_group_find_name(&layer->free_groups, "g1", &found), 0);
    EXPECT_EQ(found, shared);
    // The search respects case. A miss is not an error: the status is 0 and found is overwritten
    // with null, so callers have to look at the pointer.
    ASSERT_EQ(arr_group_find_name(&layer->free_groups, "G1", &found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(arr_group_find_name(nullptr, "g1", &found), ST_BAD_ARG);

    // Two arrays draw the same free group; neither owns it, so deleting the layer releases it
    // once (the sanitizer build shows a double release or a leak).
    arr_t* inner = nullptr;
    ASSERT_EQ(arr_new(shared, &inner), 0);
    for (int i = 0; i < 2; ++i) {
        arr_t* user = nullptr;
        // arr_new is used because sub is assigned by hand below; a sub-group made with the array
        // would be lost by that.
        ASSERT_EQ(arr_new(root, &user), 0);
        user->sub = shared;
        // The flag marks the sub-group as not owned. Without it each of the two arrays would count
        // as the owner of shared when the layer is deleted.
        user->flags |= ARR_SHARED_SUB;
    }
    // A deep owned tree goes with the layer too.
    arr_group_t* group = root;
    for (int depth = 0; depth < 5; ++depth)
        group = add(group)->sub;
    ASSERT_EQ(layer_delete(layer), 0);
    // The layer has ended here, so the fixture's pointer is dropped; TearDown still closes the
    // database itself.
    layer = nullptr;
}

} // namespace
