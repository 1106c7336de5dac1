// The camera buttons of the manual dialogs against the simulated machine, with a stand-in
// camera viewer answering the snapshot requests and the camera client's main-view parts
// recorded: the camera switch and what it shows, the overlay with the main view following,
// the picture update, the hole finding, the camera adjustment, the drill check and the move to
// a picked point, and the main view cleared when the camera view ends.

#include "app/camera_adjust_dialog.h"
#include "app/camera_client.h"
#include "app/drill_check_dialog.h"
#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/dialogs/fit_ellipse_setting.h"
#include "dialog_test_support.h"
#include "fake_viewer.h"
#include "manual_dialog_fixture.h"
#include "modal_driver.h"

#include "app/dialog_position.h"
#include "app/host_api/host_api.h"
#include "camera_link/snapshot_client.h"
#include "machine/machine_messages.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"

#include <QCheckBox>
#include <QSlider>

#include <gmock/gmock.h>

#include <memory>

using camera_testing::FakeViewer;
using machine::TPoint;
using testing::IsEmpty;

namespace {

// The client with the main window's parts recorded.
struct RecordingClient : TCameraClient {
    RecordingClient() {
        ViewAtPoint = [this](const TPoint& p) { viewed.push_back(p); };
        DrawBitmapToBackground = [this](const QImage&, const TPoint& corner, int, double) {
            drawn.push_back(corner);
        };
        FreeBitmapToBackground = [this] { ++cleared; };
        ViewContourLayers = [this](int kind, const std::vector<int>& types) {
            contours.push_back({kind, types});
        };
        StopContourView = [this] { ++contours_stopped; };
    }
    struct Contour {
        int kind;
        std::vector<int> layer_types;
        bool operator==(const Contour& o) const {
            return kind == o.kind && layer_types == o.layer_types;
        }
    };
    std::vector<Contour> contours;
    int contours_stopped = 0;
    std::vector<TPoint> viewed;
    std::vector<TPoint> drawn;
    int cleared = 0;
};

class ManualCameraButtons : public ManualDialogFixture {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        camera_link::set_snapshot_pause([](int) {});
        camera_link::CameraMoveFactor = 1.0;
        manual::SetCameraSeam(&client);
    }
    void TearDown() override {
        manual::SetCameraSeam(nullptr);
        dialog.reset();
        camera_link::set_snapshot_pause(nullptr);
        camera_link::snapshot_settings() = camera_link::SnapshotSettings{};
        TCheckDrill::CameraShiftPending = false;
        ManualDialogFixture::TearDown();
    }
    // The dialog of the machine type in the mode, the camera 10 mm right of and 5 mm behind the
    // tool, the head at the work origin.
    void Open(int type, int mode) {
        UseMachineType(type);
        State().Proc.CAMERAEXIST = 1;
        State().Proc.CMROFFST = {10, 5};
        ConnectAtOrigin();
        if (type == 6)
            dialog = std::make_unique<TJqMLManualDlg2>(nullptr, mode);
        else
            dialog = std::make_unique<TJqMLManualDlg>(nullptr, mode);
        dialog->AskSpindleWarning = [] { return true; };
        dialog->show();
        Mark();
    }
    QPushButton* Button(const char* name) const { return dialog->Button(name); }
    bool Shown(const char* name) const {
        const QWidget* control = dialog->findChild<QWidget*>(name);
        return control && !control->isHidden();
    }

    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", folder.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder.path()};
    RecordingClient client;
    std::unique_ptr<TJqMLManualDlg> dialog;
};

