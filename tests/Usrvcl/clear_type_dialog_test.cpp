// The clear type choice: item 0 preselected by the caller, run accepts, "do not erase"
// cancels.
#include "Usrvcl/clear_type_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace {

TEST(ClearTypeDialog, TheChosenItemIsTheDeletionKind) {
    struct Case {
        int chosen; // -1: left as the caller selected it
        bool run;
        int item;
        int result;
    };
    const Case cases[] = {{-1, true, 0, QDialog::Accepted},
                          {2, true, 2, QDialog::Accepted},
                          {3, false, 3, QDialog::Rejected}};
    for (const Case& c : cases) {
        TForm41 form(nullptr);
        form.SetItemIndex(0);
        if (c.chosen >= 0)
            form.RadioGroup1Items[static_cast<std::size_t>(c.chosen)]->click();
        (c.run ? form.Button1 : form.Button2)->click();
        EXPECT_EQ(form.result(), c.result);
        EXPECT_EQ(form.ItemIndex(), c.item);
    }
    EXPECT_EQ(TForm41(nullptr).RadioGroup1Items[1]->text().toStdString(), "輪郭線のみ");
}

} // namespace
