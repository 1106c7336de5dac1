// The camera adjustment and drill check dialogs and the camera client behind the manual
// dialogs' seam, against the simulated machine; a small receiver on its own thread answers the
// snapshot requests with a fixed picture and ellipse list, as the viewer would.

#include "app/camera_adjust_dialog.h"
#include "app/camera_client.h"
#include "app/drill_check_dialog.h"
#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"
#include "camera_link/snapshot_client.h"
#include "fake_viewer.h"
#include "modal_driver.h"

#include "simulated_machine.h"
#include "support/manual_machine.h"
#include "support/scoped_env.h"

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCursor>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using machine::TPoint;
using camera_testing::FakeViewer;
using camera_testing::Picture;

class CameraDialogsTest : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        camera_link::set_snapshot_pause([this](int ms) { pauses.push_back(ms); });
        camera_link::CameraMoveFactor = 1.0;
    }
    void TearDown() override {
        camera_link::set_snapshot_pause(nullptr);
        camera_link::snapshot_settings() = camera_link::SnapshotSettings{};
        TCheckDrill::CameraShiftPending = false;
        SimulatedMachine::TearDown();
    }
    void ConnectAtOrigin(int type) {
        Prepare(type);
        State().Proc.P1ABS = {100, -100};
        ASSERT_EQ(Connect(), 0);
        TPoint current;
        ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
        Mark();
    }
    TPoint MachineHead() {
        EXPECT_EQ(Mach_ReadPosition(), 0);
        return State().CurrentPos;
    }

    // A call of a manual dialog with its own jog machinery, whose position boxes show the
    // head less the display offset.
    manual::TCameraCall Call() {
        manual::TCameraCall call;
        call.Dialog = &owner;
        call.ViewerMissingText = "no viewer";
        call.MoveQuestion = "Move the head to (%f, %f)?";
        call.PickPrompt = "Click the point";
        call.Jog = &jog;
        call.Overlay = true;
        return call;
    }

    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", folder.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder.path()};
    std::vector<int> pauses;
    QWidget owner;
    QLineEdit shown_x, shown_y;
    manual::TJogContext units;
    manual::TJogMachinery jog{units, [this] {
                                  manual::TManualBoxes boxes;
                                  boxes.PositionX = &shown_x;
                                  boxes.PositionY = &shown_y;
                                  return boxes;
                              }()};
};

// The client with the main window's parts recorded.
struct RecordingClient : TCameraClient {
    RecordingClient() {
        ViewAtPoint = [this](const TPoint& p) { viewed.push_back(p); };
        DrawBitmapToBackground = [this](const QImage& picture, const TPoint& corner, int pixel,
                                        double value) {
            drawn.push_back({picture.size(), corner, pixel, value});
        };
    }
    struct Drawn {
        QSize size;
        TPoint corner;
        int pixel;
        double value;
    };
    std::vector<TPoint> viewed;
    std::vector<Drawn> drawn;
};

TEST_F(CameraDialogsTest, UpdateAddsTheDistanceTravelledToTheCameraOffset) {
    ConnectAtOrigin(2);
    State().Proc.CMROFFST = {20, 10};
    TJqCameraAdjustDlg dialog(nullptr);
    dialog.show();
    dialog.IDC_EDIT1->setText("1");
    dialog.Button("BtnRight")->click();
    dialog.IDC_EDIT1->setText("0.5");
    dialog.Button("BtnPrev")->click();
    EXPECT_NEAR(MachineHead().x, 1.0, 1e-9);
    EXPECT_NEAR(MachineHead().y, -0.5, 1e-9);
    dialog.Button("IDC_SET_BTN1")->click();
    EXPECT_EQ(dialog.Result, 1);
    EXPECT_NEAR(State().Proc.CMROFFST.x, 21.0, 1e-9);
    EXPECT_NEAR(State().Proc.CMROFFST.y, 9.5, 1e-9);
    EXPECT_DOUBLE_EQ(State().Proc.JogStep, 0.5);
}

