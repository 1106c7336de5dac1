// The special points form: protected rows and the chosen action.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

#include "app/point_names_dialog.h"
#include "dialog_test_support.h"
#include "modal_driver.h"

namespace {

void fill(TForm10& form) {
    form.FProtectedRow = 2;
    form.SetNames({"Origin", "Datum 1", "Datum 2", "Mark A", "Mark B"});
}

TEST(SpecialPointsDialog, ProtectedRowsAreGreyAndTakeNoSelection) {
    TForm10 form;
    fill(form);
    form.show();
    QTableWidget* grid = form.StringGrid1;
    for (int row = 0; row < 5; ++row) {
        const bool free = row > 2;
        EXPECT_EQ(form.StringGrid1SelectCell(0, row), free) << row;
        EXPECT_EQ(grid->item(row, 0)->foreground().color(),
                  free ? QColor(Qt::black) : QColor(Qt::gray))
            << row;
        grid->clearSelection();
        ClickAt(grid->viewport(), grid->visualItemRect(grid->item(row, 0)).center());
        EXPECT_EQ(form.SelectedRow(), free ? row : -1) << row;
    }
}

TEST(SpecialPointsDialog, EachButtonClosesWithItsAction) {
    struct Case {
        QPushButton* TForm10::*button;
        int result;
        int action;
    };
    const Case cases[] = {
        {&TForm10::Button1, 1, TForm10::kConfirm}, {&TForm10::Button2, 1, TForm10::kChange},
        {&TForm10::Button3, 1, TForm10::kAdd},     {&TForm10::Button4, 1, TForm10::kDelete},
        {&TForm10::Button5, 2, TForm10::kNone},
    };
    for (const Case& c : cases) {
        TForm10 form;
        fill(form);
        ScopedUser user(
            ScopedUser::For<TForm10>([&](TForm10& shown) { (shown.*c.button)->click(); }));
        EXPECT_EQ(form.ShowModal(), c.result) << c.action;
        EXPECT_EQ(form.FAction, c.action);
    }
}

} // namespace
