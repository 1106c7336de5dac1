// The layer and contour parameter dialog driven offscreen: its rows per board kind, tool fields
// that never keep an invalid tool, the checks of Done in each mode, what Done writes into the
// snapshot and the engine bridge, and the dialogs it opens (tool chooser, engine steps).
#include "app/contora_detail_params.h"
#include "app/contour_param_dialog.h"
#include "app/tool_diameter_dialog.h"
#include "condition_dialog_fixture.h"
#include "platform/user_services.h"
#include "platform/vcl/color_dialog.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using condition_dialogs::sample_props;
using dialog_driving::ScopedModalAnswer;
using dialog_driving::type_into;

// Each test opens the dialog over the fixture's own snapshot, tool list, diameters and bridge,
// works its widgets, clicks Done and then reads what was left in props_ and bridge_. Those two and
// tools_ are handed over by address, so they have to outlive the form that open() returns. What
// one dialog writes is still there when the same test opens the next, unless the test resets the
// member first.
class ContourParamDialog : public testing::Test {
protected:
    // The dialog of a mode over props, shown (rows built) and filled as its caller does.
    std::unique_ptr<TForm9> open(bool conversion, bool outline = false, int unit_index = 1) {
        // Index 1 shows the diameters in millimetres as they are stored, index 0 converts them to
        // inch.
        auto form =
            std::make_unique<TForm9>(&props_, nullptr, unit_index, &tools_, diameters_, conversion);
        // The outline mode goes before the conversion flag, and a plain conversion needs neither
        // call. The layer list is therefore what open(false) gives.
        if (outline)
            form->ShowOutlineControls(0.5);
        else if (!conversion)
            form->ShowLayerListControls();
        // The short, distinct texts let a test tell from the message alone which check of Done has
        // spoken.
        form->FLayerTypeNames = condition_dialogs::type_names();
        form->FRangeMessage = "range";
        form->FNoLayerMessage = "no layer";
        form->FNegativeOutlineMessage = "no outline";
        form->FContoure = &bridge_;
        // One repeat and 35 percent overlap pass the checks, so a test that changes nothing gets
        // an accepted Done. The outline mode is accepted without these two fields; its own number
        // is the gap given above.
        if (!outline) {
            form->Edit(1)->setText("1");
            form->Edit(2)->setText("35.0");
        }
        // Showing has to come before a test reads BoardRows() or isVisible(), because the rows are
        // built then and Qt reports the children of a hidden dialog as not visible.
        form->show();
        return form;
    }

    // Declared before installed_, which refers to it: members are destroyed in reverse order, so
    // the installation ends while the scripted services still exist.
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices installed_{services_};
    mware::TProp_Cad props_ = sample_props();
    // The entries are positions in diameters_: 1 stands for 0.4 and 2 for 0.6, while 7 lies
    // outside the three diameters and serves as the invalid stored tool.
    std::vector<int> tools_ = {1, 7, 2};
    std::vector<double> diameters_ = {0.2, 0.4, 0.6};
    mware::ContoraContoure bridge_;
};

TEST_F(ContourParamDialog, RowsFollowTheBoardKinds) {
    for (const bool conversion : {false, true}) {
        auto form = open(conversion);
        const auto& rows = form->BoardRows();
        ASSERT_EQ(rows.size(), 3u);
        // A skipped board still takes an entry, so a position in BoardRows() is also the position
        // in props_.boards. The other tests rely on this when they change rows[1] and read
        // boards[1].
        EXPECT_TRUE(rows[0].skipped);
        EXPECT_TRUE(rows[0].layers.empty());
        // The document board: a heading, then its layers with the common types, one row apart:
        // at least the design's 20 pixels, and as high as the style draws the type list.
        ASSERT_TRUE(rows[1].has_heading);
        EXPECT_EQ(rows[1].heading->text(), "Artwork");
        EXPECT_EQ(rows[1].heading->y(), 27);
        ASSERT_EQ(rows[1].layers.size(), 2u);
        // The row distance is measured, not assumed, since the style may draw the lists higher
        // than 20 pixels. All later positions are multiples of it.
        const int pitch = rows[1].layers[1].type->y() - rows[1].layers[0].type->y();
        EXPECT_GE(pitch, 20);
        EXPECT_GE(rows[1].layers[0].type->height(), rows[1].layers[0].type->sizeHint().height());
        EXPECT_EQ(rows[1].layers[0].name->y(), 25 + pitch);
        EXPECT_EQ(rows[1].layers[0].type->count(), 6);
        EXPECT_EQ(rows[1].layers[1].type->currentIndex(), 3);
        EXPECT_TRUE(rows[1].layers[0].type->isEnabled());
        EXPECT_EQ(rows[1].layers[0].swatch->isEnabled(), !conversion);
        // The machining board: no heading, all fourteen types, fixed; hidden in a conversion,
        // where its rows still take their place.
        EXPECT_FALSE(rows[2].has_heading);
        EXPECT_EQ(rows[2].layers[0].type->count(), 14);
        EXPECT_EQ(rows[2].layers[0].type->currentIndex(), 6);
        EXPECT_FALSE(rows[2].layers[0].type->isEnabled());
        // The heading takes row 0, the artwork layers rows 1 and 2 and the machining layers rows 3
        // and 4. With a pitch of 20 the last name stands at 25 + 80 = 105.
        EXPECT_EQ(rows[2].layers[1].name->y(), 25 + 4 * pitch);
        EXPECT_EQ(rows[2].layers[1].name->isVisible(), !conversion) << conversion;
        EXPECT_EQ(form->Edit(1)->isVisible(), conversion);
        EXPECT_EQ(form->GroupBox2->isVisible(), conversion);
        EXPECT_TRUE(bridge_.params[1].offset) << "the second pass offsets";
    }
}

