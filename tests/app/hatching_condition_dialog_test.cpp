// The hatching condition dialog driven offscreen: machining rows hidden, tool rows from the
// tool numbers, and the checks of Done (numbers, a tool in use, the overlap, the layer the
// area method needs).
#include "app/hatching_condition_dialog.h"
#include "condition_dialog_fixture.h"
#include "platform/user_services.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using condition_dialogs::sample_props;
using dialog_driving::type_into;

// Opens a TForm21 on fixture-owned data, types into its fields, clicks Button4 and reads back the
// dialog's result, the messages recorded by the scripted services and the changed properties. The
// form holds pointers to props_ and tools_, so both must outlive it; each test keeps the form in a
// local variable, which is gone before the fixture's members are. One test covers the rows and
// tool fields, the other runs a table of inputs through Done, with a new form for each case.
class HatchingConditionDialog : public testing::Test {
protected:
    // Keep one form alive at a time: a second call replaces tools_, which an earlier form still
    // points to.
    std::unique_ptr<TForm21> open(std::vector<int> tools = {0, 1, 2}) {
        tools_ = std::move(tools);
        auto form = std::make_unique<TForm21>(diameters_, nullptr, 1, &tools_);
        form->FProps = &props_;
        form->FLayerTypeNames = condition_dialogs::type_names();
        // The three messages are short and distinct, so DoneChecks can tell by exact text which
        // check refused.
        form->FRangeMessage = "range";
        form->FNoOutlineMessage = "no outline";
        form->FNoHatchOutlineMessage = "no hatch outline";
        // The order gives the method numbers used in DoneChecks: 0 rectangle, 1 outline, 2 hatch
        // outline.
        form->ComboBox2->addItems({"rectangle", "outline", "hatch outline"});
        form->LabeledEdit2->setText("35.0");
        // Done refuses an empty threshold, so this field needs a number before any other check can
        // be tested alone.
        form->LabeledEdit4->setText("0.2");
        form->show();
        return form;
    }

    platform::ScriptedUserServices services_;
    // Declared after services_ because it is built from it, and therefore destroyed first.
    platform::ScopedUserServices installed_{services_};
    mware::TProp_Cad props_ = sample_props(1, 4);
    std::vector<int> tools_;
    // Tool numbers index this list from 0: tool 2 is 0.8, and 9 lies outside it.
    std::vector<double> diameters_ = {0.1, 0.3, 0.8};
};

TEST_F(HatchingConditionDialog, RowsAndToolsAsTheCallerGaveThem) {
    auto form = open({2, 9});
    const auto& rows = form->BoardRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].skipped);
    EXPECT_FALSE(rows[1].layers[0].swatch->isEnabled());
    // isVisible() is false for every child of a window that was not shown, so this check means
    // something only because open() calls show().
    EXPECT_FALSE(rows[2].layers[0].name->isVisible());
    EXPECT_FALSE(rows[2].layers[0].type->isEnabled());
    EXPECT_EQ(form->LabeledEdit1->text(), "2");
    EXPECT_EQ(form->Edits[0]->text(), "0.800");
    // Outside the list, and missing: field and diameter empty.
    EXPECT_EQ(form->LabeledEdit5->text(), "");
    EXPECT_EQ(form->Edits[1]->text(), "");
    EXPECT_EQ(form->LabeledEdit6->text(), "");
    EXPECT_TRUE(form->RadioButton1->isChecked());
    for (QCheckBox* box : form->CheckBoxes)
        EXPECT_TRUE(box->isChecked());

    // An empty diameter refuses Done until a tool is given.
    form->Button4->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    type_into(form->LabeledEdit5, "0");
    type_into(form->LabeledEdit6, "1");
    // The third tool field was just given 1, and diameters_[1] is 0.3, shown with three decimals.
    EXPECT_EQ(form->Edits[2]->text(), "0.300");
    form->Button4->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(HatchingConditionDialog, DoneChecks) {
    struct Case {
        const char* name;
        const char* overlap;
        const char* threshold;
        std::array<bool, 3> tools;
        int method;
        int second_layer_type; // of the artwork board's second layer
        bool accepted;
        const char* message; // null: none
    };
    // Overlap 0 passes and 100 does not. Input that is no number, or no ticked tool, refuses
    // without a message. Method 1 is accepted with layer type 4, method 2 with type 5.
    const Case cases[] = {
        {"overlap 0", "0", "0.2", {true, true, true}, 0, 3, true, nullptr},
        {"overlap 100", "100", "0.2", {true, true, true}, 0, 3, false, "range"},
        {"overlap no number", "x", "0.2", {true, true, true}, 0, 3, false, nullptr},
        {"threshold no number", "35", "", {true, true, true}, 0, 3, false, nullptr},
        {"no tool in use", "35", "0.2", {false, false, false}, 0, 3, false, nullptr},
        {"one tool in use", "35", "0.2", {false, true, false}, 0, 3, true, nullptr},
        {"outline layer missing", "35", "0.2", {true, true, true}, 1, 3, false, "no outline"},
        {"outline layer there", "35", "0.2", {true, true, true}, 1, 4, true, nullptr},
        {"only an outline, hatch outline wanted",
         "35",
         "0.2",
         {true, true, true},
         2,
         4,
         false,
         "no hatch outline"},
        {"hatch outline there", "35", "0.2", {true, true, true}, 2, 5, true, nullptr},
    };
    for (const Case& c : cases) {
        // The dialog writes chosen layer types through FProps into props_, so each case starts
        // from fresh properties.
        props_ = sample_props(1, 3);
        auto form = open();
        // services_ lives through the whole loop and its messages add up, so each case compares
        // with the count at its start.
        const std::size_t before = services_.messages().size();
        type_into(form->LabeledEdit2, c.overlap);
        type_into(form->LabeledEdit4, c.threshold);
        for (std::size_t k = 0; k < 3; ++k)
            form->CheckBoxes[k]->setChecked(c.tools[k]);
        form->ComboBox2->setCurrentIndex(c.method);
        form->BoardRows()[1].layers[1].type->setCurrentIndex(c.second_layer_type);
        form->Button4->click();
        EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted) << c.name;
        if (c.message) {
            // An ASSERT, because back() on an empty list would be undefined.
            ASSERT_EQ(services_.messages().size(), before + 1) << c.name;
            EXPECT_EQ(services_.messages().back().text, c.message) << c.name;
            EXPECT_EQ(services_.messages().back().caption, "Error") << c.name;
        } else {
            EXPECT_EQ(services_.messages().size(), before) << c.name;
        }
    }
    // Types chosen before a refused Done stay in the snapshot.
    EXPECT_EQ(props_.boards[1].layer_props[1].layer_type, 5);
}

} // namespace
