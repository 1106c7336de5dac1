#pragma once

// Oculon's main window: the live camera picture pixel for pixel with the measuring marker, the
// tool bar (menu, snapshot, recording), the buttons of camera, resolution, settings page,
// marker panel and light, the marker and calibration controls, and the snapshot link's receiver.
// The picture comes from a VideoSource (a camera, or a folder of picture files).

#include "viewer/capture/video_source.h"
#include "viewer/marker.h"
#include "viewer/snapshot_processing.h"
#include "viewer/viewer_settings.h"
#include "viewer/viewer_texts.h"

#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScreen;
class QToolButton;

namespace camera_link {
class MessageChannelServer;
}

namespace oculon {

class CameraLight;
class ChoiceDialog;
class SnapshotWindow;
class VideoView;

class OculonWindow : public QWidget {
public:
    static constexpr const char* kCaption = "Veltris Oculon";

    OculonWindow(std::unique_ptr<VideoSource> source, std::shared_ptr<const ViewerTexts> texts);
    ~OculonWindow() override;

    // What the window does when first shown: settings, the receiver of the snapshot link, the
    // camera and its format. False when the link's channel could not be opened: another viewer
    // runs, or the runtime folder is not private to the user (which is told in a message).
    bool Start();

    // The snapshot message: wParam 0 takes a snapshot with the diameter bounds of lParam,
    // 1 hides the frozen snapshot, anything else is ignored.
    void HandleSnapShotMessage(std::uint64_t wParam, std::int64_t lParam);
    // The user's snapshot (from the button) or the request's (pending mark kept).
    void Shot1Click(bool fromButton);

    void OpenCameraAtStart();
    void BuildVideoGraph(const std::string& name);
    void SetVideoFormat(int index);
    void ArrangeLayout();
    void ApplyMarker();
    void UpdateMarkerTexts();
    void Calibrate1Click();
    void Source1Click();
    void Format1Click();
    void Capture1Click();
    void Capture2Click();
    void Btn_LEDClick();

    // Modal windows run through this (tests answer them without a loop).
    std::function<int(QDialog&)> RunModal;
    // The recording's save dialog; returns the chosen path or "" when cancelled.
    std::function<QString(const QString& filter)> AskRecordingName;

    VideoSource& Source() { return *source_; }
    const ViewerSettings& Settings() const { return settings_; }
    bool SnapshotFrozen() const;
    const QImage& FrozenSnapshot() const { return frozen_; }
    int SnapshotsProcessed() const { return processed_; }
    bool SnapShotPending() const { return pending_; }
    double MinDiameter() const { return minDiameter_; }
    double MaxDiameter() const { return maxDiameter_; }
    SnapshotWindow& Form3() { return *form3_; }
    // The frame as shown, with the marker colour through the marker's holes.
    QImage ShownPicture() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildControls();
    void BuildMarkerControls(QWidget* panel);
    void ApplySettings();
    void CollectSettings();
    void FrameGrabbed(const QImage& frame);
    void DeviceLost();
    void RecordingStopped();
    void Timer1Timer();
    void StepCircleRadius(int delta);
    void StepGaugeInterval(int delta);
    void SetUnitFactors(int unit);
    QString FormatLength(int pixels) const;
    // The message of the key in the user's language, the detail (a path, a reason) below it.
    void ShowMessage(const std::string& key, const std::string& builtIn,
                     const std::string& detail = "");
    void UpdateRecordingButtons(bool recording);
    std::string NextRecordingName() const;
    SnapshotJob Job(bool drawMarker) const;

    std::unique_ptr<VideoSource> source_;
    std::shared_ptr<const ViewerTexts> texts_;
    std::unique_ptr<camera_link::MessageChannelServer> channel_;
    std::unique_ptr<CameraLight> light_;
    ViewerSettings settings_;

    QToolButton* toolButton2_;
    QToolButton* shot1_;
    QToolButton* capture1_;
    QToolButton* capture2_;
    QWidget* panel1_;
    VideoView* video_;
    QLabel* panel3_;
    QWidget* panel2_;
    QPushButton* format1_;
    QPushButton* source1_;
    QPushButton* vcapture1_;
    QPushButton* marker1_;
    QCheckBox* marker2_;
    QCheckBox* stayOnTop1_;
    QPushButton* btnLed_;
    QLineEdit* circleRadius3_;
    QLineEdit* circleRadius4_;
    QLineEdit* gaugeInterval3_;
    QLineEdit* gaugeInterval4_;
    QPushButton* markerColor1_;
    QCheckBox* caliper1_;
    QLineEdit* calibrate3_;
    QLineEdit* calibrate4_;
    QComboBox* calibrate5_;
    QMenu* popupMenu1_;
    std::unique_ptr<SnapshotWindow> form3_;
    std::unique_ptr<ChoiceDialog> form4_;
    std::unique_ptr<ChoiceDialog> form5_;
    QTimer timer1_;

    bool markerPanelOpen_ = false;
    MarkerShape marker_;
    Calibration calibration_;
    QColor markerColour_ = Qt::red;
    QDateTime grabTime_;
    QScreen* monitor_ = nullptr;
    bool pending_ = false;
    double minDiameter_ = 0;
    double maxDiameter_ = 0;
    double displayFactor_ = 1.0;
    double inputFactor_ = 1.0;
    bool ledOn_ = false;
    std::string recordingName_;
    QImage frozen_;
    int processed_ = 0;
};

} // namespace oculon