TEST_F(CameraDialogsTest, JogStepsOutOfRangeOrNoNumberAreRefusedWithoutAMove) {
    ConnectAtOrigin(2);
    const struct {
        const char* text;
        int message;
    } cases[] = {{"0", 40212}, {"1500.5", 40212}, {"abc", 40220}};
    TJqCameraAdjustDlg dialog(nullptr);
    dialog.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.IDC_EDIT1->setText(c.text);
        const size_t before = scripted.messages().size();
        dialog.Button("BtnLeft")->click();
        ASSERT_EQ(scripted.messages().size(), before + 1);
        EXPECT_NE(scripted.messages().back().text.find(
                      c.message == 40220 ? machine::MessageText(40220) : std::string(c.text)),
                  std::string::npos);
    }
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
    dialog.IDC_SET_BTN1Click();
}

TEST_F(CameraDialogsTest, ZControlsShowOnlyWhereTheCameraHasAZLevel) {
    for (int type : {2, 6}) {
        SCOPED_TRACE(type);
        Prepare(type);
        TJqCameraAdjustDlg dialog(nullptr);
        dialog.show();
        const bool shown = machine::HasCameraLevel(type);
        EXPECT_EQ(shown, type == 2);
        for (const char* name : {"IDC_ORG", "BtnUp", "BtnDown"})
            EXPECT_EQ(dialog.Button(name)->isVisible(), shown) << name;
        EXPECT_EQ(dialog.IDC_EDIT2->isVisible(), shown);
        dialog.Result = 2; // leave without the restore's level command
    }
}

// "Z-" lowers the camera by the Z step; Esc cancels like the button wherever the pointer is
// and gives the camera height of the opening back.
TEST_F(CameraDialogsTest, EscapeRestoresTheCameraHeightAndKeepsTheOffset) {
    ConnectAtOrigin(2);
    State().Proc.CMRHEIGHT = 3.0;
    State().Proc.CMROFFST = {20, 10};
    TJqCameraAdjustDlg dialog(nullptr);
    dialog.show();
    dialog.move(400, 400);
    dialog.IDC_EDIT2->setText("0.25");
    dialog.Button("BtnUp")->click();
    EXPECT_DOUBLE_EQ(State().Proc.CMRHEIGHT, 3.25);
    // An arrow key with the pointer outside the frame does nothing.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &left);
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(dialog.Result, 2);
    EXPECT_DOUBLE_EQ(State().Proc.CMRHEIGHT, 3.0);
    EXPECT_EQ(State().Proc.CMROFFST.x, 20);
}

// With the pointer in the frame an arrow key jogs once however long it is held; Page Up runs
// "Z-" where the camera has a Z level and is ignored where the Z buttons are hidden.
TEST_F(CameraDialogsTest, KeysInTheFrameJogOnceAndPageUpOnlyWithACameraLevel) {
    for (int type : {2, 6}) {
        SCOPED_TRACE(type);
        ConnectAtOrigin(type);
        State().Proc.CMRHEIGHT = 3.0;
        TJqCameraAdjustDlg dialog(nullptr);
        dialog.show();
        dialog.IDC_EDIT1->setText("1");
        dialog.IDC_EDIT2->setText("0.5");
        QCursor::setPos(dialog.Bevel1->mapToGlobal(dialog.Bevel1->rect().center()));
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &right);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&dialog, &repeat); // still held: no second jog
        EXPECT_NEAR(MachineHead().x, 1.0, 1e-9);
        const int head_state = State().HeadState;
        QKeyEvent page_up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &page_up);
        EXPECT_DOUBLE_EQ(State().Proc.CMRHEIGHT, type == 2 ? 3.5 : 3.0);
        if (type == 6) {
            EXPECT_EQ(State().HeadState, head_state);
        }
        dialog.Result = 2;
        Mach_Close();
    }
}

