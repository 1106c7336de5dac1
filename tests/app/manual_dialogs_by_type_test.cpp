// The manual dialogs of machine types 6 and 14 and the manual entry that chooses the dialog by
// machine type, offscreen against the simulated machine.

#include "Usrvcl/modal_runner.h"
#include "app/manual_dialog_type14.h"
#include "app/manual_dialog_type6.h"
#include "app/manual_operation_entry.h"
#include "machine/comm_link.h"
#include "machine/machine_messages.h"
#include "manual_dialog_fixture.h"

#include <gmock/gmock.h>

#include <iterator>
#include <memory>
#include <typeinfo>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ManualDialogTypeSix : public ManualDialogFixture {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        UseMachineType(6);
        State().Proc.CAMERAEXIST = 1;
        State().Proc.CMROFFST = {10, 5};
        ConnectAtOrigin();
        dialog = std::make_unique<TJqMLManualDlg2>(nullptr, 1);
        dialog->show();
    }
    std::unique_ptr<TJqMLManualDlg2> dialog;
};

TEST_F(ManualDialogTypeSix, HasNoZBoxesToolChangeOrMiddleAndTheCameraButtonAtOnce) {
    for (const char* absent : {"IDC_EDIT6", "IDC_EDIT12", "IDC_EDIT7", "IDC_EDIT8", "IDC_EDIT9",
                               "IDC_EDIT10", "IDC_TOOL", "BtnMiddle"})
        EXPECT_EQ(dialog->findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_TRUE(dialog->Button("IDC_ZPOS_SET")->isHidden());
    EXPECT_FALSE(dialog->Button("IDC_CHECK_CAMERA")->isHidden());
    EXPECT_TRUE(dialog->Button("IDC_CHECK_CAMERA")->isEnabled());
    EXPECT_THAT(Moves(), IsEmpty()) << "the head stays where it is";
    EXPECT_EQ(Count("P1") + Count("P2"), 0);
}

TEST_F(ManualDialogTypeSix, TheCameraViewWorksWithTheHeadUpAndShiftsOnDownAndUp) {
    Press(*dialog, "IDC_CHECK_CAMERA");
    EXPECT_EQ(State().CAMERAON, 1);
    EXPECT_TRUE(dialog->Button("IDC_CHECK_CAMERA")->isChecked());
    EXPECT_EQ(State().HeadState, 0) << "no camera level on this machine";
    const std::string shown = dialog->IDC_ED_X->text().toStdString();
    Press(*dialog, "IDC_SPDL_ON");
    Press(*dialog, "BtnDown");
    EXPECT_EQ(State().HeadState, 2);
    Press(*dialog, "BtnUp");
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_THAT(Moves(), ElementsAre("M 10000,-5000", "M -10000,5000", "M 10000,-5000"));
    EXPECT_EQ(Count("P0"), 1) << "Up raises fully";
    EXPECT_EQ(dialog->IDC_ED_X->text().toStdString(), shown);
}

TEST_F(ManualDialogTypeSix, TheCameraSwitchWithTheHeadDownIsRefused) {
    Press(*dialog, "IDC_SPDL_ON");
    Press(*dialog, "BtnDown");
    Mark();
    Press(*dialog, "IDC_CHECK_CAMERA");
    EXPECT_EQ(State().CAMERAON, 0);
    EXPECT_FALSE(dialog->Button("IDC_CHECK_CAMERA")->isChecked());
    EXPECT_EQ(LastMessage(), machine::MessageText(35104));
    EXPECT_THAT(Moves(), IsEmpty());
}

TEST_F(ManualDialogTypeSix, OkWithAZeroStepStaysOpenAndCancelClosesWithoutReading) {
    Type(dialog->IDC_EDIT1, "0");
    Press(*dialog, "OKBtn");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(LastMessage(), machine::MessageText(40212, {std::string("0"), 0LL, 1500LL}));
    dialog->Jog().HomeStep = 1;
    Press(*dialog, "CancelBtn");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_EQ(dialog->Jog().HomeStep, 1) << "kept until the next dialog";
}

class ManualDialogTypeFourteen : public ManualDialogFixture {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        UseMachineType(14);
        State().Proc.CAMERAEXIST = 1;
        State().Proc.CMROFFST = {10, 5};
        ConnectAtOrigin();
        dialog = std::make_unique<TJqHLMManualDlg>(nullptr, 1);
        dialog->show();
    }
    std::unique_ptr<TJqHLMManualDlg> dialog;
};