// The camera controls come with the camera view and go with it, in both dialogs that have a
// camera view; a refused switch changes none of them.
TEST_F(ManualCameraButtons, TheCameraViewBringsItsControlsAndTakesThemAway) {
    for (int type : {2, 6}) {
        SCOPED_TRACE(type);
        Open(type, 1);
        const char* const camera_controls[] = {"SnapShot1", "FindEllipse1", "MoveToMainView1"};
        for (const char* name : camera_controls)
            EXPECT_FALSE(Button(name)->isEnabled()) << name;
        for (const char* name : {"IDC_CAMERA_ADJ", "IDC_WIDE_CHECK", "CHK_OVERLAY"})
            EXPECT_FALSE(Shown(name)) << name;
        EXPECT_TRUE(Shown("MoveToMainView1")) << "manual operation shows the pick";

        Press(*dialog, "IDC_CHECK_CAMERA");
        ASSERT_EQ(State().CAMERAON, 1);
        EXPECT_TRUE(Button("IDC_CHECK_CAMERA")->isChecked());
        for (const char* name : camera_controls)
            EXPECT_TRUE(Button(name)->isEnabled()) << name;
        for (const char* name : {"IDC_CAMERA_ADJ", "IDC_WIDE_CHECK", "CHK_OVERLAY"})
            EXPECT_TRUE(Shown(name)) << name;
        if (type == 2) {
            EXPECT_FALSE(Button("BtnMiddle")->isEnabled());
            EXPECT_FALSE(Button("IDC_ZPOS_SET")->isEnabled());
            // The head is at the camera level: Down takes the tool to where the camera looked,
            // and the camera switch is refused there with everything as it was.
            Press(*dialog, "BtnDown");
            const size_t before = scripted.messages().size();
            Press(*dialog, "IDC_CHECK_CAMERA");
            ASSERT_EQ(scripted.messages().size(), before + 1);
            EXPECT_EQ(LastMessage(), machine::MessageText(35104));
            EXPECT_TRUE(Button("IDC_CHECK_CAMERA")->isChecked());
            EXPECT_TRUE(Button("SnapShot1")->isEnabled());
            Press(*dialog, "BtnUp");
        }
        EXPECT_EQ(client.cleared, 0);

        Press(*dialog, "IDC_CHECK_CAMERA");
        ASSERT_EQ(State().CAMERAON, 0);
        for (const char* name : camera_controls)
            EXPECT_FALSE(Button(name)->isEnabled()) << name;
        for (const char* name : {"IDC_CAMERA_ADJ", "IDC_WIDE_CHECK", "CHK_OVERLAY"})
            EXPECT_FALSE(Shown(name)) << name;
        if (type == 2) {
            EXPECT_TRUE(Button("BtnMiddle")->isEnabled());
        }
        EXPECT_EQ(client.cleared, 1) << "the camera's picture leaves the main view";
        EXPECT_TRUE(client.drawn.empty()) << "no picture without the overlay";
        Press(*dialog, "CancelBtn");
        client.cleared = 0;
        Mach_Close();
    }
}

// With the overlay ticked the main view follows the camera and a picture is laid under it
// after the moves longer than a tenth of a millimetre; the picture sits where the camera looks
// (the head's position less the camera offset); untick it and the main view loses it.
TEST_F(ManualCameraButtons, TheOverlayMakesTheMainViewFollowTheCameraWithPictures) {
    FakeViewer viewer({});
    viewer.Begin();
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    EXPECT_EQ(viewer.takes, 0);
    dialog->CHK_OVERLAY->click();
    // The overlay's own update and the follow-up after it.
    EXPECT_EQ(viewer.takes, 2);
    ASSERT_EQ(client.viewed.size(), 2u);
    EXPECT_NEAR(client.viewed.back().x, 0, 1e-9);
    EXPECT_NEAR(client.viewed.back().y, 0, 1e-9);

    const struct {
        const char* step;
        int pictures;
    } jogs[] = {{"1", 1}, {"0.1", 0}};
    for (const auto& j : jogs) {
        SCOPED_TRACE(j.step);
        const int takes = viewer.takes;
        Type(dialog->IDC_EDIT1, j.step);
        Press(*dialog, "BtnRight");
        EXPECT_EQ(viewer.takes - takes, j.pictures);
    }
    EXPECT_NEAR(client.viewed.back().x, 1.1, 1e-9) << "the view follows every jog";
    ASSERT_EQ(client.drawn.size(), 3u);
    // 640 x 480 pixels at 0.1 mm centred on the camera's point (1, 0) after the first jog.
    EXPECT_NEAR(client.drawn.back().x, 1 - 32, 1e-9);
    EXPECT_NEAR(client.drawn.back().y, 24, 1e-9);

    Press(*dialog, "SnapShot1");
    EXPECT_EQ(client.drawn.size(), 4u) << "the picture update";
    EXPECT_EQ(viewer.ends, viewer.takes.load());

    dialog->CHK_OVERLAY->click();
    EXPECT_EQ(client.cleared, 1);
    const int takes = viewer.takes;
    Type(dialog->IDC_EDIT1, "1");
    Press(*dialog, "BtnLeft");
    EXPECT_EQ(viewer.takes, takes) << "no picture without the overlay";
}

