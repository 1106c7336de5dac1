// The isolation-contour command of the main window on a corpus board, driven offscreen with
// scripted dialog answers: the contours of both copper layers land in the contour layers with
// story numbers 1, 2, 3; a cancelled dialog or a bad condition value leaves the document and
// the settings as they were; earlier results are cleared by the clear-type choice.

#include <gtest/gtest.h>

#include <boost/variant.hpp>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/contour_param_dialog.h"
#include "app/narrow_result_dialog.h"
#include "mware/condition_file.h"
#include "mware/contora_run_folder.h"
#include "mware/contour_sources.h"
#include "mware/display_units.h"
#include "mware/layer_walk.h"
#include "mware/snapshot_refill.h"
#include "mware/undo_transaction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "shell_fixture.h"
#include "support/file_contents.h"
#include "support/gerber_document.h"

namespace {

// The width of the test tracks (mm).
constexpr double kTrackWidth = 0.3;

// The dialog answers of one run.
struct DialogScript {
    std::function<void(TForm9&)> contour; // fills the contour dialog, then Done is clicked
    bool cancel_contour = false;
    int clear_type = -1;                       // -1: "消去しない"
    std::function<void(TForm42&)> result_list; // sees the narrow places, then Close is clicked
    int contour_dialogs = 0;
    int clear_dialogs = 0;
    int result_lists = 0;
};

class IsolationContourCommand : public testing::Test {
protected:
    void SetUp() override {
        dialogs::ResetScript();
        write_tools();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        previous_runner_ =
            Usrvcl::SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(previous_runner_);
        form_->EndProcess();
        dialogs::ResetScript();
    }

    // Tools 0, 1, 2 of the outline table: 0.2, 0.3 and 0.4 mm.
    void write_tools() {
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        conditions.Outlines.assign(30, 0.0);
        conditions.Outlines[0] = 0.2;
        conditions.Outlines[1] = 0.3;
        conditions.Outlines[2] = 0.4;
        int code = 0;
        ASSERT_TRUE(mware::WriteConditionFile(shell_.data_file("Standard.cnd"), conditions, code));
    }

    int Answer(QDialog& dialog) {
        if (auto* contour = dynamic_cast<TForm9*>(&dialog)) {
            ++script_.contour_dialogs;
            contour->show();
            if (script_.cancel_contour)
                return QDialog::Rejected;
            if (script_.contour)
                script_.contour(*contour);
            contour->Button(1)->click();
            const int result = contour->result();
            contour->hide();
            return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
        }
        if (auto* clear = dynamic_cast<TForm41*>(&dialog)) {
            ++script_.clear_dialogs;
            if (script_.clear_type < 0)
                return QDialog::Rejected;
            clear->SetItemIndex(script_.clear_type);
            return QDialog::Accepted;
        }
        if (auto* list = dynamic_cast<TForm42*>(&dialog)) {
            ++script_.result_lists;
            if (script_.result_list)
                script_.result_list(*list);
            list->Button2->click();
            return list->isVisible() ? 0 : list->result();
        }
        return QDialog::Rejected;
    }

    // The corpus board's copper as the etch layers; false without the corpus. The contours go
    // to the process board of the templates.
    bool LoadBoard(const std::string& name) {
        const std::string base = std::string(QX_CORPUS_DIR) + "/kicad/" + name + "/rs274x/" + name;
        if (!std::filesystem::exists(base + "-F_Cu.gbr"))
            return false;
        mware::mware_basis& db = form_->CadBasis;
        FindProcessBoard();
        const int top = testing_support::add_gerber_board(db, base + "-F_Cu.gbr");
        const int bottom = testing_support::add_gerber_board(db, base + "-B_Cu.gbr");
        testing_support::set_board_layer_kinds(db, top, mware::tcEtchTop);
        testing_support::set_board_layer_kinds(db, bottom, mware::tcEtchBottom);
        return true;
    }

    // Two tracks of 0.3 mm along x, their centres `pitch` mm apart, as the top copper.
    void LoadTracks(double pitch) {
        const std::string file = shell_.data_file("tracks.gbr");
        std::ofstream(file) << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.3*%\nD10*\nX0Y0D02*\n"
                               "X10000000Y0D01*\nX0Y"
                            << std::lround(pitch * 1e6) << "D02*\nX10000000Y"
                            << std::lround(pitch * 1e6) << "D01*\nM02*\n";
        FindProcessBoard();
        const int top = testing_support::add_gerber_board(form_->CadBasis, file);
        testing_support::set_board_layer_kinds(form_->CadBasis, top, mware::tcEtchTop);
        top_copper_ = top;
    }

