// Land contours and lining of a process layer: later passes cut back to the outside of the
// first pass, the first pass cut down to what the second pass's strokes leave for a thin tool;
// every rebuilt pattern gets a fresh id, deleted patterns drop out, stories of hatching stay,
// a cancelled side leaves its layer as it was, and the lining switches come from the settings.

#include "database_fixture.h"

#include "mware/database_land_contours.h"
#include "mware/land_contours.h"
#include "mware/program_ini.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace db_test;

constexpr int process = 1;
constexpr int mill_top = 1, mill_bottom = 2;

class land_contours : public database_fixture {
public:
    void SetUp() override {
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.apertures.resize(2);
        const double sizes[] = {0.2, 0.1};
        for (int i = 0; i < 2; ++i) {
            cam.apertures[i].kind = cutils::apCircle;
            cam.apertures[i].size1 = sizes[i];
        }
        cam.layers = {mware::TCadLayer(mware::tcProcsTop, "Mill_Top"),
                      mware::TCadLayer(7, "Mill_Bottom")};
        std::vector<mware::TCadFolder> templates{cam};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        mware::SetProgramIniFile(dir.file("qxpath.ini"));
    }
    void TearDown() override { mware::SetProgramIniFile(std::string()); }

    mware::db_cad2& model() { return db.main_model; }

    long contour(int layer_handle, const std::vector<point>& points, bool closed, int story,
                 int pen = 0) {
        const long id = add(process, layer_handle, corners(points, closed, false), pen);
        layer(process, layer_handle).patterns().back().story() = story;
        return id;
    }
    long square(int layer_handle, double x0, double y0, double x1, double y1, int story,
                int pen = 0) {
        return contour(layer_handle, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, story, pen);
    }

    // (story, corner points) of the live patterns, in layer order.
    std::vector<std::pair<int, std::vector<point>>> outlines(int layer_handle) {
        std::vector<std::pair<int, std::vector<point>>> out;
        for (const pattern& p : layer(process, layer_handle).patterns())
            if (mware::is_live(p.prop()))
                out.emplace_back(p.story(), outline_points(p.figure()));
        return out;
    }
};

void expect_points(const std::vector<point>& actual, const std::vector<point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << i;
    }
}

TEST_F(land_contours, LaterPassKeepsOnlyWhatLiesOutsideTheFirstPass) {
    square(mill_top, 0, 0, 10, 10, 1);
    square(mill_top, 8, 2, 14, 8, 2);
    const long gone = square(mill_top, 30, 30, 31, 31, 2);
    erase(process, mill_top, gone);
    contour(mill_top, {{-5, -5}, {-4, -5}}, false, -1, 1); // a hatching path
    const std::int32_t last_id = layer(process, mill_top).prop().last_pattern_id;

    mware::make_land_contours(0, model(), {});

    const auto after = outlines(mill_top);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].first, 1);
    expect_points(after[0].second, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(after[1].first, 2);
    expect_points(after[1].second, {{10, 2}, {14, 2}, {14, 8}, {10, 8}});
    EXPECT_EQ(after[2].first, -1);
    const auto& patterns = layer(process, mill_top).patterns();
    ASSERT_EQ(patterns.size(), 3u); // the deleted pattern is left out
    EXPECT_EQ(patterns[1].pen_index(), 0u);
    EXPECT_EQ(patterns[2].pen_index(), 1u);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        EXPECT_EQ(patterns[i].prop().Id(), static_cast<std::uint32_t>(last_id + 1 + i));
        EXPECT_EQ(patterns[i].prop().state, mware::psPositive | mware::psMarked);
    }
    EXPECT_EQ(layer(process, mill_top).prop().last_pattern_id, last_id + 3);
}

TEST_F(land_contours, WithoutFirstPassTheLaterPassesStay) {
    square(mill_top, 8, 2, 14, 8, 2);
    square(mill_top, 7, 1, 15, 9, 3);
    const auto before = outlines(mill_top);
    mware::make_land_contours(0, model(), {});
    const auto after = outlines(mill_top);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        expect_points(after[i].second, before[i].second);
    }
}

TEST_F(land_contours, CancelLeavesBothSidesAsTheyWere) {
    square(mill_top, 0, 0, 10, 10, 1);
    square(mill_top, 8, 2, 14, 8, 2);
    square(mill_bottom, 0, 0, 10, 10, 1);
    square(mill_bottom, 8, 2, 14, 8, 2);
    int calls = 0;
    std::vector<std::pair<std::string, int>> reports;
    const auto stop_at_second = [&](const std::string& text, int percent, bool* cancel) {
        reports.emplace_back(text, percent);
        if (++calls == 2)
            *cancel = true;
    };
    mware::make_land_contours(2, model(), stop_at_second);
    EXPECT_EQ(reports,
              (std::vector<std::pair<std::string, int>>{{"clipping", 0}, {"clipping", 50}}));
    for (int side : {mill_top, mill_bottom}) {
        const auto& patterns = layer(process, side).patterns();
        ASSERT_EQ(patterns.size(), 2u);
        EXPECT_EQ(patterns[0].prop().Id(), 1u);
        EXPECT_EQ(patterns[1].prop().Id(), 2u);
        expect_points(outline_points(patterns[1].figure()), {{8, 2}, {14, 2}, {14, 8}, {8, 8}});
    }
}

TEST_F(land_contours, BottomSideCountsTheOtherOrientationAsInside) {
    // Contours of the bottom side run the other way round: a clockwise first pass encloses.
    contour(mill_bottom, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, 1);
    square(mill_bottom, 8, 2, 14, 8, 2);
    mware::make_land_contours(1, model(), {});
    const auto after = outlines(mill_bottom);
    ASSERT_EQ(after.size(), 2u);
    expect_points(after[1].second, {{10, 2}, {14, 2}, {14, 8}, {10, 8}});
}

