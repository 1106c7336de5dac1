// Area hatching into a layer and the outline paths of a text pattern: the lines and outlines
// reach the layer as patterns drawn with the pen asked for, in one undo step with the caller's
// bracket; a cancel, an unknown pen or layer, or a pattern that is no live text adds nothing.

#include "contour_run_fixture.h"

#include "mware/database_area_hatching.h"
#include "mware/text_outline_paths.h"

#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <cmath>
#include <map>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

class area_hatching_db : public contour_run_fixture {
public:
    void SetUp() override {
        contour_run_fixture::SetUp();
        // Pens go by aperture number; the table's order is not the numbers' order.
        auto& apertures = board().prop().apertures;
        apertures[0].number = 11;
        apertures[1].number = 10;
    }
    mware::db_cad2::board_type& board() {
        for (auto& b : db.main_model.boards())
            if (b.prop().handle == artwork)
                return b;
        throw std::logic_error("no artwork board");
    }
    std::vector<const pattern*> live(int layer_handle) {
        return contour_run_fixture::live(artwork, layer_handle);
    }
};

figure outline(double x0, double y0, double x1, double y1, bool negative = false) {
    return corners({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, true, negative);
}

// The square's lines at pitch 1: every line is horizontal, lies inside the square and outside
// the hole, and the lines between hole and border come in pairs.
TEST_F(area_hatching_db, LinesFillTheAreaAroundItsHoleWithTheNumberedPen) {
    const std::vector<figure> areas{
        figure(figure::group_type{outline(0, 0, 10, 10), outline(4, 4, 6, 6, true)})};
    db.UndoStart();
    EXPECT_EQ(mware::HatchAreas(db, artwork, top, 10, 0.0, 1.0, areas, props), mware::area_hatch_status::done);
    db.UndoStop();

    const auto lines = live(top);
    std::map<double, int> per_height;
    for (const pattern* p : lines) {
        EXPECT_EQ(p->pen_index(), 1u); // aperture number 10 is the second of the table
        const chain& c = boost::get<chain>(p->figure().variant);
        ASSERT_EQ(c.arcs.size(), 2u);
        EXPECT_FALSE(c.closed);
        const point a = c.arcs[0].point0(), b = c.arcs[1].point0();
        EXPECT_EQ(a.y(), b.y());
        EXPECT_LT(a.x(), b.x()); // every line runs left to right
        EXPECT_GE(a.x(), 0.0);
        EXPECT_LE(b.x(), 10.0);
        const bool through_hole = a.y() > 4 && a.y() < 6;
        if (through_hole) {
            EXPECT_TRUE(b.x() <= 4.0 || a.x() >= 6.0);
        }
        ++per_height[a.y()];
    }
    // The first line lies 0.001 below the square: it crosses nothing.
    ASSERT_EQ(per_height.size(), 10u);
    EXPECT_NEAR(per_height.begin()->first, 0.999, 1e-9);
    for (const auto& [y, count] : per_height)
        EXPECT_EQ(count, y > 4 && y < 6 ? 2 : 1) << y;
    EXPECT_TRUE(live(bottom).empty());

    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_TRUE(live(top).empty());
}

TEST_F(area_hatching_db, VerticalLinesForAQuarterTurn) {
    const double quarter = usrcl::math::pi<double> / 2;
    ASSERT_EQ(mware::HatchAreas(db, artwork, top, 11, -quarter, 2.0, {outline(0, 0, 10, 4)}, props),
              mware::area_hatch_status::done);
    const auto lines = live(top);
    ASSERT_EQ(lines.size(), 5u);
    double previous_x = 11;
    for (const pattern* p : lines) {
        EXPECT_EQ(p->pen_index(), 0u);
        const chain& c = boost::get<chain>(p->figure().variant);
        const point a = c.arcs[0].point0(), b = c.arcs[1].point0();
        EXPECT_NEAR(a.x(), b.x(), 1e-9);
        EXPECT_NEAR(a.y(), 0.0, 1e-9); // from bottom to top
        EXPECT_NEAR(b.y(), 4.0, 1e-9);
        EXPECT_LT(a.x(), previous_x); // the rightmost line first
        previous_x = a.x();
    }
}

TEST_F(area_hatching_db, RefusalsAndCancelAddNothing) {
    const std::vector<figure> areas{outline(0, 0, 50, 50)};
    EXPECT_EQ(mware::HatchAreas(db, artwork, 99, 10, 0.0, 1.0, areas, props),
              mware::area_hatch_status::no_layer);
    EXPECT_EQ(mware::HatchAreas(db, artwork, top, 12, 0.0, 1.0, areas, props),
              mware::area_hatch_status::unknown_pen);
    EXPECT_THROW(mware::HatchAreas(db, artwork, top, 10, 0.0, 0.0, areas, props),
                 std::invalid_argument);
    const figure open = corners({{0, 0}, {5, 0}, {5, 5}}, false, false, false);
    EXPECT_EQ(mware::HatchAreas(db, artwork, top, 10, 0.0, 1.0, {open}, props),
              mware::area_hatch_status::done);
    EXPECT_TRUE(services.progress().empty());

    services.cancel_at(20);
    EXPECT_EQ(mware::HatchAreas(db, artwork, top, 10, 0.0, 0.1, areas, props),
              mware::area_hatch_status::cancelled);
    EXPECT_TRUE(live(top).empty());
}

// A stand-in for the view's outline service: a closed square with a rounded corner and an open
// stroke, so corners and arcs both reach the paths.
void sample_outline(const mware::text_figure& text, std::vector<mware::outline_chain>& out) {
    const double x = text.point().x(), y = text.point().y();
    chain::arcs_type glyph;
    glyph.push_back(geo::darc2(point(x, y), 0.0, 0.0, 0.0));
    glyph.push_back(geo::darc2(point(x + 1, y), 0.0, 0.0, 0.0));
    glyph.push_back(geo::darc2(point(x + 1, y + 1), 0.5, 0.0, usrcl::math::pi<double> / 2));
    glyph.push_back(geo::darc2(point(x, y + 1.5), 0.0, 0.0, 0.0));
    out.emplace_back(glyph, true, true, false);
    chain::arcs_type stroke;
    stroke.push_back(geo::darc2(point(x, y), 0.0, 0.0, 0.0));
    stroke.push_back(geo::darc2(point(x, y - 1), 0.0, 0.0, 0.0));
    out.emplace_back(stroke, false, false, false);
}

TEST_F(area_hatching_db, TextOutlinesBecomePathsOfTheTargetLayer) {
    const long deleted = add(artwork, top, text(3, 4, "A"));
    erase(artwork, top, deleted);
    const long line = add(artwork, top, corners({{0, 0}, {1, 0}}, false, false, false));
    const long label = add(artwork, top, text(3, 4, "A"));

    // No live text under the id: nothing is added.
    for (long id : {deleted, line, 99L})
        EXPECT_FALSE(mware::text_outline_paths(db, artwork, top, id, artwork, bottom, 1,
                                               sample_outline, props))
            << id;
    EXPECT_TRUE(live(bottom).empty());

    db.UndoStart();
    ASSERT_TRUE(mware::text_outline_paths(db, artwork, top, label, artwork, bottom, 1,
                                          sample_outline, props));
    db.UndoStop();
    const auto paths = live(bottom);
    ASSERT_EQ(paths.size(), 2u);
    const chain& glyph = boost::get<chain>(paths[0]->figure().variant);
    EXPECT_TRUE(glyph.closed);
    EXPECT_TRUE(glyph.filled);
    ASSERT_EQ(glyph.arcs.size(), 4u);
    EXPECT_EQ(glyph.arcs[0].radius, 0.0);
    EXPECT_EQ(glyph.arcs[0].center, point(3, 4));
    EXPECT_EQ(glyph.arcs[2].radius, 0.5);
    EXPECT_EQ(glyph.arcs[2].center, point(4, 5));
    EXPECT_DOUBLE_EQ(glyph.arcs[2].angle1(), usrcl::math::pi<double> / 2);
    EXPECT_FALSE(boost::get<chain>(paths[1]->figure().variant).closed);
    for (const pattern* p : paths)
        EXPECT_EQ(p->pen_index(), 1u);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_TRUE(live(bottom).empty());

    // An outline without chains adds an empty list.
    const auto nothing = [](const mware::text_figure&, std::vector<mware::outline_chain>&) {};
    EXPECT_TRUE(mware::text_outline_paths(db, artwork, top, label, artwork, bottom, 1, nothing,
                                          props));
    EXPECT_TRUE(live(bottom).empty());
}

} // namespace