    // The clearance check offered by the settings and ticked in the dialog, with one pass of
    // the given tool.
    void CheckClearanceWithTool(int tool) {
        TIniFile(shell_.data_file("qxpath.ini"))
            .WriteString("Study", "CONTOUR_DO_CLEARANCECHECK_BEFORE", "1");
        script_.contour = [tool](TForm9& dialog) {
            dialog.Edit(1)->setText("1");
            dialog.Edit(3)->setText(QString::number(tool));
            dialog.CheckBox(7)->setChecked(true);
        };
    }

    // Plays the narrow-path result list of the clearance check: the places it holds (display
    // unit), its row count and its tool field, then Close.
    void ReadResultList(std::vector<cutils::TNarrowInfomation>& places, int& rows, double& tool) {
        script_.result_list = [&places, &rows, &tool](TForm42& dialog) {
            places =
                dialog.FullResults ? *dialog.FullResults : std::vector<cutils::TNarrowInfomation>();
            rows = dialog.ListBox1->count();
            tool = dialog.Edit1->text().toDouble();
        };
    }

    static std::string ClearanceLog() {
        return platform::join_path(platform::shared_data_folder(), "clearance_check.log");
    }

    void FindProcessBoard() {
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props) {
                if (layer.layer_type == mware::tcProcsTop)
                    cam_ = {board.handle, layer.handle, cam_.bottom_layer};
                if (layer.layer_type == mware::tcProcsBottom)
                    cam_.bottom_layer = layer.handle;
            }
    }

    // Live patterns of a contour layer: count by story, with the pen of each story.
    std::map<int, std::pair<int, int>> Stories(int layer) const {
        std::map<int, std::pair<int, int>> out;
        const auto found = mware::find_layer(form_->CadBasis.main_model, cam_.board, layer);
        for (const auto& pattern : found.layer->patterns()) {
            if (!mware::is_live(pattern.prop()))
                continue;
            auto& entry = out[pattern.story()];
            ++entry.first;
            entry.second = static_cast<int>(pattern.pen_index());
        }
        return out;
    }

    bool PatternsWithoutPen(int layer) const {
        const auto found = mware::find_layer(form_->CadBasis.main_model, cam_.board, layer);
        for (const auto& pattern : found.layer->patterns())
            if (pattern.without_pen())
                return true;
        return false;
    }