// Find hole and move: the typed values are taken first (a bad one stops it with nothing
// asked of the viewer); a hole in the middle of the picture is centred at once and its result
// shown.
TEST_F(ManualCameraButtons, FindHoleTakesTheValuesThenCentresThroughTheViewer) {
    FakeViewer viewer({{320, 240, 0, 12, 10}});
    viewer.Begin();
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    Type(dialog->IDC_EDIT1, "abc");
    Press(*dialog, "FindEllipse1");
    EXPECT_THAT(LastMessage(), testing::HasSubstr(machine::MessageText(40220)));
    EXPECT_EQ(viewer.takes, 0);

    Type(dialog->IDC_EDIT1, "1");
    ModalDriver<camera_link::TEllipseMoveResult> result(
        [](camera_link::TEllipseMoveResult& r) { r.accept(); });
    Mark();
    Press(*dialog, "FindEllipse1");
    EXPECT_EQ(result.handled(), 1);
    EXPECT_EQ(viewer.takes, 1);
    EXPECT_EQ(viewer.ends, 1);
    EXPECT_THAT(Moves(), IsEmpty()) << "already centred";
}

// Each manual dialog reads the snapshot waits of the program settings as it is made (a wait
// left there by the ellipse settings of an earlier run is kept): the hole finding waits for the
// viewer's answer that long, and the camera adjustment opened before is not needed for it.
TEST_F(ManualCameraButtons, EachManualDialogWaitsForTheViewerAsTheSettingsSay) {
    const struct {
        const char* settings;
        int process_wait, settle_wait; // ms
    } cases[] = {
        {"[SystemDefine]\nSNAP_SHOT_PROCESS_WAIT=2000\nAUTO_SNAP_SHOT_WAIT_MS=1500\n", 2000, 1500},
        {"[SystemDefine]\nSNAP_SHOT_PROCESS_WAIT=-1\nAUTO_SNAP_SHOT_WAIT_MS=0\n", 600, 0},
        {"", 600, 600},
    };
    FakeViewer viewer({{320, 240, 0, 12, 10}});
    viewer.Begin();
    for (const int type : {2, 6})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(type) + ": " + c.settings);
            ScopedProgramIni ini(c.settings);
            camera_link::snapshot_settings().SNAP_SHOT_PROCESS_WAIT = 1;
            camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS = 1;
            dialog.reset();
            Open(type, 1);
            EXPECT_EQ(camera_link::snapshot_settings().SNAP_SHOT_PROCESS_WAIT, c.process_wait);
            EXPECT_EQ(camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS, c.settle_wait);
            std::vector<int> pauses;
            // The camera view stays on from the dialog before.
            if (!Button("IDC_CHECK_CAMERA")->isChecked())
                Press(*dialog, "IDC_CHECK_CAMERA");
            camera_link::set_snapshot_pause([&pauses](int ms) { pauses.push_back(ms); });
            ModalDriver<camera_link::TEllipseMoveResult> result(
                [](camera_link::TEllipseMoveResult& r) { r.accept(); });
            Press(*dialog, "FindEllipse1");
            camera_link::set_snapshot_pause([](int) {});
            EXPECT_EQ(result.handled(), 1);
            EXPECT_EQ(pauses, std::vector<int>{c.process_wait});
        }
}

// Without a viewer the picture update, the hole finding and the drill check say so with the
// dialog's text and move nothing (the typed speeds the last two take first still reach the
// machine).
TEST_F(ManualCameraButtons, WithoutAViewerTheCameraButtonsShowTheDialogsText) {
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    Mark();
    for (const char* name : {"SnapShot1", "FindEllipse1", "IDC_WIDE_CHECK"}) {
        SCOPED_TRACE(name);
        const size_t before = scripted.messages().size();
        Press(*dialog, name);
        ASSERT_EQ(scripted.messages().size(), before + 1);
        EXPECT_EQ(LastMessage(), "Oculonが見つからない");
    }
    EXPECT_THAT(Moves(), IsEmpty());
    EXPECT_EQ(Count("P0") + Count("P1") + Count("P2"), 0);
}

