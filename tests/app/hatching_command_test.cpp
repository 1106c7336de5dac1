// The hatching command of the main window on a corpus board, driven offscreen with scripted
// dialog answers and clicks in the view: after the isolation contours the rub-out of a picked
// rectangle lands on the process layer inside the rectangle, outside the contours and clear of
// them by the tool;
// the conditions go back to the settings; a cancelled dialog, a refused zero-diameter tool or an
// abandoned pick leave the document and the settings as they were.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "../mware/loop_geometry.h"
#include "Usrvcl/modal_runner.h"
#include "app/contour_param_dialog.h"
#include "app/hatching_condition_dialog.h"
#include "app/view_interaction.h"
#include "mware/condition_file.h"
#include "mware/contour_sources.h"
#include "mware/layer_walk.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/gerber_document.h"
#include "usrcl/geometric2/contour_diagnosis.h"

namespace {

using loop_geometry::Loop;
using usrcl::geometric::dpoint2;

// Tool diameters in millimetres from thin to thick. The position is the tool's index: the contours
// are cut with index 0, the thick hatching tool is index 2.
constexpr double kTools[3] = {0.2, 0.3, 0.4};

// The commands block until their dialogs and picks are finished, so the tests prepare everything
// beforehand: Answer() fills in the dialogs through the modal runner, and a timer delivers clicks
// or Esc while the command waits for a point.
class HatchingCommand : public testing::Test {
protected:
    // The tool file is in place before the window starts. The runner is installed last, so dialogs
    // raised during the first show do not reach Answer().
    void SetUp() override {
        dialogs::ResetScript();
        WriteTools();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        ChooseFreeSnap(*form_);
        previous_runner_ =
            Usrvcl::SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
    }
    void TearDown() override {
        // The installed runner holds a pointer to this fixture, so it has to be replaced before
        // the fixture goes away.
        Usrvcl::SetModalRunner(previous_runner_);
        form_->EndProcess();
        dialogs::ResetScript();
    }

    void WriteTools() {
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        // All thirty tools start without a diameter and only the first three get one. The test for
        // a refused tool relies on this when it picks tool 5.
        conditions.Outlines.assign(30, 0.0);
        for (int i = 0; i < 3; ++i)
            conditions.Outlines[static_cast<std::size_t>(i)] = kTools[i];
        int code = 0;
        ASSERT_TRUE(mware::WriteConditionFile(shell_.data_file("Standard.cnd"), conditions, code));
    }

    // Stands in for the user. The contour dialog gets fixed values, the hatching dialog is
    // recorded and then filled by fill_, and other dialogs are cancelled.
    int Answer(QDialog& dialog) {
        if (auto* contour = dynamic_cast<TForm9*>(&dialog)) {
            contour->show();
            contour->Edit(1)->setText("1");
            contour->Edit(2)->setText("35");
            contour->Edit(3)->setText("0");
            contour->Button(1)->click();
            contour->hide();
            return contour->result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
        }
        auto* hatching = dynamic_cast<TForm21*>(&dialog);
        if (!hatching)
            return QDialog::Rejected;
        ++hatching_dialogs_;
        hatching->show();
        // Recorded before fill_ touches the dialog, so shown_ holds what the command itself put
        // there.
        shown_ = Shown{hatching->LabeledEdit4->text().toStdString(),
                       hatching->LabeledEdit2->text().toStdString(),
                       hatching->ComboBox1->currentIndex(),
                       hatching->ComboBox2->currentIndex(),
                       {hatching->CheckBoxes[0]->isChecked(), hatching->CheckBoxes[1]->isChecked(),
                        hatching->CheckBoxes[2]->isChecked()},
                       hatching->RadioButton2->isChecked(),
                       hatching->LabeledEdit1->text().toStdString()};
        // A test that sets no fill_ thereby cancels the hatching dialog.
        if (!fill_)
            return QDialog::Rejected;
        fill_(*hatching);
        hatching->Button4->click();
        hatching->hide();
        // Clicking the button is no guarantee that the dialog accepts. When the input is refused,
        // result() is not Accepted and the command sees a cancel, which is how the overlap of 150
        // ends.
        return hatching->result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
    }

