// The height adjustment, the tool-tip measurement and the surface check, opened from the
// manual dialog of machine type 2 offscreen against the simulated machine.

#include "Usrvcl/modal_runner.h"
#include "app/height_adjust_dialog.h"
#include "app/manual_operation_dialog.h"
#include "app/surface_check_dialog.h"
#include "app/tool_check_dialog.h"
#include "machine/machine_messages.h"
#include "manual_dialog_fixture.h"

#include <gmock/gmock.h>

#include <QCursor>

#include <cstdint>
#include <functional>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ManualCheckDialogs : public ManualDialogFixture {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        machine::TProcSection& proc = State().Proc;
        proc.ZposInf[0] = 40;
        proc.BoardT = 1.6;
        proc.SuteAtu = 0.4;
        proc.CutDepth = 0.1;
        ConnectAtOrigin();
        // Only the simulated machine's own tests run in simulation mode here.
        proc.SIMMODE = 0;
        Mach_SendZLevels();
        manual = std::make_unique<TJqMLManualDlg>(nullptr, 1);
        manual->show();
        Mark();
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(nullptr);
        manual.reset();
        ManualDialogFixture::TearDown();
    }
    // The sub-dialog the manual dialog opens is driven by steps.
    void Drive(std::function<void(QDialog&)> steps) {
        Usrvcl::SetModalRunner([steps](QDialog& dialog) {
            steps(dialog);
            return dialog.result();
        });
    }
    static double Level2Mm() {
        const machine::TMachineState& s = machine::MachineState();
        return s.ZLevel[2] * s.Proc.ZResolt;
    }
    std::unique_ptr<TJqMLManualDlg> manual;
};

TEST_F(ManualCheckDialogs, HeightAdjustmentCorrectsTheBoardThickness) {
    TJqZPoslDlg::ZMoveAmount = 0;
    Drive([this](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        // Opened at the top: level 2 is 0, the nominal surface S = 40 - 2.0 lies 38 below.
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "-38.0000");
        EXPECT_DOUBLE_EQ(State().Proc.CutDepth, 0);
        EXPECT_TRUE(State().SpindleOn);
        Type(adjust.IDC_EDIT1, "19");
        Press(adjust, "BtnDown");
        Press(adjust, "BtnDown");
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "0.0000");
        EXPECT_EQ(State().HeadState, 2);
        Type(adjust.IDC_EDIT1, "-0.2");
        Press(adjust, "BtnDown"); // a negative step raises
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "-0.2000");
        Type(adjust.IDC_EDIT1, "0.5");
        Press(adjust, "BtnDown");
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "0.3000");
        Press(adjust, "IDC_SET_BTN1");
    });
    Press(*manual, "IDC_ZPOS_SET");
    // Touched 0.3 below the nominal surface: the board is 0.3 thinner.
    EXPECT_NEAR(State().Proc.BoardT, 1.3, 1e-9);
    EXPECT_NEAR(State().Proc.SuteAtu, 0.4, 1e-9);
    EXPECT_EQ(manual->IDC_EDIT6->text(), "1.3000");
    EXPECT_DOUBLE_EQ(State().Proc.CutDepth, 0.1) << "the depth is back";
    // Level 2 recomputed from the corrected board: 40 - (1.3 + 0.4 - 0.1).
    EXPECT_NEAR(Level2Mm(), 38.4, 1e-9);
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_FALSE(State().SpindleOn);
}

