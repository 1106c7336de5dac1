// The display context, a project's display-area history and margin, the current selection and
// the memos.
#include "engine/items/gitem.h"
#include "engine/layers/display_context.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/memos.h"
#include "engine/layers/project_view.h"
#include "tests/engine/layers/layer_db_fixture.h"

#include <vector>

namespace {

box_t area(double x) {
    return box_t{x, x, x + 1, x + 1};
}

struct drawn_t {
    int32_t kind;
    int32_t mode;
    int32_t count;
    int32_t number; // -1 when none was passed
};

std::vector<drawn_t> g_drawn;

template <int32_t Kind>
int32_t record(void*, const dctx_pen_rec_t* pen, const gitem_t* const*, int32_t count,
               const int32_t* number) {
    g_drawn.push_back({Kind, pen->mode, count, number ? *number : -1});
    return 0;
}

class DisplayContextTest : public LayerDbTest {
protected:
    void SetUp() override {
        LayerDbTest::SetUp();
        g_drawn.clear();
    }
};

} // namespace

TEST_F(DisplayContextTest, HistoryGoesBackAndForward) {
    const box_t a = area(0), b = area(1), c = area(2);
    for (box_t box : {a, b, c})
        ASSERT_EQ(view_push(box), 0);
    ASSERT_EQ(view_back(), 0);
    EXPECT_DOUBLE_EQ(prj_view()->current.xmin, 1);
    ASSERT_NE(view_peek_forward(), nullptr);
    EXPECT_DOUBLE_EQ(view_peek_forward()->xmin, 2);
    EXPECT_EQ(0, view_back());
    EXPECT_DOUBLE_EQ(prj_view()->current.xmin, 0);
    EXPECT_EQ(0, view_back());
    EXPECT_DOUBLE_EQ(prj_view()->current.xmin, 0);
    EXPECT_EQ(view_peek_back(), nullptr);
    EXPECT_EQ(0, view_forward());
    EXPECT_EQ(0, view_forward());
    EXPECT_DOUBLE_EQ(prj_view()->current.xmin, 2);
    EXPECT_EQ(0, view_forward());
    EXPECT_DOUBLE_EQ(prj_view()->current.xmin, 2);
    // A push after going back forgets what lay ahead.
    EXPECT_EQ(0, view_back());
    EXPECT_EQ(0, view_push(area(9)));
    EXPECT_EQ(view_peek_forward(), nullptr);
    EXPECT_EQ(prj_view()->count, 3);
}

TEST_F(DisplayContextTest, TheSixtyFifthPushDropsTheOldest) {
    for (int32_t i = 0; i < VIEW_HISTORY + 1; ++i)
        EXPECT_EQ(0, view_push(area(i)));
    EXPECT_EQ(prj_view()->count, VIEW_HISTORY);
    EXPECT_DOUBLE_EQ(prj_view()->history[0].xmin, 1);
    EXPECT_DOUBLE_EQ(prj_view()->history[VIEW_HISTORY - 1].xmin, VIEW_HISTORY);
}

TEST_F(DisplayContextTest, MarginFollowsTheModeAndScale) {
    view_t* view = prj_view();
    box_t box{0, 0, 10, 10};
    view->settings.margin_mode = 0;
    EXPECT_EQ(0, view_margin(&box));
    EXPECT_DOUBLE_EQ(box.xmin, 0);
    view->settings.margin_mode = 2;
    EXPECT_EQ(0, view_set_scale(2));
    EXPECT_EQ(0, view_margin(&box));
    EXPECT_DOUBLE_EQ(box.xmin, -3);
    EXPECT_DOUBLE_EQ(box.ymax, 13);
    view->settings.margin_mode = 1;
    setup_envs()->margin_260 = 13; // half is 6.5, rounded away from zero to 7
    box = box_t{0, 0, 10, 10};
    EXPECT_EQ(0, view_margin(&box));
    EXPECT_DOUBLE_EQ(box.xmin, -3.5);
    setup_envs_defaults(setup_envs());
}

TEST_F(DisplayContextTest, CurrentCodeFollowsTheLayerKindAndTheHold) {
    layer_t* drill = add(1);
    EXPECT_EQ(0, layer_set_kind(drill, LAYER_KIND_DRILL));
    EXPECT_EQ(prj_sel_code(), -1); // the context holds at start
    EXPECT_EQ(0, dctx_release(db_display_context()));
    EXPECT_EQ(prj_sel_code(), 1);
    EXPECT_EQ(0, layer_set_kind(add(2), 1000));
    EXPECT_EQ(0, prj_sel_set_layer(2));
    EXPECT_EQ(prj_sel_code(), 10);
    EXPECT_EQ(0, prj_sel_set_layer(3));
    EXPECT_EQ(prj_sel_code(), -1);
    EXPECT_EQ(0, dctx_hold(db_display_context()));
    EXPECT_EQ(0, prj_sel_set_layer(2));
    EXPECT_EQ(prj_sel_code(), -1);
}

