// The print settings: the print list, the layer list and the scale checks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/print_settings_dialog.h"
#include "dialog_test_support.h"
#include "modal_driver.h"
#include "platform/user_services.h"

namespace {

mware::TProp_Cad document() {
    mware::TProp_Cad props;
    mware::Prop_Board artwork("Artwork");
    artwork.handle = 1;
    mware::Prop_Layer top("Top"), hidden("Hidden"), gone("Gone");
    top.handle = 1;
    hidden.handle = 2;
    hidden.visible = false;
    gone.handle = 3;
    gone.deleted = true;
    artwork.layer_props = {top, hidden, gone};
    mware::Prop_Board drill("Drill");
    drill.handle = 2;
    mware::Prop_Layer holes("Holes"), undone("Undone");
    holes.handle = 1;
    undone.handle = 2;
    undone.undone = true;
    drill.layer_props = {holes, undone};
    props.boards = {artwork, drill};
    return props;
}

class ScopedPrinterSetup {
public:
    explicit ScopedPrinterSetup(TPrinterSetupRunner runner)
        : previous_(SetPrinterSetupRunner(std::move(runner))) {}
    ~ScopedPrinterSetup() { SetPrinterSetupRunner(previous_); }

private:
    TPrinterSetupRunner previous_;
};

void click_cell(TPrintLayerForm1& form, int column, int row) {
    QTableWidget* grid = form.StringGrid1;
    ClickAt(grid->viewport(), grid->visualRect(grid->model()->index(row - 1, column)).center());
}

TEST(PrintSettingsDialog, ThePrintListHoldsTheLiveVisibleLayers) {
    const mware::TProp_Cad props = document();
    TPrintForm1 form(&props);
    form.FormShow();
    EXPECT_EQ(form.FPrintItems, (TPrintItems{{1, 1}, {2, 1}}));
}

TEST(PrintSettingsDialog, TheLayerListOffersHiddenLayersAndTicksOnlyLayers) {
    const mware::TProp_Cad props = document();
    for (const bool ok : {true, false}) {
        TPrintForm1 form(&props);
        form.FormShow();
        TPrintLayerItems offered;
        ScopedUser user(ScopedUser::For<TPrintLayerForm1>([&](TPrintLayerForm1& shown) {
            offered = shown.FLayerItems;
            click_cell(shown, 0, 1); // the board row: nothing
            click_cell(shown, 0, 2); // Top: untick
            click_cell(shown, 0, 3); // Hidden: tick
            click_cell(shown, 1, 5); // the name column of Holes: nothing
            (ok ? shown.OK1 : shown.Cancel1)->click();
        }));
        form.LayerSetup1Click();
        ASSERT_EQ(offered.size(), 5u);
        EXPECT_TRUE(offered[0].IsBoard);
        EXPECT_EQ(offered[0].BoardHandle, -1);
        EXPECT_EQ(offered[2].Name, "Hidden");
        EXPECT_FALSE(offered[2].Ticked);
        EXPECT_TRUE(offered[1].Ticked);
        EXPECT_EQ(offered[3].Name, "Drill");
        // Cancel keeps the list FormShow built.
        EXPECT_EQ(form.FPrintItems,
                  ok ? (TPrintItems{{1, 2}, {2, 1}}) : (TPrintItems{{1, 1}, {2, 1}}));
    }
}

TEST(PrintSettingsDialog, OkChecksTheScaleFraction) {
    struct Case {
        bool fit;
        const char* numerator;
        const char* denominator;
        const char* message; // empty: closes with OK
    };
    const Case cases[] = {
        {false, "1", "2", ""},
        {false, "x", "2", "倍率(分子)の指定が不正です"},
        {false, "1", "0", "倍率(分母)の指定が不正です"},
        {false, "1", "", "倍率(分母)の指定が不正です"},
        {false, "1e308", "1e-308", "倍率(分母)の指定が不正です"},
        {true, "x", "0", ""},
    };
    for (const Case& c : cases) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        TPrintForm1 form(nullptr);
        ScopedUser user(ScopedUser::For<TPrintForm1>([&](TPrintForm1& shown) {
            (c.fit ? shown.SizeFitToPaper1 : shown.SizeScale1)->setChecked(true);
            shown.SizeScale2->setText(c.numerator);
            shown.SizeScale3->setText(c.denominator);
            shown.OK1->click();
            if (shown.isVisible())
                shown.Cancel1->click();
        }));
        const bool closes = std::string(c.message).empty();
        EXPECT_EQ(form.ShowModal(), closes ? 1 : 2) << c.numerator << "/" << c.denominator;
        if (closes) {
            EXPECT_TRUE(services.messages().empty());
        } else {
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.messages()[0].text, c.message);
            EXPECT_EQ(services.messages()[0].caption, "PrintForm1");
        }
    }
}

TEST(PrintSettingsDialog, MonochromeEnablesNegativeAndSetupsRefreshThePrinterLine) {
    TPrintForm1 form(nullptr);
    form.VariableList1 = TDialogTexts{"sv=portrait", "sh=landscape"};
    form.FormShow();
    EXPECT_TRUE(form.PrinterName1->text().endsWith(" portrait"));
    EXPECT_FALSE(form.NegaPrint->isEnabled());
    form.Monochrome1->click();
    EXPECT_TRUE(form.NegaPrint->isEnabled());
    form.Monochrome1->click();
    EXPECT_FALSE(form.NegaPrint->isEnabled());
    EXPECT_TRUE(form.OriginalSize1->isChecked());
    EXPECT_FALSE(form.OriginalSize1->isEnabled());

    std::vector<bool> runs;
    ScopedPrinterSetup setup([&](QPrinter& printer, bool page) {
        runs.push_back(page);
        printer.setPageOrientation(page ? QPageLayout::Landscape : QPageLayout::Portrait);
        return true;
    });
    form.PageSetup1->click();
    EXPECT_TRUE(form.PrinterName1->text().endsWith(" landscape"));
    form.PrinterSetup1->click();
    EXPECT_TRUE(form.PrinterName1->text().endsWith(" portrait"));
    EXPECT_EQ(runs, (std::vector<bool>{true, false}));
    const QMarginsF margins = form.Printer->pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_DOUBLE_EQ(margins.left(), 25.0);
}

} // namespace