TEST_F(ManualDialogTypeFourteen, PollsThePositionInPanelModeZeroUntilItCloses) {
    EXPECT_EQ(Count("PM 0"), 1);
    EXPECT_TRUE(dialog->Timer1.isActive());
    EXPECT_EQ(dialog->Timer1.interval(), 400);
    // The machine reports where the head really is.
    State().CurrentPos = {7, 7};
    Mark();
    dialog->Timer1Timer();
    EXPECT_THAT(Sent(), ElementsAre("RP"));
    EXPECT_EQ(dialog->IDC_ED_X->text(), "0.0000");
    EXPECT_TRUE(dialog->Timer1.isActive());
    Mark();
    dialog->close();
    EXPECT_FALSE(dialog->Timer1.isActive());
    EXPECT_THAT(Sent(), ElementsAre("PM 1")) << "the close box changes nothing else";
}

TEST_F(ManualDialogTypeFourteen, AFailedPositionReadStopsThePolling) {
    // The same opening again on a machine that answers garbage from the first read on.
    const std::string answered = std::to_string(Logged().size());
    dialog.reset();
    Mach_Close();
    Prepare(14, {"--fault", "garbage", "--fault-after", answered});
    testing_support::SetManualLimits(State().Settings().Tools.Limits);
    State().Proc.P1ABS = {100, -100};
    ConnectAtOrigin();
    dialog = std::make_unique<TJqHLMManualDlg>(nullptr, 1);
    dialog->show();
    ASSERT_TRUE(dialog->Timer1.isActive());
    dialog->Timer1Timer();
    EXPECT_FALSE(dialog->Timer1.isActive()) << "off for the rest of the dialog";
}

TEST_F(ManualDialogTypeFourteen, AShotCountOutsideOneToTenIsRefused) {
    for (const char* typed : {"0", "11"}) {
        Type(dialog->IDC_EDIT5, typed);
        Mark();
        Press(*dialog, "BtnRight");
        EXPECT_THAT(Moves(), IsEmpty());
        EXPECT_EQ(LastMessage(), machine::MessageText(40212, {std::string(typed), 1LL, 10LL}));
    }
}

TEST_F(ManualDialogTypeFourteen, DownWithTheSpindleStoppedAsksNothingAndTheCameraNeedsTheHeadUp) {
    Press(*dialog, "BtnDown");
    EXPECT_EQ(State().HeadState, 2);
    EXPECT_TRUE(scripted.messages().empty());
    Press(*dialog, "IDC_CHECK_CAMERA");
    EXPECT_EQ(LastMessage(), machine::MessageText(35104));
    EXPECT_FALSE(dialog->Button("IDC_CHECK_CAMERA")->isChecked());
    for (const char* absent : {"SnapShot1", "FindEllipse1", "BtnMiddle", "BtnL_U", "BtnR_D"})
        EXPECT_EQ(dialog->Button(absent), nullptr) << absent;
}

TEST_F(ManualDialogTypeFourteen, TheReferenceHolesLeaveTheCameraViewOn) {
    Press(*dialog, "IDC_CHECK_CAMERA");
    ASSERT_EQ(State().CAMERAON, 1);
    Mark();
    Press(*dialog, "IDC_STD_HOLE"); // not drilled: message 30040 answered No
    EXPECT_EQ(State().CAMERAON, 1);
    // From the camera's place (10, 5) straight to P2 (40, 30), then back to the origin.
    EXPECT_THAT(Moves(), ElementsAre("M 30000,-25000", "M -40000,30000"));
}

class ManualEntry : public ManualDialogFixture {
protected:
    void TearDown() override {
        Usrvcl::SetModalRunner(nullptr);
        ManualDialogFixture::TearDown();
    }
    // The dialog the entry opens is recorded and closed by Cancel.
    void RecordDialog() {
        Usrvcl::SetModalRunner([this](QDialog& dialog) {
            opened = typeid(dialog).name();
            auto& manual = dynamic_cast<TJqMLManualDlg&>(dialog);
            mode = manual.DialogMode;
            flag_while_open = machine::CommState().ManualOperation;
            Press(dialog, "CancelBtn");
            return dialog.result();
        });
    }
    std::string opened;
    int mode = -1;
    bool flag_while_open = false;
};