    // The corpus board's copper as the etch layers; false without the corpus.
    bool LoadBoard() {
        const std::string base =
            std::string(QX_CORPUS_DIR) + "/kicad/pic_programmer/rs274x/pic_programmer";
        if (!std::filesystem::exists(base + "-F_Cu.gbr"))
            return false;
        mware::mware_basis& db = form_->CadBasis;
        const mware::TProp_Cad& props = form_->CadBasis.Props();
        top_ = testing_support::add_gerber_board(db, base + "-F_Cu.gbr");
        const int bottom = testing_support::add_gerber_board(db, base + "-B_Cu.gbr");
        testing_support::set_board_layer_kinds(db, top_, mware::tcEtchTop);
        testing_support::set_board_layer_kinds(db, bottom, mware::tcEtchBottom);
        // Finds the process layer that Patterns() reads. The loop does not stop at a match, so
        // with several such layers the last one counts.
        for (const auto& board : props.boards)
            for (const auto& layer : board.layer_props)
                if (layer.layer_type == mware::tcProcsTop)
                    process_ = {board.handle, layer.handle};
        // The picks are turned into view pixels, so the board is brought into view first.
        form_->ZoomWhole();
        return true;
    }

    // Isolation contours of one pass with the thinnest tool on both sides.
    void Contours() {
        form_->TransTransContoraExecute(nullptr);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_GT(Patterns(1).size(), 10u);
    }

    // Collects the live patterns of one story on the process layer: the tests find contours under
    // story 1 and hatching under -1. LoadBoard() must have set process_ first, because the layer
    // found is used without a check. The pointers lead into the model, so fetch them again after
    // each command.
    std::vector<const mware::db_cad2::pattern_type*> Patterns(int story) const {
        std::vector<const mware::db_cad2::pattern_type*> out;
        const auto found =
            mware::find_layer(form_->CadBasis.main_model, process_.first, process_.second);
        for (const auto& pattern : found.layer->patterns())
            if (mware::is_live(pattern.prop()) && pattern.story() == story)
                out.push_back(&pattern);
        return out;
    }

    // Clicks the points in the view one by one, each when the window waits for a point.
    void ClickWhenAsked(const std::vector<dpoint2>& points) {
        // The queue is shared with the timer's handler, which goes on running after this function
        // has returned.
        auto queue = std::make_shared<std::deque<dpoint2>>(points.begin(), points.end());
        clicker_ = std::make_unique<QTimer>();
        QTimer* timer = clicker_.get();
        QObject::connect(timer, &QTimer::timeout, timer, [this, queue, timer] {
            if (queue->empty()) {
                timer->stop();
                return;
            }
            // While the window is not waiting for a point the click is kept back and tried again
            // at the next tick, 5 ms later.
            if (!form_->Interaction().pickPending || form_->Interaction().inputState != 1)
                return;
            const TPoint at = form_->PlotBox1->WindowToViewport(
                Usrvcl::point2(queue->front().x(), queue->front().y()));
            // Removed before the mouse events are sent: should their handling let the timer fire
            // again, the same point would otherwise be clicked twice.
            queue->pop_front();
            form_->PlotBox1MouseDown(form_->PlotBox1, mbLeft, {}, at.X, at.Y);
            form_->PlotBox1MouseUp(form_->PlotBox1, mbLeft, {}, at.X, at.Y);
        });
        timer->start(5);
    }

    // Presses Esc once the window waits for a point (not before: an early Esc ends nothing).
    void EscapeWhenAsked() {
        clicker_ = std::make_unique<QTimer>();
        QTimer* timer = clicker_.get();
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            if (!form_->Interaction().pickPending || form_->Interaction().inputState != 1)
                return;
            // Stopped before the key is processed, so that Esc is pressed once only.
            timer->stop();
            form_->EscapeKeyProcess();
        });
        timer->start(5);
    }

    // The point as the view gives it back (corners are picked in view pixels).
    dpoint2 Picked(const dpoint2& p) const {
        // A click can only hit whole pixels, so the corner the command receives differs slightly
        // from the wanted point. Going to pixels and back gives that real corner, without which
        // the 1e-6 limits in the rectangle test would not hold.
        const TPoint at = form_->PlotBox1->WindowToViewport(Usrvcl::point2(p.x(), p.y()));
        const Usrvcl::point2 back = form_->PlotBox1->ViewportToWindow(at.X, at.Y);
        return dpoint2(back.x(), back.y());
    }

    // Reads the file afresh on each call, so it shows what has really been written. A missing key
    // gives an empty string, which the tests take as "not written".
    std::string Setting(const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("ContourInfo", key, "");
    }

    // What the hatching dialog showed on opening. The indices start at -1 so that an expected 0
    // cannot come from a dialog that never appeared.
    struct Shown {
        std::string epsilon, overlap;
        int side = -1, method = -1;
        std::array<bool, 3> tools{};
        bool y_direction = false;
        std::string thin_tool;
    };

    // Members are destroyed in reverse order: the timer, whose handler uses the window, goes
    // first, then the window, and the shell it was made from last.
    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    Usrvcl::TModalRunner previous_runner_;
    // Changes the hatching dialog before it is confirmed; left empty, the dialog is cancelled.
    std::function<void(TForm21&)> fill_;
    int hatching_dialogs_ = 0;
    Shown shown_;
    int top_ = 0;
    // Board handle and layer handle of the process layer, set by LoadBoard().
    std::pair<int, int> process_;
    std::unique_ptr<QTimer> clicker_;
};