TEST_F(land_contours, LiningKeepsTheFirstPassWhereTheSecondDoesNotCover) {
    square(mill_top, 0, 0, 10, 10, 1, 1);
    contour(mill_top, {{2, -0.05}, {6, -0.05}}, false, 2); // pen 0: half width 0.1
    square(mill_top, -1, -1, 11, 11, 3);
    mware::make_lining(0, model(), {});
    const auto after = outlines(mill_top);
    std::map<int, int> stories;
    for (const auto& [story, points] : after)
        ++stories[story];
    EXPECT_EQ(stories, (std::map<int, int>{{0, 5}, {1, 1}, {2, 1}}));
    // The copied passes first, moved down one story, then the thin-tool pieces.
    EXPECT_EQ(after[0].first, 1);
    EXPECT_EQ(after[1].first, 2);
    expect_points(after[2].second, {{0, 0}, {2, 0}});
    expect_points(after[3].second, {{6, 0}, {10, 0}});
    for (std::size_t i = 2; i < after.size(); ++i)
        EXPECT_EQ(layer(process, mill_top).patterns()[i].pen_index(), 1u);
}

TEST_F(land_contours, LiningWithoutSecondPassDropsTheFirst) {
    square(mill_top, 0, 0, 10, 10, 1);
    square(mill_top, -1, -1, 11, 11, 3);
    mware::make_lining(0, model(), {});
    const auto after = outlines(mill_top);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].first, 2);
}

TEST_F(land_contours, LiningSwitchesFromTheSettings) {
    struct row {
        const char* epsilon;
        bool on;
        double value;
    };
    const row rows[] = {
        {"0.01", true, 0.01}, {"0", false, 0.0}, {"-1", false, 0.0}, {"abc", false, 0.0}};
    for (const row& r : rows) {
        ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_EPSILON", r.epsilon));
        const mware::lining_switches s = mware::read_lining_switches();
        EXPECT_EQ(s.clip.use_epsilon, r.on) << r.epsilon;
        EXPECT_DOUBLE_EQ(s.clip.epsilon, r.value) << r.epsilon;
    }
    ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_PARALLEL_ARC", "0.02"));
    ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_ENDCAP", "1"));
    ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_SIMPLIFY", "2"));
    const mware::lining_switches s = mware::read_lining_switches();
    EXPECT_TRUE(s.clip.parallel_arc);
    EXPECT_DOUBLE_EQ(s.clip.arc_tolerance, 0.02);
    EXPECT_TRUE(s.clip.end_caps);
    EXPECT_TRUE(s.simplify);
}

TEST_F(land_contours, LiningCutsASharedEdgeOnceWhenAsked) {
    // Two first-pass squares sharing the edge x = 10, each with its top edge split by a
    // second-pass stroke: ten pieces, the shared edge among them twice unless simplified.
    for (const char* simplify : {"0", "1"}) {
        restart();
        square(mill_top, 0, 0, 10, 10, 1);
        square(mill_top, 10, 0, 20, 10, 1);
        contour(mill_top, {{2, 10.05}, {8, 10.05}}, false, 2);
        contour(mill_top, {{12, 10.05}, {18, 10.05}}, false, 2);
        ASSERT_TRUE(mware::WriteIniValue("Study", "LINING_DO_SIMPLIFY", simplify));
        mware::make_lining(0, model(), {});
        int pieces = 0;
        for (const auto& [story, points] : outlines(mill_top))
            pieces += story == 0 ? 1 : 0;
        EXPECT_EQ(pieces, simplify[0] == '1' ? 9 : 10) << simplify;
    }
}

TEST_F(land_contours, DatabaseOperationsLeaveNoEntryOnTheRebuiltLayers) {
    // The rebuilt layer's patterns are new: a selection entry pointing at the old ones must go,
    // one on the side left alone stays, and the snapshot counts the new patterns.
    square(mill_top, 0, 0, 10, 10, 1);
    square(mill_top, 8, 2, 14, 8, 2);
    square(mill_bottom, 0, 0, 10, 10, 1);
    const long gone = square(mill_top, 30, 30, 31, 31, 2);
    erase(process, mill_top, gone);
    // Selected once every figure is in place: the fixture adds figures behind the database's
    // back, so entries taken before an addition could point into storage it moved.
    select(process, mill_top, 1);
    select(process, mill_bottom, 0);

    mware::MakeLandContours(db, 0, props, {});
    ASSERT_EQ(db.selected_geoms.size(), 1u);
    EXPECT_EQ(db.selected_geoms[0].layer_handle, mill_bottom);
    const mware::Prop_Layer& top = props.boards[0].layer_props[0];
    EXPECT_EQ(top.pattern_count, 2);
    EXPECT_EQ(top.live_pattern_count, 2);

    select(process, mill_top, 0);
    mware::MakeLinedLandContours(db, 2, props, {});
    EXPECT_TRUE(db.selected_geoms.empty());
    // Without second-pass strokes the bottom's first pass is dropped.
    EXPECT_TRUE(outlines(mill_bottom).empty());
    EXPECT_EQ(props.boards[0].layer_props[1].pattern_count, 0);
}

TEST_F(land_contours, MissingProcessLayerIsReported) {
    mware::db_cad2 empty;
    EXPECT_THROW(mware::make_land_contours(0, empty, {}), std::logic_error);
    EXPECT_THROW(mware::make_lining(1, empty, {}), std::logic_error);
}

} // namespace
