// The narrow-path view command of the main window, run offscreen with scripted answers of the
// dialog library's narrow-path dialog and a user playing the result list: the real search on a
// board of tracks whose gaps are known and on a corpus copper layer, the layer the checked
// rows choose, a saved result file read back, and every end leaving the document and the view
// state as they were.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "app/narrow_result_dialog.h"
#include "mware/narrow_debug_level.h"
#include "mware/program_ini.h"
#include "modal_driver.h"
#include "narrow_command_fixture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user_services.h"
#include "support/file_chooser.h"

namespace {

class NarrowViewCommand : public NarrowCommandTest {
protected:
    void SetUp() override {
        NarrowCommandTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Gaps of 0.2 (tracks at 0 and 0.4) and 0.3 (at 0.4 and 0.9); the others 0.7 and more.
        board_ = AddTrackBoard("tracks", {0, 0.4, 0.9}, layer_);
        other_board_ = AddTrackBoard("other", {0, 0.35}, other_layer_); // a gap of 0.15
        form_->TreePanel->currentBoardHandle = board_;
        form_->TreePanel->currentLayerHandle = layer_;
        form_->CadBasis.GetUndoRedoPositions(undo_, redo_);
        visibility_ = Visibility();
    }

    // Queues the narrow-path dialog's answer: OK or cancel, the two bounds, the choice (0
    // search, 1 file) and the checked rows.
    static void Answer(int result, const std::string& lower, const std::string& upper,
                       int choice = 0, const std::vector<int>& checked_rows = {}) {
        dialogs::ScriptedAnswer answer{result, false, {lower, upper}};
        answer.choice = choice;
        dialogs::QueueAnswer(answer);
        std::vector<std::pair<bool, bool>> checks(200, {false, false});
        for (int row : checked_rows)
            checks[static_cast<std::size_t>(row)].first = true;
        if (!checked_rows.empty())
            dialogs::QueueRowChecks(checks);
    }

    void Run() { form_->RunAction(form_->Action("ViewNarrowPath")); }

    // The document and the view state as they were before the command.
    void ExpectLeftAsItWas() {
        EXPECT_FALSE(form_->Action("ViewNarrowPath")->Checked);
        int undo = 0, redo = 0;
        form_->CadBasis.GetUndoRedoPositions(undo, redo);
        EXPECT_EQ(undo, undo_);
        EXPECT_EQ(redo, redo_);
        EXPECT_EQ(Visibility(), visibility_);
        EXPECT_TRUE(form_->CadBasis.selected_geoms.empty());
        EXPECT_TRUE(form_->CadBasis.cross_marks.empty());
        EXPECT_FALSE(form_->AbnormalEnd);
    }

    int board_ = 0, layer_ = 0, other_board_ = 0, other_layer_ = 0;
    int undo_ = 0, redo_ = 0;
    std::vector<bool> visibility_;
};

TEST_F(NarrowViewCommand, SearchListsTheGapsBetweenTheBounds) {
    struct Case {
        const char* lower;
        const char* upper;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"0.1", "0.5", {"0.200", "0.300"}},
        {"0.1", "0.25", {"0.200"}},
        {"0.25", "0.5", {"0.300"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        std::vector<bool> shown_visibility;
        auto user = ResultUser([&](TForm42& dialog) {
            rows = Rows(dialog);
            shown_visibility = Visibility();
        });
        Answer(1, c.lower, c.upper);
        Run();
        EXPECT_EQ(rows, c.rows) << c.lower << " " << c.upper;
        // Only the searched layer was shown while the list was open.
        int visible = 0;
        for (bool v : shown_visibility)
            visible += v ? 1 : 0;
        EXPECT_EQ(visible, 1);
        ExpectLeftAsItWas();
    }
    // The dialog offered the bounds in the display unit and the layer rows, the current one
    // checked.
    const dialogs::ShownDialog& shown = dialogs::ShownDialogs().back();
    EXPECT_EQ(shown.family, "FindNarrowParamDefineDialog");
    std::size_t rows = 0;
    for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
        rows += 1 + b.layer_props.size();
    EXPECT_EQ(shown.rows.size(), rows);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Lower gap bound", "Upper gap bound", "0.1",
                                                     "0.5", "Search the checked layer"}));
}

