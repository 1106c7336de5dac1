/*
 * Drives the engine step dialog without showing it: three parameter sets, one for each pass, are
 * loaded into the form, boxes and edits are changed, and the sets are stored back. Tick boxes
 * decide which edits are enabled, and the numbered edits must lead back to the set and field they
 * were filled from.
 */
#include "app/contora_detail_params.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The grid differs in each set, "0.001", "0.002" and "0.003", so a mix-up of passes shows. The
// third set alone has its loop off, and offset is off in all three.
std::array<mware::contora_cont_params, 3> sample_sets() {
    std::array<mware::contora_cont_params, 3> sets;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        sets[k].loop = true;
        sets[k].smooth = true;
        sets[k].offset = false;
        sets[k].loop_apt = "0.005000";
        sets[k].outline_grid = "0.00" + std::to_string(k + 1);
        sets[k].offset_value = "0.020000";
        sets[k].non_loop_layer = "999";
        sets[k].smooth_arc_max = "0.100000";
    }
    sets[2].loop = false;
    return sets;
}

TEST(EngineStepDialog, EditsOfAStepAreEnabledExactlyWhenItsBoxIsTicked) {
    TForm40 form;
    form.LoadFromParams(sample_sets(), "1.00.05");
    EXPECT_EQ(form.Label4->text(), "1.00.05");
    for (int edit : {7, 8, 9, 10, 11, 13, 14, 15, 16, 12, 3, 4})
        EXPECT_TRUE(form.LabeledEdit(edit)->isEnabled()) << edit;
    // Edit 17 belongs to the offset of the first pass, which the sample leaves off; box 5 switches
    // it on further down.
    EXPECT_FALSE(form.LabeledEdit(17)->isEnabled());
    // Pass 3 has its loop off: its loop and non-loop edits are disabled, its contour edits not.
    for (int edit : {29, 30, 37, 38, 39})
        EXPECT_FALSE(form.LabeledEdit(edit)->isEnabled()) << edit;
    EXPECT_TRUE(form.LabeledEdit(31)->isEnabled());

    // The user's clicks keep boxes and edits in step.
    form.CheckBox(5)->click();
    EXPECT_TRUE(form.CheckBox(5)->isChecked());
    EXPECT_TRUE(form.LabeledEdit(17)->isEnabled());
    form.CheckBox(3)->click();
    EXPECT_FALSE(form.LabeledEdit(9)->isEnabled());
    EXPECT_TRUE(form.LabeledEdit(12)->isEnabled());
    EXPECT_FALSE(form.LabeledEdit(28)->toolTip().isEmpty());
}

TEST(EngineStepDialog, ValuesGoBackIntoTheSetsTheyCameFrom) {
    TForm40 form;
    form.LoadFromParams(sample_sets(), "1.00.05");
    EXPECT_EQ(form.LabeledEdit(23)->text(), "0.002");
    // Edit 32 is the offset value of the third pass. Its box is still unticked, but setText works
    // on a disabled edit too, and the click on box 8 then turns the offset on.
    form.LabeledEdit(32)->setText("-0.1");
    form.CheckBox(8)->click();
    // Fresh sets, so each value checked below must have come out of the form.
    std::array<mware::contora_cont_params, 3> sets;
    form.StoreToParams(sets);
    EXPECT_EQ(sets[0].outline_grid, "0.001");
    EXPECT_EQ(sets[1].outline_grid, "0.002");
    EXPECT_EQ(sets[2].offset_value, "-0.1");
    EXPECT_TRUE(sets[2].offset);
    EXPECT_FALSE(sets[2].loop);
    EXPECT_EQ(sets[1].non_loop_layer, "999");
    EXPECT_EQ(sets[0].smooth_arc_max, "0.100000");
}

TEST(EngineStepDialog, OkAcceptsAndCancelRejects) {
    TForm40 ok;
    // A click works on a dialog that was never shown, and result() keeps what the button set.
    ok.findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    TForm40 cancel;
    cancel.findChild<QPushButton*>("Button2")->click();
    EXPECT_EQ(cancel.result(), QDialog::Rejected);
}

} // namespace