TEST_F(HatchingCommand, ARectangleIsHatchedOnTheProcessLayerClearOfTheContours) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    Contours();
    // A rectangle in the middle of the board, thick tool only, along y.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    form_->CadBasis.GetLayerExtents(
        x0, y0, x1, y1, top_, form_->CadBasis.Props().boards.front().layer_props.front().handle,
        false);
    // The corners lie at 35% and 60% of the copper's extents in both directions; on a board 100 mm
    // wide from 0, that is x from 35 to 60.
    const dpoint2 a = Picked(dpoint2(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.35));
    const dpoint2 b = Picked(dpoint2(x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.6));
    // Unticking the first box leaves only the third, as the second is off by default. Method 0 is
    // the one that asks for a rectangle.
    fill_ = [](TForm21& dialog) {
        dialog.CheckBoxes[0]->setChecked(false);
        dialog.LabeledEdit6->setText("2");
        dialog.RadioButton2->setChecked(true);
        dialog.ComboBox2->setCurrentIndex(0);
    };
    // The first corner, the same point again (asked once more), then the opposite corner.
    ClickWhenAsked({a, a, b});
    // The clicks had to be armed before this call, since it returns only after the picks and the
    // hatching are over.
    form_->TransHatchExecute(nullptr);
    EXPECT_FALSE(form_->Action("TransHatch")->Checked);

    const auto hatching = Patterns(-1);
    ASSERT_GT(hatching.size(), 3u);
    // The thick tool keeps its radius plus the contour pen's half width, less the overlap it
    // may cut into that band, from the contours' centre lines: 0.2 + 0.1 - min(2 x 0.2 x 0.35,
    // 0.1), within 0.02 mm: the hatching reduces its chains by up to 0.01 mm and both sides
    // flatten arcs.
    const double radius = kTools[2] / 2;
    // With these tools 2 x 0.2 x 0.35 is 0.14, so the limit of 0.1 applies and the clearance is
    // 0.2 + 0.1 - 0.1 = 0.2 mm. The check below therefore accepts distances from 0.18 mm up.
    const double contour_clearance = radius + kTools[0] / 2 - std::min(2 * radius * 0.35, 0.1);
    std::vector<Loop> contours;
    for (const auto* pattern : Patterns(1))
        contours.push_back(loop_geometry::chain_loop(
            boost::get<mware::db_cad2::figure_type::polyarc_type>(pattern->figure().variant),
            0.005));
    const loop_geometry::EdgeGrid contour_edges(contours, 0.5);
    std::size_t samples = 0;
    for (const auto* pattern : hatching) {
        EXPECT_EQ(pattern->pen_index(), 2u) << "drawn with the thick tool's pen";
        const auto& chain =
            boost::get<mware::db_cad2::figure_type::polyarc_type>(pattern->figure().variant);
        const Loop path = loop_geometry::chain_loop(chain, 0.05);
        // Written as k + 1 < size so that an empty path does not wrap around. The path is taken as
        // open: no segment runs from its last point back to the first.
        for (std::size_t k = 0; k + 1 < path.points.size(); ++k) {
            const dpoint2& p = path.points[k];
            const dpoint2& q = path.points[k + 1];
            // Samples lie roughly 0.1 mm apart. The division is cut to a whole number, so 0.25 mm
            // gives 2 steps of 0.125 mm. At least one step is kept, otherwise a very short segment
            // would divide by zero below.
            const int steps =
                std::max(1, static_cast<int>(std::hypot(q.x() - p.x(), q.y() - p.y()) / 0.1));
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                const dpoint2 at(p.x() + (q.x() - p.x()) * t, p.y() + (q.y() - p.y()) * t);
                ++samples;
                // It is the centre line of the tool that has to stay inside the rectangle. min and
                // max make the check independent of which corner was picked first.
                ASSERT_GE(at.x(), std::min(a.x(), b.x()) - 1e-6);
                ASSERT_LE(at.x(), std::max(a.x(), b.x()) + 1e-6);
                ASSERT_GE(at.y(), std::min(a.y(), b.y()) - 1e-6);
                ASSERT_LE(at.y(), std::max(a.y(), b.y()) + 1e-6);
                ASSERT_GE(contour_edges.Nearest(at, contour_clearance + 0.01),
                          contour_clearance - 0.02)
                    << "the tool cuts into a contour at " << at.x() << "," << at.y();
            }
        }
    }
    // Guards against a pass without evidence: with hardly any samples the checks in the loop would
    // prove nothing.
    EXPECT_GT(samples, 1000u);
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(Setting("HATCHING_DIRCTION"), "Y");
    EXPECT_EQ(Setting("HATCHING_TOOL_CHECK1"), "0");
    EXPECT_EQ(Setting("HATCHING_TOOL_CHECK3"), "1");
    EXPECT_EQ(Setting("hatt_tool_index_02"), "2");
    // The dialog's default, which this test did not change, is written along with the changed
    // values.
    EXPECT_EQ(Setting("HATCHING_DO_EPSILON"), "0.2");
    EXPECT_EQ(Setting("HATCHING_METHOD"), "0");
}

