// The closed-loop check of the main window, driven offscreen: the chosen layer's drawings of a
// small fixture are examined and repaired in one undo step, the open ends and the gap it found
// are reported as diagnosis layers, the options go to the settings, and no layer keeps the
// check's mark; Cancel writes nothing and changes nothing but stray marks.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "Usrvcl/closed_loop_options_dialog.h"
#include "Usrvcl/modal_runner.h"
#include "app/progress_window.h"
#include "app/progress_window_service.h"
#include "mware/contour_sources.h"
#include "mware/layer_walk.h"
#include "mware/prop_cad_queries.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"

namespace {

// Runs the command in a real window while Answer stands in for the user: SetUp installs it as the
// modal runner, and it notes what the options dialog shows before pressing the run button or
// turning the dialog down. A test chooses between the two with run_ before it calls
// DXFLoopCheckExecute, and afterwards compares those notes, the model, the property snapshot or
// the ini file with what it expects. LayerNames and Live read the model, AnyMarkedLayer the model
// and the snapshot, Setting the file.
class LoopCheckCommand : public testing::Test {
protected:
    void SetUp() override {
        dialogs::ResetScript();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        // The runner captures this, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previous_runner_ =
            Usrvcl::SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
        // An ASSERT that fails in there only leaves BuildFixture, but googletest counts it as a
        // fatal failure of SetUp and skips the test body.
        BuildFixture();
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(previous_runner_);
        form_->EndProcess();
        dialogs::ResetScript();
    }

    int Answer(QDialog& dialog) {
        auto* options = dynamic_cast<TForm15*>(&dialog);
        if (!options)
            return QDialog::Rejected;
        shown_threshold_ = options->LabeledEdit1->text().toStdString();
        shown_ticks_.clear();
        // A row whose first value is not zero counts as unticked whatever its state, which matches
        // the false that etch_top holds for board rows.
        for (const auto& [board_row, ticked] : options->FRowStates)
            shown_ticks_.push_back(board_row == 0 && ticked);
        if (!run_)
            return QDialog::Rejected;
        options->Button2->click();
        return options->result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
    }

    // A drawing board with the etch layer "Outline": a square whose last side stops 0.02 short
    // of its start, and an open L whose ends lie at (30, 0) and (40, 10); an unchosen layer.
    void BuildFixture() {
        mware::mware_basis& db = form_->CadBasis;
        db.AddArtworkBoard({}, cutils::TGerber274Param(), {}, "Fixture", mware::tbDrawingArtwork,
                           board_);
        db.AddLayerToBoard(board_, "Outline", outline_);
        db.AddLayerToBoard(board_, "Other", other_);
        // The gap of 0.02 lies under the threshold of 0.05 and can be closed; the ends of the L
        // are about 14.1 apart and must stay open.
        const std::vector<std::vector<std::pair<double, double>>> lines = {
            {{0, 0}, {10, 0}},
            {{10, 0}, {10, 10}},
            {{10, 10}, {0, 10}},
            {{0, 10}, {0, 0.02}},
            {{30, 0}, {40, 0}, {40, 10}}};
        for (const auto& points : lines)
            ASSERT_TRUE(db.AddOpenPolyline(board_, outline_, points, -1));
        SetKind(outline_, mware::tcEtchTop);
        // Last, so that the one undo step a test takes back is the check's and not part of this
        // set-up.
        db.ClearUndoBuffer();
    }

    void SetKind(int layer, mware::TCadLayerType kind) {
        form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
            mware::FindPropLayer(props, board_, layer)->SetLayerType(kind);
        });
    }

    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (const auto& board : form_->CadBasis.main_model.boards())
            if (board.prop().handle == board_)
                for (const auto& layer : board.layers())
                    if (mware::is_live(layer.prop()))
                        names.push_back(layer.prop().name);
        return names;
    }

    // The pointers lead into the model, so use them before anything changes it. Layers that share
    // a name have their patterns put into one list.
    std::vector<const mware::db_cad2::pattern_type*> Live(const std::string& layer_name) const {
        std::vector<const mware::db_cad2::pattern_type*> out;
        for (const auto& board : form_->CadBasis.main_model.boards())
            if (board.prop().handle == board_)
                for (const auto& layer : board.layers())
                    if (mware::is_live(layer.prop()) && layer.prop().name == layer_name)
                        for (const auto& p : layer.patterns())
                            if (mware::is_live(p.prop()))
                                out.push_back(&p);
        return out;
    }

    // Looks at each board, not just the fixture's, and in both the snapshot and the model, since a
    // mark could be left in one of them alone.
    bool AnyMarkedLayer() const {
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props)
                if (layer.layer_type == mware::tcLoopCorrection)
                    return true;
        for (const auto& board : form_->CadBasis.main_model.boards())
            for (const auto& layer : board.layers())
                if (layer.prop().layer_type == mware::tcLoopCorrection)
                    return true;
        return false;
    }

    // Opens the file anew on each call, so it sees what the command has just written; a key that
    // is absent gives an empty text.
    std::string Setting(const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("SystemDefine", key, "");
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    Usrvcl::TModalRunner previous_runner_;
    bool run_ = true;
    std::string shown_threshold_;
    std::vector<bool> shown_ticks_;
    int board_ = 0, outline_ = 0, other_ = 0;
};