    std::string Setting(const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("ContourInfo", key, "");
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    Usrvcl::TModalRunner previous_runner_;
    DialogScript script_;
    testing_support::cam_board cam_;
    int top_copper_ = 0;

public:
    void RunWithoutPlaces(double pitch, bool ticked);
    // The message that tells how many gaps the tool (mm) could not enter.
    std::string UnenteredText(double tool, std::size_t gaps) const {
        return mware::FormatMessageText(form_->Messages->GetMessage(1150),
                                        {FloatToStr(tool), static_cast<long long>(gaps)});
    }
    // Whether the text is that message for the tool, with some number of gaps.
    bool TellsUnenteredGaps(const std::string& text, double tool) const {
        for (std::size_t gaps = 1; gaps <= kMostGapsTold; ++gaps)
            if (text == UnenteredText(tool, gaps))
                return true;
        return false;
    }
    static constexpr std::size_t kMostGapsTold = 10000;
};

void three_passes(TForm9& dialog) {
    dialog.Edit(1)->setText("3");
    dialog.Edit(2)->setText("35");
    dialog.Edit(3)->setText("0");
    dialog.Edit(4)->setText("1");
    dialog.Edit(5)->setText("2");
}

// One pass with negative data bounded by the board outline.
void negative_by_outline(TForm9& dialog) {
    dialog.Edit(1)->setText("1");
    dialog.Edit(3)->setText("0");
    dialog.CheckBox(3)->setChecked(true);
    dialog.SetRadioGroup1ItemIndex(1);
}

TEST_F(IsolationContourCommand, ACorpusBoardGetsThreePassesOnBothSides) {
    if (!LoadBoard("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    script_.contour = three_passes;
    // The template's artwork layer "Bottom" is an empty etch layer of an empty board: no
    // question about it.
    form_->TransTransContoraExecute(nullptr);
    // The one message: how many gaps of the board's copper the first tool could not enter.
    const auto& shown = shell_.services.messages();
    for (const auto& message : shown)
        EXPECT_TRUE(TellsUnenteredGaps(message.text, 0.2)) << message.text;
    EXPECT_LE(shown.size(), 1u);
    EXPECT_EQ(script_.contour_dialogs, 1);
    EXPECT_EQ(script_.clear_dialogs, 0) << "the contour layers were empty";
    EXPECT_FALSE(form_->Action("TransTransContora")->Checked);
    for (const int layer : {cam_.top_layer, cam_.bottom_layer}) {
        const auto stories = Stories(layer);
        ASSERT_EQ(stories.size(), 3u);
        for (int story = 1; story <= 3; ++story) {
            ASSERT_EQ(stories.count(story), 1u);
            EXPECT_GT(stories.at(story).first, 10);
            EXPECT_EQ(stories.at(story).second, story - 1) << "the pass's tool as pen";
            EXPECT_FALSE(PatternsWithoutPen(layer)) << "the process board has the tool pens";
        }
    }
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(Setting("tool_index_00"), "0");
    EXPECT_EQ(Setting("tool_index_01"), "1");
    EXPECT_EQ(Setting("tool_index_02"), "2");
    EXPECT_EQ(Setting("REPEAT_NUMBER"), "3");
    EXPECT_EQ(Setting("OVERWRAP_VALUE"), "35");
    const std::string log = testing_support::file_contents(mware::ContoraLogPath());
    EXPECT_EQ(log.rfind("Contour Library Version = ", 0), 0u);
    EXPECT_NE(log.find("Loading pattern data to plexam engine"), std::string::npos);

    // A second run asks what to clear: the contours go, the new ones take their place.
    const auto first = Stories(cam_.top_layer);
    script_.clear_type = 1;
    form_->TransTransContoraExecute(nullptr);
    EXPECT_EQ(script_.clear_dialogs, 2);
    EXPECT_EQ(Stories(cam_.top_layer), first);
}

TEST_F(IsolationContourCommand, ACancelledDialogChangesNothing) {
    if (!LoadBoard("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    script_.cancel_contour = true;
    form_->TransTransContoraExecute(nullptr);
    EXPECT_TRUE(Stories(cam_.top_layer).empty());
    EXPECT_EQ(Setting("REPEAT_NUMBER"), "");
    EXPECT_EQ(Setting("Outer_only_check"), "");
    EXPECT_EQ(testing_support::file_contents(mware::ContoraLogPath()).find('\n'),
              testing_support::file_contents(mware::ContoraLogPath()).size() - 1)
        << "the log holds only the version line";
    EXPECT_FALSE(form_->Action("TransTransContora")->Checked);
}

TEST_F(IsolationContourCommand, ABadOverlapIsRefusedWithItsMessageAndChangesNothing) {
    if (!LoadBoard("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    script_.contour = [](TForm9& dialog) {
        three_passes(dialog);
        dialog.Edit(2)->setText("150");
    };
    form_->TransTransContoraExecute(nullptr);
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1023));
    EXPECT_TRUE(Stories(cam_.top_layer).empty());
    EXPECT_EQ(Setting("REPEAT_NUMBER"), "");
}

TEST_F(IsolationContourCommand, KindsChosenInARefusedDialogStayOutOfTheDocument) {
    LoadTracks(0.45);
    const std::vector<mware::Prop_Board> before = form_->CadBasis.Props().boards;
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(before[0].layer_props.empty());
    const int kind = before[0].layer_props[0].layer_type;
    script_.contour = [kind](TForm9& dialog) {
        three_passes(dialog);
        dialog.BoardRows()[0].layers[0].type->setCurrentIndex(
            kind == mware::tcEtchBottom ? mware::tcEtchTop : mware::tcEtchBottom);
        dialog.Edit(2)->setText("150"); // refused: the dialog is left without Done
    };
    form_->TransTransContoraExecute(nullptr);
    ASSERT_EQ(script_.contour_dialogs, 1);
    // Neither the snapshot nor the document took the row's kind.
    // The snapshot as the command left it, then as the document refills it.
    for (const bool refilled : {false, true}) {
        if (refilled)
            mware::RefillSnapshot(form_->CadBasis);
        const mware::TProp_Cad& props = form_->CadBasis.Props();
        ASSERT_EQ(props.boards.size(), before.size());
        for (std::size_t b = 0; b < before.size(); ++b)
            for (std::size_t l = 0; l < before[b].layer_props.size(); ++l)
                EXPECT_EQ(props.boards[b].layer_props[l].layer_type,
                          before[b].layer_props[l].layer_type);
    }
    EXPECT_EQ(form_->CadBasis.Props().boards[0].layer_props[0].layer_type, kind);
}

TEST_F(IsolationContourCommand, NoCopperEndsWithItsMessage) {
    // The template's only etch layer ("Bottom") is empty.
    FindProcessBoard();
    script_.contour = three_passes;
    form_->TransTransContoraExecute(nullptr);
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1045));
    EXPECT_EQ(Setting("REPEAT_NUMBER"), "3") << "written before the sources are gathered";
    EXPECT_EQ(Setting("tool_index_00"), "") << "written only by a completed run";
}

// The clearance pre-check: tracks 0.15 mm apart are narrower than the 0.2 mm tool. The places
// are listed, then message 1017 asks whether to stop; the log lists them either way.
TEST_F(IsolationContourCommand, TheClearanceCheckShowsTheNarrowPlacesAndCanStop) {
    LoadTracks(0.45);
    CheckClearanceWithTool(0);
    std::filesystem::remove(ClearanceLog());
    const struct {
        int answer;
        bool converted;
    } cases[] = {{platform::IDYES, false}, {platform::IDNO, true}};
    for (const auto& c : cases) {
        std::vector<cutils::TNarrowInfomation> shown;
        int rows = 0;
        double shown_tool = 0;
        ReadResultList(shown, rows, shown_tool);
        script_.result_lists = 0;
        const std::size_t before = shell_.services.messages().size();
        shell_.services.answer_next(c.answer);
        form_->TransTransContoraExecute(nullptr);
        // After a conversion the count of the places the tool could not enter is told too.
        ASSERT_EQ(shell_.services.messages().size(), before + (c.converted ? 2 : 1));
        EXPECT_EQ(shell_.services.messages()[before].text, form_->Messages->GetMessage(1017));
        EXPECT_EQ(script_.result_lists, 1);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(static_cast<std::size_t>(rows), shown.size()) << "one row a place";
        // In the display unit.
        const double unit = mware::display_unit_factor(form_->DisplayUnitIndex());
        EXPECT_NEAR(shown_tool, 0.2 / unit, 1e-9);
        for (const auto& place : shown) {
            EXPECT_GE(place.gap_width * unit, 0.15 - 1e-3);
            EXPECT_LE(place.gap_width * unit, 0.2);
            EXPECT_EQ(place.board_handle, top_copper_);
        }
        EXPECT_NEAR(shown.front().gap_width * unit, 0.15, 1e-3) << "narrowest first";
        if (c.converted) {
            EXPECT_EQ(shell_.services.messages().back().text, UnenteredText(0.2, shown.size()));
        }
        EXPECT_EQ(Stories(cam_.top_layer).empty(), !c.converted) << "answer " << c.answer;
        const std::string log = testing_support::file_contents(ClearanceLog());
        EXPECT_EQ(log.rfind("GAP      / Placement(x, y) - (x, y)\n", 0), 0u);
        EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')),
                  shown.size() + 1);
        EXPECT_FALSE(form_->Action("TransTransContora")->Checked);
        if (c.converted)
            EXPECT_EQ(Setting("tool_index_00"), "0");
        else
            EXPECT_EQ(Setting("tool_index_00"), "") << "a stopped run keeps no tool numbers";
    }
}

// Without a narrow place, or with the box left unticked, the conversion goes on without a
// question and no log is written.
void IsolationContourCommand::RunWithoutPlaces(double pitch, bool ticked) {
    LoadTracks(pitch);
    CheckClearanceWithTool(0);
    if (!ticked)
        script_.contour = [](TForm9& dialog) {
            dialog.Edit(1)->setText("1");
            dialog.Edit(3)->setText("0");
        };
    std::filesystem::remove(ClearanceLog());
    form_->TransTransContoraExecute(nullptr);
    EXPECT_EQ(script_.result_lists, 0);
    EXPECT_FALSE(Stories(cam_.top_layer).empty());
    EXPECT_FALSE(std::filesystem::exists(ClearanceLog()));
    // Tracks closer than the tool: after the contours the user is told that the tool could
    // not enter their gap (the cautious answer No shows no list); wide apart: nothing is said.
    const auto& shown = shell_.services.messages();
    if (pitch - kTrackWidth < 0.2) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(TellsUnenteredGaps(shown.front().text, 0.2)) << shown.front().text;
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

// The gaps the tool could not enter, counted after the contours, are shown on Yes in the
// result list, narrower than the tool; the contours are made all the same.
TEST_F(IsolationContourCommand, AfterTheContoursTheGapsTheToolCouldNotEnterAreToldAndShown) {
    LoadTracks(0.45);
    script_.contour = [](TForm9& dialog) {
        dialog.Edit(1)->setText("1");
        dialog.Edit(3)->setText("0");
    };
    std::vector<cutils::TNarrowInfomation> places;
    int rows = 0;
    double shown_tool = 0;
    ReadResultList(places, rows, shown_tool);
    shell_.services.answer_next(platform::IDYES);
    form_->TransTransContoraExecute(nullptr);
    EXPECT_FALSE(Stories(cam_.top_layer).empty());
    ASSERT_EQ(script_.result_lists, 1);
    ASSERT_FALSE(places.empty());
    const double unit = mware::display_unit_factor(form_->DisplayUnitIndex());
    for (const auto& place : places)
        EXPECT_LT(place.gap_width * unit, 0.2);
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    EXPECT_EQ(shell_.services.messages().front().text, UnenteredText(0.2, places.size()));
    EXPECT_FALSE(form_->Action("TransTransContora")->Checked);
}

TEST_F(IsolationContourCommand, TheClearanceCheckWithoutPlacesAsksNothing) {
    RunWithoutPlaces(1.3, true);
}

TEST_F(IsolationContourCommand, AnUntickedClearanceCheckDoesNotRun) {
    RunWithoutPlaces(0.45, false);
}

// A copper layer the user typed but left empty, beside one that holds the tracks, is asked
// about; No converts nothing.
TEST_F(IsolationContourCommand, AnEmptyCopperLayerOfABoardInUseAsks) {
    LoadTracks(1.3);
    const mware::TProp_Cad& props = form_->CadBasis.Props();
    const std::string file = shell_.data_file("two_layers.gbr");
    std::ofstream(file) << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.3*%\nD10*\nX0Y0D02*\n"
                           "X5000000Y0D01*\nM02*\n";
    const int board = testing_support::add_gerber_board(form_->CadBasis, file);
    int empty_layer = -1;
    ASSERT_TRUE(form_->CadBasis.AddNewLayer(board, "B", 0, 0, empty_layer));
    const mware::Prop_Board* added = nullptr;
    for (const auto& b : props.boards)
        if (b.handle == board)
            added = &b;
    ASSERT_TRUE(added);
    ASSERT_EQ(added->layer_props.size(), 2u);
    testing_support::set_board_layer_kinds(form_->CadBasis, board, mware::tcEtchBottom);
    script_.contour = [](TForm9& dialog) {
        dialog.Edit(1)->setText("1");
        dialog.Edit(3)->setText("0");
    };
    shell_.services.answer_next(platform::IDNO);
    form_->TransTransContoraExecute(nullptr);
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    EXPECT_EQ(shell_.services.messages()[0].text, form_->Messages->GetMessage(1087));
    EXPECT_TRUE(Stories(cam_.top_layer).empty());
}

// After a run the layer tree counts the contours.
TEST_F(IsolationContourCommand, ARunRefreshesTheTreeCounts) {
    LoadTracks(1.3);
    script_.contour = [](TForm9& dialog) {
        dialog.Edit(1)->setText("1");
        dialog.Edit(3)->setText("0");
    };
    form_->TransTransContoraExecute(nullptr);
    int contours = 0;
    for (const auto& story : Stories(cam_.top_layer))
        contours += story.second.first;
    ASSERT_GT(contours, 0);
    std::string shown;
    for (int i = 0; i < form_->TreeView1->Items().Count(); ++i) {
        TTreeNode* node = form_->TreeView1->Items().Item(i);
        const auto* record = static_cast<const TNodeToIndex*>(node->Data());
        if (record && record->boardHandle == cam_.board && record->layerHandle == cam_.top_layer)
            shown = node->Text();
    }
    EXPECT_NE(shown.find("(" + std::to_string(contours) + ")"), std::string::npos) << shown;
}

// The run's contours are derived data and keep no undo step: the run leaves the undo history
// as it was (its temporary steps undone by itself), and Undo stays as enabled as before it.
TEST_F(IsolationContourCommand, TheRunLeavesTheUndoHistoryAsItWas) {
    LoadTracks(1.3);
    script_.contour = [](TForm9& dialog) {
        dialog.Edit(1)->setText("2");
        dialog.Edit(3)->setText("0");
        dialog.Edit(4)->setText("1");
    };
    form_->UpdateUndoRedoActions();
    const bool undo_before = form_->Action("EditUndo")->Enabled;
    const int steps = form_->CadBasis.UndoBuffer().step_count();
    form_->TransTransContoraExecute(nullptr);
    ASSERT_FALSE(Stories(cam_.top_layer).empty());
    EXPECT_EQ(form_->CadBasis.UndoBuffer().step_count(), steps);
    EXPECT_EQ(form_->Action("EditUndo")->Enabled, undo_before);
}

// A pass whose tool has the diameter 0 is refused by name before anything is converted.
TEST_F(IsolationContourCommand, AToolOfDiameterZeroIsRefused) {
    LoadTracks(1.3);
    script_.contour = [](TForm9& dialog) {
        dialog.Edit(1)->setText("1");
        dialog.Edit(3)->setText("7");
    };
    form_->TransTransContoraExecute(nullptr);
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    const std::string text = shell_.services.messages()[0].text;
    EXPECT_NE(text.find("Tool number 7 has the diameter 0"), std::string::npos) << text;
    EXPECT_TRUE(Stories(cam_.top_layer).empty());
    EXPECT_FALSE(form_->Action("TransTransContora")->Checked);
}

// A corpus board against the 0.4 mm tool: every place listed lies between the clearance limit
// and the tool, in the display unit; stopping converts nothing.
TEST_F(IsolationContourCommand, TheClearanceCheckOnACorpusBoard) {
    if (!LoadBoard("pic_programmer"))
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    CheckClearanceWithTool(2);
    std::vector<cutils::TNarrowInfomation> shown;
    int rows = 0;
    double tool = 0;
    ReadResultList(shown, rows, tool);
    shell_.services.answer_next(platform::IDYES);
    form_->TransTransContoraExecute(nullptr);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(static_cast<std::size_t>(rows), shown.size());
    const double unit = mware::display_unit_factor(form_->DisplayUnitIndex());
    for (const auto& place : shown) {
        EXPECT_GT(place.gap_width * unit, 0.0001);
        EXPECT_LE(place.gap_width * unit, 0.4 + 1e-9);
    }
    EXPECT_TRUE(Stories(cam_.top_layer).empty());
    EXPECT_TRUE(Stories(cam_.bottom_layer).empty());
}

// Negative data bounded by the board outline: an outline drawn as four single lines is filled
// into its closed loop for the frame, and that fill-in is taken back, so the outline layer keeps
// its lines, nothing stays selected and the undo history is as it was. The frame goes to the
// contour layer counter-clockwise with the pass's story.
TEST_F(IsolationContourCommand, AnOutlineOfSingleLinesGivesTheNegativeFrame) {
    LoadTracks(1.3);
    int outline = 0;
    ASSERT_TRUE(form_->CadBasis.AddNewLayer(top_copper_, "outline", 0xFF, 4, outline));
    const std::vector<std::pair<double, double>> corners = {{-2, -2}, {12, -2}, {12, 3}, {-2, 3}};
    mware::mware_basis::object_list lines;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [x0, y0] = corners[i];
        const auto& [x1, y1] = corners[(i + 1) % corners.size()];
        lines.emplace_back(0, cutils::TutilsPath(true, {{x0, y0}, {x1, y1}}));
    }
    ASSERT_TRUE(form_->CadBasis.AddPathsToLayer(lines, top_copper_, outline));
    const auto outline_paths = [this, outline] {
        std::vector<std::pair<bool, std::vector<std::pair<double, double>>>> out;
        std::vector<cutils::TGeomStructure1> patterns;
        int elements = 0;
        form_->CadBasis.GetLayerPatterns(top_copper_, outline, patterns, elements);
        for (const cutils::TGeomStructure1& p : patterns) {
            out.emplace_back(p.third.closed, std::vector<std::pair<double, double>>());
            for (const cutils::TutilsVertex& v : p.third.vertices)
                out.back().second.emplace_back(v.x, v.y);
        }
        return out;
    };
    const auto before = outline_paths();
    ASSERT_EQ(before.size(), 4u);
    const int steps = form_->CadBasis.UndoBuffer().step_count();
    script_.contour = negative_by_outline;
    form_->TransTransContoraExecute(nullptr);

    using chain = mware::db_cad2::figure_type::polyarc_type;
    // The frame: a closed chain through the outline's corners only (the contours of the tracks
    // lie inside it).
    std::vector<std::vector<std::pair<double, double>>> frames;
    const auto found = mware::find_layer(form_->CadBasis.main_model, cam_.board, cam_.top_layer);
    for (const auto& pattern : found.layer->patterns()) {
        const chain* c = boost::get<chain>(&pattern.figure().variant);
        if (!mware::is_live(pattern.prop()) || c == nullptr || c->arcs.size() < 4)
            continue;
        std::vector<std::pair<double, double>> points;
        for (const auto& v : c->arcs)
            if (std::abs(std::abs(v.point0().x() - 5) - 7) < 1e-9 &&
                std::abs(std::abs(v.point0().y() - 0.5) - 2.5) < 1e-9)
                points.emplace_back(v.point0().x(), v.point0().y());
        if (points.size() != c->arcs.size())
            continue;
        EXPECT_TRUE(c->closed);
        EXPECT_EQ(pattern.story(), 1);
        frames.push_back(points);
    }
    ASSERT_EQ(frames.size(), 1u) << "the closed loop the four lines bound";
    double area = 0;
    const auto& f = frames[0];
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto& next = f[(i + 1) % f.size()];
        area += f[i].first * next.second - next.first * f[i].second;
    }
    EXPECT_NEAR(area / 2, 14.0 * 5.0, 1e-6) << "counter-clockwise around the outline";

