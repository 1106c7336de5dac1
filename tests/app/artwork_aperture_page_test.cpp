// The aperture page of the artwork dialog: the table shown in the unit of the load, stored back
// exactly where untouched, typed sizes converted, invalid cells refused with nothing stored,
// the row and shape menus, the tool table of drill loads and the other-CAD lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/artwork_format_dialog.h"
#include "aperture_samples.h"
#include "dialog_test_support.h"
#include "platform/user_services.h"
#include "support/temp_dir.h"

namespace {

using namespace aperture_samples;

cutils::TGerber274Param format(bool inch) {
    cutils::TGerber274Param p;
    p.fs_given = true;
    p.zero_omission = 1;
    p.absolute = true;
    p.x_int_digits = p.y_int_digits = 2;
    p.x_dec_digits = p.y_dec_digits = 4;
    p.mo_given = true;
    p.inch = inch;
    return p;
}

// A Gerber load's dialog over the caller's table and format.
struct GerberLoad {
    explicit GerberLoad(bool inch, std::vector<cutils::TAperture> apertures = table())
        : param(format(inch)), caller(std::move(apertures)),
          form(props, -1, param, caller, true) {}

    std::string cell(int column, int row) const { return form.Cell(form.StringGrid1, column, row); }
    void type(int column, int row, const std::string& text) {
        form.SetCell(form.StringGrid1, column, row, text);
    }

    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope{services};
    mware::TProp_Cad props;
    cutils::TGerber274Param param;
    std::vector<cutils::TAperture> caller;
    TForm4 form;
};

TEST(ArtworkAperturePage, TheTableShowsTheUnitOfTheLoad) {
    GerberLoad inch(true);
    EXPECT_EQ(inch.form.UnitIndex, 0);
    EXPECT_EQ(inch.cell(0, 1), "1");
    EXPECT_EQ(inch.cell(1, 1), "10");
    EXPECT_EQ(inch.cell(2, 1), "CIRCLE");
    EXPECT_EQ(inch.cell(3, 1), "0.010");
    EXPECT_EQ(inch.cell(5, 1), "") << "a circle has no second size";
    EXPECT_EQ(inch.cell(6, 1), "0.004");
    EXPECT_EQ(inch.cell(4, 3), "6");
    EXPECT_EQ(inch.cell(5, 3), "45.000") << "a polygon's angle is never converted";
    EXPECT_EQ(inch.cell(2, 4), "MACRO");
    EXPECT_EQ(inch.cell(8, 4), "THERMAL");
    EXPECT_EQ(inch.cell(2, 6), "NOTHING");
    EXPECT_EQ(inch.form.StringGrid1->rowCount(), 8) << "heading, six rows, one empty row";
    EXPECT_EQ(inch.form.ShapedApertures.size(), 2u);
    EXPECT_FALSE(inch.form.StringGrid2->isVisibleTo(&inch.form));
    GerberLoad metric(false);
    EXPECT_EQ(metric.cell(3, 1), "0.254");
}

TEST(ArtworkAperturePage, UntouchedCellsStoreExactlyAndTypedOnesConvert) {
    struct Case {
        const char* what;
        bool inch;
        const char* typed_x; // nullptr leaves the cell
        double expected_x;
        const char* typed_angle;
        double expected_angle;
    };
    const Case cases[] = {
        {"inch untouched", true, nullptr, 0.254, nullptr, 45},
        {"inch typed", true, "0.011", 0.011 * kInch, "30", 30},
        {"inch typed as shown", true, "0.010", 0.254, nullptr, 45},
        {"millimetres typed", false, "0.3", 0.3, "45.000", 45},
    };
    for (const Case& c : cases) {
        GerberLoad load(c.inch);
        if (c.typed_x)
            load.type(3, 1, c.typed_x);
        if (c.typed_angle)
            load.type(5, 3, c.typed_angle);
        ASSERT_TRUE(load.form.StoreValues()) << c.what;
        const auto& stored = load.caller;
        ASSERT_EQ(stored.size(), 6u) << c.what;
        EXPECT_DOUBLE_EQ(stored[0].size1, c.expected_x) << c.what;
        EXPECT_DOUBLE_EQ(stored[0].hole1, 0.1) << c.what << ": holes carry over";
        EXPECT_DOUBLE_EQ(stored[2].size2, c.expected_angle) << c.what;
        EXPECT_EQ(stored[2].vertices, 6);
        EXPECT_EQ(stored[2].polygons.size(), 1u) << "the polygon's outline comes from the shown one";
        EXPECT_EQ(stored[3].macro_name, "THERMAL");
        EXPECT_EQ(stored[3].parameters, (std::vector<double>{1.5, 0.2}));
        EXPECT_EQ(stored[5].kind, cutils::apNone);
        EXPECT_EQ(stored[5].number, 15);
        EXPECT_TRUE(load.services.messages().empty()) << c.what;
    }
}

TEST(ArtworkAperturePage, InvalidCellsStoreNothingAndKeepTheDialogOpen) {
    struct Case {
        const char* what;
        int column, row;
        const char* text;
        const char* message; // nullptr: stored
    };
    const Case cases[] = {
        {"two sides", 4, 3, "2", "Invalid value in 3"},
        {"thirteen sides", 4, 3, "13", "Invalid value in 3"},
        {"twelve sides", 4, 3, "12", nullptr},
        {"a size that is no number", 3, 2, "1,5", "Invalid value in 2"},
        {"a signed aperture number", 1, 2, "-11", "string to int convert error: illegal string"},
    };
    for (const Case& c : cases) {
        GerberLoad load(false);
        load.type(c.column, c.row, c.text);
        const bool stored = load.form.StoreValues();
        EXPECT_EQ(stored, c.message == nullptr) << c.what;
        if (c.message) {
            ASSERT_EQ(load.services.messages().size(), 1u) << c.what;
            EXPECT_EQ(load.services.messages()[0].text, c.message) << c.what;
            EXPECT_DOUBLE_EQ(load.caller[1].size1, 1.0) << c.what << ": nothing stored";
            load.form.show();
            load.form.Button3->click();
            EXPECT_TRUE(load.form.isVisible()) << c.what << ": the user's edits stay open";
            load.form.hide();
        }
    }
}

TEST(ArtworkAperturePage, RowsWithoutNumberOrShapeAreLeftOut) {
    GerberLoad load(false);
    load.type(1, 2, "xx");
    load.type(2, 4, "");
    load.type(2, 5, "circle");
    ASSERT_TRUE(load.form.StoreValues());
    ASSERT_EQ(load.caller.size(), 4u);
    EXPECT_EQ(load.caller[1].number, 12);
    EXPECT_EQ(load.caller[2].number, 14);
    EXPECT_EQ(load.caller[2].kind, cutils::apNone) << "shape names are upper case";
}

TEST(ArtworkAperturePage, RowsAreInsertedAndDeletedAtTheCurrentRow) {
    GerberLoad load(false);
    QTableWidget* grid = load.form.StringGrid1;
    grid->setCurrentCell(2, 1);
    load.form.InsertRow();
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(load.cell(1, 3), "");
    EXPECT_EQ(load.cell(0, 3), "3");
    EXPECT_EQ(load.cell(1, 4), "12");
    EXPECT_EQ(load.cell(0, 4), "4");
    grid->setCurrentCell(3, 1);
    load.form.DeleteRow();
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(load.cell(1, 3), "12");
    grid->setCurrentCell(7, 1);
    load.form.DeleteRow();
    EXPECT_EQ(grid->rowCount(), 8) << "the empty last row stays";

    // A table of one row below the heading keeps it.
    GerberLoad empty(false, {});
    ASSERT_EQ(empty.form.StringGrid1->rowCount(), 2);
    empty.form.StringGrid1->setCurrentCell(1, 1);
    empty.form.DeleteRow();
    EXPECT_EQ(empty.form.StringGrid1->rowCount(), 2);
}

TEST(ArtworkAperturePage, MenusOpenOnShapesAndRowNumbersButNotOnMacros) {
    GerberLoad load(false);
    load.form.FormShow();
    load.form.StringGrid1MouseUp(Qt::RightButton, 2, 4, QPoint(0, 0));
    EXPECT_TRUE(load.form.PopupMenu1->actions().isEmpty()) << "a macro cell opens no menu";
    EXPECT_FALSE(load.form.StringGrid1SelectCell(2, 4));
    load.form.StringGrid1MouseUp(Qt::RightButton, 2, 1, QPoint(0, 0));
    load.form.PopupMenu1->hide();
    ASSERT_EQ(load.form.PopupMenu1->actions().size(), 4);
    load.form.PopupMenu1->actions()[2]->trigger();
    EXPECT_EQ(load.cell(2, 1), "OBLONG");
    load.form.StringGrid1MouseUp(Qt::RightButton, 0, 2, QPoint(0, 0));
    load.form.PopupMenu1->hide();
    ASSERT_EQ(load.form.PopupMenu1->actions().size(), 2);
    load.form.StringGrid1->setCurrentCell(2, 1);
    load.form.PopupMenu1->actions()[0]->trigger();
    EXPECT_EQ(load.form.StringGrid1->rowCount(), 9);
    // Default conditions: rows 1 to 4 can neither be chosen nor get the shape menu.
    load.form.LoadMode = 0;
    EXPECT_FALSE(load.form.StringGrid1SelectCell(3, 4));
    EXPECT_TRUE(load.form.StringGrid1SelectCell(3, 5));
}

TEST(ArtworkAperturePage, TheToolTableOfADrillLoad) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TProp_Cad props;
    cutils::TGerber274Param param = format(true);
    std::vector<cutils::TAperture> tools = {aperture(1, cutils::apCircle, 0.8),
                                            aperture(2, cutils::apCircle, 1.0)};
    TForm4 form(props, -1, param, tools, false);
    QTableWidget* grid = form.StringGrid2;
    EXPECT_EQ(form.Cell(grid, 1, 2), "2");
    EXPECT_EQ(form.Cell(grid, 2, 1), "0.031");
    EXPECT_EQ(grid->rowCount(), 4);
    form.SetCell(grid, 2, 2, "0.050");
    ASSERT_TRUE(form.StoreValues());
    EXPECT_DOUBLE_EQ(tools[0].size1, 0.8);
    EXPECT_DOUBLE_EQ(tools[1].size1, 0.05 * kInch);
    form.SetCell(grid, 2, 1, "big");
    EXPECT_FALSE(form.StoreValues());
    EXPECT_TRUE(services.messages().empty()) << "the tool table stops without a message";
    EXPECT_DOUBLE_EQ(tools[1].size1, 0.05 * kInch);
}

