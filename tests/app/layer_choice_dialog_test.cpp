// The layer choice of the exports, driven by clicks on its grid.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/layer_choice_dialog.h"
#include "app/layer_multiple_select.h"
#include "modal_driver.h"
#include "platform/user_services.h"

namespace {

// A board with two layers, then a board with one: grid rows 1 to 5.
void fill(TLayerListDialog& dialog, bool preset_first, bool preset_last) {
    dialog.FRows = {
        {false, "Board A"}, {true, "Top"}, {true, "Bottom"}, {false, "Board B"}, {true, "Drill"}};
    dialog.FPreset = {{0, false}, {0, preset_first}, {0, false}, {0, false}, {0, preset_last}};
    dialog.FNoneText = "No layer. Go on?";
}

std::vector<bool> marks(const TLayerListDialog& dialog) {
    std::vector<bool> out;
    for (const auto& mark : dialog.FMarks)
        out.push_back(mark.second);
    return out;
}

// A click on a cell of the grid (row 1 is the first list row).
void click_cell(TLayerListDialog& dialog, int column, int row) {
    QTableWidget* grid = dialog.StringGrid1;
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    ClickAt(grid->viewport(), cell.center());
}

TEST(LayerChoiceDialog, ClicksLeaveAtMostOneMark) {
    struct Case {
        const char* what;
        int column;
        int row;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"mark column of a layer", 0, 3, {false, false, true, false, false}},
        {"name column clears every mark", 1, 2, {false, false, false, false, false}},
        {"mark column of a board row marks it without a button",
         0,
         4,
         {false, false, false, true, false}},
        {"empty last row marks nothing", 0, 6, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        TForm23 dialog;
        fill(dialog, true, true);
        dialog.FormShow();
        dialog.show();
        // Both presets show until the first click.
        EXPECT_EQ(marks(dialog), (std::vector<bool>{false, true, false, false, true})) << c.what;
        EXPECT_TRUE(dialog.RowHasMark(2));
        EXPECT_FALSE(dialog.RowHasMark(1));
        click_cell(dialog, c.column, c.row);
        EXPECT_EQ(marks(dialog), c.expected) << c.what;
    }
}

TEST(LayerChoiceDialog, DoneWithoutMarkAsksAndNoKeepsItOpen) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    TForm23 dialog;
    fill(dialog, false, false);
    int rounds = 0;
    ModalDriver<TForm23> user([&](TForm23& open) {
        ++rounds;
        // First No (the dialog stays), then Yes (it closes with OK).
        services.answer_next(platform::IDNO);
        open.Button4->click();
        EXPECT_TRUE(open.isVisible());
        services.answer_next(platform::IDYES);
        open.Button4->click();
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_EQ(rounds, 1);
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[0].text, "No layer. Go on?");
    EXPECT_EQ(services.messages()[0].caption, "Confirmation");
    EXPECT_EQ(marks(dialog), std::vector<bool>(5, false));
}

TEST(LayerChoiceDialog, PresetMarksAreAcceptedAndCancelAnswersTwo) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    {
        TForm23 dialog;
        fill(dialog, true, true);
        ModalDriver<TForm23> user([](TForm23& open) { open.Button4->click(); });
        EXPECT_EQ(dialog.ShowModal(), 1);
        EXPECT_EQ(marks(dialog), (std::vector<bool>{false, true, false, false, true}));
        EXPECT_TRUE(services.messages().empty());
    }
    TForm23 dialog;
    fill(dialog, true, false);
    ModalDriver<TForm23> user([](TForm23& open) { open.Button5->click(); });
    EXPECT_EQ(dialog.ShowModal(), 2);
}

TEST(LayerMultipleSelect, MarksAreCheckBoxes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks; // (column, row)
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"a second mark joins the preset", {{0, 3}}, {false, true, true, false, false}},
        {"the same box twice", {{0, 3}, {0, 3}}, {false, true, false, false, false}},
        {"a board row has no box", {{0, 1}, {0, 4}}, {false, true, false, false, false}},
        {"the name column changes nothing", {{1, 2}}, {false, true, false, false, false}},
        {"the empty last row changes nothing", {{0, 6}}, {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        TLayerMultipleSelect dialog;
        fill(dialog, true, false);
        dialog.FormShow();
        dialog.show();
        for (const auto& [column, row] : c.clicks)
            click_cell(dialog, column, row);
        EXPECT_EQ(marks(dialog), c.expected) << c.what;
    }
}

TEST(LayerMultipleSelect, DoneTakesTheChosenKindOfMachiningLayer) {
    for (int kind = 0; kind < TLayerMultipleSelect::kProcessKinds; ++kind) {
        TLayerMultipleSelect dialog;
        fill(dialog, false, false);
        EXPECT_EQ(dialog.FProcessKind, 0);
        ModalDriver<TLayerMultipleSelect> user([&](TLayerMultipleSelect& open) {
            open.ProcessKindButtons[static_cast<std::size_t>(kind)]->click();
            open.Button4->click();
        });
        EXPECT_EQ(dialog.ShowModal(), 1) << kind;
        EXPECT_EQ(dialog.FProcessKind, kind);
        EXPECT_EQ(LayerMultipleSelect, nullptr);
    }
    // Cancel keeps the kind as it was.
    TLayerMultipleSelect dialog;
    fill(dialog, false, false);
    ModalDriver<TLayerMultipleSelect> user([](TLayerMultipleSelect& open) {
        open.ProcessKindButtons[5]->click();
        open.Button5->click();
    });
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_EQ(dialog.FProcessKind, 0);
}

} // namespace
