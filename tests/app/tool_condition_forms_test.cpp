// The grid forms of the tool tables, driven offscreen by clicks and keys: each member has its
// columns, headings and current column; read-only columns never become current and toggle
// columns turn their mark over on the row clicked; a changed cell is checked against the
// bounds when another cell is picked, on Enter and when the focus leaves for anything but
// Cancel; an unchanged one never is; Cancel after changes asks, OK never asks and is refused
// while the current cell fails its check; zero depths and empty step cells are grey.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "Utils/public_messages.h"
#include "app/tool_condition_forms.h"
#include "app/commands/tool_table_commands.h"
#include "modal_driver.h"
#include "mware/condition_file.h"
#include "platform/user_services.h"
#include "support/tool_limits.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Usrvcl::TToolTableKind;

// Shows each grid form non-modally and sends it mouse and key events, then reads the grid, the
// form's result and the recorded message boxes. Open builds and fills a form, Click and Type act
// on its grid, and Enter sends the key to a chosen widget. Message boxes go to scripted services,
// which record them and take their answers from a queue, so a test must queue an answer before the
// action that asks. The box count runs on for the whole test, even when Open replaces the form.
class ToolConditionForms : public testing::Test {
protected:
    void SetUp() override {
        testing_support::set_tool_check_messages(messages_);
        mware::publish_messages(&messages_);
        mware::SetDefaultConditions(conditions_);
        conditions_.SetOutlines({0.2, 0.8, 1.6});
        conditions_.SetHoles({0.6, 1.0, 1.2});
        // One table entry for each of the three diameters above; with the heading this makes the
        // four grid rows the tests expect.
        for (std::size_t i = 0; i < 3; ++i) {
            tables_.RinkTool[i] = {100, 30000, 0.5, 2, 0, 0, 1, "r"};
            tables_.HoleTool[i] = {20000, 0, 3, 1, 0.25, 0, "h"};
        }
    }
    void TearDown() override {
        // The form goes first, while the messages are still published; the pointer is then
        // withdrawn because messages_ dies with the fixture.
        form_.reset();
        mware::publish_messages(nullptr);
    }

