#include "viewer/capture/picture_folder_source.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace oculon {

namespace {

// A name filter for every picture format this Qt reads (PNG, BMP, TIFF, JPEG ... as its image
// plug-ins give them); QDir matches them in any letter case.
QStringList picture_name_filters() {
    QStringList filters;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        filters << "*." + QString::fromLatin1(format);
    return filters;
}

} // namespace

PictureFolderSource::PictureFolderSource(std::string folder) : folder_(std::move(folder)) {
    timer_.setInterval(kFrameIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { NextFrame(); });
}

std::string PictureFolderSource::DeviceName() const {
    // The name is kept in the viewer's settings, the same in either language.
    return "Pictures " + QDir(QString::fromStdString(folder_)).dirName().toStdString();
}

std::vector<std::string> PictureFolderSource::DeviceNames() const {
    return FrameFiles().empty() ? std::vector<std::string>{} : std::vector{DeviceName()};
}

std::vector<std::string> PictureFolderSource::FrameFiles() const {
    const QDir dir(QString::fromStdString(folder_));
    std::vector<std::string> files;
    for (const QString& name :
         dir.entryList(picture_name_filters(), QDir::Files, QDir::Name))
        files.push_back(dir.filePath(name).toStdString());
    return files;
}

bool PictureFolderSource::Open(const std::string& name) {
    StopPreview();
    open_ = false;
    if (name != DeviceName())
        return false;
    next_ = 0;
    frame_ = QImage();
    open_ = true;
    if (!NextFrame())
        return false;
    return StartPreview();
}

std::vector<VideoMode> PictureFolderSource::Modes() const {
    if (!open_ || frame_.isNull())
        return {};
    return {VideoMode{frame_.width(), frame_.height(), 24, format_}};
}

bool PictureFolderSource::SetMode(int index) {
    return open_ && index == 0 && StartPreview();
}

bool PictureFolderSource::StartPreview() {
    if (!open_)
        return false;
    timer_.start();
    return true;
}

void PictureFolderSource::StopPreview() {
    timer_.stop();
}

bool PictureFolderSource::CaptureFrame() {
    if (!Previewing())
        return false;
    grabPending_ = true;
    return true;
}

bool PictureFolderSource::NextFrame() {
    if (!open_)
        return false;
    const std::vector<std::string> files = FrameFiles();
    QImage frame;
    for (size_t tries = 0; tries < files.size() && frame.isNull(); ++tries)
    {
        const QString file = QString::fromStdString(files[next_++ % files.size()]);
        if (frame.load(file) && frame_.isNull())
            format_ = QFileInfo(file).suffix().toUpper().toStdString();
    }
    if (frame.isNull()) {
        Lose();
        return false;
    }
    // Frames of another size than the first are scaled to it, as a camera keeps its mode.
    if (!frame_.isNull() && frame.size() != frame_.size())
        frame = frame.scaled(frame_.size());
    frame_ = frame.convertToFormat(QImage::Format_RGB32);
    if (OnFrame)
        OnFrame(frame_);
    if (grabPending_) {
        grabPending_ = false;
        if (OnFrameGrabbed)
            OnFrameGrabbed(frame_);
    }
    return true;
}

void PictureFolderSource::Lose() {
    StopPreview();
    open_ = false;
    grabPending_ = false;
    if (OnDeviceLost)
        OnDeviceLost();
}

} // namespace oculon
