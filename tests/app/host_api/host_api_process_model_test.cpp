// The host API's access to the process model, as a plug-in that previews the machining order
// uses it: a machining layer opened tool by tool, its elements read as paths, elements
// highlighted and cleared, and the model closed again.
#include <gtest/gtest.h>

#include "app/host_api/host_api.h"
#include "shell_fixture.h"
#include "support/gerber_document.h"

namespace {

class HostApiProcessModel : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const testing_support::cam_board cam =
            testing_support::add_cam_board(form_->CadBasis, {0.2, 0.3});
        board_ = cam.board;
        layer_ = cam.top_layer;
        // Two paths of tool 0 and one of tool 1.
        auto& db = form_->CadBasis;
        db.AddOpenPolyline(board_, layer_, {{10, -10}, {20, -10}}, 0);
        db.AddOpenPolyline(board_, layer_, {{30, -10}, {30, -20}, {40, -20}}, 0);
        db.AddOpenPolyline(board_, layer_, {{40, -10}, {50, -20}}, 1);
    }

    int board_ = 0;
    int layer_ = 0;
};

TEST_F(HostApiProcessModel, ALayerOpensToolByToolAndItsElementsReadAsPaths) {
    EXPECT_FALSE(core_get_cam_flag());
    std::vector<mware::TToolPInfo> tools;
    core_open_db(board_, layer_, false, tools);
    ASSERT_TRUE(core_get_cam_flag());
    ASSERT_EQ(tools.size(), 2u) << "one record per tool";
    EXPECT_EQ(tools[0].paths.size(), 2u);
    EXPECT_EQ(tools[1].paths.size(), 1u);

    std::vector<cutils::TutilsPath> paths;
    int object = 1;
    EXPECT_EQ(core_get_element(board_, layer_, object, 1, paths), 1) << "the second line";
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(paths[0].vertices[0].x, 30);
    EXPECT_DOUBLE_EQ(paths[0].vertices[1].x, 40);

    paths.clear();
    EXPECT_EQ(core_get_element(board_, layer_, object, 9, paths), -1) << "no such element";
    int none = 99;
    EXPECT_EQ(core_get_element(board_, layer_, none, 0, paths), -1) << "no such object";
    EXPECT_TRUE(paths.empty());

    core_close_db();
    EXPECT_FALSE(core_get_cam_flag());
}

TEST_F(HostApiProcessModel, HighlightedElementsAreKeptUntilCleared) {
    std::vector<mware::TToolPInfo> tools;
    core_open_db(board_, layer_, false, tools);
    int object = 1;
    core_start_draw(board_, layer_, object, 0);
    core_set_draw_element(board_, layer_, object, 0, 0x0000FF);
    core_set_draw_element(board_, layer_, object, 1, 0x0000FF);
    const mware::TProcessModelState& state = form_->CadBasis.process_state;
    ASSERT_GT(state.drawn.size(), 1u);
    EXPECT_EQ(state.drawn[1], (std::vector<int>{0, 1}));

    core_unset_draw_element(board_, layer_, object, 0);
    core_clear_draw_elements();
    for (const std::vector<int>& drawn : state.drawn)
        EXPECT_TRUE(drawn.empty());
    core_end_draw();
    core_close_db();
    EXPECT_FALSE(core_get_cam_flag());
}

} // namespace