TEST_F(ManualCheckDialogs, HeightAdjustmentOnTheUnderlayAndCancelChangingNothing) {
    Drive([](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        Type(adjust.IDC_EDIT1, "38.25");
        Press(adjust, "BtnDown");
        Press(adjust, "IDC_SET_BTN2");
    });
    Press(*manual, "IDC_ZPOS_SET");
    EXPECT_NEAR(State().Proc.SuteAtu, 0.15, 1e-9);
    EXPECT_NEAR(State().Proc.BoardT, 1.6, 1e-9);
    EXPECT_EQ(manual->IDC_EDIT12->text(), "0.1500");

    Drive([](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        Type(adjust.IDC_EDIT1, "5");
        for (int i = 0; i < 3; ++i)
            Press(adjust, "BtnDown");
        Press(adjust, "CancelBtn");
    });
    Press(*manual, "IDC_ZPOS_SET");
    EXPECT_NEAR(State().Proc.SuteAtu, 0.15, 1e-9);
    EXPECT_NEAR(State().Proc.BoardT, 1.6, 1e-9);
    EXPECT_NEAR(Level2Mm(), 40 - (1.6 + 0.15 - 0.1), 1e-9);
}

TEST_F(ManualCheckDialogs, HeightAdjustmentRefusesABadStepWithNothingMoved) {
    Drive([this](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        Mark();
        Type(adjust.IDC_EDIT3, "0");
        Press(adjust, "BtnRight");
        EXPECT_EQ(LastMessage(), machine::MessageText(40212, {std::string("0"), 0LL, 1500LL}));
        Type(adjust.IDC_EDIT3, "2");
        Type(adjust.IDC_EDIT1, "x");
        Press(adjust, "BtnDown");
        EXPECT_EQ(LastMessage(), machine::MessageText(40220));
        EXPECT_EQ(adjust.focusWidget(), adjust.IDC_EDIT1);
        EXPECT_THAT(Sent(), IsEmpty());
        Type(adjust.IDC_EDIT1, "1");
        Press(adjust, "BtnRight");
        EXPECT_THAT(Moves(), ElementsAre("M 2000,0"));
        Press(adjust, "CancelBtn");
    });
    Press(*manual, "IDC_ZPOS_SET");
}

TEST_F(ManualCheckDialogs, ToolTipMeasurementWithTheJigHeightAndTheLimit) {
    State().Proc.HASAKIOption = 1;
    manual->hide();
    manual->show();
    ASSERT_FALSE(manual->Button("IDC_TOOL_CHECK")->isHidden());
    Drive([this](QDialog& d) {
        auto& check = dynamic_cast<TIDD_TOOLCHECK&>(d);
        EXPECT_EQ(Count("DM 1"), 1);
        EXPECT_TRUE(check.IDC_BTN_DOWN2->isHidden());
        Type(check.IDC_EDIT1, "38.5"); // with the 1.6 mm board beyond 40 mm
        Press(check, "IDC_BTN_DOWN");
        EXPECT_EQ(LastMessage(), machine::MessageText(35200));
        EXPECT_EQ(State().HeadState, 0);
        Type(check.IDC_EDIT1, "10");
        Press(check, "IDC_BTN_DOWN");
        EXPECT_EQ(State().HeadState, 2);
        // The cut level 10 mm higher: 40 - (1.6 + 10.4 - 0.1).
        EXPECT_NEAR(Level2Mm(), 28.1, 1e-9);
        EXPECT_NEAR(State().Proc.SuteAtu, 0.4, 1e-9);
        Press(check, "OkBtn");
    });
    Press(*manual, "IDC_TOOL_CHECK");
    EXPECT_EQ(scripted.messages().front().text, machine::MessageText(35201));
    EXPECT_DOUBLE_EQ(State().Proc.HASAKIPOS, 10);
    EXPECT_NEAR(Level2Mm(), 38.1, 1e-9) << "the Z levels from the unchanged underlay";
    EXPECT_EQ(Count("AR 0"), 1);
    EXPECT_EQ(Count("DM 0"), 1);
}

