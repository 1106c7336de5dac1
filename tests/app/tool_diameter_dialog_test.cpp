// The tool diameter list: editing keeps unchanged values exact, reads edited ones in the
// display unit, drops cleared rows and refuses texts that are no number; choosing writes the
// list back unchanged and gives the current row's tool.
#include "app/tool_diameter_dialog.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

namespace {

void set_cell(TForm5& form, int row, const char* text) {
    form.StringGrid1->item(row, 1)->setText(QString::fromUtf8(text));
}

TEST(ToolDiameterDialog, DoneReadsTheEditedRows) {
    struct Case {
        const char* name;
        int unit_index;
        std::vector<std::pair<int, const char*>> edits; // row, text
        std::vector<double> expected;
    };
    const std::vector<double> start = {0.1, 0.2, 0.3};
    const Case cases[] = {
        {"unchanged inch rows keep their millimetres", 0, {}, start},
        {"an inch value typed anew", 0, {{0, "0.1"}}, {2.539998628, 0.2, 0.3}},
        {"a cleared row drops its tool", 1, {{1, ""}}, {0.1, 0.3}},
        {"a value in the empty last row adds a tool", 1, {{3, "0.45"}}, {0.1, 0.2, 0.3, 0.45}},
        {"blanks count as cleared", 1, {{0, "  "}}, {0.2, 0.3}},
    };
    for (const Case& c : cases) {
        std::vector<double> diameters = start;
        TForm5 form(true, nullptr, c.unit_index, 0, &diameters);
        for (const auto& [row, text] : c.edits)
            set_cell(form, row, text);
        form.Button2->click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
        ASSERT_EQ(diameters.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < diameters.size(); ++i)
            EXPECT_NEAR(diameters[i], c.expected[i], 1e-12) << c.name << " tool " << i;
    }
}

TEST(ToolDiameterDialog, ATextThatIsNoNumberKeepsTheDialogAndTheList) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    std::vector<double> diameters = {0.8, 1.0};
    TForm5 form(true, nullptr, 1, 1, &diameters);
    form.FErrorText = "Not a diameter";
    EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), "1.000");
    set_cell(form, 0, "0,8x");
    form.Button2->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(diameters, (std::vector<double>{0.8, 1.0}));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "Not a diameter");
    EXPECT_EQ(services.messages()[0].caption, "Error");
}

TEST(ToolDiameterDialog, ChoosingGivesTheCurrentRowsToolAndKeepsTheList) {
    std::vector<double> diameters = {0.2, 0.4, 0.6};
    TForm5 form(false, nullptr, 1, 1, &diameters);
    EXPECT_EQ(form.ChosenTool(), 1);
    EXPECT_EQ(form.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Tool numbers are headings: they cannot be selected.
    EXPECT_FALSE(form.StringGrid1->item(0, 0)->flags() & Qt::ItemIsSelectable);
    form.StringGrid1->setCurrentCell(2, 1);
    form.Button2->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ChosenTool(), 2);
    EXPECT_EQ(diameters, (std::vector<double>{0.2, 0.4, 0.6}));

    std::vector<double> kept = {0.2};
    TForm5 cancelled(false, nullptr, 1, 0, &kept);
    cancelled.Button1->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST(ToolDiameterDialog, AnEmptyListShowsOneEmptyRowMadeCurrent) {
    std::vector<double> none;
    TForm5 form(true, nullptr, 0, 0, &none);
    EXPECT_EQ(form.StringGrid1->rowCount(), 1);
    EXPECT_EQ(form.StringGrid1->currentRow(), 0);
    EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(0)->text(), "No.");
    form.SetDiameterHeading("Diameter");
    EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(1)->text(), "Diameter");
}

} // namespace