// No board is loaded and no fill_ is set, so the dialog opens on a settings file without hatching
// entries and is cancelled as soon as it has been recorded.
TEST_F(HatchingCommand, AnEmptySectionShowsTheDefaults) {
    form_->TransHatchExecute(nullptr);
    ASSERT_EQ(hatching_dialogs_, 1);
    EXPECT_EQ(shown_.epsilon, "0.2");
    EXPECT_EQ(shown_.overlap, "35");
    EXPECT_EQ(shown_.side, 0);
    EXPECT_EQ(shown_.method, 0);
    // The outer parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into extra macro arguments.
    EXPECT_EQ(shown_.tools, (std::array<bool, 3>{true, false, true}));
    EXPECT_FALSE(shown_.y_direction);
    EXPECT_EQ(shown_.thin_tool, "0");
    EXPECT_EQ(Setting("HATCHING_DO_EPSILON"), "") << "a cancelled dialog writes nothing";
    EXPECT_FALSE(form_->Action("TransHatch")->Checked);
}

TEST_F(HatchingCommand, ABadOverlapIsRefusedWithItsMessageAndWritesNothing) {
    fill_ = [](TForm21& dialog) { dialog.LabeledEdit2->setText("150"); };
    form_->TransHatchExecute(nullptr);
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text, form_->Messages->GetMessage(1023));
    EXPECT_EQ(Setting("HATCHING_DO_EPSILON"), "");
    EXPECT_EQ(Setting("HATT_OVERWRAP_VALUE"), "");
    EXPECT_FALSE(form_->Action("TransHatch")->Checked);
}

TEST_F(HatchingCommand, EarlyEndsLeaveTheDocumentAndTheRunSettings) {
    if (!LoadBoard())
        GTEST_SKIP() << "corpus board pic_programmer not found under " << QX_CORPUS_DIR;
    // Both cases run in turn in the same window, so the second also shows that the first left the
    // command usable.
    const struct {
        const char* what;
        std::function<void(TForm21&)> fill;
        std::function<void()> before;
    } cases[] = {
        {"a zero-diameter tool refused",
         [](TForm21& dialog) {
             dialog.LabeledEdit1->setText("5"); // tool 5 has no diameter
             dialog.ComboBox2->setCurrentIndex(3);
         },
         [this] { shell_.services.answer_next(platform::IDNO); }},
        {"the pick abandoned by Esc", [](TForm21& dialog) { dialog.ComboBox2->setCurrentIndex(0); },
         [this] { EscapeWhenAsked(); }},
    };
    for (const auto& c : cases) {
        fill_ = c.fill;
        // Has to run before the command, as it queues the answer to the coming question or arms
        // the timer for Esc.
        c.before();
        form_->TransHatchExecute(nullptr);
        EXPECT_TRUE(Patterns(-1).empty()) << c.what;
        // The settings are written in two stages. The dialog's values are stored once it is
        // confirmed, but the method only when the run goes through, so it is still missing here
        // while the epsilon is present.
        EXPECT_EQ(Setting("HATCHING_METHOD"), "") << c.what;
        EXPECT_EQ(Setting("HATCHING_DO_EPSILON"), "0.2") << c.what << ": written after OK";
        EXPECT_FALSE(form_->Action("TransHatch")->Checked) << c.what;
        EXPECT_TRUE(form_->Enabled()) << c.what;
    }
    ASSERT_FALSE(shell_.services.messages().empty());
    // The first message belongs to the refused tool, since that case runs first; messages from the
    // second case would not disturb the check.
    EXPECT_EQ(shell_.services.messages().front().text, form_->Messages->GetMessage(1044));
}