TEST_F(ContourParamDialog, ToolFieldsKeepOnlyToolsOfTheList) {
    auto form = open(true);
    EXPECT_EQ(form->Edit(3)->text(), "1");
    // Fields 6 to 8 show the diameters of the three entries of tools_: 1 gives 0.400, 7 gives 0
    // and 2 gives 0.600.
    EXPECT_EQ(form->Edit(6)->text(), "0.400");
    // A stored tool outside the list leaves its field empty and its diameter "0".
    EXPECT_EQ(form->Edit(4)->text(), "");
    EXPECT_EQ(form->Edit(7)->text(), "0");
    EXPECT_EQ(form->Edit(8)->text(), "0.600");

    struct Case {
        const char* typed;
        const char* number;
        const char* diameter;
    };
    // The cases run in this order on one form, each starting from the text the former one left.
    // After "-" and the empty text, "-1" goes back to "1", the last valid number, and the diameter
    // stays at 0.400 until a valid tool is typed.
    const Case cases[] = {
        {"5", "1", "0.400"},  // beyond the list: back to the last valid text
        {"x", "1", "0.400"},  // no number
        {"-", "-", "0.400"},  // still typing: left alone
        {"", "", "0.400"},    // still typing
        {"-1", "1", "0.400"}, // negative
        {"2", "2", "0.600"},  {"0", "0", "0.200"},
    };
    for (const Case& c : cases) {
        type_into(form->Edit(3), QString::fromUtf8(c.typed));
        EXPECT_EQ(form->Edit(3)->text(), c.number) << c.typed;
        EXPECT_EQ(form->Edit(6)->text(), c.diameter) << c.typed;
    }

    // Inch display shows the diameters in inch.
    auto inch = open(true, false, 0);
    // 0.4 mm / 25.4 is 0.01575, shown with three decimals as 0.016.
    EXPECT_EQ(inch->Edit(6)->text(), "0.016");
}

TEST_F(ContourParamDialog, DoneChecksTheNumbersOfTheIsolationContours) {
    struct Case {
        const char* repeat;
        const char* overlap;
        bool accepted;
        bool range_message;
    };
    // The overlap may run from 0 up to but not including 100, and the repeat count is a whole
    // number from 0. Only an overlap that is a number outside its range brings the message; the
    // other bad entries are refused silently.
    const Case cases[] = {
        {"1", "0", true, false},     {"1", "99.9", true, false}, {"0", "35", true, false},
        {"1", "100", false, true},   {"1", "-0.5", false, true}, {"-1", "35", false, false},
        {"1.5", "35", false, false}, {"1", "abc", false, false}, {"", "35", false, false},
    };
    for (const Case& c : cases) {
        auto form = open(true);
        // The services collect the messages of all rounds, so each round counts only those added
        // after this point.
        const std::size_t before = services_.messages().size();
        type_into(form->Edit(1), c.repeat);
        type_into(form->Edit(2), c.overlap);
        form->Button(1)->click();
        EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted) << c.repeat << " " << c.overlap;
        EXPECT_EQ(services_.messages().size() - before, c.range_message ? 1u : 0u) << c.overlap;
        if (c.range_message) {
            EXPECT_EQ(services_.messages().back().text, "range");
        }
    }
}

