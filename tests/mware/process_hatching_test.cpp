// Hatching of the process layers by tools: the tool paths stay inside the region and keep the
// tool's distance from the contours already there; each tool's paths become patterns of story
// -1 with the tool's pen; the three regions (rectangle, area layers, outermost contour story);
// progress texts; a cancelled pass or a tool outside the table adds nothing.

#include "database_fixture.h"

#include "mware/process_hatching.h"
#include "mware/program_ini.h"

#include "usrcl/geometric2/contour_diagnosis.h"

#include "platform/ini_file.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>

namespace {

using namespace db_test;

// Handles follow the order of the templates in SetUp, so the process board is handle 2 and stands
// at index 1 of props.boards. Layer handles count anew in each board, which is why the area layer
// and the upper milling layer are both 1.
constexpr int artwork = 1, process = 2;
constexpr int area_layer = 1, mill_top = 1, mill_bottom = 2;

// A document made for hatching: an artwork board with one area layer, and a process board with
// three round tools and a milling layer for each side. Tests draw contours into the process
// layers, run a hatching and read the paths back with hatching(). Settings come from a file in the
// test's own directory.
class process_hatching : public database_fixture {
public:
    // Builds its own templates instead of running the base class's SetUp. The settings file is
    // named last, and a test that needs a setting writes it with set() before its run.
    void SetUp() override {
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        mware::TCadLayer area(5, "Areas");
        art.layers = {area};
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.apertures.resize(3);
        // The index is the tool number in the hatching calls: tool 0 has half width 0.1, tool 1
        // has 0.2 and tool 2 has 0.5. The distances expected below follow from these values.
        const double sizes[] = {0.2, 0.4, 1.0};
        for (int i = 0; i < 3; ++i) {
            cam.apertures[i].kind = cutils::apCircle;
            cam.apertures[i].size1 = sizes[i];
        }
        cam.layers = {mware::TCadLayer(mware::tcProcsTop, "Mill_Top"),
                      mware::TCadLayer(7, "Mill_Bottom")};
        std::vector<mware::TCadFolder> templates{art, cam};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        settings_path = dir.file("qxpath.ini");
        mware::SetProgramIniFile(settings_path);
    }
    // The settings path outlives the fixture, so it is reset here to keep later tests from reading
    // this test's file.
    void TearDown() override { mware::SetProgramIniFile(std::string()); }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        // A failing ASSERT leaves just this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(mware::WriteIniValue(section, key, value));
    }

