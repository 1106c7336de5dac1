// The thin-tool gap conversion of the main window, run offscreen with a user who plays its
// parameter dialog by its widgets: on a board of two tracks 0.3 mm apart the tool of 0.3 mm
// gives a line along the middle of the gap on the top contour layer, with a round aperture of
// that size, in one undo step; a tool that fits no gap gives nothing; the earlier patterns of
// the target go as the clear-type choice says; the parameters go back to the settings after a
// run, and a cancel or a refused value changes nothing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Usrvcl/clear_type_dialog.h"
#include "app/narrow_params_dialog.h"
#include "live_patterns.h"
#include "mware/contour_sources.h"
#include "mware/layer_walk.h"
#include "narrow_command_fixture.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

namespace {

class NarrowPathCommand : public NarrowCommandTest {
protected:
    void SetUp() override {
        NarrowCommandTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        board_ = AddTrackBoard("tracks", {0, 0.5}, layer_); // a gap of 0.3
        // The target: the last top contour layer, that of the templates' process board.
        for (const auto& b : form_->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (l.layer_type == mware::tcProcsTop)
                    cam_ = {b.handle, l.handle, 0};
        ASSERT_NE(cam_.board, 0);
        tools_ = form_->Conditions.Outlines;
        form_->Conditions.Outlines = {0.25, 0.3, 0.8};
        form_->CadBasis.GetUndoRedoPositions(undo_, redo_);
    }
    void TearDown() override {
        form_->Conditions.Outlines = tools_;
        NarrowCommandTest::TearDown();
    }

    // The dialog's row of the track layer.
    QComboBox* TrackLayerType(TForm27& dialog) const {
        for (std::size_t b = 0; b < form_->CadBasis.Props().boards.size(); ++b)
            if (form_->CadBasis.Props().boards[b].handle == board_)
                return dialog.FBoardRows[b].layers.front().type;
        return nullptr;
    }

    // Plays the dialog: the track layer as top copper, the tools ticked, the tolerance typed,
    // then Done (and Cancel when Done was refused).
    ScopedUser DialogUser(std::vector<int> tools, const std::string& tolerance) {
        return ScopedUser(ScopedUser::For<TForm27>([this, tools, tolerance](TForm27& dialog) {
            shown_tolerance_ = dialog.LabeledEdit2->text().toStdString();
            thresholds_visible_ = dialog.LabeledEdit1->isVisibleTo(&dialog);
            TrackLayerType(dialog)->setCurrentIndex(mware::tcEtchTop);
            for (int tool : tools)
                dialog.StringGrid1MouseUp(0, tool + 1);
            dialog.LabeledEdit2->setText(QString::fromStdString(tolerance));
            dialog.Button1->click();
            if (dialog.result() != 1)
                dialog.Button2->click();
        }));
    }

    std::vector<const mware::db_cad2::pattern_type*> Live(int board, int layer) const {
        return LivePatterns(form_->CadBasis, board, layer);
    }

    std::string Setting(const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("ContourInfo", key, "");
    }

    void Run() { form_->RunAction(form_->Action("TransNarrow")); }

    int board_ = 0, layer_ = 0;
    testing_support::cam_board cam_;
    std::vector<double> tools_;
    int undo_ = 0, redo_ = 0;
    std::string shown_tolerance_;
    bool thresholds_visible_ = true;
};

TEST_F(NarrowPathCommand, ToolThatFitsTheGapGetsItsCentreLine) {
    auto user = DialogUser({1}, "0.05");
    Run();
    EXPECT_EQ(shown_tolerance_, "0.05"); // the default
    EXPECT_FALSE(thresholds_visible_);   // debug level 0
    const auto lines = Live(cam_.board, cam_.top_layer);
    ASSERT_FALSE(lines.empty());
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(form_->CadBasis.GetLayerExtents(x0, y0, x1, y1, cam_.board, cam_.top_layer, false));
    EXPECT_NEAR((y0 + y1) / 2, 0.25, 1e-6); // the middle of the gap
    EXPECT_GT(x1 - x0, 5.0);
    EXPECT_GE(x0, -0.5);
    EXPECT_LE(x1, 10.5);
    // The round aperture of the tool's diameter.
    const mware::Prop_Board* cam = nullptr;
    for (const auto& b : form_->CadBasis.Props().boards)
        if (b.handle == cam_.board)
            cam = &b;
    ASSERT_NE(cam, nullptr);
    for (const auto* line : lines) {
        const auto index = static_cast<std::size_t>(line->pen_index());
        ASSERT_LT(index, cam->apertures.size());
        EXPECT_DOUBLE_EQ(cam->apertures[index].size1, 0.3);
    }
    // The track layer keeps the type chosen; the parameters were written.
    for (const auto& b : form_->CadBasis.Props().boards) {
        if (b.handle == board_) {
            EXPECT_EQ(b.layer_props.front().layer_type, mware::tcEtchTop);
        }
    }
    EXPECT_EQ(Setting("TRANSCOUNTOR_NARROW_TOLERANCE"), "0.05");
    EXPECT_EQ(Setting("TRANSCOUNTOR_LONGER_LENGTH"), "0");
    EXPECT_EQ(Setting("TRANSCONTOUR_NARROW_SEPARATE_SAME_TH"), "0.001");
    EXPECT_EQ(Setting("TRANSCONTOUR_NARROW_CROSS_SAME_TH"), "0.1");
    EXPECT_FALSE(form_->Action("TransNarrow")->Checked);
    // One undo takes the lines away.
    ASSERT_TRUE(form_->CadBasis.DoUndo());
    EXPECT_TRUE(Live(cam_.board, cam_.top_layer).empty());
}

TEST_F(NarrowPathCommand, ToolsThatFitNoGapGiveNothing) {
    auto user = DialogUser({0, 2}, "0.01");
    Run();
    EXPECT_TRUE(Live(cam_.board, cam_.top_layer).empty());
    EXPECT_EQ(Setting("TRANSCOUNTOR_NARROW_TOLERANCE"), "0.01");
}

TEST_F(NarrowPathCommand, CancelAndRefusedValuesChangeNothing) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const mware::TProp_Cad before = form_->CadBasis.Props();
    for (const char* tolerance : {"-0.01", "abc"}) {
        auto user = DialogUser({1}, tolerance);
        Run();
    }
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[0].text, form_->Messages->GetMessage(1012));
    EXPECT_TRUE(Live(cam_.board, cam_.top_layer).empty());
    EXPECT_EQ(Setting("TRANSCOUNTOR_NARROW_TOLERANCE"), "");
    int undo = 0, redo = 0;
    form_->CadBasis.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, undo_);
    // The layer type chosen in the cancelled dialog did not reach the snapshot.
    for (std::size_t b = 0; b < before.boards.size(); ++b)
        for (std::size_t l = 0; l < before.boards[b].layer_props.size(); ++l)
            EXPECT_EQ(form_->CadBasis.Props().boards[b].layer_props[l].layer_type,
                      before.boards[b].layer_props[l].layer_type);
    EXPECT_FALSE(form_->Action("TransNarrow")->Checked);
}