TEST_F(ContourParamDialog, DoneWritesTheTypesAndAsksForMissingLayers) {
    // Both artwork layers made "nothing": no etch layer, asked; No keeps the dialog.
    auto form = open(true);
    // Only the first artwork layer changes; the second keeps index 3, and Done asks all the same.
    form->BoardRows()[1].layers[0].type->setCurrentIndex(0);
    // The answer has to be queued before the click, because the question is put and answered
    // inside click().
    services_.answer_next(platform::IDNO);
    form->Button(1)->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(services_.messages().back().caption, "Confirmation");
    // A refused Done does not take the types back out of the snapshot, so a caller cannot read an
    // unchanged snapshot as the sign of a refusal.
    EXPECT_EQ(props_.boards[1].layer_props[0].layer_type, 0) << "written before the checks";
    services_.answer_next(platform::IDYES);
    form->Button(1)->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);

    // Negative data by board outline needs an outline layer.
    props_ = sample_props();
    // Opened only after the snapshot is reset, since the first part left type 0 in it and the rows
    // take their types from there.
    auto negative = open(true);
    negative->CheckBox(3)->setChecked(true);
    negative->SetRadioGroup1ItemIndex(1);
    negative->Button(1)->click();
    EXPECT_NE(negative->result(), QDialog::Accepted);
    EXPECT_EQ(services_.messages().back().text, "no outline");
    // Type 4 is the outline layer; with it present the same Done passes without a further message.
    negative->BoardRows()[1].layers[1].type->setCurrentIndex(4);
    negative->Button(1)->click();
    EXPECT_EQ(negative->result(), QDialog::Accepted);
    EXPECT_EQ(props_.boards[1].layer_props[1].layer_type, 4);
}

TEST_F(ContourParamDialog, TheOutlineModeNeedsAnOutlineLayerAndAGap) {
    auto form = open(true, true);
    EXPECT_FALSE(form->Edit(5)->isVisible());
    EXPECT_TRUE(form->Edit(9)->isVisible());
    EXPECT_EQ(form->Edit(9)->text(), "0.500");
    EXPECT_EQ(form->windowTitle().toStdString(), "外形加工線作成の設定");
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0) << "the basic page cannot be left";

    services_.answer_next(platform::IDNO);
    form->Button(1)->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(services_.messages().back().text, "no layer");

    form->BoardRows()[1].layers[1].type->setCurrentIndex(4);
    // A negative gap, a text that is no number and an empty field each keep the dialog open, while
    // 0 below is the smallest gap accepted.
    for (const char* gap : {"-0.1", "x", ""}) {
        type_into(form->Edit(9), gap);
        form->Button(1)->click();
        EXPECT_NE(form->result(), QDialog::Accepted) << gap;
    }
    type_into(form->Edit(9), "0");
    form->Button(1)->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ContourParamDialog, DoneWritesHalfTheFirstToolIntoTheOffsetsInMillimetres) {
    for (const int unit_index : {0, 1}) {
        auto form = open(true, false, unit_index);
        // A wrong value is planted in each round, so the second round cannot pass on what the
        // first one wrote.
        bridge_.params[0].offset_value = "0.9";
        form->Button(1)->click();
        ASSERT_EQ(form->result(), QDialog::Accepted);
        // Tool 1 has 0.4 mm, so half is 0.2 in both units. Half of the inch text 0.016 would be
        // 0.008, which shows that the stored diameter is used and not the displayed one.
        for (const auto& set : bridge_.params)
            EXPECT_EQ(set.offset_value, "0.2") << unit_index;
    }
}

TEST_F(ContourParamDialog, TheLayerListWritesColoursAndTypes) {
    const TColorChooser previous = SetColorChooser([](TColor& colour) {
        colour = static_cast<TColor>(0x00112233);
        return true;
    });
    auto form = open(false);
    QFrame* swatch = form->BoardRows()[1].layers[1].swatch;
    // The one colour picked for the swatch goes to both the line and the fill colour of its layer.
    form->ShapeMouseUp(swatch);
    form->BoardRows()[1].layers[1].type->setCurrentIndex(5);
    form->Button(1)->click();
    // Put back before the ASSERT below, which leaves the test on failure and would otherwise keep
    // the replacement chooser for later tests.
    SetColorChooser(previous);
    ASSERT_EQ(form->result(), QDialog::Accepted);
    const mware::Prop_Layer& board_layer = props_.boards[1].layer_props[1];
    EXPECT_EQ(board_layer.line_color, 0x00112233);
    EXPECT_EQ(board_layer.fill_color, 0x00112233);
    EXPECT_EQ(board_layer.layer_type, 5);
    EXPECT_EQ(props_.boards[1].layer_props[0].line_color, 0x0000FFFF);
    EXPECT_EQ(bridge_.params[2].offset_value, "0.2");
}

