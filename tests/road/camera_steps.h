#pragma once

// The maker's steps with the camera in Lumora's manual dialog, on whichever simulated machine
// the road runs: Oculon is the camera, on a picture folder whose frame a follower redraws from
// the head's position (camera_follower.h), calibrated to the frame's scale; the program
// settings make the dialogs wait for a slow camera. The steps switch the camera view, jog by
// typed steps and the jog cross, and press "Find hole and move" (in the manual dialog or the
// camera adjustment), each waiting until the viewer has read the picture from where the head
// now stands, as the maker looks before pressing the next button.

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "camera_follower.h"
#include "camera_view.h"
#include "head_source.h"
#include "lumora_road.h"
#include "road_home.h"
#include "road_program.h"

namespace road {

// The camera's frame: 640 x 480 pixels at 50 pixels a millimetre (12.8 x 9.6 mm of the board);
// Oculon is calibrated to the same scale.
inline constexpr CameraFrame kCameraFrame{640, 480, 50};

// A slow camera: its picture shows the head where it stood a second ago. The program settings
// make the camera dialogs wait for it, as the ellipse settings dialog of an earlier run left
// them: the pause after each centring move before the picture is taken (the settle wait) and
// the pause between the request and reading the viewer's answer (the detection wait), both at
// the most that dialog takes.
inline constexpr std::chrono::milliseconds kCameraLatency{1000};

// Where the head ends, per axis: the search stops once the hole lies within the larger of a
// machine step and a pixel of the picture's middle (one pixel here, 0.02 mm), and measures a
// drawn hole to a small part of a pixel through the viewer's JPEG; half a pixel more for that.
inline constexpr double kCentredMm = 1.5 / kCameraFrame.pixels_per_mm;
// A second press finds the hole centred: it moves the head by no more than a pixel.
inline constexpr double kSecondPressMm = 1 / kCameraFrame.pixels_per_mm;
// The diameters on the result form: the hole's, to a pixel.
inline constexpr double kDiameterMm = 1 / kCameraFrame.pixels_per_mm;

// A hole the maker centres on, and where the camera is jogged to first, beside it.
struct HoleApproach {
    std::size_t pad;                    // of the test board
    testing_support::BoardPoint beside; // mm from the hole's centre
    const char* name;
};

inline constexpr HoleApproach kHoleApproaches[] = {
    // A large corner hole alone in the picture.
    {0, {0.6, -0.7}, "corner hole"},
    // A small hole of the middle row, its neighbours 4 mm away in the same picture.
    {6, {-0.8, 0.5}, "middle row hole"},
};

// A place of the blank with no hole within the picture.
inline constexpr testing_support::BoardPoint kNoHoleInView{20, 6};

// The error of the line's camera offset that the camera adjustment mends, mm.
inline constexpr testing_support::BoardPoint kOffsetError{0.4, -0.3};

// The camera adjustment's form and the hole finding's result form.
inline const QString kCameraAdjustDialog = "JqCameraAdjustDlg";
inline const QString kHoleResultForm = "EllipseMoveResult";

// The program's message when no hole is in the picture.
QString NoHoleText(const Language& language);

class CameraSteps {
public:
    // The waits for the slow camera written into the program settings of the home's shared
    // data, the follower started over the board with the camera's mount, and Oculon
    // calibrated to the frame and started on its folder. `log` gives the machine's log for
    // failure messages.
    CameraSteps(RoadHome& home, const Language& language,
                const testing_support::TwoLayerBoard& board, HeadSource head, CameraMount mount,
                std::function<std::string()> log);
    ~CameraSteps();
    CameraSteps(const CameraSteps&) = delete;
    CameraSteps& operator=(const CameraSteps&) = delete;

    // The camera and Oculon run; a failure is added when not.
    bool Started() const;
    // The frames were all written.
    bool Failed() const { return follower_->Failed(); }

    // The line's camera in its PROC.SYS: a camera on the head, at the offset from the spindle.
    static void SetLineCamera(const std::string& proc_file, testing_support::BoardPoint offset);
    // Machining > Manual operation opened in Lumora's machine mode: the dialog the steps
    // press in.
    void OpenManualDialog(LumoraRoad& road, QString dialog);

    HeadPoint Head() const { return head_(); }
    // Where the camera looks now, and the board point under the spindle.
    testing_support::BoardPoint Looking() const { return follower_->Mount().LookingAt(Head()); }
    testing_support::BoardPoint Spindle() const { return follower_->Mount().SpindleAt(Head()); }
    std::string Log() const { return log_(); }

    // The camera view switched on or off by its button: until the head has moved by the
    // line's camera offset and the camera's picture from there is in.
    void CameraView(bool on);
    // One jog along an axis by the jog cross's button, the step typed first: until the head
    // has moved and the viewer has the picture from there.
    void Jog(double mm, bool along_x);
    // The head jogged, an axis at a time, until `where` (Looking or Spindle) is the board
    // point, to `within` mm.
    void JogTo(testing_support::BoardPoint (CameraSteps::*where)() const,
               testing_support::BoardPoint target, double within);
    // "Find hole and move" pressed in the window, the result form read and closed with OK;
    // its smallest and largest diameter, mm.
    void FindHole(const QString& window, double& smallest, double& largest);
    // The camera jogged to `beside` (mm from the pad's hole), "Find hole and move": the camera
    // ends over the hole's centre, the result form gives its drill, and a second press moves
    // the head by a pixel at most.
    void CentreOnHole(const testing_support::BoardPad& pad, testing_support::BoardPoint beside,
                      double jog_within);
    // The dialog's "Camera adjustment": its circle finder centres the camera on the pad's hole,
    // "Update" takes the move into the line's camera offset, and no message comes.
    void AdjustOnHole(const testing_support::BoardPad& pad);
    // "Find hole and move" with no hole in the picture: the program's message (and no result
    // form), closed with its button.
    void FindNoHole(const Language& language);

private:
    RoadProgram& Lumora() { return *lumora_; }

    HeadSource head_;
    std::function<std::string()> log_;
    std::unique_ptr<CameraFollower> follower_;
    std::unique_ptr<RoadProgram> oculon_;
    RoadProgram* lumora_ = nullptr;
    QString dialog_;
};

} // namespace road
