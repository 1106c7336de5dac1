#include "camera_link/snapshot_client.h"

#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"

#include "Utils/public_messages.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace camera_link {

double CameraMoveFactor = 1.0;

namespace {

constexpr int kUnreadableSnapshot = 35302;

SnapshotPause& pause_hook() {
    static SnapshotPause pause;
    return pause;
}

void show_message(int number) {
    if (mware::TPublicMessages* messages = mware::public_messages())
        messages->ShowMessage(number, platform::MB_OK);
    else
        platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                              platform::MB_OK | platform::MB_ICONERROR);
}

int wait_or_default(int value) {
    return value < 0 ? SnapshotSettings::kDefaultWaitMs : value;
}

} // namespace

void SnapshotSettings::LoadWaits(
    const std::function<int(const std::string&, const std::string&, int)>& read_integer) {
    AUTO_SNAP_SHOT_WAIT_MS =
        wait_or_default(read_integer("SystemDefine", "AUTO_SNAP_SHOT_WAIT_MS", kDefaultWaitMs));
    SNAP_SHOT_PROCESS_WAIT =
        wait_or_default(read_integer("SystemDefine", "SNAP_SHOT_PROCESS_WAIT", kDefaultWaitMs));
}

SnapshotSettings& snapshot_settings() {
    static SnapshotSettings settings;
    return settings;
}

void set_snapshot_pause(SnapshotPause pause) {
    pause_hook() = std::move(pause);
}

void snapshot_pause(int milliseconds) {
    if (pause_hook())
        pause_hook()(milliseconds);
    else if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool FindCameraViewer() {
    return channel_has_receiver(kSnapShotMessage);
}

void ShowViewerMissing(const std::string& caption, const std::string& text) {
    platform::user_services().message_box(text, caption,
                                          platform::MB_OK | platform::MB_ICONWARNING);
}

bool SendSnapshotRequest(std::uint64_t wParam, std::int64_t lParam) {
    return send_channel_message(kSnapShotMessage, wParam, lParam) == SendResult::Handled;
}

namespace {

std::int64_t settings_lparam() {
    const SnapshotSettings& s = snapshot_settings();
    return snapshot_lparam(s.MaxDiameter, s.MinDiameter);
}

} // namespace

// The last answer's text goes first: a viewer that cannot answer this request (its camera
// lost, no frame) then leaves no answer to read, instead of the previous one, whose hole the
// head has already been moved onto.
bool RequestSnapshot() {
    std::error_code ignored;
    std::filesystem::remove(platform::join_path(platform::shared_data_folder(), kAnswerTextFile),
                            ignored);
    return SendSnapshotRequest(kTakeSnapshot, settings_lparam());
}
bool EndSnapshot() {
    return SendSnapshotRequest(kEndSnapshot, settings_lparam());
}

bool ReadSnapshotResult(SnapshotResult& result) {
    const std::string folder = platform::shared_data_folder();
    QImage picture;
    SnapshotAnswer answer;
    if (!picture.load(QString::fromStdString(platform::join_path(folder, kMarkedPictureFile)),
                      "JPEG") ||
        !read_snapshot_answer(platform::join_path(folder, kAnswerTextFile), answer)) {
        show_message(kUnreadableSnapshot);
        return false;
    }
    result.picture = picture;
    result.Pixel = answer.pixel;
    result.Value = answer.value;
    result.ellipses.clear();
    for (const AnswerEllipse& e : answer.ellipses)
        result.ellipses.push_back({e.x - picture.width() / 2, e.y - picture.height() / 2, e.angle,
                                   e.maxDiameter, e.minDiameter});
    return true;
}

std::optional<ellipse1_t> PickEllipse(bool use_target, const std::vector<ellipse1_t>& list,
                                      double target, double scale) {
    const SnapshotSettings& s = snapshot_settings();
    std::optional<ellipse1_t> chosen;
    double nearest = 0;
    for (const ellipse1_t& e : list) {
        const double smaller = scale * e.minDiameter, larger = scale * e.maxDiameter;
        if (smaller < s.MinDiameter || larger > s.MaxDiameter)
            continue;
        if (use_target && !(target - 0.1 < smaller && larger < target + 0.1))
            continue;
        const double distance = e.x * e.x + e.y * e.y;
        if (!chosen || distance < nearest) {
            chosen = e;
            nearest = distance;
        }
    }
    return chosen;
}

bool TakeSnapshot(const std::string& caption, const std::string& viewer_missing_text,
                  SnapshotResult& result) {
    if (!FindCameraViewer()) {
        ShowViewerMissing(caption, viewer_missing_text);
        return false;
    }
    RequestSnapshot();
    snapshot_pause(snapshot_settings().SNAP_SHOT_PROCESS_WAIT);
    const bool read = ReadSnapshotResult(result);
    EndSnapshot();
    return read;
}

} // namespace camera_link