    // A contour of the process layer: a closed square drawn with pen `pen` of story `story`.
    void contour(int layer_handle, double x0, double y0, double x1, double y1, int story,
                 int pen = 0) {
        add(process, layer_handle, corners({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, false),
            pen);
        // The story is set afterwards on the last pattern, so this relies on add() having put the
        // new contour at the end of the list.
        layer(process, layer_handle).patterns().back().story() = story;
    }

    // A hatch path cut down to what the tests compare: its tool and the start points of its
    // chain's elements, in order.
    struct hatch_path {
        int pen;
        std::vector<point> points;
    };
    // Reads the layer's live patterns of story -1, which separates the hatching from contours with
    // a story of their own. Each path is also checked to be open and of kind 4. The results of
    // earlier runs in the same layer are included, so a test that compares two runs has to restart
    // in between.
    std::vector<hatch_path> hatching(int layer_handle) {
        std::vector<hatch_path> out;
        for (const pattern& p : layer(process, layer_handle).patterns()) {
            if (p.story() != -1 || !mware::is_live(p.prop()))
                continue;
            // If the figure were not a chain, boost::get would throw and the test would fail here.
            const auto& c = boost::get<chain>(p.figure().variant);
            EXPECT_FALSE(c.closed);
            EXPECT_EQ(p.prop().Kind(), 4);
            hatch_path h{static_cast<int>(p.pen_index()), {}};
            for (const auto& v : c.arcs)
                h.points.push_back(v.point0());
            out.push_back(h);
        }
        return out;
    }

    std::string settings_path;
};

// Distance from a point to an axis-parallel box, 0 inside it or on its border. For the box (3, 2)
// to (5, 4), the point (4, 1) gives dx 0 and dy 1, so 1, and (2, 1) gives dx 1 and dy 1, so about
// 1.414. A path inside the box therefore fails a minimum distance too.
double distance_to_box(const point& p, double x0, double y0, double x1, double y1) {
    const double dx = std::max({x0 - p.x(), 0.0, p.x() - x1});
    const double dy = std::max({y0 - p.y(), 0.0, p.y() - y1});
    return std::hypot(dx, dy);
}

TEST_F(process_hatching, PathsStayInTheRectangleAndClearOfTheContours) {
    contour(mill_top, 3, 2, 5, 4, 1); // pen 0: half width 0.1
    const auto status = db.HatchInRect({2}, 0.0, 0, 0.0, 0, 0, 10, 6, props, {});
    EXPECT_EQ(status, mware::hatch_status::done);
    const auto paths = hatching(mill_top);
    ASSERT_FALSE(paths.empty());
    std::size_t scan_pieces = 0;
    for (const hatch_path& h : paths) {
        EXPECT_EQ(h.pen, 2);
        for (std::size_t i = 0; i + 1 < h.points.size(); ++i) {
            const point a = h.points[i], b = h.points[i + 1];
            const bool along_x = a.y() == b.y(), along_y = a.x() == b.x();
            // Scan lines are exactly parallel to an axis, in x for one pass and in y for the
            // crossing one. The slanted links are left out of the distance check.
            if (!along_x && !along_y)
                continue; // a link between two scan lines
            ++scan_pieces;
            // The piece is sampled at 21 points, because both of its ends can be clear of the
            // contour while its middle crosses it.
            for (int k = 0; k <= 20; ++k) {
                const point q = a + (b - a) * (k / 20.0);
                EXPECT_GE(q.x(), -1e-6);
                EXPECT_LE(q.x(), 10 + 1e-6);
                EXPECT_GE(q.y(), -1e-6);
                EXPECT_LE(q.y(), 6 + 1e-6);
                // r + w - min(r, w) = 0.5 from the contour, whose inside stays free.
                EXPECT_GE(distance_to_box(q, 3, 2, 5, 4), 0.5 - 1e-6);
            }
        }
    }
    // Shows that the checks in the loop really ran on a good number of scan lines and did not pass
    // for want of any.
    EXPECT_GT(scan_pieces, 10u);
    // The snapshot knows the new patterns.
    EXPECT_GT(props.boards[1].layer_props[0].pattern_count, 1);
}

TEST_F(process_hatching, SidesGoToTheirOwnLayers) {
    // The third argument chooses the side: 1 hatches the lower milling layer and 2 the upper one.
    // The upper layer is still empty after the first run, so its paths later on can come from the
    // second run alone.
    ASSERT_EQ(db.HatchInRect({1}, 0.2, 1, 0.0, 0, 0, 4, 4, props, {}), mware::hatch_status::done);
    EXPECT_TRUE(hatching(mill_top).empty());
    EXPECT_FALSE(hatching(mill_bottom).empty());
    ASSERT_EQ(db.HatchInRect({1}, 0.2, 2, 0.0, 0, 0, 4, 4, props, {}), mware::hatch_status::done);
    EXPECT_FALSE(hatching(mill_top).empty());
}

TEST_F(process_hatching, ProgressOfOnePassAndCancelAddNothing) {
    set("ContourInfo", "HATCHING_ADDITIVE_PROCESS", "0");
    std::vector<std::pair<std::string, int>> reports;
    // Takes down each report and leaves the stop flag alone, so this run goes through to the end.
    auto record = [&](const std::string& text, int percent, bool*) {
        reports.emplace_back(text, percent);
    };
    ASSERT_EQ(db.HatchInRect({0, 2}, 0.0, 0, 0.0, 0, 0, 4, 4, props, record),
              mware::hatch_status::done);
    // Phases 3 to 5 repeat for each tool. The range from 10 to 90 is shared by the two tools, 40
    // each, and a tool's phases are a third of that apart with the fraction dropped: 10, 23 and
    // 36, then 50, 63 and 76.
    const std::vector<std::pair<std::string, int>> expected = {
        {"phase1", 5},           {"phase2", 10},          {"tool 1/2 phase3", 10},
        {"tool 1/2 phase4", 23}, {"tool 1/2 phase5", 36}, {"tool 2/2 phase3", 50},
        {"tool 2/2 phase4", 63}, {"tool 2/2 phase5", 76}, {"phase 6", 95},
        {"complete", 100}};
    EXPECT_EQ(reports, expected);

    // The finished run above has left its paths in the layer, so the cancelled runs are measured
    // against this count and not against an empty layer.
    const std::size_t before = layer(process, mill_top).patterns().size();
    // Stops before the first tool, in the middle of the second, and after the tools' own phases.
    // In the last two cases the first tool's phases have already been reported, yet none of its
    // paths may appear.
    for (const char* stop_at : {"phase1", "tool 2/2 phase4", "phase 6"}) {
        auto cancel = [&](const std::string& text, int, bool* stop) { *stop = text == stop_at; };
        EXPECT_EQ(db.HatchInRect({0, 2}, 0.0, 0, 0.0, 0, 0, 4, 4, props, cancel),
                  mware::hatch_status::cancelled)
            << stop_at;
        EXPECT_EQ(layer(process, mill_top).patterns().size(), before) << stop_at;
    }
}

TEST_F(process_hatching, ToolOutsideTheTableIsRefusedBeforeAnything) {
    // The table has tools 0 to 2.
    EXPECT_EQ(db.HatchInRect({7}, 0.0, 0, 0.0, 0, 0, 4, 4, props, {}),
              mware::hatch_status::unknown_tool);
    EXPECT_TRUE(layer(process, mill_top).patterns().empty());
}

TEST_F(process_hatching, AreaLayersGiveTheRegion) {
    add(artwork, area_layer, corners({{20, 20}, {26, 20}, {26, 25}, {20, 25}}, true, true));
    // The 5 is the type given to the "Areas" layer in SetUp. The region comes from the artwork
    // board, while the paths go to the process board.
    ASSERT_EQ(db.HatchByLayerType({2}, 0.3, 0, 0.0, 5, props, {}), mware::hatch_status::done);
    const auto paths = hatching(mill_top);
    ASSERT_FALSE(paths.empty());
    for (const hatch_path& h : paths)
        for (const point& p : h.points) {
            EXPECT_GE(p.x(), 20 - 1e-6);
            EXPECT_LE(p.x(), 26 + 1e-6);
            EXPECT_GE(p.y(), 20 - 1e-6);
            EXPECT_LE(p.y(), 25 + 1e-6);
        }
}

TEST_F(process_hatching, OuterStoryHatchesTheRingAndNothingWithoutOuterPasses) {
    contour(mill_top, 4, 4, 6, 6, 1);
    // With story 1 alone there is no outer pass to give a region, so the run ends normally without
    // a path.
    ASSERT_EQ(db.HatchInContours({2}, 0.0, 0, 0.0, props, {}), mware::hatch_status::done);
    EXPECT_TRUE(hatching(mill_top).empty());

    // Story 2 encloses story 1, so the region is now the ring between the squares (0, 0) to (10,
    // 10) and (4, 4) to (6, 6).
    contour(mill_top, 0, 0, 10, 10, 2);
    ASSERT_EQ(db.HatchInContours({2}, 0.0, 0, 0.0, props, {}), mware::hatch_status::done);
    const auto paths = hatching(mill_top);
    ASSERT_FALSE(paths.empty());
    for (const hatch_path& h : paths)
        for (const point& p : h.points) {
            EXPECT_GE(distance_to_box(p, 4, 4, 6, 6), 0.5 - 1e-6);
            // The larger of the two offsets from the centre (5, 5) is at most 5 exactly when the
            // point lies in the outer square: (10, 3) gives 5 and 2, which just passes.
            EXPECT_LE(std::max(std::fabs(p.x() - 5), std::fabs(p.y() - 5)), 5 + 1e-6);
        }
}

TEST_F(process_hatching, SecondPassFillsAcrossTheFirst) {
    // Default additive mode 1: the last tool runs again at a quarter turn.
    ASSERT_EQ(db.HatchInRect({2}, 0.0, 0, 0.0, 0, 0, 6, 6, props, {}), mware::hatch_status::done);
    // Collected over all paths, as the two directions need not occur in the same one.
    bool along_x = false, along_y = false;
    for (const hatch_path& h : hatching(mill_top))
        for (std::size_t i = 0; i + 1 < h.points.size(); ++i) {
            along_x |= h.points[i].y() == h.points[i + 1].y();
            // The x values may differ by rounding, and a length above 0.5 is asked for so that a
            // short step between scan lines does not count as a line along y.
            along_y |= std::fabs(h.points[i].x() - h.points[i + 1].x()) < 1e-9 &&
                       std::fabs(h.points[i].y() - h.points[i + 1].y()) > 0.5;
        }
    EXPECT_TRUE(along_x);
    EXPECT_TRUE(along_y);
}

// Whether the point lies inside the polygon or within `margin` of its border.
bool inside_polygon(const point& q, const std::vector<point>& polygon, double margin) {
    bool inside = false;
    // Starting j at the last corner includes the closing edge. With an empty polygon the loop does
    // not run and the result is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const point a = polygon[j], b = polygon[i];
        const point ab = b - a;
        // The nearest place on the edge, as a fraction of its length held between its ends. For q
        // (3, 5) on the edge from (3, 3) to (3, 8) it is 10 / 25 = 0.4, with distance 0, so q
        // counts as inside. Neighbouring corners have to differ, as the division needs a length.
        const double t = std::clamp(((q - a).x() * ab.x() + (q - a).y() * ab.y()) /
                                        (ab.x() * ab.x() + ab.y() * ab.y()),
                                    0.0, 1.0);
        if (std::hypot(q.x() - a.x() - t * ab.x(), q.y() - a.y() - t * ab.y()) <= margin)
            return true;
        // Counts the edges that a ray from q towards larger x crosses; an odd number means inside.
        // Comparing with > on both ends counts a corner at q's height once and skips level edges,
        // so the division below is never by zero. In the L used below, (1, 5) crosses just the
        // edge at x = 3 and is inside, while (5, 5) crosses none.
        if ((a.y() > q.y()) != (b.y() > q.y()) &&
            q.x() < a.x() + (q.y() - a.y()) / (b.y() - a.y()) * ab.x())
            inside = !inside;
    }
    return inside;
}