TEST_F(DisplayContextTest, RequestKindsByTypeAndPen) {
    dctx_t* ctx = db_display_context();
    struct row_t {
        int32_t type, pen, on, kind;
    };
    const row_t rows[] = {{1, 4, 0, 3}, {1, 1, 0, 2}, {1, 4, 1, 3}, {1, 3, 1, 2},
                          {1, 2, 1, 2}, {2, 2, 1, 1}, {2, 1, 1, 2}, {2, 5, 1, 1},
                          {3, 1, 1, 2}, {3, 4, 1, 4}, {3, 2, 1, 1}, {4, 1, 1, 0}};
    for (const row_t& r : rows) {
        ctx->pen_kind = r.pen;
        ctx->on = r.on;
        EXPECT_EQ(dctx_request_kind(ctx, r.type), r.kind)
            << "type " << r.type << " pen " << r.pen << " switch " << r.on;
    }
}

TEST_F(DisplayContextTest, DrawCallsTheCallbackOfTheKind) {
    dctx_t* ctx = db_display_context();
    const dctx_callbacks_t callbacks{{&record<1>, &record<2>, &record<3>, &record<4>}, nullptr};
    ASSERT_EQ(dctx_set_callbacks(ctx, &callbacks), 0);
    gitem_t a, b;
    gitem_init(&a);
    gitem_init(&b);
    ctx->pen_kind = 4;
    ASSERT_EQ(dctx_request(ctx, 3, nullptr, 7, 8, &a), 0);
    ASSERT_EQ(dctx_request(ctx, 1, nullptr, 0, 0, &b), 0); // joins the pending request
    ASSERT_EQ(dctx_draw(ctx), 0);
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].kind, 4);
    EXPECT_EQ(g_drawn[0].mode, 1);
    EXPECT_EQ(g_drawn[0].count, 2);
    EXPECT_EQ(g_drawn[0].number, 8);
    ASSERT_EQ(dctx_clear(ctx), 0);
    ctx->pen_kind = 1;
    ASSERT_EQ(dctx_request(ctx, 2, nullptr, 5, 6, nullptr), 0);
    pt_t p{1, 1};
    const elem_t point{ELEM_POINT, &p};
    const int32_t a_value = 42;
    ASSERT_EQ(dctx_draw_item(ctx, &point, &a_value, nullptr), 0);
    ASSERT_EQ(g_drawn.size(), 2u);
    EXPECT_EQ(g_drawn[1].kind, 2);
    EXPECT_EQ(g_drawn[1].mode, 3);
    EXPECT_EQ(g_drawn[1].count, 1);
    EXPECT_EQ(g_drawn[1].number, 42);
}

TEST_F(DisplayContextTest, PensTakeTheLayerColours) {
    dctx_t* ctx = db_display_context();
    layer_t* layer = add(1);
    layer->attr.display.colour[0][0] = 5;
    layer->attr.display.colour[1][0] = -1;
    layer->attr.display.colour[2][0] = 9;
    layer->attr.width_index = 3;
    ASSERT_EQ(dctx_set_layer(ctx, layer), 0);
    EXPECT_EQ(ctx->on, 1);
    EXPECT_EQ(ctx->pens[0].colour, 5);
    EXPECT_EQ(ctx->pens[1].colour2, 5);
    EXPECT_EQ(ctx->pens[2].colour, 9);
    EXPECT_EQ(ctx->pens[2].width2, 3);
    ctx->mode = 3;
    EXPECT_EQ(0, dctx_colours_fixed(ctx));
    EXPECT_EQ(ctx->pens[2].colour, 0);
    EXPECT_EQ(0, layer_set_kind(layer, LAYER_KIND_DRILL));
    EXPECT_EQ(0, dctx_set_layer(ctx, layer));
    EXPECT_EQ(ctx->on, 0);
}

TEST_F(DisplayContextTest, MemosAreFoundWithoutCase) {
    memo_list_t* memos = prj_memos();
    memo_t* memo = nullptr;
    ASSERT_EQ(memo_get(memos, "Notes", &memo), 0);
    ASSERT_EQ(memo_add_line(memo, "first"), 0);
    ASSERT_EQ(memo_set_text(memo, "text"), 0);
    memo_t* again = nullptr;
    ASSERT_EQ(memo_get(memos, "NOTES", &again), 0);
    EXPECT_EQ(again, memo);
    EXPECT_EQ(memos->count, 1);
    EXPECT_EQ(memo->lines.count, 1);
    EXPECT_STREQ(memo_text(memo), "text");
    memo_t* missing = nullptr;
    ASSERT_EQ(memo_find(memos, "other", &missing), 0);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(DisplayContextTest, TheDatabasesContextIsSetUpAndReleasedWhole) {
    dctx_t* ctx = db_display_context();
    ASSERT_EQ(ctx, &db()->display);
    EXPECT_EQ(ctx->hold, 1);
    EXPECT_EQ(ctx->on, 1);
    EXPECT_EQ(ctx->pens[0].colour, -1);
    gitem_t item;
    gitem_init(&item);
    ctx->pen_kind = 1;
    ctx->hold = 0;
    ASSERT_EQ(dctx_request(ctx, 2, nullptr, 5, 6, &item), 0);
    ASSERT_EQ(ctx->request.count, 1);
    // Release empties the pending request and puts every default back.
    ASSERT_EQ(db_display_context_release(), 0);
    EXPECT_EQ(ctx->request.count, 0);
    EXPECT_EQ(ctx->request.kind, 0);
    EXPECT_EQ(ctx->hold, 1);
    ctx->mode = 3;
    ctx->pens[1].colour = 9;
    ASSERT_EQ(db_display_context_init(), 0);
    EXPECT_EQ(ctx->mode, 1);
    EXPECT_EQ(ctx->pens[1].colour, -1);
}
