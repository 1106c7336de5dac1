#pragma once

// The capture layer of the viewer: what the main window needs of a camera, behind one interface
// that a real camera (Qt Multimedia) and a folder of picture files both provide.

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace oculon {

struct VideoMode {
    int width = 0;
    int height = 0;
    int bits = 24;
    std::string subtype; // the pixel format's name where the source knows it
};

// "%dx%dx%db", then a blank and the subtype when there is one.
std::string mode_text(const VideoMode& mode);

class VideoSource {
public:
    virtual ~VideoSource() = default;

    virtual std::vector<std::string> DeviceNames() const = 0;

    // Builds the picture of the named device in its default mode and starts the live picture;
    // false when the device cannot be opened (nothing runs then).
    virtual bool Open(const std::string& name) = 0;
    virtual std::string CurrentDevice() const = 0;

    virtual std::vector<VideoMode> Modes() const = 0;
    virtual int ModeIndex() const = 0;
    // Switches the open device to the mode with that index and restarts the live picture.
    virtual bool SetMode(int index) = 0;
    VideoMode CurrentMode() const;

    virtual bool StartPreview() = 0;
    virtual void StopPreview() = 0;
    virtual bool Previewing() const = 0;

    // Asks for the next frame to reach OnFrameGrabbed; refused (false) unless a live picture or a
    // recording runs.
    virtual bool CaptureFrame() = 0;

    // Recording into the file; the container is the one the source offers (its extension).
    virtual std::string RecordingExtension() const = 0;
    virtual bool StartRecording(const std::string& path) = 0;
    // Whether the source can record at all (a camera can, picture files cannot).
    virtual bool CanRecord() const { return true; }
    // Stops; OnRecordingStopped follows once the file is complete.
    virtual void StopRecording() = 0;
    virtual bool Recording() const = 0;

    // The camera's own settings page, where it has one.
    virtual bool HasSettingsPage() const { return false; }
    virtual void ShowSettingsPage() {}

    // The device's system path (/dev/video0) where there is one, for its controls.
    virtual std::string DevicePath() const { return {}; }

    std::function<void(const QImage&)> OnFrame;        // every frame of the live picture
    std::function<void(const QImage&)> OnFrameGrabbed; // the frame that CaptureFrame asked for
    std::function<void()> OnRecordingStopped;
    std::function<void()> OnDeviceLost;
};

} // namespace oculon
