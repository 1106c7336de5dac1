// Merging aperture sets: D codes renumbered as the list merge does, and custom apertures that
// own their shapes in the target, so that the source set can be released at once (run under
// the sanitizers this catches a shape still pointing into a released set).

#include "engine/base/status.h"
#include "engine/element/remap_list.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/aptset_merge.h"
#include "engine/layers/iap_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A set holding a custom aperture under `dcode` whose shape is a square of the given half side.
void add_custom(aptfile_t* set, int32_t dcode, const char* shape_name, double half) {
    shape_t* shape = nullptr;
    EXPECT_EQ(0, shapes_add(&set->apts.shapes, shape_name, &shape));
    EXPECT_EQ(0, shape_begin_path(shape, SHAPE_DARK));
    EXPECT_EQ(0, shape_path_add_box_xy(shape, -half, -half, half, half));
    EXPECT_EQ(0, shape_close_path(shape));
    apt_node_t* node = nullptr;
    apt_list_put_custom(&set->apts, dcode, APT_CUSTOM, 2 * half, 2 * half, shape_name, shape_name,
                        &node);
    node->apt.shape = shape;
}

class AptsetMerge : public ::testing::Test {
protected:
    void SetUp() override {
        aptfile_init(&target_);
        aptfile_init(&source_);
        remap_list_init(&remap_);
    }
    void TearDown() override {
        aptfile_term(&target_);
        aptfile_term(&source_);
        remap_list_clear(&remap_);
    }

    const apt_node_t* target_node(int32_t dcode) {
        apt_node_t* node = nullptr;
        EXPECT_EQ(0, apt_list_find(&target_.apts, dcode, &node));
        return node;
    }

    aptfile_t target_{};
    aptfile_t source_{};
    remap_list_t remap_{};
};

TEST_F(AptsetMerge, RenumbersLikeTheListMerge) {
    apt_list_put_sizes(&target_.apts, 10, APT_ROUND, 0.1, 0, nullptr);
    apt_list_put_sizes(&target_.apts, 12, APT_ROUND, 0.2, 0, nullptr);
    apt_list_put_sizes(&source_.apts, 10, APT_ROUND, 0.2, 0, nullptr);
    apt_list_put_sizes(&source_.apts, 11, APT_SQUARE, 0.2, 0, nullptr);
    aptset_merge(&target_, &source_, &remap_);
    EXPECT_EQ(remap_get(&remap_, 10), 12);
    EXPECT_EQ(remap_get(&remap_, 11), 11);
    EXPECT_EQ(target_.apts.count, 3);
    aptset_merge(nullptr, &source_, &remap_); // a null target: nothing, the remap stays
    EXPECT_EQ(remap_get(&remap_, 10), 12);
}

TEST_F(AptsetMerge, CopiedCustomAperturesOwnTheirShapes) {
    add_custom(&source_, 10, "sq", 0.5);
    add_custom(&source_, 11, "big", 1.0);
    apt_list_put_sizes(&target_.apts, 11, APT_ROUND, 0.3, 0, nullptr); // 11 gets renumbered
    aptset_merge(&target_, &source_, &remap_);
    aptfile_term(&source_); // the source goes away first

    ASSERT_EQ(target_.apts.shapes.count, 2);
    const apt_node_t* taken = target_node(10);
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(taken->apt.shape, nullptr);
    EXPECT_STREQ(taken->apt.shape->name, "sq");
    EXPECT_EQ(taken->apt.shape->count, 1);
    const apt_node_t* renumbered = target_node(remap_get(&remap_, 11));
    ASSERT_NE(renumbered, nullptr);
    ASSERT_NE(renumbered->apt.shape, nullptr);
    EXPECT_STREQ(renumbered->apt.shape->name, "big");
    box_t box{};
    EXPECT_EQ(0, shape_box(renumbered->apt.shape, &box));
    EXPECT_NEAR(box.xmax, 1.0, 1e-9);
}

TEST_F(AptsetMerge, AShapeTheTargetAlreadyHasIsNotCopiedAgain) {
    add_custom(&target_, 20, "sq", 0.5);
    add_custom(&source_, 10, "sq", 0.5);
    aptset_merge(&target_, &source_, &remap_);
    EXPECT_EQ(target_.apts.shapes.count, 1);
    EXPECT_EQ(target_node(10)->apt.shape, target_.apts.shapes.head);
    EXPECT_EQ(target_node(20)->apt.shape, target_.apts.shapes.head);
}

TEST_F(AptsetMerge, FromAFileThroughATemporarySet) {
    testing_support::TempDir dir;
    add_custom(&source_, 10, "sq", 0.5);
    apt_list_put_sizes(&source_.apts, 11, APT_ROUND, 0.25, 0, nullptr);
    const std::string path = dir.file("more.gap");
    ASSERT_EQ(iap_save(path.c_str(), &source_.apts), 0);

    apt_list_put_sizes(&target_.apts, 10, APT_ROUND, 0.25, 0, nullptr);
    ASSERT_EQ(aptset_merge_file(path.c_str(), &target_, &remap_), 0);
    // The file's D10 is a custom aperture; the target's D10 is a round: it moves to a new code
    // with its shape, and the file's round D11 maps onto the target's equal D10.
    const int32_t custom_code = remap_get(&remap_, 10);
    EXPECT_NE(custom_code, 10);
    ASSERT_NE(target_node(custom_code), nullptr);
    ASSERT_NE(target_node(custom_code)->apt.shape, nullptr);
    EXPECT_STREQ(target_node(custom_code)->apt.shape->name, "sq");
    EXPECT_EQ(remap_get(&remap_, 11), 11);
    EXPECT_EQ(target_node(custom_code)->apt.shape, target_.apts.shapes.head);

    remap_list_add(&remap_, 1, 2); // stale pairs of an earlier load
    EXPECT_EQ(aptset_merge_file(dir.file("missing.gap").c_str(), &target_, &remap_), ST_READ_OPEN);
    EXPECT_EQ(remap_.count, 0);
}

TEST_F(AptsetMerge, GeneratedShapesOfACustomApertureFileStayWithTheTarget) {
    testing_support::TempDir dir;
    const std::string path = dir.file("cut.txt");
    std::ofstream(path) << "################\nAP_UNIT 1MICRON\nNO 10 CUTSQR 1000 200\n";
    ASSERT_EQ(aptset_merge_file(path.c_str(), &target_, &remap_), 0);
    const apt_node_t* cut = target_node(10);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->apt.type, APT_CUSTOM);
    ASSERT_NE(cut->apt.shape, nullptr);
    EXPECT_STREQ(cut->apt.shape->name, "$$Cutsqr10");
    EXPECT_EQ(cut->apt.shape->count, 1); // the chamfered square's outline
    EXPECT_EQ(cut->apt.shape, target_.apts.shapes.head);
}

} // namespace
