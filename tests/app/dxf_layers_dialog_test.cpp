// The DXF layers dialog, driven by clicks on its grid and its buttons: one row per layer with
// its LAYER values, check boxes that turn over, and OK only with a scale that is a number.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/dxf_layers_dialog.h"
#include "modal_driver.h"

namespace {

std::vector<cutils::TDXFLayerInfo> three_layers() {
    std::vector<cutils::TDXFLayerInfo> layers = {{"0", 0, 7, "CONTINUOUS", true},
                                                 {"Outline", 4, 1, "DASHED", false},
                                                 {"Holes", 64, 3, "CONTINUOUS", true}};
    layers[2].area_conversion = false;
    return layers;
}

// A left click in the middle of a grid cell, as the window system delivers it.
void click_cell(TForm8& dialog, int col, int row) {
    const TRect r = dialog.StringGrid1->CellRect(col, row);
    QWidget* grid = dialog.StringGrid1->Handle();
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QWidget* target = grid->childAt(centre);
    ClickAt(target ? target : grid, target ? target->mapFrom(grid, centre) : centre);
}

class DxfLayersDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<TForm8>(layers);
        dialog->FormShow();
        dialog->resize(700, 300);
        dialog->show();
        QApplication::processEvents();
    }

    std::vector<cutils::TDXFLayerInfo> layers = three_layers();
    std::unique_ptr<TForm8> dialog;
};

TEST_F(DxfLayersDialog, RowsShowTheLayerTableAndTheTitles) {
    TStringGrid& grid = *dialog->StringGrid1;
    EXPECT_EQ(grid.RowCount, 5) << "title row, three layers, an empty last row";
    EXPECT_EQ(grid.FixedRows, 1);
    EXPECT_EQ(grid.FixedCols, 0);
    const std::vector<std::vector<std::string>> expected = {
        {"Layer colour", "Flags", "Colour", "Line type", "Shown", "Convert"},
        {"0", "0", "7", "CONTINUOUS", "YES", ""},
        {"Outline", "4", "1", "DASHED", "NO", ""},
        {"Holes", "64", "3", "CONTINUOUS", "YES", ""},
        {"", "", "", "", "", ""}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(grid.Cells(col, row), expected[row][col]) << col << "," << row;
    const int widths[] = {100, 50, 50, 100, 50, 100};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.ColWidths(col), widths[col]);
    EXPECT_EQ(dialog->CheckFlags, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(dialog->ComboBox1->count(), 2);
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), 0);
    // The fixed row is the widget's header; layer rows are its rows.
    EXPECT_EQ(grid.Widget()->horizontalHeaderItem(3)->text().toStdString(), "Line type");
    EXPECT_EQ(grid.Widget()->item(1, 0)->text().toStdString(), "Outline");
}

TEST_F(DxfLayersDialog, OnlyTheCheckColumnOfALayerRowTurnsItsFlagOver) {
    struct Case {
        const char* what;
        int col, row;
        std::vector<bool> flags;
    } cases[] = {
        {"check box of the first layer", 5, 1, {false, true, false}},
        {"the same again restores it", 5, 1, {true, true, false}},
        {"check box of the last layer", 5, 3, {true, true, true}},
        {"the empty last row", 5, 4, {true, true, true}},
        {"the title row", 5, 0, {true, true, true}},
        {"another column", 4, 2, {true, true, true}},
    };
    for (const Case& c : cases) {
        click_cell(*dialog, c.col, c.row);
        EXPECT_EQ(dialog->CheckFlags, c.flags) << c.what;
    }
}

TEST_F(DxfLayersDialog, CheckBoxesAreDrawnInLayerRowsOnly) {
    const QImage image = dialog->StringGrid1->Widget()->grab().toImage();
    // Pixels of the cell darker than the grey level.
    const auto pixels = [&](int col, int row, int below) {
        const TRect r = dialog->StringGrid1->CellRect(col, row);
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                count += qGray(image.pixel(x, y)) < below ? 1 : 0;
        return count;
    };
    EXPECT_GT(pixels(5, 1, 100), 0) << "a tick in the first row";
    EXPECT_EQ(pixels(5, 3, 100), 0) << "none in the third";
    EXPECT_GT(pixels(5, 3, 200), 0) << "the unticked box is framed";
    EXPECT_EQ(pixels(5, 4, 200), 0) << "no box in the empty last row";
}

TEST_F(DxfLayersDialog, OkNeedsANumberAndHandsTheFlagsBack) {
    click_cell(*dialog, 5, 2);
    dialog->LabeledEdit3->setText("two");
    dialog->Button1->click();
    EXPECT_TRUE(dialog->isVisible()) << "a scale that is not a number keeps the dialog open";
    EXPECT_TRUE(layers[1].area_conversion);
    dialog->LabeledEdit3->setText("2.5");
    dialog->ComboBox1->setCurrentIndex(1);
    dialog->Button1->click();
    EXPECT_EQ(dialog->result(), 1);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[1].name, "Outline");
    EXPECT_EQ(layers[0].area_conversion, true);
    EXPECT_EQ(layers[1].area_conversion, false);
    EXPECT_EQ(layers[2].area_conversion, false);
}

TEST_F(DxfLayersDialog, CancelLeavesTheListAndTheUnitStartsAtMillimetresAgain) {
    click_cell(*dialog, 5, 1);
    dialog->ComboBox1->setCurrentIndex(1);
    ModalDriver<TForm8> user([](TForm8& shown) { shown.Button2->click(); });
    dialog->LabeledEdit3->setText("not a number");
    dialog->hide();
    EXPECT_EQ(dialog->ShowModal(), 2) << "cancel closes whatever the scale says";
    EXPECT_EQ(layers[0].area_conversion, true);
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), 0) << "shown again at the first unit";
}

TEST(DxfLayersDialogWithoutList, ShowsTheScaleAndClosesWithOk) {
    TForm8 dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.StringGrid1->RowCount, 2);
    EXPECT_TRUE(dialog.CheckFlags.empty());
    ModalDriver<TForm8> user([](TForm8& shown) {
        shown.LabeledEdit3->setText("1.5");
        shown.Button1->click();
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
}

} // namespace
