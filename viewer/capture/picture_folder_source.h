#pragma once

// A camera made of picture files: the frames of a folder in any picture format Qt reads, shown in name order and over
// again, for tests and for a machine without a camera. Its one device is named after the folder;
// its one mode is the size (and format) of the first frame. A folder that vanishes or holds no readable frame
// any more while the picture runs is a lost device.

#include "viewer/capture/video_source.h"

#include <QTimer>

namespace oculon {

class PictureFolderSource : public VideoSource {
public:
    static constexpr int kFrameIntervalMs = 100;

    explicit PictureFolderSource(std::string folder);

    std::vector<std::string> DeviceNames() const override;
    bool Open(const std::string& name) override;
    std::string CurrentDevice() const override { return open_ ? DeviceName() : std::string(); }
    std::vector<VideoMode> Modes() const override;
    int ModeIndex() const override { return open_ ? 0 : -1; }
    bool SetMode(int index) override;
    bool StartPreview() override;
    void StopPreview() override;
    bool Previewing() const override { return timer_.isActive(); }
    bool CaptureFrame() override;
    std::string RecordingExtension() const override { return "avi"; }
    // Picture files cannot be recorded: refused.
    bool StartRecording(const std::string&) override { return false; }
    bool CanRecord() const override { return false; }
    void StopRecording() override {}
    bool Recording() const override { return false; }

    // Shows the next frame now, as the timer would; false (and the device lost) when none can
    // be read.
    bool NextFrame();
    const std::string& Folder() const { return folder_; }

private:
    std::string DeviceName() const;
    std::vector<std::string> FrameFiles() const;
    void Lose();

    std::string folder_;
    bool open_ = false;
    bool grabPending_ = false;
    size_t next_ = 0;
    QImage frame_;
    // The first frame's format, the mode's pixel format ("PNG", "JPG" ...).
    std::string format_ = "JPEG";
    QTimer timer_;
};

} // namespace oculon
