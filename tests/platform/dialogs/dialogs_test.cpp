// The parameter families of the dialog library: what the caller sets is shown, what the user
// answers is taken back only after OK, and every family's instance ends with its delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "platform/dialogs/dialogs.h"
#include "support/temp_dir.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class DialogLibrary : public ::testing::Test {
protected:
    void SetUp() override { dialogs::ResetScript(); }
    void TearDown() override {
        dialogs::ResetScript();
        dialogs::SetScriptedOnly(false);
    }
};

TEST_F(DialogLibrary, OffsetParametersComeBackOnlyAfterOk) {
    for (const int result : {1, 0}) {
        dialogs::CreateDefineOffsetParams(nullptr);
        dialogs::SetLocationDefineOffsetParams(30, 40);
        dialogs::SetDefineOffsetParamsEdit("2", "0.5", "0.25");
        dialogs::SetDefineOffsetParamsParam(true, false);
        dialogs::ScriptedAnswer answer;
        answer.result = result;
        answer.texts = {"3", "1.5", "0.75"};
        answer.checks = {0, 1};
        dialogs::QueueAnswer(answer);
        EXPECT_EQ(dialogs::ShowModalDefineOffsetParams(), result);
        std::string count = "x", first = "x", further = "x";
        bool inside = false, corner = true;
        if (result == 1) {
            dialogs::GetDefineOffsetParamsEdit(count, first, further);
            dialogs::GetDefineOffsetParamsParam(inside, corner);
            EXPECT_EQ(count + " " + first + " " + further, "3 1.5 0.75");
            EXPECT_FALSE(inside);
            EXPECT_TRUE(corner);
        }
        ASSERT_FALSE(dialogs::ShownDialogs().empty());
        const dialogs::ShownDialog& shown = dialogs::ShownDialogs().back();
        EXPECT_EQ(shown.family, "DefineOffsetParams");
        EXPECT_EQ(shown.left, 30);
        // The values as the caller set them, then the flags.
        const std::vector<std::string> expected = {
            "Count", "First distance", "Further distance", "2",
            "0.5",   "0.25",           "Inside=1",         "Corner arcs=0"};
        EXPECT_EQ(shown.texts, expected);
        EXPECT_TRUE(dialogs::AnyDialogExists());
        dialogs::DeleteDefineOffsetParams();
        EXPECT_FALSE(dialogs::AnyDialogExists());
    }
}