TEST_F(LoopCheckCommand, TheOpenDrawingsOfTheChosenLayerAreReportedAndRepaired) {
    {
        // Starts from "0", so the "1" read at the end must have been written by the run. The block
        // ends the ini object before the command starts.
        TIniFile ini(shell_.data_file("qxpath.ini"));
        ini.WriteString("SystemDefine", "CORRECT_DXF_PARAM_SHOWEND", "0");
    }
    const std::vector<std::string> before = LayerNames();
    std::vector<bool> etch_top; // per grid row: board rows, then their layers
    for (const auto& board : form_->CadBasis.Props().boards) {
        etch_top.push_back(false);
        for (const auto& layer : board.layer_props)
            etch_top.push_back(layer.layer_type == mware::tcEtchTop);
    }
    form_->DXFLoopCheckExecute(nullptr);
    EXPECT_EQ(shown_threshold_, "0.05000");
    EXPECT_EQ(shown_ticks_, etch_top) << "exactly the top etch layers are chosen in advance";

    const std::vector<std::string> after = LayerNames();
    ASSERT_NE(std::find(after.begin(), after.end(), "end vertices"), after.end());
    ASSERT_NE(std::find(after.begin(), after.end(), "interrupted lines"), after.end());
    // The open ends reported are those of the L.
    const auto ends = Live("end vertices");
    ASSERT_FALSE(ends.empty());
    for (const auto* mark : ends) {
        usrcl::geometric::rect2<double> box(0, 0, 0, 0);
        ASSERT_TRUE(mark->get_rect_hull(box));
        const double cx = (box.corner0().x() + box.corner1().x()) / 2;
        const double cy = (box.corner0().y() + box.corner1().y()) / 2;
        // The centre of a mark's box counts as its place. A mark at the square's gap near (0, 0)
        // is 30 away from (30, 0) and would fail.
        EXPECT_TRUE(std::hypot(cx - 30, cy) < 1.0 || std::hypot(cx - 40, cy - 10) < 1.0)
            << "an end mark at " << cx << "," << cy;
    }
    // The square is closed into one filled loop.
    bool closed_square = false;
    for (const auto* pattern : Live("Outline"))
        closed_square |= pattern->prop().IsFilled() && pattern->prop().IsClosed();
    EXPECT_TRUE(closed_square);
    EXPECT_FALSE(AnyMarkedLayer());
    EXPECT_EQ(Setting("CORRECT_DXF_PARAM_SHOWEND"), "1");
    EXPECT_EQ(Setting("CORRECT_DXF_PARAM_THRESHOLD"), "0.05");
    EXPECT_FALSE(form_->Action("DXFLoopCheck")->Checked);

    // One undo takes the whole check back.
    ASSERT_TRUE(form_->CadBasis.DoUndo());
    EXPECT_EQ(LayerNames(), before);
    // Five again: the four sides of the square and the L.
    EXPECT_EQ(Live("Outline").size(), 5u);
}

TEST_F(LoopCheckCommand, CancelWritesNothingAndTakesStrayMarksAway) {
    // A mark an earlier failure left behind.
    form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        // Set on a layer other than the one with the drawings, so the clean-up has to reach beyond
        // the etch layer.
        mware::FindPropLayer(props, board_, other_)->layer_type = mware::tcLoopCorrection;
    });
    const std::vector<std::string> before = LayerNames();
    run_ = false;
    form_->DXFLoopCheckExecute(nullptr);
    EXPECT_EQ(LayerNames(), before);
    EXPECT_EQ(Live("Outline").size(), 5u);
    EXPECT_FALSE(AnyMarkedLayer());
    EXPECT_EQ(Setting("CORRECT_DXF_PARAM_THRESHOLD"), "");
    EXPECT_EQ(Setting("CORRECT_DXF_PARAM_SHOWEND"), "");
    EXPECT_FALSE(form_->Action("DXFLoopCheck")->Checked);
}

TEST_F(LoopCheckCommand, AnUnchangedThresholdInInchKeepsItsMillimetres) {
    form_->Settings.DisplayUnit = 0; // the unit box's inch entry
    form_->ComboBox1->SetItemIndex(0);
    form_->DXFLoopCheckExecute(nullptr);
    // 0.05 / 25.4 = 0.0019685 is shown as 0.00197. Reading that text back would give 0.050038, so
    // the "0.05" stored below shows that an untouched text keeps the exact value.
    EXPECT_EQ(shown_threshold_, "0.00197");
    EXPECT_EQ(Setting("CORRECT_DXF_PARAM_THRESHOLD"), "0.05");
}

// With the program's progress windows installed, the check runs in the progress window, which
// asks the abort question; Yes stops the repair before anything is written.
TEST_F(LoopCheckCommand, RunsInTheProgressWindowWhoseAbortStopsIt) {
    TProgressWindowService windows([this] { return form_->Messages->GetMessage(1017); },
                                   [this] { return form_->CaptionFileName; });
    const std::vector<std::string> before = LayerNames();
    std::string question;
    QTimer abort;
    // An interval of zero fires on each pass of the event loop, so the window is caught soon after
    // it appears.
    abort.setInterval(0);
    QObject::connect(&abort, &QTimer::timeout, [&] {
        if (!Form12 || !Form12->isVisible())
            return;
        // Stopped before the click, so that events handled while the question is open cannot press
        // the button a second time.
        abort.stop();
        question = Form12->FConfirmText;
        // The answer has to be queued before the click that brings up the question.
        shell_.services.answer_next(platform::IDYES);
        Form12->Button1->click();
    });
    abort.start();
    form_->DXFLoopCheckExecute(nullptr);
    EXPECT_EQ(question, form_->Messages->GetMessage(1017));
    EXPECT_FALSE(question.empty());
    EXPECT_EQ(Form12, nullptr);
    EXPECT_EQ(windows.Window(), nullptr);
    EXPECT_EQ(LayerNames(), before);
    EXPECT_EQ(Live("Outline").size(), 5u);
    EXPECT_FALSE(AnyMarkedLayer());
}

} // namespace