// The circle finder over a hole already in the middle: the result dialog, no move, and the end
// request; without a viewer it does nothing at all.
TEST_F(CameraDialogsTest, CircleFinderShowsTheResultOfACentredHole) {
    ConnectAtOrigin(2);
    TJqCameraAdjustDlg dialog(nullptr);
    dialog.show();
    dialog.Button("FindEllipse1")->click();
    EXPECT_TRUE(scripted.messages().empty());

    FakeViewer viewer({{320, 240, 0, 12, 10}});
    viewer.Begin();
    std::vector<double> shown;
    ModalDriver<camera_link::TEllipseMoveResult> driver([&](camera_link::TEllipseMoveResult& r) {
        shown = {r.MinDiameter, r.MaxDiameter, r.ImageFactor};
        r.accept();
    });
    dialog.Button("FindEllipse1")->click();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[0], 1.0, 1e-9);
    EXPECT_NEAR(shown[1], 1.2, 1e-9);
    EXPECT_EQ(shown[2], 1.0);
    EXPECT_EQ(viewer.takes, 1);
    EXPECT_EQ(viewer.ends, 1);
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
    dialog.Result = 2;
}

TEST_F(CameraDialogsTest, CentringWithoutAViewerShowsTheDialogsTextAndSendsNothing) {
    ConnectAtOrigin(2);
    owner.setWindowTitle("Manual");
    TCameraClient client;
    EXPECT_EQ(client.CentreOnHole(Call()), -1);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, "no viewer");
    EXPECT_EQ(scripted.messages()[0].caption, "Manual");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CameraDialogsTest, DrillCheckWithTheCameraOffOnlyStartsTheSpindle) {
    ConnectAtOrigin(2);
    State().CAMERAON = 0;
    TCheckDrill dialog;
    dialog.CHECK_BTNClick();
    EXPECT_TRUE(State().SpindleOn);
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
    EXPECT_EQ(TCheckDrill::DrillCheckState, 0);
}

// A test slot and then a width check: the slot milled in +Y under the camera's point, the hole
// 1 mm past the slot's end, the camera over it, and the width of the ellipse nearest the middle.
TEST_F(CameraDialogsTest, TestCutThenWidthCheckMeasuresTheHoleBeyondTheSlot) {
    ConnectAtOrigin(2);
    State().CAMERAON = 1;
    State().Proc.CMROFFST = {10, 5};
    FakeViewer viewer({{400, 100, 0, 30, 30}, {322, 238, 0, 11, 9}});
    viewer.Begin();
    TCheckDrill dialog;
    dialog.EDIT_WIDE->setText("old");
    dialog.CUT_BTNClick();
    EXPECT_EQ(TCheckDrill::DrillCheckState, 2);
    EXPECT_NEAR(MachineHead().y, 2.5, 1e-9); // the camera over the slot's middle
    EXPECT_EQ(viewer.takes, 0);
    dialog.CHECK_BTNClick();
    EXPECT_EQ(TCheckDrill::DrillCheckState, 1);
    const TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 0, 1e-9);
    EXPECT_NEAR(head.y, 6.0, 1e-9);
    EXPECT_FALSE(State().SpindleOn);
    EXPECT_EQ(viewer.takes, 1);
    EXPECT_EQ(dialog.EDIT_WIDE->text(), "1.000000");
    dialog.OKBtnClick();
    EXPECT_EQ(viewer.ends, 2);
}