TEST_F(NarrowViewCommand, ChoosingARowShowsTheGapInTheView) {
    std::size_t marks = 0, selected = 0;
    auto user = ResultUser([&](TForm42& dialog) {
        dialog.show();
        QListWidget* list = dialog.ListBox1;
        ClickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
        marks = form_->CadBasis.cross_marks.size();
        selected = form_->CadBasis.selected_geoms.size();
        EXPECT_FALSE(dialog.Label1->text().isEmpty());
    });
    Answer(1, "0.1", "0.25");
    Run();
    EXPECT_EQ(marks, 2u);    // the gap's two ends
    EXPECT_EQ(selected, 2u); // the tracks on both sides
    ExpectLeftAsItWas();
}

TEST_F(NarrowViewCommand, CheckedRowsChooseTheLayer) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::vector<std::string> expected;
    };
    const int tracks = LayerRow(board_, layer_), other = LayerRow(other_board_, other_layer_);
    const std::vector<std::string> tracks_rows = {"0.200", "0.300"}, other_rows = {"0.150"};
    const Case cases[] = {
        {"no row checked: the current layer", {}, tracks_rows},
        {"the other layer", {other}, other_rows},
        {"two rows: the later one", {tracks, other}, other > tracks ? other_rows : tracks_rows},
        {"a board row counts for nothing", {other - 1}, tracks_rows},
    };
    for (const Case& c : cases) {
        form_->TreePanel->currentBoardHandle = board_;
        form_->TreePanel->currentLayerHandle = layer_;
        std::vector<std::string> rows;
        auto user = ResultUser([&](TForm42& dialog) { rows = Rows(dialog); });
        // A queued row list overrides every row, so the current layer's preset is cleared too.
        Answer(1, "0.1", "0.5", 0, c.rows.empty() ? std::vector<int>{0} : c.rows);
        Run();
        EXPECT_EQ(rows, c.expected) << c.what;
        ExpectLeftAsItWas();
    }
    // The current layer stays the one shown.
    EXPECT_EQ(form_->TreePanel->currentLayerHandle, layer_);
}

TEST_F(NarrowViewCommand, EndsQuietlyWithNothingChanged) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int opened = 0;
    auto user = ResultUser([&](TForm42&) { ++opened; });
    Answer(0, "0.1", "0.5"); // cancel
    Run();
    Answer(1, "0.5", "0.9"); // nothing found
    Run();
    form_->TreePanel->currentBoardHandle = form_->TreePanel->currentLayerHandle = 0;
    Answer(1, "0.1", "0.5"); // no layer at all
    Run();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(services.messages().empty());
    ExpectLeftAsItWas();
}

TEST_F(NarrowViewCommand, BoundThatIsNoNumberIsRefusedWithTheMessage) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int opened = 0;
    auto user = ResultUser([&](TForm42&) { ++opened; });
    for (const char* bound : {"abc", "", "-0.1"}) {
        Answer(1, "0.1", bound);
        Run();
    }
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(services.messages().size(), 3u);
    EXPECT_EQ(services.messages()[0].text, form_->Messages->GetMessage(1012));
    ExpectLeftAsItWas();
}

TEST_F(NarrowViewCommand, DebugLevelAddsThePatternsToTheRows) {
    ASSERT_TRUE(mware::WriteIniValue("Study", "NARROWPATH_DEBUG", "1"));
    std::vector<std::string> rows;
    auto user = ResultUser([&](TForm42& dialog) { rows = Rows(dialog); });
    Answer(1, "0.1", "0.25");
    Run();
    ASSERT_TRUE(mware::WriteIniValue("Study", "NARROWPATH_DEBUG", "0"));
    mware::LoadNarrowDebugLevel();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("0.200 path1 handle = ", 0), 0u) << rows[0];
    for (const char* part : {" / path1 index = ", " path2 handle = ", " / path2 index = "})
        EXPECT_NE(rows[0].find(part), std::string::npos) << rows[0];
}

