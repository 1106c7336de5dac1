#include "viewer/capture/qt_camera_source.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QMimeType>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

namespace oculon {

namespace {

std::string name_of(const QCameraDevice& device) {
    return device.description().toStdString();
}

// The container a recording gets: AVI where the backend writes it, else what it offers first
// of Matroska and MPEG-4.
QMediaFormat::FileFormat recording_format() {
    const QList<QMediaFormat::FileFormat> formats =
        QMediaFormat().supportedFileFormats(QMediaFormat::Encode);
    for (QMediaFormat::FileFormat wanted :
         {QMediaFormat::AVI, QMediaFormat::Matroska, QMediaFormat::MPEG4})
        if (formats.contains(wanted))
            return wanted;
    return formats.isEmpty() ? QMediaFormat::UnspecifiedFormat : formats.first();
}

} // namespace

QtCameraSource::QtCameraSource()
    : devices_(std::make_unique<QMediaDevices>()),
      session_(std::make_unique<QMediaCaptureSession>()), sink_(std::make_unique<QVideoSink>()),
      recorder_(std::make_unique<QMediaRecorder>()) {
    session_->setVideoSink(sink_.get());
    session_->setRecorder(recorder_.get());
    QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged,
                     [this](const QVideoFrame& frame) { Frame(frame); });
    QObject::connect(devices_.get(), &QMediaDevices::videoInputsChanged,
                     [this] { InputsChanged(); });
    QObject::connect(recorder_.get(), &QMediaRecorder::recorderStateChanged,
                     [this](QMediaRecorder::RecorderState state) {
                         if (state == QMediaRecorder::StoppedState && recording_) {
                             recording_ = false;
                             if (OnRecordingStopped)
                                 OnRecordingStopped();
                         }
                     });
}

QtCameraSource::~QtCameraSource() {
    session_->setCamera(nullptr);
}

std::vector<std::string> QtCameraSource::DeviceNames() const {
    std::vector<std::string> names;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        names.push_back(name_of(device));
    return names;
}

bool QtCameraSource::Open(const std::string& name) {
    StopPreview();
    session_->setCamera(nullptr);
    camera_.reset();
    modeIndex_ = -1;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (name_of(device) == name) {
            device_ = device;
            camera_ = std::make_unique<QCamera>(device);
            QObject::connect(camera_.get(), &QCamera::errorOccurred,
                             [this](QCamera::Error error, const QString&) {
                                 if (error != QCamera::NoError && OnDeviceLost)
                                     OnDeviceLost();
                             });
            session_->setCamera(camera_.get());
            modeIndex_ = device.videoFormats().isEmpty() ? -1 : 0;
            if (modeIndex_ == 0)
                camera_->setCameraFormat(device.videoFormats().first());
            return StartPreview();
        }
    return false;
}

std::string QtCameraSource::CurrentDevice() const {
    return camera_ ? name_of(device_) : std::string();
}

std::vector<VideoMode> QtCameraSource::Modes() const {
    std::vector<VideoMode> modes;
    if (!camera_)
        return modes;
    for (const QCameraFormat& format : device_.videoFormats()) {
        const QSize size = format.resolution();
        const QImage::Format image =
            QVideoFrameFormat::imageFormatFromPixelFormat(format.pixelFormat());
        const int bits =
            image == QImage::Format_Invalid ? 24 : QImage::toPixelFormat(image).bitsPerPixel();
        modes.push_back(
            {size.width(), size.height(), bits,
             QVideoFrameFormat::pixelFormatToString(format.pixelFormat()).toStdString()});
    }
    return modes;
}

bool QtCameraSource::SetMode(int index) {
    const QList<QCameraFormat> formats = device_.videoFormats();
    if (!camera_ || index < 0 || index >= formats.size())
        return false;
    camera_->stop();
    camera_->setCameraFormat(formats[index]);
    modeIndex_ = index;
    return StartPreview();
}

bool QtCameraSource::StartPreview() {
    if (!camera_)
        return false;
    camera_->start();
    return camera_->isActive() || camera_->error() == QCamera::NoError;
}

void QtCameraSource::StopPreview() {
    if (camera_)
        camera_->stop();
}

bool QtCameraSource::Previewing() const {
    return camera_ && camera_->isActive();
}

bool QtCameraSource::CaptureFrame() {
    if (!Previewing() && !Recording())
        return false;
    grabPending_ = true;
    return true;
}

std::string QtCameraSource::RecordingExtension() const {
    const QMediaFormat::FileFormat format = recording_format();
    if (format == QMediaFormat::UnspecifiedFormat)
        return "avi";
    const QStringList suffixes = QMediaFormat(format).mimeType().suffixes();
    return suffixes.isEmpty() ? "avi" : suffixes.first().toStdString();
}

bool QtCameraSource::StartRecording(const std::string& path) {
    if (!camera_)
        return false;
    QMediaFormat format(recording_format());
    recorder_->setMediaFormat(format);
    recorder_->setOutputLocation(QUrl::fromLocalFile(QString::fromStdString(path)));
    recorder_->record();
    recording_ = recorder_->error() == QMediaRecorder::NoError;
    return recording_;
}

void QtCameraSource::StopRecording() {
    recorder_->stop();
}

bool QtCameraSource::Recording() const {
    return recording_;
}

std::string QtCameraSource::DevicePath() const {
    const std::string id = device_.id().toStdString();
    return id.rfind("/dev/", 0) == 0 ? id : std::string();
}

void QtCameraSource::Frame(const QVideoFrame& frame) {
    const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return;
    if (OnFrame)
        OnFrame(image);
    if (grabPending_) {
        grabPending_ = false;
        if (OnFrameGrabbed)
            OnFrameGrabbed(image);
    }
}

void QtCameraSource::InputsChanged() {
    if (!camera_)
        return;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id() == device_.id())
            return;
    StopPreview();
    if (OnDeviceLost)
        OnDeviceLost();
}

} // namespace oculon
