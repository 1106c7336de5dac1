// The loop fill of the selection: selected open lines closed into filled loops, a selected loop
// inside them a hole, unselected figures kept, free ends reported, and a layer without a
// selection left alone.

#include "contour_run_fixture.h"

#include "mware/alternate_loops.h"

#include "platform/user_services.h"

namespace {

using namespace db_test;

class AlternateLoops : public contour_run_fixture {
public:
    void SetUp() override {
        contour_run_fixture::SetUp();
        // Drawing layers: user layers are the diagnosis layers a fill replaces.
        layer(1, 1).prop().SetLayerType(0);
        layer(1, 2).prop().SetLayerType(0);
    }

    void select(int board, int layer_handle, std::size_t position) {
        layer(board, layer_handle).patterns()[position].prop().state |= mware::psPicked;
    }
};

TEST_F(AlternateLoops, SelectedLinesCloseIntoLoopsAroundASelectedHole) {
    add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10)}, false, false));
    add(1, 1, corners({point(10, 10), point(0, 10), point(0, 0)}, false, false));
    add(1, 1, corners({point(3, 3), point(6, 3), point(6, 6), point(3, 6)}, true, false));
    add(1, 1, circle(50, 50, 2)); // not selected: kept as it is
    add(1, 1, corners({point(20, 0), point(25, 0)}, false, false));
    for (std::size_t i : {0u, 1u, 2u, 4u})
        select(1, 1, i);
    const std::vector<mware::Prop_Pattern> layer2_before = [&] {
        std::vector<mware::Prop_Pattern> props;
        for (const pattern& p : layer(1, 2).patterns())
            props.push_back(p.prop());
        return props;
    }();
    ASSERT_TRUE(db.FillAlternateLoops(0.05, props));

    int outlines = 0, holes = 0, circles = 0, open = 0;
    for (const pattern* p : live(1, 1)) {
        if (p->prop().Kind() == 1)
            ++circles;
        else if (!p->figure().closed())
            ++open;
        else if (p->figure().negative())
            ++holes;
        else
            ++outlines;
        if (p->figure().closed()) {
            EXPECT_TRUE(p->figure().filled());
        }
    }
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(open, 1);
    // The loose line's ends are reported; the other layer had no selection and is untouched.
    EXPECT_EQ(layer(1, 2).patterns().size(), layer2_before.size());
    bool ends = false;
    for (const auto& l : db.main_model.boards().front().layers())
        ends = ends || (mware::is_live(l.prop()) && l.prop().name == "end vertices");
    EXPECT_TRUE(ends);
    for (const auto& p : live(1, 1))
        EXPECT_EQ(p->prop().state & mware::psPicked, 0u);
}

TEST_F(AlternateLoops, LayerWithoutSelectionIsLeftAlone) {
    add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10)}, false, false));
    ASSERT_TRUE(db.FillAlternateLoops(0.05, props));
    ASSERT_EQ(layer(1, 1).patterns().size(), 1u);
    EXPECT_TRUE(mware::is_live(layer(1, 1).patterns()[0].prop()));
}

TEST_F(AlternateLoops, CancelledFillChangesNothing) {
    add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10), point(0, 10)}, true, false));
    select(1, 1, 0);
    const std::string before = saved();
    services.cancel_at(0);
    EXPECT_FALSE(db.FillAlternateLoops(0.05, props));
    EXPECT_TRUE(saved() == before);
}

} // namespace