TEST_F(process_hatching, PolygonAreaHatchesLikeItsRectangle) {
    ASSERT_EQ(db.HatchInRect({2}, 0.1, 0, 0.0, 0, 0, 10, 6, props, {}), mware::hatch_status::done);
    const auto by_rect = hatching(mill_top);
    // Without a restart the second run would start with the first run's paths in the layer, and
    // hatching() would return both.
    restart();
    // The corners clockwise: the area is turned before it is hatched.
    ASSERT_EQ(db.HatchInPolygon({2}, 0.1, 0, 0.0, {{0, 6}, {10, 6}, {10, 0}, {0, 0}}, props, {}),
              mware::hatch_status::done);
    const auto by_polygon = hatching(mill_top);
    ASSERT_FALSE(by_rect.empty());
    // Paths are compared by position, so their order and their direction must agree as well as
    // their shape.
    ASSERT_EQ(by_polygon.size(), by_rect.size());
    for (std::size_t i = 0; i < by_rect.size(); ++i) {
        EXPECT_EQ(by_polygon[i].pen, by_rect[i].pen);
        ASSERT_EQ(by_polygon[i].points.size(), by_rect[i].points.size()) << i;
        for (std::size_t k = 0; k < by_rect[i].points.size(); ++k) {
            EXPECT_NEAR(by_polygon[i].points[k].x(), by_rect[i].points[k].x(), 1e-9);
            EXPECT_NEAR(by_polygon[i].points[k].y(), by_rect[i].points[k].y(), 1e-9);
        }
    }
}