    // The form of the layout, filled and shown (not modally).
    TToolConditionForm& Open(bool drill, int layout) {
        // Replaces the form of an earlier call and destroys it, so a reference returned by a
        // previous Open must not be used after this.
        form_ = MakeToolConditionForm(drill, layout);
        form_->setWindowTitle("Tools");
        form_->SetChecks(testing_support::tool_test_limits(), 1);
        // The grid is filled before FormShow runs. The last argument 1 shows lengths in
        // millimetres, the same unit that SetChecks is given, so typed texts are checked in the
        // unit they are shown in.
        Usrvcl::SetToolGrid(drill ? TToolTableKind::Drill : TToolTableKind::Contour, layout,
                            *form_->Grid1, conditions_, tables_, 1);
        form_->FormShow();
        form_->show();
        // Pending show and layout events are handled here, so that the cell rectangles Click asks
        // for are those of the visible grid.
        QApplication::processEvents();
        return *form_;
    }
    QTableWidget* table() { return form_->Grid1->Widget(); }
    void Click(int col, int row) {
        // CellRect counts from the table's corner, but the click goes to the viewport, which sits
        // inside the frame; subtracting the viewport's position converts the cell's centre from
        // one to the other.
        const TRect r = form_->Grid1->CellRect(col, row);
        const QPoint in_table((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        ClickAt(table()->viewport(), in_table - table()->viewport()->pos());
    }
    // Opens the editor on the current cell and types the text over what it holds.
    QLineEdit* Type(const std::string& text) {
        // An editor left open by an earlier Type is used again, so a second call replaces the text
        // in the same cell. Otherwise one is opened on the current cell, and the result is null if
        // that cell gives no editor.
        auto* edit = table()->findChild<QLineEdit*>("InplaceEdit");
        if (!edit) {
            table()->edit(table()->currentIndex());
            edit = table()->findChild<QLineEdit*>("InplaceEdit");
        }
        if (!edit)
            return nullptr;
        edit->selectAll();
        for (const QChar c : QString::fromStdString(text)) {
            // The key code is 0 because the line edit inserts the event's text. Sending one
            // character at a time lets the form see each change as it would with real typing.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        return edit;
    }
    void Enter(QWidget* to) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }
    std::size_t Boxes() const { return services_.messages().size(); }

    mware::TPublicMessages messages_;
    mware::TMWConditions conditions_;
    mware::TMachineToolTables tables_;
    platform::ScriptedUserServices services_;
    // Declared after services_, which it refers to, so that it is destroyed before it. form_ comes
    // last for the same reason: it goes before everything it may still use.
    platform::ScopedUserServices scoped_{services_};
    std::unique_ptr<TToolConditionForm> form_;
};

TEST_F(ToolConditionForms, EachMemberHasItsColumnsHeadingsAndCurrentColumn) {
    struct Case {
        bool drill;
        int layout;
        const char* name;
        int width;
        int current;
        std::vector<int> widths;
        std::vector<std::string> headings;
    };
    // The widths are listed and not computed, as the margin differs: MillingCondForm1 has columns
    // of 40 + 4 x 64 = 296 in a form of 334, 38 more, while DrillCondForm1 has 232 in 266, 34
    // more. The current column is the first one after the diameter, so it is 3 in layout 2, where
    // the target column comes first, and 2 in the others.
    const Case cases[] = {
        {false, 1, "MillingCondForm1", 334, 2, {40, 64, 64, 64, 64},
         {"工具No", "工具径", "加工速度", "回転数", "POST"}},
        {false, 2, "MillingCondForm2", 666, 3, {40, 40, 64, 64, 64, 64, 64, 64, 64, 100},
         {"対象", "工具No", "工具径", "加工速度", "回転数", "ATC番号", "加工深さ", "下降速度２",
          "ステップ加工", "コメント"}},
        {false, 3, "MillingCondForm3", 626, 2, {40, 64, 64, 64, 64, 64, 64, 64, 100},
         {"工具No", "工具径", "加工速度", "回転数", "ATC番号", "加工深さ", "下降速度２",
          "ステップ加工", "コメント"}},
        {true, 1, "DrillCondForm1", 266, 2, {40, 64, 64, 64}, {"工具No", "工具径", "回転数", "POST"}},
        {true, 2, "DrillCondForm2", 602, 3, {40, 40, 64, 64, 64, 64, 64, 64, 100},
         {"対象", "工具No", "工具径", "回転数", "ATC番号", "加工深さ", "下降速度２", "ステップ加工",
          "コメント"}},
        {true, 3, "DrillCondForm3", 562, 2, {40, 64, 64, 64, 64, 64, 64, 100},
         {"工具No", "工具径", "回転数", "POST", "加工深さ", "下降速度２", "ステップ加工", "コメント"}},
    };
    for (const Case& c : cases) {
        TToolConditionForm& form = Open(c.drill, c.layout);
        EXPECT_EQ(form.objectName().toStdString(), c.name);
        EXPECT_EQ(form.width(), c.width) << c.name;
        EXPECT_EQ(form.Grid1->ColCount, static_cast<int>(c.widths.size())) << c.name;
        EXPECT_EQ(form.Grid1->RowCount, 4) << c.name;
        for (std::size_t col = 0; col < c.widths.size(); ++col) {
            EXPECT_EQ(form.Grid1->ColWidths(int(col)), c.widths[col]) << c.name << col;
            EXPECT_EQ(form.Grid1->Cells(int(col), 0), c.headings[col]) << c.name << col;
        }
        EXPECT_EQ(form.Grid1->Col(), c.current) << c.name;
        EXPECT_FALSE(form.FChanged) << c.name;
        EXPECT_FALSE(form.Skip1->isVisible());
        EXPECT_EQ(form.VariableList1.GetValue("T0"),
                  c.drill ? "穴加工条件の設定" : "輪郭加工条件の設定");
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ToolConditionForms, ReadOnlyColumnsNeverBecomeCurrentAndToggleColumnsMarkTheRowClicked) {
    TToolConditionForm& form = Open(false, 2);
    // Tool number and diameter. Clicking them in row 2 does not even move the row: the current
    // cell stays at column 3, row 1.
    for (int col : {1, 2}) {
        Click(col, 2);
        EXPECT_EQ(form.Grid1->Col(), 3);
        EXPECT_EQ(form.Grid1->Row(), 1);
    }
    EXPECT_FALSE(form.FChanged);
    // A toggle click moves the current row to the one clicked but keeps the current column at 3,
    // so the toggle column itself does not become current.
    Click(0, 3); // the target of the third tool
    EXPECT_EQ(form.Grid1->Row(), 3);
    EXPECT_EQ(form.Grid1->Col(), 3);
    EXPECT_EQ(form.Grid1->Cells(0, 3), "X");
    EXPECT_TRUE(form.FChanged);
    Click(8, 2); // the step of the second tool was on
    EXPECT_EQ(form.Grid1->Row(), 2);
    EXPECT_EQ(form.Grid1->Cells(8, 2), "");
    // A second click on the same target cell takes the mark away again.
    Click(0, 3);
    EXPECT_EQ(form.Grid1->Cells(0, 3), "");
    Click(4, 2);
    EXPECT_EQ(form.Grid1->Col(), 4);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ToolConditionForms, TypedCellsAreCheckedAsTheirColumnSays) {
    struct Case {
        bool drill;
        int layout;
        int col;
        int row;
        const char* typed;
        const char* box; // empty: accepted
    };
    // The bounds come from tool_test_limits. Zero passes for depth and descent speed although it
    // lies below their lower bounds of 0.05 and 10. The last column of contour layout 1 takes any
    // integer, even -7, whereas the same heading in drill layout 3 is held to 1 to 20.
    const Case cases[] = {
        {false, 2, 3, 1, "2500", "2500 is outside 10 to 2000."},
        {false, 2, 3, 1, "2000", ""},
        {false, 2, 4, 1, "12.5", "12.5 is outside 1000 to 60000."},
        {false, 2, 5, 1, "21", "21 is outside 1 to 20."},
        {false, 2, 6, 1, "0.0", ""},
        {false, 2, 6, 1, "3.5", "3.5 is outside 0.05 to 3.00."},
        {false, 2, 7, 1, "5", "5 is outside 10 to 2000."},
        {false, 2, 7, 1, "0", ""},
        {false, 2, 9, 1, "anything", ""},
        {false, 1, 4, 1, "-7", ""},
        {false, 1, 4, 1, "1.5", "1.5 is not an integer."},
        {true, 3, 3, 1, "99", "99 is outside 1 to 20."},
        // a drill of 1.0 (the bound) has the upper speed of the thinner ones, one of 1.2 not
        {true, 2, 3, 2, "50000", ""},
        {true, 2, 3, 3, "50000", "50000 is outside 1000 to 30000."},
        {true, 1, 2, 3, "30000", ""},
    };
    for (const Case& c : cases) {
        TToolConditionForm& form = Open(c.drill, c.layout);
        form.Grid1->FocusCell(c.col, c.row);
        ASSERT_EQ(form.Grid1->Col(), c.col) << c.typed;
        QLineEdit* edit = Type(c.typed);
        ASSERT_NE(edit, nullptr);
        // The cell already holds the typed text before any check has run; Enter only decides
        // whether it is accepted.
        EXPECT_EQ(form.Grid1->Cells(c.col, c.row), c.typed);
        EXPECT_TRUE(form.FChanged);
        // Counted after typing and before Enter, so the extra box can only come from the check
        // that Enter starts. Boxes of earlier cases are still in the list.
        const std::size_t before = Boxes();
        Enter(edit);
        EXPECT_TRUE(form.isVisible()) << "Enter is the grid's, not the default button's";
        if (*c.box == '\0') {
            EXPECT_EQ(Boxes(), before) << c.typed;
            continue;
        }
        ASSERT_EQ(Boxes(), before + 1) << c.typed;
        EXPECT_EQ(services_.messages().back().text, c.box);
        EXPECT_EQ(services_.messages().back().caption, "Tools");
        EXPECT_EQ(form.Grid1->Cells(c.col, c.row), c.typed) << "a refusal changes nothing";
    }
}

TEST_F(ToolConditionForms, ARefusedCellKeepsTheUserThereAndCancelSkipsTheCheck) {
    TToolConditionForm& form = Open(false, 2);
    // Goes into column 3, row 1, the cell that is current after opening; 9999 is above the limit
    // of 2000.
    Type("9999");
    Click(4, 2);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(form.Grid1->Col(), 3);
    EXPECT_EQ(form.Grid1->Row(), 1);
    Click(0, 2); // a toggle is refused too, and marks nothing
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(form.Grid1->Cells(0, 2), "");
    // Grid1Exit is handed the widget that receives the focus. For Cancel1 the bad cell is let go
    // without a box, for OK1 the same cell is checked and refused once more.
    form.Grid1Exit(form.Cancel1);
    EXPECT_EQ(Boxes(), 2u);
    form.Grid1Exit(form.OK1);
    EXPECT_EQ(Boxes(), 3u);
}

TEST_F(ToolConditionForms, TextTypedBackIsNotCheckedButCancelStillAsks) {
    TToolConditionForm& form = Open(false, 2);
    const std::string shown = form.Grid1->Cells(3, 1);
    // Both calls edit the same cell. The check is skipped because the text ends up as it was on
    // arrival, but FChanged is not taken back, so Cancel still has something to ask about.
    Type("9999");
    Type(shown);
    Click(4, 1);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(form.Grid1->Col(), 4);
    EXPECT_TRUE(form.FChanged);
    // Queued before the click, since the question is asked and answered inside it. IDNO keeps the
    // form open, and the later IDYES lets it close with the cancel result.
    services_.answer_next(platform::IDNO);
    form.Cancel1->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(services_.messages()[0].text, "条件が変更されています。破棄していいですか？");
    EXPECT_EQ(services_.messages()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    services_.answer_next(platform::IDYES);
    form.close(); // the close box asks the same
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), kToolFormCancel);
    EXPECT_EQ(Boxes(), 2u);
}

TEST_F(ToolConditionForms, OkNeverAsksAndAnUnchangedCancelDoesNotEither) {
    TToolConditionForm& form = Open(true, 3);
    form.Cancel1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), kToolFormCancel);
    TToolConditionForm& changed = Open(true, 3);
    // Column 6 of this layout is the step toggle, so the form counts as changed without any cell
    // having been typed in.
    Click(6, 2);
    EXPECT_TRUE(changed.FChanged);
    changed.OK1->click();
    EXPECT_FALSE(changed.isVisible());
    EXPECT_EQ(changed.result(), kToolFormOk);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ToolConditionForms, OkIsRefusedWhileTheCurrentCellFailsItsCheck) {
    TToolConditionForm& form = Open(false, 3);
    // The current column of layout 3 is 2, the feed speed, so 5000 breaks the limit of 2000. The
    // click reaches OK1 directly, and the box shows that OK checks the current cell itself.
    Type("5000");
    form.OK1->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(services_.messages()[0].text, "5000 is outside 10 to 2000.");
    // Overwrites the refused text. OK then closes the form, and the count staying at 1 shows that
    // the corrected cell raised no further box.
    Type("500");
    form.OK1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), kToolFormOk);
    EXPECT_EQ(Boxes(), 1u);
}