TEST(ArtworkAperturePage, TheTableFollowsTheUnitChosenOnTheFormatPage) {
    GerberLoad load(false);
    load.type(3, 2, "2.5");
    TForm4::SetItemIndex(load.form.RadioGroup3, 0);
    load.form.PageControl1->setCurrentWidget(load.form.TabSheet1);
    EXPECT_EQ(load.form.UnitIndex, 0);
    EXPECT_TRUE(load.form.Button2->isEnabled());
    EXPECT_EQ(load.cell(3, 1), "0.010");
    EXPECT_EQ(load.cell(3, 2), "0.098") << "the typed 2.5 mm is kept and shown in inch";
    load.form.PageControl1->setCurrentWidget(load.form.TabSheet2);
    EXPECT_FALSE(load.form.Button2->isEnabled());
}

TEST(ArtworkAperturePage, AnotherCadListNeedsItsSettingsFile) {
    testing_support::TempDir folder;
    GerberLoad load(false);
    load.form.DataFolder = folder.path();
    load.form.Button2Click();
    ASSERT_EQ(load.services.messages().size(), 1u);
    EXPECT_NE(load.services.messages()[0].text.find("\n" + folder.file("APL.ini")),
              std::string::npos);
    EXPECT_EQ(load.form.StringGrid1->rowCount(), 8);
}

} // namespace
