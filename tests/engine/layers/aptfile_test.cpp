// Aperture sets and their registry: unique names, finding and removing sets, and the content
// operations (equality, building from definitions, linking custom apertures to their shapes).

#include "engine/base/status.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/aptfile.h"
#include "tests/engine/layers/apt_test_support.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AptRegistry : public ::testing::Test {
protected:
    void SetUp() override { aptfiles_init(&registry_); }
    void TearDown() override { aptfiles_clear(&registry_); }

    aptfile_t* make(const char* name) {
        aptfile_t* set = nullptr;
        EXPECT_EQ(aptfile_new(&registry_, name, &set), 0);
        return set;
    }

    aptfiles_t registry_{};
};

TEST_F(AptRegistry, TakenNamesGetTheNextFreeNumber) {
    EXPECT_STREQ(make("top")->name, "top");
    EXPECT_STREQ(make("top")->name, "top_2");
    EXPECT_STREQ(make("top")->name, "top_3");
    EXPECT_STREQ(make("a_7")->name, "a_7");
    EXPECT_STREQ(make("a_7")->name, "a_7_2"); // a number of its own is no counter
    EXPECT_EQ(registry_.count, 5);
    const std::string long_name(600, 'n');
    make(long_name.c_str());
    EXPECT_EQ(make(long_name.c_str())->name, long_name + "_2");
}

TEST_F(AptRegistry, TheFirstFreeCounterIsTakenWhateverTheOrderOfTheSets) {
    // Counters are only names written as the counter itself: "top_03", "top_+4", "top_x" and
    // "top_1" leave 3, 4 and 2 free; a gap left by a removed set is filled first.
    for (const char* name : {"top_4", "top_03", "top", "top_+4", "top_x", "top_1", "top_2"})
        make(name);
    EXPECT_STREQ(aptfile_unique_name(&registry_, "top"), "top_3");
    EXPECT_STREQ(make("top")->name, "top_3");
    EXPECT_STREQ(make("top")->name, "top_5");
    EXPECT_STREQ(aptfile_unique_name(&registry_, "to"), "to");
    EXPECT_STREQ(aptfile_unique_name(&registry_, "top_4"), "top_4_2");
}

