#pragma once

// The cameras of the system through Qt Multimedia (V4L2 devices on Linux): the device list, the
// modes of a camera, the live picture through a video sink, one-frame capture, recording through
// the backend's recorder and the loss of the device.

#include "viewer/capture/video_source.h"

#include <QCameraDevice>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QMediaDevices;
class QMediaRecorder;
class QVideoSink;
class QVideoFrame;

namespace oculon {

class QtCameraSource : public VideoSource {
public:
    QtCameraSource();
    ~QtCameraSource() override;

    std::vector<std::string> DeviceNames() const override;
    bool Open(const std::string& name) override;
    std::string CurrentDevice() const override;
    std::vector<VideoMode> Modes() const override;
    int ModeIndex() const override { return modeIndex_; }
    bool SetMode(int index) override;
    bool StartPreview() override;
    void StopPreview() override;
    bool Previewing() const override;
    bool CaptureFrame() override;
    std::string RecordingExtension() const override;
    bool StartRecording(const std::string& path) override;
    void StopRecording() override;
    bool Recording() const override;
    std::string DevicePath() const override;

private:
    void Frame(const QVideoFrame& frame);
    void InputsChanged();

    std::unique_ptr<QMediaDevices> devices_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaRecorder> recorder_;
    std::unique_ptr<QCamera> camera_;
    QCameraDevice device_;
    int modeIndex_ = -1;
    bool grabPending_ = false;
    bool recording_ = false;
};

} // namespace oculon
