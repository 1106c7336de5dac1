#pragma once

// Lumora's camera client behind the manual dialogs' camera seam: the picture update under the
// main view, the hole centring, the camera adjustment and the drill check, the main view
// following the camera and the move to a point picked in it, all over the snapshot link to the
// camera viewer.

#include "machine/machine_state.h"
#include "manual/camera_seam.h"

#include <QImage>

#include <functional>
#include <string>

class TCameraClient : public manual::TCameraSeam {
public:
    bool Available() const override;
    void SnapShot(const manual::TCameraCall& call) override;
    int CentreOnHole(const manual::TCameraCall& call) override;
    void AdjustCamera(const manual::TCameraCall& call) override;
    void CheckDrill(const manual::TCameraCall& call) override;
    void AutoSnapShot(const manual::TCameraCall& call, double distance) override;
    void TraceMainView(const manual::TCameraCall& call) override;
    void MoveToPickedPoint(const manual::TCameraCall& call) override;
    void ClearMainView(const manual::TCameraCall& call) override;

    // What the client needs of the main window, set by whoever installs it. Each may stay
    // empty: the client then leaves that step out.
    // Lays the picture under the drawing of the main view: its upper left corner in CAD mm, and
    // its scale as Value mm per Pixel pixels.
    std::function<void(const QImage& picture, const machine::TPoint& corner, int pixel,
                       double value)>
        DrawBitmapToBackground;
    // Takes the picture away from under the drawing and fits the whole drawing into the view.
    std::function<void()> FreeBitmapToBackground;
    // Centres the main view on the CAD point.
    std::function<void(const machine::TPoint& point)> ViewAtPoint;
    // Asks for a point in the main view with the prompt; false when cancelled.
    std::function<bool(const std::string& prompt, machine::TPoint& point)> PickPoint;
};

// The snapshot waits of section SystemDefine of the program settings, which each camera dialog
// reads as it is made (600 ms when missing or negative).
void LoadSnapshotWaits();