// Each shipped caption file names controls the dialogs have, and gives them its texts.
TEST_F(CameraDialogsTest, CaptionFilesOfBothLanguagesNameTheDialogsControls) {
    Prepare(2);
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<QDialog>()>>> dialogs =
        {{"JqCameraAdjustDlg", [] { return std::make_unique<TJqCameraAdjustDlg>(nullptr); }},
         {"CheckDrill", [] { return std::make_unique<TCheckDrill>(); }}};
    for (const char* file : {"qxpath_cam_en.ini", "qxpath_cam_jp.ini"}) {
        const std::string path = std::string(QX_SOURCE_DATA_DIR) + "/" + file;
        const TMemIniFile ini(path);
        for (const auto& [section, make] : dialogs) {
            SCOPED_TRACE(std::string(file) + " [" + section + "]");
            std::unique_ptr<QDialog> dialog = make();
            if (auto* adjust = dynamic_cast<TJqCameraAdjustDlg*>(dialog.get())) {
                ASSERT_TRUE(adjust->LoadCaptions(path));
                adjust->Result = 2; // leaves without the restore's level command
            } else {
                ASSERT_TRUE(static_cast<TCheckDrill&>(*dialog).LoadCaptions(path));
            }
            const std::vector<std::string> keys = ini.ReadSection(section);
            EXPECT_GE(keys.size(), 5u);
            for (const std::string& key : keys) {
                const std::string value = ini.ReadString(section, key, "");
                if (key == "Caption") {
                    EXPECT_EQ(dialog->windowTitle().toStdString(), value);
                    continue;
                }
                const std::string name = key.substr(0, key.find('.'));
                const QWidget* child = dialog->findChild<QWidget*>(QString::fromStdString(name));
                ASSERT_NE(child, nullptr) << key;
                const QString text = qobject_cast<const QAbstractButton*>(child)
                                         ? qobject_cast<const QAbstractButton*>(child)->text()
                                     : qobject_cast<const QLabel*>(child)
                                         ? qobject_cast<const QLabel*>(child)->text()
                                         : qobject_cast<const QGroupBox*>(child)->title();
                EXPECT_EQ(text.toStdString(), value) << key;
            }
        }
    }
}

// A hole already in the middle: the result box, then the end request, the main view centred
// where the camera looks and, the overlay being on, a picture under it after the settle wait.
TEST_F(CameraDialogsTest, CentringThroughTheClientFollowsWithTheMainViewAndAPicture) {
    ConnectAtOrigin(2);
    jog.DisplayOffset = {5, 5};
    FakeViewer viewer({{320, 240, 0, 12, 10}});
    viewer.Begin();
    ModalDriver<camera_link::TEllipseMoveResult> driver(
        [](camera_link::TEllipseMoveResult& r) { r.accept(); });
    RecordingClient client;
    EXPECT_EQ(client.CentreOnHole(Call()), 0);
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(viewer.takes, 2);
    EXPECT_EQ(viewer.ends, 2);
    ASSERT_EQ(client.viewed.size(), 1u);
    EXPECT_NEAR(client.viewed[0].x, -5, 1e-9);
    EXPECT_NEAR(client.viewed[0].y, -5, 1e-9);
    ASSERT_EQ(client.drawn.size(), 1u);
    // 640 x 480 pixels at 0.1 mm, centred on the camera's point, corner upper left.
    EXPECT_EQ(client.drawn[0].size, QSize(640, 480));
    EXPECT_NEAR(client.drawn[0].corner.x, -5 - 32, 1e-9);
    EXPECT_NEAR(client.drawn[0].corner.y, -5 + 24, 1e-9);
    EXPECT_EQ(client.drawn[0].pixel, 10);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 600), 3); // two process waits, one settle
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
}