    EXPECT_EQ(outline_paths(), before) << "the fill-in is taken back";
    EXPECT_TRUE(form_->CadBasis.selected_geoms.empty());
    EXPECT_TRUE(form_->CadBasis.target_geoms.empty());
    EXPECT_EQ(form_->CadBasis.UndoBuffer().step_count(), steps) << "nothing left to redo";
}

// An outline layer that holds nothing to fill ends the run before anything is converted; the
// fill-in's step is taken back alone, so the user's last step stays where it was.
TEST_F(IsolationContourCommand, AnEmptyOutlineLayerEndsTheRunAndKeepsTheUsersLastStep) {
    LoadTracks(1.3);
    int outline = 0, notes = 0;
    mware::mware_basis& db = form_->CadBasis;
    ASSERT_TRUE(db.AddNewLayer(top_copper_, "outline", 0xFF, 4, outline));
    ASSERT_TRUE(db.AddNewLayer(top_copper_, "notes", 0xFF, 0, notes));
    {
        mware::UndoTransaction step(db);
        const mware::mware_basis::object_list line{{0, cutils::TutilsPath(true, {{0, 0}, {5, 5}})}};
        ASSERT_TRUE(db.AddPathsToLayer(line, top_copper_, notes));
    }
    const int position = db.UndoBuffer().position;
    const int steps = db.UndoBuffer().step_count();
    script_.contour = negative_by_outline;
    form_->TransTransContoraExecute(nullptr);
    EXPECT_TRUE(Stories(cam_.top_layer).empty()) << "nothing converted";
    EXPECT_EQ(db.UndoBuffer().position, position);
    EXPECT_EQ(db.UndoBuffer().step_count(), steps);
    std::vector<cutils::TGeomStructure1> patterns;
    int elements = 0;
    db.GetLayerPatterns(top_copper_, notes, patterns, elements);
    EXPECT_EQ(patterns.size(), 1u) << "the user's line is still there";
}

} // namespace
