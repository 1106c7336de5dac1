#pragma once

// The camera dialogs' side of the snapshot link: finding the running viewer, asking it for a
// snapshot with the ellipse search, the fixed wait, reading its answer files from the shared
// data folder, ending the snapshot; and the choice of the hole to centre on. The settings and the
// learned camera factor are shared by every camera dialog of the run.

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace camera_link {

// One found ellipse as the dialogs use it: centre in pixels from the middle of the picture
// (x to the right, y downwards), angle, larger and smaller diameter in pixels.
struct ellipse1_t {
    double x = 0;
    double y = 0;
    double angle = 0;
    double maxDiameter = 0;
    double minDiameter = 0;
};

struct SnapshotSettings {
    static constexpr int kDefaultWaitMs = 600;
    int AUTO_SNAP_SHOT_WAIT_MS = kDefaultWaitMs; // pause before an automatic snapshot
    int SNAP_SHOT_PROCESS_WAIT = kDefaultWaitMs; // pause between request and reading the answer
    double MinDiameter = 0.1;                    // mm, smallest hole taken
    double MaxDiameter = 4.1;                    // mm, largest hole taken

    // Reads both waits from section SystemDefine through the program's settings reader (the
    // dialogs pass GetIniValueInteger); 600 when missing or negative.
    void LoadWaits(const std::function<int(const std::string& section, const std::string& key,
                                           int fallback)>& read_integer);
};

// The settings of the run, shared by all camera dialogs.
SnapshotSettings& snapshot_settings();

// Picture-to-machine factor learned by hole finding; 1.0 at program start.
extern double CameraMoveFactor;

// The waits of the link sleep on the caller's thread, pumping nothing. Tests replace the pause
// to wait for the viewer instead of the clock; null restores the sleep.
using SnapshotPause = std::function<void(int milliseconds)>;
void set_snapshot_pause(SnapshotPause pause);
void snapshot_pause(int milliseconds);

// True when a viewer is running (its channel has a receiver).
bool FindCameraViewer();

// The box a dialog shows when no viewer runs: its text S2 with its caption, warning icon.
void ShowViewerMissing(const std::string& caption, const std::string& text);

// Sends the message and waits for the viewer's acknowledgement; false when no viewer took it.
bool SendSnapshotRequest(std::uint64_t wParam, std::int64_t lParam);

// The request of a snapshot with the settings' diameter bounds (the previous answer's text
// removed first, so that only this request's answer is read), and its end.
bool RequestSnapshot();
bool EndSnapshot();

struct SnapshotResult {
    QImage picture;
    int Pixel = 1;
    double Value = 1.0;
    std::vector<ellipse1_t> ellipses;

    // Millimetres per pixel; 1 when Pixel is 0.
    double Scale() const { return Pixel == 0 ? 1.0 : Value / Pixel; }
};

// Loads "temp_capture.jpg" and then "temp_capture.txt" from the shared data folder. A picture
// that is missing or unreadable shows message 35302 and gives false (the text is not read);
// an unreadable text gives the same message.
bool ReadSnapshotResult(SnapshotResult& result);

// The ellipse nearest the middle of the picture among those within the settings' diameter
// bounds (and, with use_target, within 0.1 mm of the target diameter); the first of equally
// near ones. Diameters are compared in millimetres at scale mm per pixel.
std::optional<ellipse1_t> PickEllipse(bool use_target, const std::vector<ellipse1_t>& list,
                                      double target, double scale);

// A whole picture update: request, the process wait, the answer read, the end request. No
// viewer: the S2 box and false, nothing sent.
bool TakeSnapshot(const std::string& caption, const std::string& viewer_missing_text,
                  SnapshotResult& result);

} // namespace camera_link