TEST_F(DialogLibrary, EachFamilyGivesBackWhatTheUserAnswered) {
    struct Case {
        const char* family;
        std::function<void()> create;
        dialogs::ScriptedAnswer answer;
        std::function<int()> show;
        std::function<std::string()> read;
        std::string expected;
        std::function<void()> remove;
    };
    const auto answer = [](std::vector<std::string> texts, std::vector<int> checks, int choice,
                           std::vector<std::string> names = {}) {
        dialogs::ScriptedAnswer a;
        a.result = 1;
        a.texts = std::move(texts);
        a.checks = std::move(checks);
        a.choice = choice;
        a.names = std::move(names);
        return a;
    };
    const Case cases[] = {
        {"AddTextDialog",
         [] {
             dialogs::CreateAddTextDialog(nullptr);
             dialogs::SetAddTextDialogEdit("1.0", "0.8", "0", "old");
             dialogs::SetAddTextDialogCheckBox(false);
         },
         answer({"2.0", "0.8", "90", "new"}, {1}, -1), dialogs::ShowModalAddTextDialog,
         [] {
             std::string h, w, a, t;
             bool on = false;
             dialogs::GetAddTextDialogEdit(h, w, a, t);
             dialogs::GetAddTextDialogCheckBox(on);
             return h + "|" + w + "|" + a + "|" + t + "|" + (on ? "1" : "0");
         },
         "2.0|0.8|90|new|1", dialogs::DeleteAddTextDialog},
        {"DefineAreaHatchingParams",
         [] {
             dialogs::CreateDefineAreaHatchingParams(nullptr);
             dialogs::SetDefineAreaHatchingParamsEdit("0.2", "45");
         },
         answer({"0.3"}, {}, -1), dialogs::ShowModalDefineAreaHatchingParams,
         [] {
             std::string pitch, angle;
             dialogs::GetDefineAreaHatchingParamsEdit(pitch, angle);
             return pitch + "|" + angle;
         },
         "0.3|45", dialogs::DeleteDefineAreaHatchingParams},
        {"DefineGridInfoDialog",
         [] {
             dialogs::CreateDefineGridInfoDialog(nullptr);
             dialogs::SetDefineGridInfoDialogCaption1("Yes", "No");
             dialogs::SetDefineGridInfoDialogCheck1(1);
             dialogs::SetDefineGridInfoDialogRadio1(0);
             dialogs::SetDefineGridInfoDialogEdit("10", "5", "0", "0");
         },
         answer({"2.54", "4"}, {0}, 1), dialogs::ShowModalDefineGridInfoDialog,
         [] {
             std::string p, d, x, y;
             dialogs::GetDefineGridInfoDialogEdit(p, d, x, y);
             return p + "|" + d + "|" + x + "|" + y + "|" +
                    std::to_string(dialogs::GetDefineGridInfoDialogRadio1()) + "|" +
                    std::to_string(dialogs::GetDefineGridInfoDialogCheck1());
         },
         "2.54|4|0|0|1|0", dialogs::DeleteDefineGridInfoDialog},
        {"DefineOptimizeItemDialog hides an item",
         [] {
             dialogs::CreateDefineOptimizeItemDialog(nullptr);
             dialogs::SetVisibleDefineOptimizeItemDialogCheckbox(1, 0);
         },
         answer({}, {1, 1}, -1), dialogs::ShowModalDefineOptimizeItemDialog,
         [] {
             int a = 1, b = 1;
             dialogs::GetDefineOptimizeItemDialog(a, b);
             return std::to_string(a) + "|" + std::to_string(b);
         },
         "1|0", dialogs::DeleteDefineOptimizeItemDialog},
        {"DefineTextProperty",
         [] {
             dialogs::CreateDefineTextProperty(nullptr);
             for (const char* name : {"(stroke_font)", "Sans", "Serif"})
                 dialogs::SetDefineTextPropertyCombobox(name);
             dialogs::SetDefineTextPropertyComboboxIndex(1);
             dialogs::SetDefineTextPropertyEdit("1.5", "1.2");
         },
         answer({"2", "1.2"}, {}, 2), dialogs::ShowModalDefineTextProperty,
         [] {
             std::string h, w, name = "Sans";
             dialogs::GetDefineTextPropertyEdit(h, w);
             const int index = dialogs::GetDefineTextPropertyComboBox(name);
             return h + "|" + w + "|" + name + "|" + std::to_string(index);
         },
         "2|1.2|Serif|2", dialogs::DeleteDefineTextProperty},
        {"DefineFontList keeps the stroke font and drops blanks",
         [] {
             dialogs::CreateDefineFontList(nullptr);
             dialogs::SetDefineFontListFontNames("(stroke_font)");
             dialogs::SetDefineFontListFontNames("Sans");
             static const bool japanese = false;
             dialogs::SetDefineFontListVariable("", "Sans", &japanese, "(stroke_font)");
         },
         answer({}, {}, -1, {"Sans", "", "Mono", "Sans"}), dialogs::ShowModalDefineFontList,
         [] {
             std::string out;
             for (int i = 0; i < dialogs::GetDefineFontListFontNamesSize(); ++i) {
                 std::string name;
                 dialogs::GetDefineFontListFontName(&i, name);
                 out += name + "|";
             }
             return out;
         },
         "(stroke_font)|Sans|Mono|", dialogs::DeleteDefineFontList},
    };
    for (const Case& c : cases) {
        c.create();
        dialogs::QueueAnswer(c.answer);
        EXPECT_EQ(c.show(), 1) << c.family;
        EXPECT_EQ(c.read(), c.expected) << c.family;
        c.remove();
        EXPECT_FALSE(dialogs::AnyDialogExists()) << c.family;
    }
}

TEST_F(DialogLibrary, LabelsComeFromTheFamilysSectionOfTheCaptionFile) {
    testing_support::TempDir folder;
    const std::string file = folder.file("captions.ini");
    std::ofstream(file) << "[DefineAreaHatchingParams]\nCaption=Hatching\nLabel1=Pitch (mm)\n";
    dialogs::CreateDefineAreaHatchingParams(nullptr);
    EXPECT_FALSE(dialogs::LoadLabelDefineAreaHatchingParams(folder.file("missing.ini")));
    EXPECT_TRUE(dialogs::LoadLabelDefineAreaHatchingParams(file));
    dialogs::SetScriptedOnly(true);
    EXPECT_EQ(dialogs::ShowModalDefineAreaHatchingParams(), 0);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs::ShownDialogs()[0].caption, "Hatching");
    EXPECT_EQ(dialogs::ShownDialogs()[0].texts[0], "Pitch (mm)");
    EXPECT_EQ(dialogs::ShownDialogs()[0].texts[1], "Angle");
    dialogs::DeleteDefineAreaHatchingParams();
}

TEST_F(DialogLibrary, TheWindowTakesTheUsersEntries) {
    dialogs::CreateDefineGridInfoDialog(nullptr);
    dialogs::SetDefineGridInfoDialogCaption1("Shown", "Hidden");
    dialogs::SetDefineGridInfoDialogCheck1(1);
    dialogs::SetDefineGridInfoDialogEdit("10", "5", "0", "0");
    QTimer::singleShot(10, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChildren<QLineEdit*>().at(0)->setText("2.5");
        dialog->findChildren<QCheckBox*>().at(0)->setChecked(false);
        dialog->findChildren<QRadioButton*>().at(1)->setChecked(true);
        dialog->accept();
    });
    EXPECT_EQ(dialogs::ShowModalDefineGridInfoDialog(), 1);
    std::string pitch, divisions, x, y;
    dialogs::GetDefineGridInfoDialogEdit(pitch, divisions, x, y);
    EXPECT_EQ(pitch, "2.5");
    EXPECT_EQ(divisions, "5");
    EXPECT_EQ(dialogs::GetDefineGridInfoDialogRadio1(), 1);
    EXPECT_EQ(dialogs::GetDefineGridInfoDialogCheck1(), 0);
    dialogs::DeleteDefineGridInfoDialog();
}

