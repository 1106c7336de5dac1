// The narrow-path result list driven by clicks and keys offscreen: what a chosen row hands to
// the show callback for each way of showing, the widened boxes of gaps without width, the
// filter by threshold over the full list, the view buttons, closing, and the saved file.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "app/narrow_result_dialog.h"
#include "modal_driver.h"
#include "platform/user_services.h"
#include "support/file_chooser.h"
#include "support/temp_dir.h"

namespace {

// Drives the result list dialog through clicks, key events and button presses, and checks what
// reaches its callbacks, its labels and the saved file. The fixture fills the dialog with three
// records of known geometry, and its two callbacks append to vectors that the tests read
// afterwards. A click on a row or on a way of showing ends in one entry of the show vector, so
// tests clear it before the action they count. The dialog reads the records through a pointer to
// the fixture's own vector. The last test needs no dialog and checks the row text alone.
cutils::TNarrowInfomation record(double width, double x0, double y0, double x1, double y1) {
    cutils::TNarrowInfomation r;
    r.gap_width = width;
    r.area_min_x = x0;
    r.area_min_y = y0;
    r.area_max_x = x1;
    r.area_max_y = y1;
    r.side_a_handle = 17;
    r.side_a_index = -1;
    r.side_b_handle = 18;
    r.side_b_index = 3;
    r.gap_segment[0].x = x0;
    r.gap_segment[0].y = y0;
    r.gap_segment[1].x = x0;
    r.gap_segment[1].y = y0 + width;
    return r;
}

// One call of the show callback, copied by value because the callback receives its coordinates by
// reference. The box holds x1, y1, x2, y2; the handles run side A handle, side A index, side B
// handle, side B index; the gap holds its two end points.
struct Shown {
    double box[4];
    int handles[4];
    double gap[4];
};

class NarrowResultDialog : public testing::Test {
protected:
    void SetUp() override {
        results = {record(0.12, 1, 2, 1, 2.12), record(0.2, 5, 5, 8, 6), record(0.3, 0, 0, 3, 4)};
        dialog = std::make_unique<TForm42>(
            nullptr,
            [this](double& x1, double& y1, double& x2, double& y2, int ah, int ai, int bh, int bi,
                   double& ax, double& ay, double& bx, double& by) {
                shown.push_back({{x1, y1, x2, y2}, {ah, ai, bh, bi}, {ax, ay, bx, by}});
            },
            [this](int command) { commands.push_back(command); });
        // Half a unit goes on both sides of a box that has no extent in a direction: x from 1 to 1
        // becomes 0.5 to 1.5.
        dialog->NarrowMargin = 0.5;
        dialog->MinX = -1;
        dialog->MaxX = 20;
        dialog->MinY = -2;
        dialog->MaxY = 10;
        for (const auto& r : results)
            dialog->AddRow(NarrowResultRowText(r, 0, dialog->NumberFormat));
        // Only a pointer is stored. The vector is declared before the dialog and therefore
        // destroyed after it, so the pointer stays valid for the dialog's whole life.
        dialog->FullResults = &results;
        dialog->show();
    }

    // A click on a row of the list, as the user makes it.
    void ClickRow(int row) {
        // The item's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list widget.
        QListWidget* list = dialog->ListBox1;
        ClickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->ListBox1->count(); ++i)
            rows.push_back(dialog->ListBox1->item(i)->text().toStdString());
        return rows;
    }

    std::vector<cutils::TNarrowInfomation> results;
    std::unique_ptr<TForm42> dialog;
    std::vector<Shown> shown;
    std::vector<int> commands;
};