TEST_F(process_hatching, EveryPathStaysInsideThePolygon) {
    // The notch between the two arms is what matters here: a straight link from one arm to the
    // other would leave the polygon. That is why the links are sampled too, unlike in the
    // rectangle test.
    const std::vector<point> l_shape{{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}};
    ASSERT_EQ(db.HatchInPolygon({1, 2}, 0.2, 0, 0.0, l_shape, props, {}),
              mware::hatch_status::done);
    const auto paths = hatching(mill_top);
    ASSERT_FALSE(paths.empty());
    bool in_the_arm = false;
    for (const hatch_path& h : paths) {
        for (std::size_t i = 0; i + 1 < h.points.size(); ++i) {
            for (int k = 0; k <= 20; ++k) {
                const point q = h.points[i] + (h.points[i + 1] - h.points[i]) * (k / 20.0);
                EXPECT_TRUE(inside_polygon(q, l_shape, 1e-6)) << q.x() << " " << q.y();
                // The part above y = 4 is the upper arm. Without this flag, paths that filled the
                // lower arm alone would pass.
                in_the_arm |= q.y() > 4 && q.x() < 3;
            }
        }
    }
    EXPECT_TRUE(in_the_arm);
}

TEST_F(process_hatching, PolygonWithoutAreaHatchesNothing) {
    // No points, two points, three on one line, and one point four times. None encloses an area,
    // and that counts as a finished run rather than an error.
    const std::vector<std::vector<point>> cases{
        {}, {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}, {10, 10}}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    for (const auto& points : cases) {
        EXPECT_EQ(db.HatchInPolygon({2}, 0.0, 0, 0.0, points, props, {}),
                  mware::hatch_status::done);
        EXPECT_TRUE(layer(process, mill_top).patterns().empty()) << points.size();
    }
}