TEST_F(ManualCheckDialogs, SurfaceCheckShowsTheMeasuredThicknessAndChangesNothing) {
    State().Proc.SurfaceOption = 1;
    manual->hide();
    manual->show();
    std::string shown;
    Drive([&shown](QDialog& d) {
        shown = dynamic_cast<TIDD_SurfaceCheck&>(d).IDC_SURFACE->text().toStdString();
        Press(d, "OkBtn");
    });
    scripted.answer_next(platform::IDOK);
    Press(*manual, "IDC_SURFACE_CHECK");
    // The machine touched at Z 0: thickness = 40 - 0 - 0.4.
    EXPECT_EQ(shown, "39.6000");
    EXPECT_EQ(Count("NS"), 1);
    EXPECT_NEAR(State().Proc.BoardT, 1.6, 1e-9);
    scripted.answer_next(platform::IDCANCEL);
    Mark();
    Press(*manual, "IDC_SURFACE_CHECK");
    EXPECT_EQ(Count("NS"), 0) << "Cancel at the question measures nothing";
}

TEST_F(ManualCheckDialogs, HeightAdjustmentStopsAtTheTopAndTakesPageKeysInTheFrame) {
    Drive([](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        Type(adjust.IDC_EDIT1, "10");
        for (int i = 0; i < 3; ++i)
            Press(adjust, "BtnUp");
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "-38.0000") << "level 2 stays at the top";
        EXPECT_EQ(Level2Mm(), 0);
        // Page Down presses Z+ while the cursor is inside the jog frame.
        const auto page_down = [&adjust] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(&adjust, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(&adjust, &release);
        };
        QCursor::setPos(adjust.mapToGlobal(QPoint(adjust.width() - 2, adjust.height() - 2)));
        page_down();
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "-38.0000") << "outside the frame";
        QCursor::setPos(adjust.Bevel1->mapToGlobal(adjust.Bevel1->rect().center()));
        page_down();
        EXPECT_EQ(adjust.IDC_EDIT2->text(), "-28.0000") << "inside the frame";
        // Escape cancels wherever the cursor is.
        QCursor::setPos(adjust.mapToGlobal(QPoint(adjust.width() - 2, adjust.height() - 2)));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&adjust, &escape);
        EXPECT_EQ(adjust.result(), 2);
        EXPECT_FALSE(adjust.isVisible());
    });
    Press(*manual, "IDC_ZPOS_SET");
    EXPECT_NEAR(State().Proc.BoardT, 1.6, 1e-9);
}

// The jig height with the board may reach 80 mm on machine type 10 and 40 mm on the others,
// exactly the limit included; a zero height lowers to the usual level without sending levels.
TEST_F(ManualCheckDialogs, ToolTipJigLimitByMachineTypeAndZeroHeight) {
    const struct {
        int type;
        const char* at_limit;
        const char* beyond;
    } cases[] = {{2, "38", "38.5"}, {10, "78", "78.5"}};
    for (const auto& c : cases) {
        manual.reset();
        Mach_Close();
        Prepare(c.type);
        UseMachineType(c.type);
        State().Proc.ZposInf[0] = 90;
        State().Proc.BoardT = 2;
        ConnectAtOrigin();
        TIDD_TOOLCHECK check(nullptr);
        check.show();
        const std::int32_t level2 = State().ZLevel[2];
        Type(check.IDC_EDIT1, c.beyond);
        Press(check, "IDC_BTN_DOWN");
        EXPECT_EQ(LastMessage(), machine::MessageText(35200)) << c.type;
        EXPECT_EQ(State().HeadState, 0) << c.type;
        Type(check.IDC_EDIT1, c.at_limit);
        Press(check, "IDC_BTN_DOWN");
        EXPECT_EQ(State().HeadState, 2) << c.type;
        Press(check, "IDC_BTN_UP");
        Type(check.IDC_EDIT1, "0");
        Mark();
        Press(check, "IDC_BTN_DOWN");
        EXPECT_EQ(State().HeadState, 2);
        for (const std::string& line : Sent())
            EXPECT_NE(line.rfind("ZP", 0), 0u) << line;
        Press(check, "CancelBtn");
        check.close();
        EXPECT_EQ(State().ZLevel[2], level2) << "Cancel puts level 2 back";
        EXPECT_EQ(Count("AR 0"), 1);
        EXPECT_EQ(Count("DM 0"), 1);
    }
}

} // namespace