// The parameter grid shows each board and layer name and each heading whole, without a
// sideways scroll.
TEST_F(DialogLibrary, TheParameterGridShowsItsNamesWhole) {
    dialogs::CreateDGeneDefineParamDialog(nullptr);
    dialogs::SetDGeneDefineParamDialogSGrid1_1("/home/maker/boards/carte_test/carte_test-F_Cu.gbr");
    dialogs::AddDGeneDefineParamDialogSGrid1("a layer named at some length");
    std::vector<std::string> cut;
    bool scrolls = true;
    QTimer::singleShot(10, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* grid = dialog->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString name = grid->item(r, 0)->text();
            if (grid->fontMetrics().horizontalAdvance(name) > grid->columnWidth(0))
                cut.push_back(name.toStdString());
        }
        scrolls = grid->horizontalScrollBar()->maximum() > 0;
        dialog->reject();
    });
    dialogs::ShowModalDGeneDefineParamDialog();
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_FALSE(scrolls);
    dialogs::DeleteDGeneDefineParamDialog();
}

TEST_F(DialogLibrary, TheGroupingMaskListTakesTheLinesTheUserSelects) {
    const auto fill = [] {
        dialogs::CreateDefineGroupingMask(nullptr);
        for (const char* line : {"No. 10 Width0.2000", "No. 11 Width0.3000", "No. 12 Width1.0000"})
            dialogs::AddDefineGroupingMaskListbox(line);
    };
    const auto selected = [] {
        std::vector<bool> status;
        for (int i = -1; i <= dialogs::GetDefineGroupingMaskListboxCount(); ++i)
            status.push_back(dialogs::GetDefineGroupingMaskListboxSelectStatus(i));
        return status;
    };
    // In the window: the user selects two lines of the list.
    fill();
    QTimer::singleShot(10, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_TRUE(list->findChildren<QCheckBox*>().isEmpty());
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        dialog->accept();
    });
    EXPECT_EQ(dialogs::ShowModalDefineGroupingMask(), 1);
    ASSERT_EQ(dialogs::GetDefineGroupingMaskListboxCount(), 3);
    // Outside the list nothing is selected.
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, true, false}));
    dialogs::DeleteDefineGroupingMask();
    EXPECT_FALSE(dialogs::AnyDialogExists());
    EXPECT_EQ(dialogs::GetDefineGroupingMaskListboxCount(), 0);

    // A scripted answer selects by its checks.
    fill();
    dialogs::QueueAnswer({1, false, {}, {0, 1, 0}});
    EXPECT_EQ(dialogs::ShowModalDefineGroupingMask(), 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true, false, false}));
    dialogs::DeleteDefineGroupingMask();
}

TEST_F(DialogLibrary, TheProcessTimeWindowShowsTheEstimatesValuesAndTheTotalAtTheEnd) {
    using dialogs::ProcessTimeField;
    dialogs::SetProcessTimeDialogElement(1, 2, 3, 4, 5); // no window: nothing happens
    EXPECT_EQ(dialogs::ProcessTimeDialogText(ProcessTimeField::Pattern), "");
    dialogs::CreateProcessTimeDialog(nullptr);
    EXPECT_FALSE(dialogs::GetProcessTimeDialogStatus()) << "shown only when asked";
    dialogs::ShowProcessTimeDialog();
    EXPECT_TRUE(dialogs::GetProcessTimeDialogStatus());
    dialogs::SetProcessTimeDialogSpeeds(5, 40);
    dialogs::SetProcessTimeDialogElement(17, 3, 125.456, 0.5, 12);
    const std::pair<ProcessTimeField, const char*> shown[] = {
        {ProcessTimeField::Pattern, "17"},          {ProcessTimeField::Index, "3"},
        {ProcessTimeField::HeadTime, ""},           {ProcessTimeField::Rapid, " 0.50"},
        {ProcessTimeField::Machining, "12.00"},     {ProcessTimeField::MachiningSpeed, " 5.00"},
        {ProcessTimeField::RapidSpeed, "40.00"},    {ProcessTimeField::Remaining, "125.46"},
    };
    for (const auto& [field, text] : shown)
        EXPECT_EQ(dialogs::ProcessTimeDialogText(field), text) << static_cast<int>(field);
    dialogs::SetProcessTimeDialogTotal(300);
    EXPECT_EQ(dialogs::ProcessTimeDialogText(ProcessTimeField::Remaining), "300.00");
    dialogs::DeleteProcessTimeDialog();
    EXPECT_FALSE(dialogs::GetProcessTimeDialogStatus());
}

} // namespace