// At the contour diagnosis level a hatching run that went through leaves an empty board
// "debug layers- hatching" at the end of the document, with the process board's pens and a
// handle of its own; a cancelled or refused run, or level 0, leaves none.
TEST_F(process_hatching, TheDiagnosisLevelLeavesAnEmptyDebugBoardAfterAFinishedRun) {
    // Looks through the snapshot afresh at each call. The pointers refer to props.boards, so they
    // are good only until the snapshot changes.
    const auto debug_boards = [this] {
        std::vector<const mware::Prop_Board*> found;
        for (const mware::Prop_Board& b : props.boards)
            if (b.name == "debug layers- hatching")
                found.push_back(&b);
        return found;
    };
    ASSERT_EQ(db.HatchInRect({1}, 0.2, 0, 0.0, 0, 0, 4, 4, props, {}), mware::hatch_status::done);
    EXPECT_TRUE(debug_boards().empty()) << "level 0";

    // The level is not part of the fixture or the database, so it is put back to 0 after the runs
    // to keep it from reaching other tests.
    usrcl::geometric::set_contour_diagnosis_level(1);
    // "phase 6" is the last text before "complete", so this run is stopped as late as possible.
    auto cancel = [](const std::string& text, int, bool* stop) { *stop = text == "phase 6"; };
    EXPECT_EQ(db.HatchInRect({1}, 0.2, 0, 0.0, 0, 0, 4, 4, props, cancel),
              mware::hatch_status::cancelled);
    EXPECT_EQ(db.HatchInRect({7}, 0.2, 0, 0.0, 0, 0, 4, 4, props, {}),
              mware::hatch_status::unknown_tool);
    EXPECT_TRUE(debug_boards().empty()) << "nothing after a cancel or a refusal";

    // Taken after the cancelled and the refused run, so the difference below counts the two
    // finished runs alone.
    const std::size_t boards = db.main_model.boards().size();
    ASSERT_EQ(db.HatchInContours({1}, 0.2, 0, 0.0, props, {}), mware::hatch_status::done)
        << "a run that writes nothing still went through";
    ASSERT_EQ(db.HatchInRect({1}, 0.2, 2, 0.0, 0, 0, 4, 4, props, {}), mware::hatch_status::done);
    usrcl::geometric::set_contour_diagnosis_level(0);

    ASSERT_EQ(db.main_model.boards().size(), boards + 2) << "one board per run, both sides in one";
    const auto& process_board =
        *std::find_if(db.main_model.boards().begin(), db.main_model.boards().end(),
                      [](const auto& b) { return b.prop().board_type == mware::tbProcsCont; });
    // The new boards stand at the end of the list, at the old count and the one after it.
    for (std::size_t i = boards; i < boards + 2; ++i) {
        const auto& debug = db.main_model.boards()[i];
        EXPECT_EQ(debug.prop().name, "debug layers- hatching");
        EXPECT_EQ(debug.prop().board_type, 0);
        EXPECT_TRUE(debug.layers().empty());
        EXPECT_EQ(debug.pens().size(), process_board.pens().size());
        // The three tools of SetUp are copied with their sizes, the last one being 1.0 wide.
        EXPECT_EQ(debug.prop().apertures.size(), 3u);
        EXPECT_DOUBLE_EQ(debug.prop().apertures[2].size1, 1.0);
    }
    const auto found = debug_boards();
    ASSERT_EQ(found.size(), 2u) << "the snapshot knows both";
    std::vector<int> handles;
    for (const mware::Prop_Board& b : props.boards)
        handles.push_back(b.handle);
    // adjacent_find compares neighbours only, so equal handles have to be brought together first.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end())
        << "every board has a handle of its own";
}

} // namespace