// A hole that stays 0.2 mm off the middle whatever the head does (the second pass learns
// nothing from a change below 0.05 mm): a round one ends after twelve passes; one whose
// diameters (1.2 and 1.0 mm) are not both within 0.1 mm of the first pass's mean is ignored
// from the second pass on. Either way message 35301, the factor as it was, the head where the
// moves took it.
TEST_F(CameraDialogsTest, AHoleThatNeverReachesTheMiddleEndsWithMessage35301) {
    const struct {
        double max_diameter, min_diameter;
        int passes;
    } cases[] = {{11, 11, 12}, {12, 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        ConnectAtOrigin(2);
        FakeViewer viewer({{322, 241, 0, c.max_diameter, c.min_diameter}});
        viewer.Begin();
        camera_link::CameraMoveFactor = 0.9;
        TCameraClient client;
        manual::TCameraCall call = Call();
        call.Overlay = false;
        const size_t before = scripted.messages().size();
        EXPECT_EQ(client.CentreOnHole(call), -1);
        EXPECT_EQ(viewer.takes, c.passes);
        EXPECT_EQ(viewer.ends, 1);
        ASSERT_EQ(scripted.messages().size(), before + 1);
        EXPECT_EQ(scripted.messages().back().text, machine::MessageText(35301));
        EXPECT_EQ(camera_link::CameraMoveFactor, 0.9);
        const int moves = c.passes == 12 ? 12 : 1;
        const TPoint head = MachineHead();
        EXPECT_NEAR(head.x, moves * 0.2 * 0.9, 1e-6);
        EXPECT_NEAR(head.y, -moves * 0.1 * 0.9, 1e-6);
        Mach_Close();
    }
}

// The work turned by 90 degrees: the picture is turned with it, and its size swaps.
TEST_F(CameraDialogsTest, ThePictureIsTurnedByTheWorksRotationOnly) {
    ConnectAtOrigin(2);
    FakeViewer viewer({});
    viewer.Begin();
    for (double degrees : {0.0, 90.0}) {
        SCOPED_TRACE(degrees);
        State().Proc.CorrectDeg = degrees;
        RecordingClient client;
        client.SnapShot(Call());
        ASSERT_EQ(client.drawn.size(), 1u);
        EXPECT_EQ(client.drawn[0].size, degrees == 0 ? QSize(640, 480) : QSize(480, 640));
    }
    EXPECT_EQ(viewer.ends, 2);
}

// A picture that is missing or no JPEG: message 35302, nothing laid under the drawing, the
// snapshot still ended; hole finding stops there with the factor and the head as they were,
// and the picture after it (the overlay being on) meets the same answer.
TEST_F(CameraDialogsTest, AnUnreadablePictureShowsMessage35302AndLosesNothing) {
    ConnectAtOrigin(2);
    for (Picture picture : {Picture::Missing, Picture::Garbage}) {
        SCOPED_TRACE(static_cast<int>(picture));
        const std::string folder = platform::shared_data_folder();
        std::filesystem::remove(platform::join_path(folder, camera_link::kMarkedPictureFile));
        FakeViewer viewer({{400, 300, 0, 12, 10}}, 10, picture);
        viewer.Begin();
        camera_link::CameraMoveFactor = 0.8;
        RecordingClient client;
        const size_t before = scripted.messages().size();
        client.SnapShot(Call());
        EXPECT_EQ(client.CentreOnHole(Call()), -1);
        ASSERT_EQ(scripted.messages().size(), before + 3);
        for (size_t i = before; i < scripted.messages().size(); ++i)
            EXPECT_EQ(scripted.messages()[i].text, machine::MessageText(35302));
        EXPECT_TRUE(client.drawn.empty());
        EXPECT_EQ(viewer.takes, 3);
        EXPECT_EQ(viewer.ends, 3);
        EXPECT_EQ(camera_link::CameraMoveFactor, 0.8);
    }
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
}

// Moves of up to 0.1 mm take no picture, longer ones one after the settle wait; without the
// overlay there is none.
TEST_F(CameraDialogsTest, AnAutomaticPictureFollowsOnlyMovesLongerThanATenth) {
    ConnectAtOrigin(2);
    FakeViewer viewer({});
    viewer.Begin();
    camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS = 250;
    const struct {
        double distance;
        bool overlay;
        int pictures;
    } cases[] = {{0.1, true, 0}, {0.11, true, 1}, {5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        pauses.clear();
        RecordingClient client;
        manual::TCameraCall call = Call();
        call.Overlay = c.overlay;
        client.AutoSnapShot(call, c.distance);
        EXPECT_EQ(static_cast<int>(client.drawn.size()), c.pictures);
        EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 250), c.pictures);
    }
}