TEST_F(ManualEntry, OpensTheDialogOfTheMachineTypeInManualOperation) {
    for (const auto& c : kDialogOfType) {
        UseMachineType(c.type);
        RecordDialog();
        opened.clear();
        EXPECT_EQ(ManualOperation(0, nullptr), 1);
        EXPECT_EQ(opened, c.dialog) << c.type;
        EXPECT_EQ(mode, 1);
        EXPECT_TRUE(flag_while_open);
        EXPECT_FALSE(machine::CommState().ManualOperation);
        EXPECT_FALSE(machine::LinkOpen()) << "closed afterwards";
    }
}

TEST_F(ManualEntry, ConnectsMovesToTheWorkOriginAndRetreatsAfterwards) {
    State().Proc.P0ABS = {20, -10};
    RecordDialog();
    Mark();
    ManualOperation(0, nullptr);
    // From the machine origin to P1ABS (100, -100), then to the retreat point (20, -10).
    EXPECT_THAT(Moves(), ElementsAre("M 100000,100000", "M -80000,-90000"));
    const machine_testing::Lines sent = Sent();
    const auto retreat = std::find(sent.begin(), sent.end(), "M -80000,-90000");
    ASSERT_NE(retreat, sent.end());
    // The last head level sent before the retreat is the top.
    const auto level =
        std::find_if(std::make_reverse_iterator(retreat), sent.rend(), [](const std::string& line) {
            return line == "P0" || line == "P1" || line == "P2";
        });
    ASSERT_NE(level, sent.rend());
    EXPECT_EQ(*level, "P0") << "the head is raised before it retreats";
}

TEST_F(ManualEntry, ARefusedOriginStillOpensTheDialogAndOneSetsTheFlagOnly) {
    mware::TSoftLimits& limits = State().SoftLimits();
    limits.SLimitFlag = true;
    limits.MSLimit0 = {0, -50};
    limits.MSLimit1 = {50, 0};
    State().Proc.P0ABS = {200, -200};
    RecordDialog();
    Mark();
    ManualOperation(0, nullptr);
    EXPECT_EQ(opened, typeid(TJqMLManualDlg).name());
    EXPECT_THAT(Moves(), IsEmpty());
    EXPECT_EQ(scripted.messages().front().caption, "Warning");
    opened.clear();
    Mark();
    EXPECT_EQ(ManualOperation(1, nullptr), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_FALSE(machine::CommState().ManualOperation);
}

} // namespace

// The machine type table chooses the dialog in both places a manual dialog opens: modally
// through the entry, and beside the main window while the camera viewer co-operates, where
// the high-level dialog (it has no camera view) gives way to the standard one.
TEST_F(ManualEntry, TheTypeTableChoosesTheDialogModallyAndBesideTheMainWindow) {
    const struct {
        int type;
        const char* modal;
        const char* beside;
    } cases[] = {
        {2, typeid(TJqMLManualDlg).name(), typeid(TJqMLManualDlg).name()},
        {6, typeid(TJqMLManualDlg2).name(), typeid(TJqMLManualDlg2).name()},
        {14, typeid(TJqHLMManualDlg).name(), typeid(TJqMLManualDlg).name()},
        {18, typeid(TJqMLManualDlg).name(), typeid(TJqMLManualDlg).name()},
    };
    for (const auto& c : cases) {
        UseMachineType(c.type);
        const std::unique_ptr<TJqMLManualDlg> modal = CreateManualDialog(nullptr, 1);
        const std::unique_ptr<TJqMLManualDlg> beside =
            CreateManualDialog(nullptr, 1, TManualDialogUse::BesideMainWindow);
        EXPECT_EQ(typeid(*modal).name(), std::string(c.modal)) << c.type;
        EXPECT_EQ(typeid(*beside).name(), std::string(c.beside)) << c.type;
    }
}

// The seeds' machines have no probe of the work's Z zero: no dialog of theirs shows its button.
TEST_F(ManualEntry, TheSeedsLinesShowNoProbeZeroButton) {
    for (const int type : {2, 6, 14}) {
        UseMachineType(type);
        const std::unique_ptr<TJqMLManualDlg> dialog = CreateManualDialog(nullptr, 1);
        dialog->show();
        QPushButton* probe = dialog->Button("IDC_PROBE_ZERO");
        ASSERT_NE(probe, nullptr) << type;
        EXPECT_TRUE(probe->isHidden()) << type;
    }
}
