/*
 * Carries out the camera commands of the manual dialogs: pictures, hole centring, camera
 * adjustment, the drill check and moves to a picked point. The parts of TCameraCall are optional,
 * and a missing Dialog, Jog or Units drops the steps that need it. The main view is reached only
 * through callbacks such as ViewAtPoint and PickPoint, each tested before use. After hole centring
 * or a move to a picked point the view is traced to the head first, then the automatic picture is
 * taken. A snapshot request is followed by EndSnapshot whether or not a picture could be read.
 */
#include "app/camera_client.h"

#include "app/camera_adjust_dialog.h"
#include "app/drill_check_dialog.h"
#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/hole_finding.h"
#include "camera_link/snapshot_client.h"
#include "camera_link/view_points.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/jog_context.h"
#include "manual/jog_machinery.h"
#include "mware/program_ini.h"
#include "platform/user_services.h"
#include "usrcl/math/pi.h"

#include <QWidget>

#include <cmath>

namespace {

constexpr int kCameraNeedsHeadUp = 35104;
// Moves up to this length take no automatic picture.
constexpr double kLeastSnapshotMove = 0.1; // mm

machine::TMachineState& State() {
    return machine::MachineState();
}

std::string CaptionOf(const manual::TCameraCall& call) {
    return call.Dialog ? call.Dialog->windowTitle().toStdString() : std::string();
}

// No viewer: the dialog's S2 box, false.
bool ViewerFound(const manual::TCameraCall& call) {
    if (camera_link::FindCameraViewer())
        return true;
    camera_link::ShowViewerMissing(CaptionOf(call), call.ViewerMissingText);
    return false;
}

// Without jog machinery the offset is zero.
machine::TPoint DisplayOffsetOf(const manual::TCameraCall& call) {
    return call.Jog ? call.Jog->DisplayOffset : machine::TPoint{};
}

// The remembered key is cleared: a key held during the call is not taken as held afterwards.
void ForgetKey(const manual::TCameraCall& call) {
    if (call.Jog)
        call.Jog->KeyReleased();
}

// The dialog out of the way while the user picks in the main view: no height, disabled; its
// bounds and enabling come back whatever happens.
class DialogAside {
public:
    explicit DialogAside(QWidget* dialog) : dialog_(dialog) {
        if (!dialog_)
            return;
        // Read before the resize and the disabling below, since the destructor restores exactly
        // these values.
        bounds_ = dialog_->geometry();
        enabled_ = dialog_->isEnabled();
        dialog_->resize(dialog_->width(), 0);
        dialog_->setEnabled(false);
    }
    ~DialogAside() {
        if (!dialog_)
            return;
        dialog_->setGeometry(bounds_);
        dialog_->setEnabled(enabled_);
    }
    DialogAside(const DialogAside&) = delete;
    DialogAside& operator=(const DialogAside&) = delete;

private:
    QWidget* dialog_;
    QRect bounds_;
    bool enabled_ = true;
};

} // namespace

void LoadSnapshotWaits() {
    camera_link::snapshot_settings().LoadWaits(
        [](const std::string& section, const std::string& key, int fallback) {
            // Preset to the fallback, which is returned unless the lookup writes another value.
            int value = fallback;
            mware::GetIniValueInteger(section, key, value);
            return value;
        });
}

bool TCameraClient::Available() const {
    return camera_link::FindCameraViewer();
}

// The picture turned by the work's rotation, its corner where the camera looks, under the
// drawing of the main view.
void TCameraClient::SnapShot(const manual::TCameraCall& call) {
    if (!ViewerFound(call))
        return;
    camera_link::RequestSnapshot();
    // The viewer gets this long to produce its answer before the result is read; too short a wait
    // leaves nothing to draw.
    camera_link::snapshot_pause(camera_link::snapshot_settings().SNAP_SHOT_PROCESS_WAIT);
    camera_link::SnapshotResult answer;
    if (camera_link::ReadSnapshotResult(answer)) {
        // CorrectDeg is in degrees and the rotation takes radians, so 90 becomes about 1.571. At 0
        // the picture is used as it came.
        const double degrees = State().Proc.CorrectDeg;
        const QImage picture =
            degrees != 0
                ? camera_link::RotateSnapshot(answer.picture, degrees * usrcl::math::kPi / 180)
                : answer.picture;
        const machine::TPoint centre =
            camera_link::HeadToViewPoint(DisplayOffsetOf(call), State().CurrentPos);
        const double scale = answer.Scale();
        // The top left corner, half a picture from the centre, with plus for y because view y
        // grows upwards. At a scale of 0.01, a 640 by 480 picture centred on (100, 50) gets the
        // corner (96.8, 52.4). The size is that of the turned picture, so its middle stays where
        // the camera looks.
        const machine::TPoint corner{centre.x - picture.width() / 2.0 * scale,
                                     centre.y + picture.height() / 2.0 * scale};
        if (DrawBitmapToBackground)
            DrawBitmapToBackground(picture, corner, answer.Pixel, answer.Value);
    }
    camera_link::EndSnapshot();
    ForgetKey(call);
}

