// Boards and layers found by kind, the process board's apertures and pen radii.

#include "database_fixture.h"

#include "mware/contour_lookups.h"

#include <stdexcept>

namespace {

using namespace db_test;

// Runs the board, layer, aperture and pen lookups against the fixture's document in db. The first
// test expects std::logic_error from a lookup that finds nothing; the second turns the front board
// into a process board before it reads apertures from it.
class ContourLookups : public database_fixture {};

TEST_F(ContourLookups, FirstOfTheKindOrTheLookupsName) {
    mware::boards_type& boards = db.main_model.boards();
    EXPECT_EQ(mware::get_board(boards, mware::tbDrill).prop().name, "Drill");
    // Two user layers on the artwork board: the first in layer order.
    EXPECT_EQ(mware::get_layer(mware::get_board(boards, 0), mware::tcUser).prop().name, "Top");
    try {
        mware::get_board(boards, mware::tbProcsCont);
        FAIL() << "no process board";
    } catch (const std::logic_error& e) {
        // The exception's text is the name of the lookup that failed, so a changed message breaks
        // this test.
        EXPECT_STREQ(e.what(), "get_board");
    }
    try {
        mware::get_layer(boards.back(), mware::tcUser);
        FAIL() << "no user layer on the drill board";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "get_layer");
    }
    const int empty = add_board("Empty");
    EXPECT_THROW(mware::get_layer(boards.back(), mware::tcDrill), std::logic_error) << empty;
    // One element goes in so that the size check below shows that a throwing call leaves the
    // vector's length alone.
    std::vector<cutils::TAperture> apertures(1);
    EXPECT_THROW(mware::get_process_apertures(boards, apertures), std::logic_error);
    EXPECT_EQ(apertures.size(), 1u);
}

TEST_F(ContourLookups, ProcessAperturesAndPenRadius) {
    mware::boards_type& boards = db.main_model.boards();
    boards.front().prop().board_type = mware::tbProcsCont;
    std::vector<cutils::TAperture> apertures;
    mware::get_process_apertures(boards, apertures);
    ASSERT_EQ(apertures.size(), 2u);
    apertures[0].number = 10;
    apertures[1].number = 11;
    double radius = -1;
    EXPECT_TRUE(mware::get_pen_radius(apertures, 10, radius));
    EXPECT_DOUBLE_EQ(radius, 0.2);
    // The radius is half the longer side: 1.0 / 2 = 0.5, where the shorter side would give 0.25.
    EXPECT_TRUE(mware::get_pen_radius(apertures, 11, radius)); // a 1.0 x 0.5 rectangle
    EXPECT_DOUBLE_EQ(radius, 0.5);
    // No aperture has number 12, so radius keeps the 0.5 of the call before.
    EXPECT_FALSE(mware::get_pen_radius(apertures, 12, radius));
    EXPECT_DOUBLE_EQ(radius, 0.5);
}

} // namespace