TEST_F(ToolConditionForms, ZeroDepthsAndEmptyStepCellsAreGreyUnlessSelected) {
    TToolConditionForm& form = Open(false, 2);
    // Tool 1: depth 0.5, descent 0, step on.
    EXPECT_EQ(form.CellFillColor(6, 1, 0), form.Grid1->Color());
    // The arguments are column, row and draw state. Column 7 of tool 1 is its descent speed of 0,
    // while the depth beside it is 0.5 and keeps the grid's colour.
    EXPECT_EQ(form.CellFillColor(7, 1, 0), clGray);
    EXPECT_EQ(form.CellFillColor(8, 1, 0), form.Grid1->Color());
    // Written straight into the grid, so no editor or check takes part. "0.0000" is the way a zero
    // depth is displayed, and it has to count as zero just as "0" does.
    form.Grid1->SetCells(6, 2, "0.0000");
    form.Grid1->SetCells(8, 2, "");
    EXPECT_EQ(form.CellFillColor(6, 2, 0), clGray);
    EXPECT_EQ(form.CellFillColor(8, 2, 0), clGray);
    // The same cell was grey a moment ago; selection takes precedence over the grey.
    EXPECT_EQ(form.CellFillColor(6, 2, gdSelected | gdFocused), RGB(0x00, 0x78, 0xD7));
    EXPECT_EQ(form.CellFontColor(gdSelected), clWhite);
    EXPECT_EQ(form.CellFillColor(6, 0, gdFixed), clBtnFace);
    EXPECT_EQ(form.CellAlignment(1, 1), taCenter);
    EXPECT_EQ(form.CellAlignment(8, 1), taCenter);
    EXPECT_EQ(form.CellAlignment(9, 1), taLeftJustify);
    EXPECT_EQ(form.CellAlignment(3, 1), taRightJustify);
    // Row 0 is the heading and is centred, although the cells of column 3 below it are set to the
    // right.
    EXPECT_EQ(form.CellAlignment(3, 0), taCenter);
    // The first layout has nothing grey.
    TToolConditionForm& plain = Open(true, 1);
    plain.Grid1->SetCells(3, 1, "0");
    EXPECT_EQ(plain.CellFillColor(3, 1, 0), plain.Grid1->Color());
}

TEST_F(ToolConditionForms, CaptionFilesReplaceTheTexts) {
    const std::string file = std::string(QX_SOURCE_DATA_DIR) + "/qxpath_en.ini";
    TToolConditionForm& form = Open(false, 2);
    // The captions are looked up by name: C5 is the heading of grid column 5, counted from 0, and
    // T1 and T0 are the contour and drill titles. The file replaces the Japanese defaults that the
    // form was built with.
    form.LoadTexts(file);
    EXPECT_EQ(form.VariableList1.GetValue("T1"), "Outline milling conditions");
    EXPECT_EQ(form.VariableList1.GetValue("C5"), "ATC No");
    EXPECT_EQ(form.Cancel1->text().toStdString(), "Cancel");
    TToolConditionForm& drill = Open(true, 3);
    drill.LoadTexts(file);
    EXPECT_EQ(drill.VariableList1.GetValue("C3"), "POST");
    EXPECT_EQ(drill.VariableList1.GetValue("T0"), "Drill conditions");
}

} // namespace