TEST_F(NarrowPathCommand, ClearTypeChoiceBeforeTheLines) {
    // The first run: an empty target, no question.
    int asked = 0;
    int choice = -1; // -1: "消去しない" (keep)
    ScopedUser user(ScopedUser::For<QDialog>([&](QDialog& shown) {
        if (auto* clear = dynamic_cast<TForm41*>(&shown)) {
            ++asked;
            if (choice < 0) {
                clear->Button2->click();
            } else {
                clear->SetItemIndex(choice);
                clear->Button1->click();
            }
            return;
        }
        auto& dialog = dynamic_cast<TForm27&>(shown);
        TrackLayerType(dialog)->setCurrentIndex(mware::tcEtchTop);
        dialog.StringGrid1MouseUp(0, 2);
        dialog.Button1->click();
    }));
    Run();
    EXPECT_EQ(asked, 0);
    const std::size_t one_run = Live(cam_.board, cam_.top_layer).size();
    ASSERT_GT(one_run, 0u);
    // The templates' board holds a second top copper layer: its question comes only while the
    // target still holds patterns.
    struct Case {
        const char* what;
        int choice;
        int asked;
        std::size_t lines;
    };
    const Case cases[] = {{"keep the old lines", -1, 2, 2 * one_run},
                          {"delete everything first", 0, 1, one_run}};
    for (const Case& c : cases) {
        asked = 0;
        choice = c.choice;
        Run();
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(Live(cam_.board, cam_.top_layer).size(), c.lines) << c.what;
    }
}

} // namespace