TEST_F(NarrowResultDialog, ClickedRowShowsItsBoxWidenedWhereItHasNoWidth) {
    ClickRow(0);
    // The area is 0 wide and 0.12 high, so x is widened to 0.5 and 1.5 while y keeps 2 and 2.12.
    ASSERT_EQ(shown.size(), 1u);
    // Area box of zero width and the gap segment of zero width widened by the margin.
    EXPECT_EQ(dialog->Label1->text().toStdString(), "( 0.500 , 2.000 ) - ( 1.500 , 2.120 )");
    EXPECT_EQ(dialog->Label2->text().toStdString(), "( 0.500 , 2.000 ) - ( 1.500 , 2.120 )");
    const Shown& s = shown.front();
    EXPECT_DOUBLE_EQ(s.box[0], 0.5);
    EXPECT_DOUBLE_EQ(s.box[2], 1.5);
    EXPECT_EQ((std::vector<int>(s.handles, s.handles + 4)), (std::vector<int>{17, -1, 18, 3}));
    EXPECT_DOUBLE_EQ(s.gap[3], 2.12);
}

TEST_F(NarrowResultDialog, WayOfShowingPicksTheBox) {
    struct Case {
        QRadioButton* TForm42::*radio;
        double expected[4];
    };
    const Case cases[] = {
        {&TForm42::RadioButton3, {-1, -2, 20, 10}},   // the whole layer
        {&TForm42::RadioButton1, {5, 5, 8, 6}},       // the box of the two edges
        {&TForm42::RadioButton2, {4.5, 5, 5.5, 5.2}}, // the gap's ends, x widened
    };
    // The row is chosen once; after that a click on a way of showing must by itself show the same
    // row again.
    ClickRow(1);
    for (const Case& c : cases) {
        // Drops the entry made by the row click or the previous case, so that the size of 1 counts
        // this click alone.
        shown.clear();
        ((*dialog).*c.radio)->click();
        ASSERT_EQ(shown.size(), 1u);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(shown[0].box[i], c.expected[i]) << i;
    }
}

TEST_F(NarrowResultDialog, ArrowKeysShowTheNewRowWithoutRewritingTheLabels) {
    ClickRow(0);
    const QString label = dialog->Label1->text();
    shown.clear();
    dialog->ListBox1->setFocus();
    // Press and release are both sent, as for a real key stroke, and together they may give just
    // one show call.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(dialog->ListBox1, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(dialog->ListBox1, &release);
    ASSERT_EQ(shown.size(), 1u);
    // Row 1 starts at x = 5 in the box of the two edges; the widened gap box would start at 4.5.
    EXPECT_DOUBLE_EQ(shown[0].box[0], 5.0);
    EXPECT_EQ(dialog->Label1->text(), label);
}

TEST_F(NarrowResultDialog, ApplyFiltersTheFullList) {
    struct Case {
        const char* threshold;
        std::vector<std::string> rows;
    };
    // The bound is inclusive: 0.2 keeps the gap of 0.2. The order matters too, since "0.2" follows
    // a case that emptied the list and still finds two rows, which works only when filtering
    // starts from the full list.
    const Case cases[] = {
        {"", {}}, // every gap is wider than 0
        {"0.2", {"0.120", "0.200"}},
        {"0.5", {"0.120", "0.200", "0.300"}}, // the upper bound: all again
        {"x", {}},
        {"0.15", {"0.120"}},
    };
    for (const Case& c : cases) {
        dialog->Edit1->setText(c.threshold);
        dialog->Button1->click();
        EXPECT_EQ(Rows(), c.rows) << c.threshold;
        EXPECT_EQ(dialog->FilteredResults.size(), c.rows.size());
    }
    // The rows shown and the records behind them stay in step.
    ClickRow(0);
    EXPECT_DOUBLE_EQ(shown.back().gap[3], 2.12);
}

