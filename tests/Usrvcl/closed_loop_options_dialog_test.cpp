// The closed-loop correction options: ticks of layer rows only, the coupled repair boxes and
// the checks of Run.
#include "Usrvcl/closed_loop_options_dialog.h"
#include "platform/user_services.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

std::unique_ptr<TForm15> open() {
    const std::vector<std::pair<bool, std::string>> rows = {
        {false, "Artwork"}, {true, "Top"}, {true, "Bottom"}, {false, "Process"}, {true, "Mill"}};
    const std::vector<std::pair<int, bool>> ticks = {
        {0, false}, {0, true}, {0, false}, {0, false}, {0, false}};
    auto form = std::make_unique<TForm15>(rows, nullptr, ticks);
    form->FNoLayerQuestion = "no layer";
    return form;
}

TEST(ClosedLoopOptionsDialog, OnlyLayerRowsTick) {
    auto form = open();
    ASSERT_EQ(form->FRowStates.size(), 5u);
    EXPECT_EQ(form->FRowStates[0], std::make_pair(1, false));
    EXPECT_EQ(form->FRowStates[1], std::make_pair(0, true));
    EXPECT_EQ(form->StringGrid1->item(2, 1)->text(), "Bottom");
    EXPECT_EQ(form->StringGrid1->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(form->StringGrid1->item(0, 0)->data(Qt::CheckStateRole).isValid());

    struct Case {
        int row;
        int column;
        bool ticked_after;
    };
    const Case cases[] = {{2, 0, true}, {2, 0, false}, {2, 1, false}, {0, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        emit form->StringGrid1->cellClicked(c.row, c.column);
        if (c.row < 5) {
            EXPECT_EQ(form->FRowStates[static_cast<std::size_t>(c.row)].second, c.ticked_after)
                << c.row << "," << c.column;
        }
    }
}

TEST(ClosedLoopOptionsDialog, TheRepairBoxesPullEachOtherAlong) {
    auto form = open();
    // Ticked as the settings give it, before the flag follows: the faults are ticked too.
    form->CheckBox(5)->setChecked(true);
    form->FAutoFix = true;
    for (int fault : {1, 2, 3})
        EXPECT_TRUE(form->CheckBox(fault)->isChecked()) << fault;
    EXPECT_FALSE(form->CheckBox(4)->isChecked());

    // Unticking keeps the faults.
    form->CheckBox(5)->click();
    EXPECT_FALSE(form->FAutoFix);
    EXPECT_TRUE(form->CheckBox(1)->isChecked());

    // Closing loops ticks the automatic correction and with it the faults.
    auto fresh = open();
    fresh->CheckBox(6)->click();
    EXPECT_TRUE(fresh->FCloseLoops);
    EXPECT_TRUE(fresh->FAutoFix);
    EXPECT_TRUE(fresh->CheckBox(5)->isChecked());
    EXPECT_TRUE(fresh->CheckBox(3)->isChecked());

    // Only the arc box enables the segment length.
    fresh->CheckBox(9)->click();
    EXPECT_FALSE(fresh->LabeledEdit2->isEnabled());
    fresh->CheckBox(7)->click();
    EXPECT_TRUE(fresh->LabeledEdit2->isEnabled());
}

TEST(ClosedLoopOptionsDialog, RunNeedsAThresholdAndAsksWithoutLayers) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    auto form = open();
    dialog_driving::type_into(form->LabeledEdit1, "abc");
    form->Button2->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(services.messages().empty());
    dialog_driving::type_into(form->LabeledEdit1, "0.001");
    form->Button2->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(services.messages().empty()) << "a layer is ticked";

    auto none = open();
    emit none->StringGrid1->cellClicked(1, 0);
    dialog_driving::type_into(none->LabeledEdit1, "0.001");
    services.answer_next(platform::IDNO);
    none->Button2->click();
    EXPECT_NE(none->result(), QDialog::Accepted);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "no layer");
    EXPECT_EQ(services.messages()[0].caption, "Confirmation");
    services.answer_next(platform::IDYES);
    none->Button2->click();
    EXPECT_EQ(none->result(), QDialog::Accepted);
}

} // namespace
