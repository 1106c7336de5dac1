// The loops of the selection for the area hatching: loose selected lines closed within the
// threshold, a drawn circle taken as a loop, free ends reported as marks, unselected figures and
// layers without a selection left out, and the document untouched.

#include "database_fixture.h"

#include "mware/selected_loops.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <cmath>

namespace {

using namespace db_test;

class SelectedLoops : public database_fixture {
public:
    void pick(int board, int layer_handle, long id) {
        for (pattern& p : layer(board, layer_handle).patterns())
            if (static_cast<long>(p.prop().Id()) == id)
                p.prop().state |= mware::psPicked;
    }
    long add_picked(int layer_handle, const figure& f) {
        const long id = add(1, layer_handle, f);
        pick(1, layer_handle, id);
        return id;
    }
    void collect() { mware::collect_selected_loops(0.05, db.main_model, loops, reports); }

    std::vector<mware::contour_figure> loops, reports;
};

std::size_t members(const mware::contour_figure& f) {
    std::vector<mware::contour_figure> parts;
    f.decompose(parts);
    return parts.size();
}

TEST_F(SelectedLoops, LooseLinesCloseAndFreeEndsAreMarked) {
    // A square of four lines whose ends miss each other by 0.01, an open polyline far from it,
    // an unselected square and a second layer without a selection.
    add_picked(1, corners({{0, 0}, {10, 0}}, false, false));
    add_picked(1, corners({{10.01, 0}, {10, 10}}, false, false));
    add_picked(1, corners({{10, 10.01}, {0, 10}}, false, false));
    add_picked(1, corners({{0, 9.99}, {0, 0.01}}, false, false));
    add_picked(1, corners({{20, 0}, {25, 0}, {25, 5}}, false, false));
    add(1, 1, corners({{40, 0}, {45, 0}, {45, 5}, {40, 5}}, true, false));
    add(1, 2, corners({{0, 0}, {3, 0}}, false, false));
    const std::string before = saved();

    collect();
    ASSERT_EQ(loops.size(), 1u);
    const chain& loop = boost::get<chain>(loops[0].variant);
    EXPECT_TRUE(loop.closed);
    EXPECT_NEAR(std::fabs(usrcl::geometric::area(loop)), 100.0, 0.5);
    // Only the polyline's two ends are free: the square's corners are not.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(members(reports[0]), 2u);
    EXPECT_EQ(saved(), before);
}

TEST_F(SelectedLoops, DrawnCircleAndSelectedClosedFiguresAreLoops) {
    // One arc of almost a full turn: its ends lie closer than 0.001.
    add_picked(1, figure(chain(geo::darc2(point(5, 5), 2.0, 0.0, 2 * usrcl::math::pi<double> - 1e-5), false,
                               false, false)));
    add_picked(2, corners({{0, 0}, {4, 0}, {4, 4}}, true, true));
    collect();
    ASSERT_EQ(loops.size(), 2u);
    for (const auto& l : loops)
        EXPECT_TRUE(l.closed());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SelectedLoops, NothingSelectedGivesNothing) {
    add(1, 1, corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true));
    add(1, 2, corners({{0, 0}, {3, 0}}, false, false));
    loops.emplace_back(circle(0, 0, 1)); // the outputs are replaced, not appended to
    reports.emplace_back(circle(0, 0, 1));
    collect();
    EXPECT_TRUE(loops.empty());
    EXPECT_TRUE(reports.empty());
}

} // namespace