// The camera adjustment and the drill check open modally from the camera view; after the
// adjustment the position boxes show the camera at its new offset.
TEST_F(ManualCameraButtons, AdjustmentAndDrillCheckOpenFromTheCameraView) {
    FakeViewer viewer({});
    viewer.Begin();
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    ModalDriver<TJqCameraAdjustDlg> adjust([](TJqCameraAdjustDlg& d) {
        d.IDC_EDIT1->setText("2");
        d.Button("BtnRight")->click();
        d.IDC_SET_BTN1Click();
    });
    Press(*dialog, "IDC_CAMERA_ADJ");
    EXPECT_EQ(adjust.handled(), 1);
    EXPECT_NEAR(State().Proc.CMROFFST.x, 12, 1e-9);
    EXPECT_NEAR(dialog->Jog().DisplayOffset.x, 12, 1e-9);
    EXPECT_NEAR(dialog->IDC_ED_X->text().toDouble(), State().CurrentPos.x - 12, 1e-4);

    ModalDriver<TCheckDrill> check([](TCheckDrill& d) { d.OKBtnClick(); });
    Press(*dialog, "IDC_WIDE_CHECK");
    EXPECT_EQ(check.handled(), 1);
}

// A point picked in the main view: the camera is brought over it, so the head stands at the
// point plus the camera offset.
TEST_F(ManualCameraButtons, MoveToAPickedPointBringsTheCameraOverIt) {
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    client.PickPoint = [](const std::string& prompt, TPoint& point) {
        EXPECT_EQ(prompt, "移動先のポイントで左クリックしてください");
        point = {3, 4};
        return true;
    };
    scripted.answer_next(platform::IDYES);
    Press(*dialog, "MoveToMainView1");
    EXPECT_EQ(LastMessage(), "(3.000000, 4.000000)にヘッドを移動します。よろしいですか？");
    ASSERT_EQ(Mach_ReadPosition(), 0);
    EXPECT_NEAR(State().CurrentPos.x, 13, 1e-9);
    EXPECT_NEAR(State().CurrentPos.y, 9, 1e-9);
    EXPECT_TRUE(dialog->isEnabled());
}

// Closing in manual operation clears the main view; within a run or at the alignment the main
// view is not the dialog's, and the pick is not offered.
TEST_F(ManualCameraButtons, OnlyManualOperationClearsTheMainViewOnClosing) {
    const struct {
        int mode;
        const char* button;
        int cleared;
    } cases[] = {{1, "OKBtn", 1}, {1, "CancelBtn", 1}, {0, "OKBtn", 0}, {2, "CancelBtn", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.button);
        client.cleared = 0;
        Open(2, c.mode);
        EXPECT_EQ(Shown("MoveToMainView1"), c.mode == 1);
        Press(*dialog, c.button);
        EXPECT_EQ(client.cleared, c.cleared);
        Mach_Close();
    }
}