// Through the client: refused while the head is down; otherwise the dialog's jogs are added to
// the camera offset and the manual dialog shows the same coordinates as before.
TEST_F(CameraDialogsTest, TheAdjustmentKeepsTheManualDialogsCoordinates) {
    ConnectAtOrigin(2);
    State().Proc.CMROFFST = {20, 10};
    jog.DisplayOffset = {20, 10};
    jog.ShowHeadPosition();
    const QString before_x = shown_x.text(), before_y = shown_y.text();
    ModalDriver<TJqCameraAdjustDlg> driver([](TJqCameraAdjustDlg& dialog) {
        dialog.IDC_EDIT1->setText("1");
        dialog.Button("BtnRight")->click();
        dialog.IDC_EDIT1->setText("0.5");
        dialog.Button("BtnPrev")->click();
        dialog.Button("IDC_SET_BTN1")->click();
    });
    TCameraClient client;
    State().HeadState = 2;
    client.AdjustCamera(Call());
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, machine::MessageText(35104));
    EXPECT_EQ(driver.handled(), 0);

    State().HeadState = 0;
    client.AdjustCamera(Call());
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_NEAR(jog.DisplayOffset.x, 21, 1e-9);
    EXPECT_NEAR(jog.DisplayOffset.y, 9.5, 1e-9);
    EXPECT_EQ(shown_x.text(), before_x);
    EXPECT_EQ(shown_y.text(), before_y);
}

// A point picked in the main view: asked about with its coordinates; Yes brings the camera over
// it, the main view after it and a picture under it; No leaves the head. The dialog is back in
// its place and enabled either way.
TEST_F(CameraDialogsTest, APickedPointIsAskedAboutAndTheCameraMovedOverIt) {
    ConnectAtOrigin(2);
    FakeViewer viewer({});
    viewer.Begin();
    jog.DisplayOffset = {20, 10};
    owner.setGeometry(100, 100, 300, 200);
    for (int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer);
        RecordingClient client;
        QRect during;
        client.PickPoint = [&](const std::string& prompt, TPoint& point) {
            EXPECT_EQ(prompt, "Click the point");
            during = owner.geometry();
            EXPECT_FALSE(owner.isEnabled());
            point = {3, 4};
            return true;
        };
        scripted.answer_next(answer);
        client.MoveToPickedPoint(Call());
        ASSERT_FALSE(scripted.messages().empty());
        EXPECT_EQ(scripted.messages().back().text, "Move the head to (3.000000, 4.000000)?");
        EXPECT_EQ(client.drawn.size(), answer == platform::IDYES ? 1u : 0u);
        EXPECT_EQ(during.height(), 0);
        EXPECT_EQ(owner.geometry(), QRect(100, 100, 300, 200));
        EXPECT_TRUE(owner.isEnabled());
        const TPoint head = MachineHead();
        EXPECT_NEAR(head.x, answer == platform::IDYES ? 23 : 0, 1e-9);
        EXPECT_NEAR(head.y, answer == platform::IDYES ? 14 : 0, 1e-9);
        EXPECT_EQ(client.viewed.size(), answer == platform::IDYES ? 1u : 0u);
    }
}

// The width check's answer: Pixel 0 reads at 1 mm per pixel; an unreadable picture (35302)
// or no viewer leaves the old width; without a viewer the state does not change either.
TEST_F(CameraDialogsTest, TheWidthCheckShowsTheWidthOnlyFromAReadableAnswer) {
    const struct {
        const char* name;
        bool viewer;
        Picture picture;
        const char* width;
        int state;
    } cases[] = {{"pixel 0", true, Picture::Good, "1.000000", 1},
                 {"unreadable", true, Picture::Missing, "old", 1},
                 {"no viewer", false, Picture::Good, "old", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectAtOrigin(2);
        State().CAMERAON = 1;
        std::filesystem::remove(
            platform::join_path(platform::shared_data_folder(), camera_link::kMarkedPictureFile));
        FakeViewer viewer({{321, 240, 0, 1.2, 0.8}}, 0, c.picture);
        if (c.viewer)
            viewer.Begin();
        TCheckDrill dialog;
        dialog.EDIT_WIDE->setText("old");
        dialog.CHECK_BTNClick();
        EXPECT_EQ(dialog.EDIT_WIDE->text().toStdString(), c.width);
        EXPECT_EQ(TCheckDrill::DrillCheckState, c.state);
        EXPECT_FALSE(State().SpindleOn);
        TCheckDrill::CameraShiftPending = false;
        Mach_Close();
    }
}

} // namespace