TEST_F(NarrowResultDialog, LayerCallbackOnlyForResultsWithHandles) {
    // Changes the record in place, where the dialog's pointer sees it. The dialog was already
    // shown in SetUp, before these handles were set, so FormShow is run again.
    results[0].board_handle = 3;
    results[0].layer_handle = 4;
    dialog->FormShow();
    std::vector<std::pair<int, int>> layers;
    dialog->LayerCallback = [&](int& b, int& l) { layers.emplace_back(b, l); };
    // The row without handles goes first, while the list of calls is still empty; in the other
    // order a wrong call could not be told by emptiness.
    ClickRow(1);
    EXPECT_TRUE(layers.empty());
    ClickRow(0);
    EXPECT_EQ(layers, (std::vector<std::pair<int, int>>{{3, 4}}));
}

TEST_F(NarrowResultDialog, ViewButtonsAndClosing) {
    for (QPushButton* button : dialog->ViewButtons)
        button->click();
    // A button's position in ViewButtons is the command number it sends.
    EXPECT_EQ(commands, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dialog->ViewButtons[6]->objectName().toStdString(), "Button9");
    EXPECT_FALSE(dialog->Closed);
    dialog->Button2->click();
    EXPECT_TRUE(dialog->Closed);
    // A second dialog, built without callbacks, because the first one is closed by now.
    TForm42 framed;
    framed.show();
    framed.close(); // the window frame's close
    EXPECT_TRUE(framed.Closed);
}

TEST_F(NarrowResultDialog, SaveWritesTheFullListUnderTheResultExtension) {
    testing_support::TempDir dir;
    testing_support::ScriptedFileChooser chooser;
    dialog->BoardHandle = 7;
    dialog->LayerHandle = 8;
    dialog->Edit1->setText("0.15");
    dialog->Button1->click(); // one row left; the file still gets all three
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The ending is normalised to lower-case .nrw: another extension is replaced, a missing one
    // added. The four written names differ, which the file count at the end relies on.
    const Case cases[] = {{"a.nrw", "a.nrw"}, {"b.NRW", "b.nrw"}, {"c.txt", "c.nrw"}, {"d", "d.nrw"}};
    for (const Case& c : cases) {
        chooser.choose(dir.file(c.chosen));
        dialog->Button10->click();
        cutils::TNarrowResultFile file;
        ASSERT_TRUE(cutils::LoadNarrowResultFile(dir.file(c.written), file)) << c.chosen;
        EXPECT_EQ(file.board_handle, 7);
        EXPECT_EQ(file.layer_handle, 8);
        ASSERT_EQ(file.records.size(), 3u);
        // The gap of 0.3 was filtered out by the threshold of 0.15, so finding it as the third
        // record shows that the full list was saved in its order.
        EXPECT_DOUBLE_EQ(file.records[2].gap_width, 0.3);
    }
    EXPECT_EQ(chooser.requests().back().filter, "Result File *.nrw|*.nrw|All Files *.*|*.*");
    // A cancelled choice writes nothing.
    chooser.cancel();
    dialog->Button10->click();
    // Four files from the four cases; a fifth would come from the cancelled choice.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

TEST_F(NarrowResultDialog, SaveThatFailsSaysSo) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    testing_support::ScriptedFileChooser chooser;
    // The folder does not exist, so the file cannot be created; the scripted services collect the
    // message instead of showing it.
    chooser.choose("/nonexistent-folder/results.nrw");
    dialog->Button10->click();
    ASSERT_EQ(services.messages().size(), 1u);
}

TEST(NarrowResultRows, DebugLevelAddsTheSides) {
    cutils::TNarrowInfomation r = record(0.123, 0, 0, 1, 1);
    const auto three = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%1.3f", v);
        return std::string(t);
    };
    EXPECT_EQ(NarrowResultRowText(r, 0, three), "0.123");
    // Both sides now share handle 17, as when a gap lies between two places of one pattern, and
    // only the indices -1 and 3 tell them apart. The index -1 is printed as it is.
    r.side_b_handle = 17;
    EXPECT_EQ(NarrowResultRowText(r, 1, three),
              "0.123 path1 handle = 17 / path1 index = -1 path2 handle = 17 / path2 index = 3");
}

} // namespace