int TCameraClient::CentreOnHole(const manual::TCameraCall& call) {
    // Here -1 means that no viewer runs; otherwise the caller gets the result of FindHole.
    if (!ViewerFound(call))
        return -1;
    camera_link::HoleFindingHooks hooks;
    hooks.Centred = [&call](double min_diameter, double max_diameter, double factor) {
        camera_link::TEllipseMoveResult result(call.Dialog);
        result.MinDiameter = min_diameter;
        result.MaxDiameter = max_diameter;
        result.ImageFactor = factor;
        result.exec();
    };
    // Without jog machinery both hooks stay unset, and the search has no limit test or position
    // display from here.
    if (call.Jog) {
        hooks.RefusedByLimit = [&call](const machine::TPoint& absolute) {
            return call.Jog->RefusedByMachineLimit(absolute);
        };
        hooks.ShowPosition = [&call] { call.Jog->ShowHeadPosition(); };
    }
    const int result = camera_link::FindHole({}, hooks);
    // Ends the search's own snapshot before AutoSnapShot makes a new request.
    camera_link::EndSnapshot();
    TraceMainView(call);
    // The 1000 is no measured distance: it only has to exceed kLeastSnapshotMove, so that the
    // length test lets the picture through.
    AutoSnapShot(call, 1000);
    ForgetKey(call);
    return result;
}

void TCameraClient::AdjustCamera(const manual::TCameraCall& call) {
    // Refused before the dialog is built, so neither the height nor the offset is touched.
    if (State().HeadState == 2) {
        machine::ShowNumbered(kCameraNeedsHeadUp, {}, CaptionOf(call),
                              platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    {
        // The inner block destroys the dialog before the position is shown again. Its destructor
        // may still send the camera back to its old height when it was closed by the close box.
        TJqCameraAdjustDlg dialog(call.Dialog, call.Units);
        if (!call.CaptionFile.empty())
            dialog.LoadCaptions(call.CaptionFile);
        dialog.exec();
    }
    if (call.Jog) {
        // The offset may have been changed by the dialog, and the position shown depends on it.
        // After a cancel the same value is simply copied again.
        call.Jog->DisplayOffset = State().Proc.CMROFFST;
        call.Jog->ShowHeadPosition();
    }
}

// Opened after the dialog's values are taken, and only while a viewer runs.
void TCameraClient::CheckDrill(const manual::TCameraCall& call) {
    if (call.Jog && call.Jog->ApplyManualSettings() != 0)
        return;
    if (!ViewerFound(call))
        return;
    TCheckDrill dialog(call.Dialog);
    if (!call.CaptionFile.empty())
        dialog.LoadCaptions(call.CaptionFile);
    dialog.exec();
}

void TCameraClient::AutoSnapShot(const manual::TCameraCall& call, double distance) {
    // A move of exactly 0.1 mm still takes no picture.
    if (!call.Overlay || distance <= kLeastSnapshotMove)
        return;
    const int wait = camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS;
    if (wait > 0)
        camera_link::snapshot_pause(wait);
    SnapShot(call);
}

void TCameraClient::TraceMainView(const manual::TCameraCall& call) {
    if (call.Overlay && ViewAtPoint)
        ViewAtPoint(camera_link::HeadToViewPoint(DisplayOffsetOf(call), State().CurrentPos));
}

void TCameraClient::MoveToPickedPoint(const manual::TCameraCall& call) {
    ForgetKey(call);
    if (call.Jog && call.Jog->ApplyManualSettings() != 0)
        return;
    // Made only after the settings are accepted, so a refused entry leaves the dialog open and
    // enabled for correction. From here each return brings it back, whether the pick fails, the
    // question is declined or the move is done.
    DialogAside aside(call.Dialog);
    machine::TPoint point;
    if (!PickPoint || !PickPoint(call.PickPrompt, point))
        return;
    // For the question only; the move below uses the point in millimetres.
    const auto shown = [&call](double mm) { return call.Units ? call.Units->ToDisplay(mm) : mm; };
    const std::string question =
        mware::FormatMessageText(call.MoveQuestion, {shown(point.x), shown(point.y)});
    if (platform::user_services().message_box(question, CaptionOf(call),
                                              platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    // Uses the same display offset as TraceMainView, so the picked point and the traced view
    // agree.
    const machine::TPoint target = camera_link::ViewPointToHead(DisplayOffsetOf(call), point);
    // The wait comes before the trace, which reads CurrentPos to place the view.
    manual::WaitAfter(Mach_MoveTo(target, State().CurrentPos));
    TraceMainView(call);
    AutoSnapShot(call, 1000);
}

void TCameraClient::ShowContourLayers(const manual::TCameraCall&, int kind,
                                      const std::vector<int>& layer_types) {
    if (ViewContourLayers)
        ViewContourLayers(kind, layer_types);
}

void TCameraClient::ClearMainView(const manual::TCameraCall&) {
    if (StopContourView)
        StopContourView();
    if (FreeBitmapToBackground)
        FreeBitmapToBackground();
}