TEST_F(ContourParamDialog, TheToolChooserPicksARowOrKeepsTheTool) {
    auto form = open(true);
    form->FChooserTexts = {"Tools", "Done", "Close"};
    {
        ScopedModalAnswer choose([](QDialog& dialog) {
            auto& chooser = dynamic_cast<TForm5&>(dialog);
            EXPECT_EQ(chooser.windowTitle(), "Tools");
            EXPECT_EQ(chooser.Button2->text(), "Done");
            EXPECT_EQ(chooser.ChosenTool(), 1) << "the field's tool is current";
            // The row number is the tool number here: row 2 gives tool 2 with its 0.600.
            chooser.StringGrid1->setCurrentCell(2, 1);
            chooser.Button2->click();
            return chooser.result();
        });
        form->Button(3)->click();
        EXPECT_EQ(choose.opened, 1);
    }
    EXPECT_EQ(form->Edit(3)->text(), "2");
    EXPECT_EQ(form->Edit(6)->text(), "0.600");
    {
        ScopedModalAnswer cancel([](QDialog& dialog) {
            dynamic_cast<TForm5&>(dialog).Button1->click();
            return dialog.result();
        });
        form->Button(4)->click(); // the empty second field gets tool 0
    }
    // The field was empty because its stored tool 7 is invalid. Opening the chooser puts tool 0
    // there, and a cancel does not bring the empty text back.
    EXPECT_EQ(form->Edit(4)->text(), "0");
    EXPECT_EQ(form->Edit(7)->text(), "0.200");
    EXPECT_EQ(diameters_.size(), 3u);
}

TEST_F(ContourParamDialog, TheEngineStepsComeBackAsTheTableSays) {
    auto form = open(true);
    for (auto& set : bridge_.params) {
        set.loop = false;
        set.smooth = false;
        set.offset = false;
        set.smooth_line = "0.01";
    }
    // Copied after the flags are cleared, so that the comparison below sees only what the steps
    // dialog changes.
    const auto before = bridge_.params;
    {
        ScopedModalAnswer unchanged([](QDialog& dialog) {
            dynamic_cast<TForm40&>(dialog).Button1Click();
            return dialog.result();
        });
        form->Button(6)->click();
        EXPECT_EQ(unchanged.opened, 1);
    }
    for (std::size_t pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(bridge_.params[pass].loop, before[pass].loop) << pass;
        EXPECT_EQ(bridge_.params[pass].smooth, before[pass].smooth) << pass;
        // Even without an edit the offset step of the second pass comes back switched on, while
        // the other two passes stay off.
        EXPECT_EQ(bridge_.params[pass].offset, pass == 1) << pass;
    }

    // Edits of the later passes come back only where the table says so.
    {
        ScopedModalAnswer edited([](QDialog& dialog) {
            auto& steps = dynamic_cast<TForm40&>(dialog);
            steps.LabeledEdit(17)->setText("0.9");   // pass 1 offset value: taken
            steps.LabeledEdit(28)->setText("0.8");   // pass 2 offset value: not taken
            steps.LabeledEdit(24)->setText("0.05");  // pass 2 line tolerance, smoothing off
            steps.LabeledEdit(23)->setText("0.003"); // pass 2 minimum grid: taken
            steps.Button1Click();
            return dialog.result();
        });
        form->Button(6)->click();
    }
    EXPECT_EQ(bridge_.params[0].offset_value, "0.9");
    EXPECT_EQ(bridge_.params[1].offset_value, "0.2");
    // The typed 0.05 is dropped because smoothing is off for this pass, whereas the minimum grid
    // of the same pass is taken.
    EXPECT_EQ(bridge_.params[1].smooth_line, "0.01");
    EXPECT_EQ(bridge_.params[1].outline_grid, "0.003");
    // Done replaces the typed offset with half the first tool.
    form->Button(1)->click();
    EXPECT_EQ(bridge_.params[0].offset_value, "0.2");
}

} // namespace