class NarrowViewDebugToolbar : public NarrowViewCommand {
protected:
    void SetUp() override {
        NarrowViewCommand::SetUp();
        form_->Settings.UseDebugToolbar = 1;
    }
    void TearDown() override {
        form_->Settings.UseDebugToolbar = 0;
        NarrowViewCommand::TearDown();
    }
};

TEST_F(NarrowViewDebugToolbar, SavedFileIsShownAsStoredAndSecondStartDoesNothing) {
    testing_support::ScriptedFileChooser chooser;
    const std::string file = folder_.file("saved.nrw");
    std::size_t dialogs_before = 0;
    std::vector<std::string> searched;
    // The list beside the window: saved, and the command started again meanwhile.
    ModelessResultUser saver([&](TForm42& dialog) {
        searched = Rows(dialog);
        EXPECT_TRUE(dialog.Button10->isVisible());
        EXPECT_TRUE(form_->Action("ViewNarrowPath")->Checked);
        dialogs_before = dialogs::ShownDialogs().size();
        form_->ViewNarrowPathExecute(nullptr); // a second start returns at once
        EXPECT_EQ(dialogs::ShownDialogs().size(), dialogs_before);
        chooser.choose(file);
        dialog.Button10->click();
    });
    Answer(1, "0.1", "0.5");
    Run();
    ASSERT_EQ(saver.handled(), 1);
    EXPECT_EQ(searched, (std::vector<std::string>{"0.200", "0.300"}));
    ExpectLeftAsItWas();

    // Read back in inch: the values stay as stored (millimetres), the file's layer current.
    form_->ComboBox1->SetItemIndex(0);
    form_->TreePanel->currentBoardHandle = other_board_;
    form_->TreePanel->currentLayerHandle = other_layer_;
    std::vector<std::string> read;
    ModelessResultUser reader([&](TForm42& dialog) { read = Rows(dialog); });
    chooser.choose(file);
    Answer(1, "0.1", "0.5", 1);
    Run();
    EXPECT_EQ(read, searched);
    EXPECT_EQ(form_->TreePanel->currentLayerHandle, layer_);
    EXPECT_EQ(chooser.requests().back().filter, "Result File *.nrw|*.nrw|All Files *.*|*.*");
    form_->ComboBox1->SetItemIndex(1);
}

TEST_F(NarrowViewDebugToolbar, DamagedFileIsSaid) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    testing_support::ScriptedFileChooser chooser;
    const std::string file = folder_.file("damaged.nrw");
    std::ofstream(file) << "not a result file";
    int opened = 0;
    ModelessResultUser user([&](TForm42&) { ++opened; });
    chooser.choose(file);
    Answer(1, "0.1", "0.5", 1);
    Run();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, form_->Messages->GetMessage(1010));
    ExpectLeftAsItWas();
}

TEST_F(NarrowViewCommand, CorpusCopperLayerGapsLieWithinTheBounds) {
    const std::string file =
        std::string(QX_CORPUS_DIR) + "/kicad/pic_programmer/rs274x/pic_programmer-F_Cu.gbr";
    if (!std::ifstream(file))
        GTEST_SKIP() << "corpus missing: " << file;
    int layer = 0;
    const int board = AddGerberBoard(file, layer);
    form_->TreePanel->currentBoardHandle = board;
    form_->TreePanel->currentLayerHandle = layer;
    std::vector<std::string> rows;
    std::vector<cutils::TNarrowInfomation> records;
    auto user = ResultUser([&](TForm42& dialog) {
        rows = Rows(dialog);
        records = *dialog.FullResults;
    });
    Answer(1, "0.1", "0.3");
    Run();
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_GT(records[i].gap_width, 0.1);
        EXPECT_LT(records[i].gap_width, 0.3);
        EXPECT_EQ(rows[i], form_->FormatedNumber(records[i].gap_width));
        if (i > 0) {
            EXPECT_LE(records[i - 1].gap_width, records[i].gap_width); // narrowest first
        }
    }
}

} // namespace
