// The grid record, the system palette and the mark points of the database.

#include "mware/mware_basis.h"

#include <gtest/gtest.h>

namespace {

TEST(GridAndMarks, GridComesBackAsSet) {
    mware::mware_basis db;
    db.SetGridInfo(0.3, -1.5, 2.54, 1.27, 4, 10);
    double ox = 0, oy = 0, px = 0, py = 0;
    int mx = 0, my = 0;
    db.GetGridInfo(ox, oy, px, py, mx, my);
    EXPECT_EQ(std::vector<double>({ox, oy, px, py}), std::vector<double>({0.3, -1.5, 2.54, 1.27}));
    EXPECT_EQ(mx, 4);
    EXPECT_EQ(my, 10);
}

TEST(GridAndMarks, AnEmptyPaletteStaysEmptyWithItsIndexes) {
    mware::mware_basis db;
    mware::TSystemColorIndex indexes;
    indexes.background = 7;
    db.SetSystemColors({}, indexes);
    std::vector<mware::TColor> palette{1, 2, 3};
    mware::TSystemColorIndex out;
    db.GetSystemColors(palette, out);
    EXPECT_TRUE(palette.empty());
    EXPECT_EQ(out.background, 7);
}

TEST(GridAndMarks, MarkNamesAreUniqueAndIndexesChecked) {
    mware::mware_basis db;
    db.AddMarkPoint("", 0, 0, 0, 2.5);
    db.AddMarkPoint("G", 0xFFFF, 1, 2, 2.5);
    db.AddMarkPoint("", 0x12, 5, 5, 1); // the design datum's empty name is taken
    db.AddMarkPoint("G", 0x12, 5, 5, 1);
    ASSERT_EQ(db.GetMarkPointCount(), 2);
    std::string name = "x";
    mware::TColor colour = -1;
    double x = -1, y = -1;
    ASSERT_TRUE(db.GetMarkPoint(0, name, colour, x, y));
    EXPECT_EQ(name, "");
    EXPECT_EQ(x, 0);
    ASSERT_TRUE(db.GetMarkPoint(1, name, colour, x, y));
    EXPECT_EQ(name, "G");
    EXPECT_EQ(colour, 0xFFFF);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(db.mark_points[1].label.height(), 2.5);
    EXPECT_FALSE(db.GetMarkPoint(-1, name, colour, x, y));
    EXPECT_FALSE(db.GetMarkPoint(2, name, colour, x, y));
}

} // namespace
