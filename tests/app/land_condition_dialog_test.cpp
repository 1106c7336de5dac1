// The land condition dialog driven offscreen: the grid filled from the record, side, pad and
// hole changed through the popup menu and the choice list, and Done writing the lands back.
#include "app/land_condition_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

mware::TMWConditions sample_record() {
    mware::TMWConditions c;
    c.ArtWorks.assign(4, mware::TArtWork(5));
    const auto pad = [](int division, double w1, double w2, int sides = 0) {
        mware::TArtWork a(division);
        a.Width1 = w1;
        a.Width2 = w2;
        a.Sides = sides;
        return a;
    };
    c.ArtWorks.push_back(pad(0, 1.5, 0));    // position 4
    c.ArtWorks.push_back(pad(2, 2.0, 1.0));  // position 5
    c.ArtWorks.push_back(pad(4, 3.0, 6, 6)); // position 6
    c.Holes = {0.8, 1.0};
    c.Rands = {{0, 5, 1}, {1, 0, 0}, {7, 6, 2}, {2, 40, 9}};
    return c;
}

std::string cell(const TForm25& form, int row, int column) {
    const QTableWidgetItem* item = form.StringGrid1->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

QPoint cell_point(const TForm25& form, int row, int column) {
    return form.StringGrid1->visualItemRect(form.StringGrid1->item(row, column)).center();
}

TEST(LandConditionDialog, TheGridShowsEveryLand) {
    mware::TMWConditions record = sample_record();
    TForm25 form(nullptr, 1, true, &record);
    form.show();
    struct Row {
        std::array<const char*, 8> cells;
    };
    const Row expected[] = {
        {{"  0", "Top", "  4", "C ", "1.500", "*.***", "  0", "0.800"}},
        {{"  1", "Bottom", " -1", "* ", "*.***", "*.***", "***", "*****"}},
        {{"  2", "Both", "  5", "R ", "2.000", "1.000", "  1", "1.000"}},
        // Pad and hole beyond their lists show no sizes and keep their numbers.
        {{"  3", "Both", " 39", "* ", "*.***", "*.***", "  8", "*****"}},
    };
    ASSERT_EQ(form.StringGrid1->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(cell(form, row, column), expected[row].cells[column]) << row << "," << column;
    EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(7)->text().toStdString(), "Diameter");
    ASSERT_EQ(form.FPadChoices.size(), 3u);
    EXPECT_EQ(form.FPadChoices[0], "  4  4 C 1.500 x 1.500");
    EXPECT_EQ(form.FPadChoices[2], "  6  6 P 3.000 - 6");
    EXPECT_EQ(form.FHoleChoices,
              (std::vector<std::string>{"**** *****", "  0 0.800", "  1 1.000"}));
    EXPECT_EQ(form.PopupMenu1->actions().size(), 3);
}

TEST(LandConditionDialog, InchShowsGridAndHolesInInchButPadChoicesInMillimetres) {
    mware::TMWConditions record = sample_record();
    TForm25 form(nullptr, 0, true, &record);
    form.show();
    EXPECT_EQ(cell(form, 0, 4), "0.059");
    EXPECT_EQ(cell(form, 0, 7), "0.031");
    EXPECT_EQ(form.FHoleChoices[1], "  0 0.031");
    EXPECT_EQ(form.FPadChoices[0], "  4  4 C 1.500 x 1.500");
}

TEST(LandConditionDialog, EditsGoBackIntoTheLands) {
    mware::TMWConditions record = sample_record();
    TForm25 form(nullptr, 1, true, &record);
    form.show();

    // Side of land 0 through the popup menu.
    form.StringGrid1MouseUp(Qt::RightButton, cell_point(form, 0, 1));
    EXPECT_EQ(form.FClickRow, 0);
    form.PopupMenu1->actions()[2]->trigger();
    form.PopupMenu1->hide();
    EXPECT_EQ(cell(form, 0, 1), "Both");

    // Pad of land 1 through the choice list: entry 2 is artwork position 6.
    form.StringGrid1MouseUp(Qt::LeftButton, cell_point(form, 1, 2));
    EXPECT_TRUE(form.ListBox1->isVisible());
    EXPECT_EQ(form.ListBox1->count(), 3);
    form.ListBox1MouseUp(Qt::LeftButton, 2);
    EXPECT_FALSE(form.ListBox1->isVisible());
    EXPECT_EQ(cell(form, 1, 3), "P ");

    // The first hole entry removes the hole of land 2.
    form.StringGrid1MouseUp(Qt::LeftButton, cell_point(form, 2, 6));
    EXPECT_EQ(form.ListBox1->count(), 3);
    form.ListBox1MouseUp(Qt::LeftButton, 0);
    EXPECT_EQ(cell(form, 2, 7), "*****");

    // Escape closes the list without a change; a right release picks nothing.
    form.StringGrid1MouseUp(Qt::LeftButton, cell_point(form, 0, 6));
    form.FormKeyUp(27);
    EXPECT_FALSE(form.ListBox1->isVisible());
    form.ListBox1MouseUp(Qt::RightButton, 1);
    EXPECT_EQ(cell(form, 0, 6), "  0");

    form.Button2->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const auto& r = record.Rands;
    EXPECT_EQ(r[0].Side, 2);
    EXPECT_EQ(r[0].ArtWorkNo, 5);
    EXPECT_EQ(r[1].ArtWorkNo, 7);
    EXPECT_EQ(r[1].HoleNo, 0);
    EXPECT_EQ(r[2].HoleNo, 0);
    EXPECT_EQ(r[2].Side, 2) << "a side other than 0 or 1 becomes 2";
    EXPECT_EQ(r[3].ArtWorkNo, 40);
    EXPECT_EQ(r[3].HoleNo, 9);
    EXPECT_FALSE(record.RandsChanged) << "the flags are the caller's";
}

TEST(LandConditionDialog, ChoosingModeOpensNothingAndKeepsTheLands) {
    mware::TMWConditions record = sample_record();
    const auto before = record.Rands;
    TForm25 form(nullptr, 1, false, &record);
    form.FStartRow = 3;
    form.show();
    EXPECT_EQ(form.ChosenLand(), 2);
    form.StringGrid1MouseUp(Qt::LeftButton, cell_point(form, 1, 2));
    EXPECT_FALSE(form.ListBox1->isVisible());
    form.Button2->click();
    ASSERT_EQ(record.Rands.size(), before.size());
    EXPECT_EQ(record.Rands[1].ArtWorkNo, 0);
    EXPECT_EQ(record.Rands[0].HoleNo, 1);
}

} // namespace