TEST_F(HatchingCommand, HatchingInsideTheContoursKeepsTheOtherToolEntries) {
    {
        // Written while the window is already running. The changes stay in memory until
        // UpdateFile(), so without that call the command would not find them in the file.
        TMemIniFile ini(shell_.data_file("qxpath.ini"));
        ini.WriteString("ContourInfo", "hatt_tool_index_05", "23");
        ini.WriteString("ContourInfo", "HATCHING_DIRCTION", "y");
        ini.UpdateFile();
    }
    fill_ = [](TForm21& dialog) {
        // Method 3 runs without a pick, so no clicks are prepared and no board is needed.
        dialog.ComboBox2->setCurrentIndex(3);
        dialog.CheckBoxes[0]->setChecked(false);
    };
    form_->TransHatchExecute(nullptr);
    EXPECT_FALSE(shown_.y_direction) << "a lower-case y counts as x";
    // An entry the command does not use survives, so the command updates single keys and does not
    // replace the whole section.
    EXPECT_EQ(Setting("hatt_tool_index_05"), "23");
    // The value is not kept as it was read: the lower-case y, taken as x, is written back as a
    // capital X.
    EXPECT_EQ(Setting("HATCHING_DIRCTION"), "X");
    EXPECT_EQ(Setting("HATCHING_METHOD"), "3");
}

// The contour diagnosis level of the settings file, taken when the window starts, makes every
// hatching run that goes through leave an empty board "debug layers- hatching".
TEST_F(HatchingCommand, TheDiagnosisLevelOfTheSettingsLeavesTheDebugBoard) {
    // Goes through form_ on each call, so it still counts correctly after the window has been
    // replaced below.
    const auto debug_boards = [this] {
        return std::count_if(form_->CadBasis.Props().boards.begin(),
                             form_->CadBasis.Props().boards.end(),
                             [](const auto& b) { return b.name == "debug layers- hatching"; });
    };
    fill_ = [](TForm21& dialog) { dialog.ComboBox2->setCurrentIndex(3); };
    form_->TransHatchExecute(nullptr);
    EXPECT_EQ(debug_boards(), 0) << "level 0";

    // The level is read only when a window starts, so changing it takes a new window. The old one
    // is ended before the entry is written.
    form_->EndProcess();
    TIniFile(shell_.data_file("qxpath.ini"))
        .WriteString("SystemDefine", "CONTOURE_DEBUGLAYER_DIAGNOSIS", "1");
    // The new window is built before the assignment destroys the old one. The modal runner stays
    // valid because it refers to the fixture, not to the window.
    form_ = shell_.NewWindow();
    ASSERT_TRUE(form_->FirstShow());
    EXPECT_EQ(usrcl::geometric::contour_diagnosis_level(), 1);
    // Counted after the restart, because the new window begins with its own document.
    const std::size_t boards = form_->CadBasis.Props().boards.size();
    form_->TransHatchExecute(nullptr);
    // The level belongs to the whole process, not to the window, so it is put back before the
    // checks to keep it from reaching later tests.
    usrcl::geometric::set_contour_diagnosis_level(0);
    // One dialog for each run; the counter lives in the fixture and carries on across the two
    // windows.
    EXPECT_EQ(hatching_dialogs_, 2);
    EXPECT_EQ(debug_boards(), 1);
    EXPECT_EQ(form_->CadBasis.Props().boards.size(), boards + 1);
    EXPECT_EQ(form_->CadBasis.Props().boards.back().name, "debug layers- hatching");
    EXPECT_TRUE(form_->CadBasis.Props().boards.back().layer_props.empty());
}

} // namespace