// The type-14 dialog keeps only the camera switch: no camera control, and its switch leaves
// the main view alone.
TEST_F(ManualCameraButtons, TheTypeFourteenDialogKeepsOnlyTheSwitch) {
    UseMachineType(14);
    State().Proc.CAMERAEXIST = 1;
    State().Proc.CMROFFST = {10, 5};
    ConnectAtOrigin();
    TJqHLMManualDlg type14(nullptr, 1);
    type14.show();
    for (const char* absent :
         {"SnapShot1", "FindEllipse1", "IDC_CAMERA_ADJ", "IDC_WIDE_CHECK", "CHK_OVERLAY",
          "MoveToMainView1", "FindEllipseSetting1", "Compact1", "DrillVisible1", "PatternVisible1",
          "MillingVisible1", "OutlineVisible1"})
        EXPECT_EQ(type14.findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_EQ(type14.CHK_OVERLAY, nullptr);
    Press(type14, "IDC_CHECK_CAMERA");
    EXPECT_EQ(State().CAMERAON, 1);
    Press(type14, "IDC_CHECK_CAMERA");
    EXPECT_EQ(State().CAMERAON, 0);
    EXPECT_EQ(client.cleared, 0);
    EXPECT_TRUE(client.viewed.empty());
    Press(type14, "IDC_TOPBOTOM");
    EXPECT_TRUE(client.contours.empty()) << "its side switch leaves the main view alone";
    type14.CancelBtnClick();
}

// Leaving the camera view, Lumora's dialog resets the camera's Z level and raises the head
// before it brings the tool back under the point (the calibration program moves first).
TEST_F(ManualCameraButtons, LeavingTheCameraViewLeavesTheCameraLevelBeforeTheMove) {
    State().Proc.CMRHEIGHT = 10;
    Open(2, 1);
    Press(*dialog, "IDC_CHECK_CAMERA");
    ASSERT_EQ(State().CAMERAON, 1);
    ASSERT_EQ(State().HeadState, 1) << "at the camera's level";
    Mark();
    Press(*dialog, "IDC_CHECK_CAMERA");
    ASSERT_EQ(State().CAMERAON, 0);
    const machine_testing::Lines sent = Sent();
    const auto at = [&sent](const std::string& start) {
        return testing_support::FirstStartingWith(sent, start);
    };
    ASSERT_LT(at("M "), static_cast<long>(sent.size())) << testing::PrintToString(sent);
    EXPECT_EQ(sent[at("M ")], "M -10000,5000");
    EXPECT_LT(at("ZP1 "), at("P0"));
    EXPECT_LT(at("P0"), at("M "));
    EXPECT_EQ(State().HeadState, 0);
    Press(*dialog, "CancelBtn");
}

const char* const kViewButtons[] = {"DrillVisible1", "PatternVisible1", "MillingVisible1",
                                    "OutlineVisible1"};

// In manual operation the four view buttons choose the contour of the side in the main view:
// the milling lines of the side (kind 0 top, 3 bottom) or none (8, 9), and the layers of
// patterns (type 1 top, 2 bottom), drills (10) and outline (11). They work with the camera
// view; at the alignment they are not there and the side switch leaves the main view alone.
TEST_F(ManualCameraButtons, TheViewButtonsChooseTheContourOfTheSideInTheMainView) {
    using C = RecordingClient::Contour;
    for (int type : {2, 6}) {
        SCOPED_TRACE(type);
        client.contours.clear();
        client.contours_stopped = 0;
        Open(type, 1);
        ASSERT_EQ(State().Proc.CurTB, 0);
        for (const char* name : kViewButtons) {
            EXPECT_TRUE(Shown(name)) << name;
            EXPECT_FALSE(Button(name)->isEnabled()) << name;
            EXPECT_TRUE(Button(name)->isChecked()) << name;
        }
        Press(*dialog, "IDC_CHECK_CAMERA");
        for (const char* name : kViewButtons)
            EXPECT_TRUE(Button(name)->isEnabled()) << name;
        Press(*dialog, "MillingVisible1");
        Press(*dialog, "PatternVisible1");
        Press(*dialog, "IDC_TOPBOTOM");
        Press(*dialog, "MillingVisible1");
        Press(*dialog, "PatternVisible1");
        Press(*dialog, "DrillVisible1");
        Press(*dialog, "OutlineVisible1");
        EXPECT_THAT(client.contours,
                    testing::ElementsAre(C{0, {1, 10, 11}}, C{8, {1, 10, 11}}, C{8, {10, 11}},
                                         C{9, {10, 11}}, C{3, {10, 11}}, C{3, {2, 10, 11}},
                                         C{3, {2, 11}}, C{3, {2}}));
        EXPECT_EQ(client.contours_stopped, 0);
        Press(*dialog, "IDC_CHECK_CAMERA");
        EXPECT_EQ(client.contours_stopped, 1) << "the contour view ends with the camera view";
        for (const char* name : kViewButtons)
            EXPECT_FALSE(Button(name)->isEnabled()) << name;
        Press(*dialog, "IDC_TOPBOTOM");
        EXPECT_EQ(client.contours.size(), 9u) << "the side switch shows the side";
        Press(*dialog, "CancelBtn");
        EXPECT_EQ(client.contours_stopped, 2);
        Mach_Close();
    }
    client.contours.clear();
    Open(2, 0);
    for (const char* name : kViewButtons)
        EXPECT_FALSE(Shown(name)) << name;
    Press(*dialog, "IDC_CHECK_CAMERA");
    Press(*dialog, "IDC_TOPBOTOM");
    EXPECT_TRUE(client.contours.empty());
    Press(*dialog, "CancelBtn");
}

// The ellipse-detection settings open from the camera view and what they take is the
// snapshot settings of every later request.
TEST_F(ManualCameraButtons, TheEllipseSettingsOpenFromTheCameraView) {
    Open(2, 1);
    EXPECT_FALSE(Button("FindEllipseSetting1")->isEnabled());
    Press(*dialog, "IDC_CHECK_CAMERA");
    ASSERT_TRUE(Button("FindEllipseSetting1")->isEnabled());
    ModalDriver<camera_link::TFitEllipseSetting1> settings([](camera_link::TFitEllipseSetting1& d) {
        d.EditWaitTime()->setText("900");
        d.MaxDiameter1()->setValue(25);
        d.findChild<QPushButton*>("OK1")->click();
    });
    Press(*dialog, "FindEllipseSetting1");
    EXPECT_EQ(settings.handled(), 1);
    EXPECT_EQ(camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS, 900);
    EXPECT_DOUBLE_EQ(camera_link::snapshot_settings().MaxDiameter, 2.5);
    EXPECT_TRUE(dialog->isVisible());
}

// "<<" leaves the jog cross, the camera and view controls and the head position in a small
// arrangement at the dialog position; they go on working there; ">>" brings the designed
// arrangement back with everything where it was.
TEST_F(ManualCameraButtons, TheCompactLayoutKeepsTheJogAndCameraControlsAtHand) {
    const int left = DialogLeftPosition, top = DialogTopPosition;
    DialogLeftPosition = 140;
    DialogTopPosition = 90;
    Open(2, 1);
    EXPECT_FALSE(Button("Compact1")->isEnabled());
    Type(dialog->IDC_EDIT1, "1");
    Press(*dialog, "IDC_CHECK_CAMERA");
    const QSize designed = dialog->size();
    QWidget* designed_parent = dialog->Bevel1->parentWidget();
    Press(*dialog, "Compact1");
    ASSERT_TRUE(dialog->CompactLayout());
    EXPECT_EQ(Button("Compact1")->text(), ">>");
    EXPECT_EQ(dialog->pos(), QPoint(DialogLeft(), DialogTop() + 60));
    EXPECT_LT(dialog->width(), designed.width());
    EXPECT_LT(dialog->height(), designed.height());
    for (const char* kept : {"BtnRight", "BtnUp", "IDC_CHECK_CAMERA", "SnapShot1",
                             "FindEllipseSetting1", "MillingVisible1", "Compact1"})
        EXPECT_TRUE(Button(kept)->isVisible()) << kept;
    EXPECT_TRUE(dialog->IDC_ED_X->isVisible());
    for (QWidget* gone :
         {static_cast<QWidget*>(dialog->IDC_EDIT1), static_cast<QWidget*>(Button("OKBtn")),
          static_cast<QWidget*>(Button("IDC_ORG"))})
        EXPECT_FALSE(gone->isVisible()) << gone->objectName().toStdString();
    EXPECT_FALSE(Button("IDC_CAMERA_ADJ")->isVisible()) << "out of the compact arrangement";

    Mark();
    Press(*dialog, "BtnRight");
    EXPECT_THAT(Moves(), testing::ElementsAre("M 1000,0")) << "the jog works in it";
    EXPECT_EQ(dialog->IDC_ED_X->text(), "1.0000");

    Press(*dialog, "Compact1");
    EXPECT_FALSE(dialog->CompactLayout());
    EXPECT_EQ(Button("Compact1")->text(), "<<");
    EXPECT_EQ(dialog->Bevel1->parentWidget(), designed_parent);
    for (QWidget* back :
         {static_cast<QWidget*>(dialog->IDC_EDIT1), static_cast<QWidget*>(Button("OKBtn")),
          static_cast<QWidget*>(Button("IDC_CAMERA_ADJ")),
          static_cast<QWidget*>(Button("SnapShot1"))})
        EXPECT_TRUE(back->isVisible()) << back->objectName().toStdString();
    EXPECT_FALSE(Button("IDC_WIDE_CHECK")->isHidden()) << "shown with the camera view";
    EXPECT_GE(dialog->width(), designed.width() - 1);
    Press(*dialog, "CancelBtn");
    DialogLeftPosition = left;
    DialogTopPosition = top;
}

} // namespace
