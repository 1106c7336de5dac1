#pragma once

// A camera over a test board: each frame is drawn when it is asked for, showing the board's
// holes (dark on bright copper) where a camera at the head's position would see them. The
// head's position comes from the caller (the tests ask the simulated machine), so a loop that
// moves the head by what it sees closes as on a real machine.

#include "viewer/capture/video_source.h"

#include "machine/machine_state.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace oculon_testing {

struct BoardHole {
    double x = 0, y = 0; // mm, CAD axes (y up)
    double diameter = 1.0;
};

class BoardPictureSource : public oculon::VideoSource {
public:
    // head: where the camera looks, mm in the holes' frame; scale: the picture's true mm per
    // pixel (the viewer's calibration may differ, as a lens does).
    BoardPictureSource(std::vector<BoardHole> holes, std::function<machine::TPoint()> head,
                       double scale, int width = 640, int height = 480)
        : holes_(std::move(holes)), head_(std::move(head)), scale_(scale),
          mode_{width, height, 24, "RGB"} {}

    std::vector<std::string> DeviceNames() const override { return {"Test board"}; }
    // Opening starts the live picture, as a camera's does.
    bool Open(const std::string& name) override {
        open_ = previewing_ = (name == "Test board");
        return open_;
    }
    std::string CurrentDevice() const override { return open_ ? "Test board" : ""; }
    std::vector<oculon::VideoMode> Modes() const override { return {mode_}; }
    int ModeIndex() const override { return open_ ? 0 : -1; }
    bool SetMode(int index) override { return (previewing_ = open_ && index == 0); }
    bool StartPreview() override { return previewing_ = open_; }
    void StopPreview() override { previewing_ = false; }
    bool Previewing() const override { return previewing_; }
    // The frame is drawn once the request's handler has returned, as a camera delivers the
    // next frame.
    bool CaptureFrame() override {
        if (!previewing_)
            return false;
        QTimer::singleShot(0, [this] {
            const QImage frame = Draw(head_());
            if (OnFrame)
                OnFrame(frame);
            if (OnFrameGrabbed)
                OnFrameGrabbed(frame);
        });
        return true;
    }
    std::string RecordingExtension() const override { return "avi"; }
    bool StartRecording(const std::string&) override { return false; }
    void StopRecording() override {}
    bool Recording() const override { return false; }

    QImage Draw(const machine::TPoint& head) const;

    // The camera is unplugged during the live picture: it stops and reports the loss.
    void Unplug() {
        open_ = previewing_ = false;
        if (OnDeviceLost)
            OnDeviceLost();
    }

private:
    std::vector<BoardHole> holes_;
    std::function<machine::TPoint()> head_;
    double scale_;
    oculon::VideoMode mode_;
    bool open_ = false;
    bool previewing_ = false;
};

} // namespace oculon_testing