TEST_F(AptRegistry, FindAndRemove) {
    aptfile_t* top = make("top");
    aptfile_t* found = top;
    EXPECT_EQ(aptfile_find(&registry_, "bottom", &found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(aptfile_find(&registry_, "top", &found), 0);
    EXPECT_EQ(found, top);
    EXPECT_EQ(aptfile_find(nullptr, "top", &found), ST_BAD_ARG);
    EXPECT_EQ(aptfile_find(&registry_, nullptr, &found), ST_BAD_ARG);

    apt_list_put_sizes(&top->apts, 10, APT_ROUND, 0.2, 0, "pad");
    aptfile_set_name2(top, "first.apt");
    aptfile_set_name2(top, "second.apt"); // the first name is released, not lost
    EXPECT_STREQ(top->name2, "second.apt");
    aptfile_remove(&registry_, top);
    EXPECT_EQ(registry_.count, 0);
    EXPECT_EQ(registry_.head, nullptr);
    EXPECT_EQ(registry_.tail, nullptr);
    aptfile_remove(&registry_, nullptr); // a null set: nothing
    EXPECT_EQ(registry_.count, 0);
}

TEST_F(AptRegistry, NullArguments) {
    aptfile_t* set = nullptr;
    EXPECT_EQ(aptfile_new(nullptr, "top", &set), 0);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(aptfile_add(&registry_, nullptr), ST_BAD_ARG);
    EXPECT_EQ(aptfile_add(nullptr, &set), 0);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(aptfile_unique_name(&registry_, nullptr), nullptr);
}

TEST_F(AptRegistry, LoadReplacesTheContentAndRecordsTheSource) {
    testing_support::TempDir dir;
    aptfile_t* top = make("top");
    apt_list_put_sizes(&top->apts, 10, APT_ROUND, 0.2, 0, "pad");
    const std::string path = dir.file("top.gap");
    ASSERT_EQ(aptfile_save(path.c_str(), top), 0);

    aptfile_t* copy = make("copy");
    apt_list_put_sizes(&copy->apts, 30, APT_SQUARE, 1, 0, nullptr); // replaced by the load
    aptfile_set_name2(copy, "older.gap");
    ASSERT_EQ(aptfile_load(path.c_str(), copy), 0);
    EXPECT_EQ(aptcontent_equal(&copy->apts, &top->apts), 1);
    EXPECT_STREQ(copy->name2, path.c_str());

    // A file that cannot be read changes nothing.
    EXPECT_EQ(aptfile_load(dir.file("missing.gap").c_str(), copy), ST_READ_OPEN);
    EXPECT_EQ(copy->apts.count, 1);
    EXPECT_STREQ(copy->name2, path.c_str());
    EXPECT_EQ(aptfile_load(path.c_str(), nullptr), 0);
    EXPECT_EQ(aptfile_save(path.c_str(), nullptr), 0);
}

apt_list_t content_of(std::initializer_list<std::pair<int32_t, double>> rounds) {
    apt_list_t list{};
    aptcontent_init(&list);
    for (const auto& [dcode, size] : rounds)
        apt_list_put_sizes(&list, dcode, APT_ROUND, size, 0, nullptr);
    return list;
}

TEST(AptContent, EqualNeedsTheSameAperturesInTheSameOrder) {
    apt_list_t a = content_of({{10, 0.1}, {11, 0.2}});
    apt_list_t same = content_of({{10, 0.1}, {11, 0.2}});
    apt_list_t reordered = content_of({{11, 0.2}, {10, 0.1}});
    apt_list_t shorter = content_of({{10, 0.1}});
    EXPECT_EQ(aptcontent_equal(&a, &same), 1);
    EXPECT_EQ(aptcontent_equal(&a, &reordered), 0);
    EXPECT_EQ(aptcontent_equal(&a, &shorter), 0);
    EXPECT_EQ(aptcontent_equal(nullptr, nullptr), 1);
    err_clear();
    EXPECT_EQ(aptcontent_equal(&a, nullptr), 0); // never a true answer for a missing content
    EXPECT_EQ(err_last(), ST_BAD_ARG);
    EXPECT_EQ(aptcontent_count(&a), 2);
    EXPECT_EQ(aptcontent_count(nullptr), 0);
    for (apt_list_t* list : {&a, &same, &reordered, &shorter})
        EXPECT_EQ(0, aptcontent_clear(list));
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(aptcontent_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(aptcontent_reset(nullptr), ST_BAD_ARG);
}

TEST(AptContent, BuiltFromDefinitionsWithOwnShapesLinkedByName) {
    // Definitions: a chain of nodes and a chain of shapes, owned by a source list.
    apt_list_t source{};
    aptcontent_init(&source);
    shape_t* square = nullptr;
    EXPECT_EQ(0, shapes_add(&source.shapes, "sq", &square));
    EXPECT_EQ(0, shape_begin_path(square, SHAPE_DARK));
    EXPECT_EQ(0, shape_path_add_box_xy(square, -1, -1, 1, 1));
    EXPECT_EQ(0, shape_close_path(square));
    shape_t* later = nullptr;
    EXPECT_EQ(
        0, shapes_add(&source.shapes, "sq", &later)); // a later shape of the name is never linked
    apt_list_put_custom(&source, 10, APT_CUSTOM, 2, 2, "sq", "sq", nullptr);
    apt_list_put_custom(&source, 11, APT_CUSTOM, 2, 2, "gone", "gone", nullptr);
    apt_list_put_sizes(&source, 12, APT_ROUND, 0.3, 0, nullptr);

    apt_list_t built{};
    ASSERT_EQ(aptcontent_from_defs(source.head, source.shapes.head, &built), 0);
    ASSERT_EQ(built.count, 3);
    ASSERT_EQ(built.shapes.count, 2);
    EXPECT_NE(built.shapes.head, square); // a copy of its own
    EXPECT_EQ(built.shapes.head->count, 1);
    EXPECT_EQ(built.head->apt.shape, built.shapes.head);
    EXPECT_EQ(built.head->next->apt.shape, nullptr); // no shape of that name
    EXPECT_EQ(aptcontent_equal(&source, &built), 1);
    EXPECT_EQ(0, aptcontent_clear(&source));
    EXPECT_EQ(0, aptcontent_clear(&built));
}

} // namespace
