#pragma once

// The main-window actions of Tarsis and what they run: "手操作" (CAMManual) opens the
// calibration dialog and "カメラオフセット" (CAMCAM01) the camera offset dialog, each through a
// launcher that connects to the machine first and disconnects when the dialog is closed, so
// the machine link is open only while one of them runs.

#include <functional>

class TAction;
class TForm1;

namespace tarsis {

// The dialogs the launchers show modally (set by the program, replaced in tests).
struct TCalibrationDialogs {
    std::function<void()> Calibration;
    std::function<void()> CameraOffset;
};

// On a GRBL line neither: a message says where its calibration is done. n 1: the camera
// offset dialog when the machine has a camera (else message 35103); any
// other n: the calibration dialog. Commands are tried meanwhile even after an earlier
// communication error (manual operation). Returns 1.
int CalibrationOperation(int n, const TCalibrationDialogs& dialogs);

// Connects; an uninitialised table (-50) still opens the dialog so that it can be written.
void OpenCalibrationDialog(const TCalibrationDialogs& dialogs);
// Connects; machine types 6 and 14 disconnect again without the dialog.
void OpenCameraOffsetDialog(const TCalibrationDialogs& dialogs);

// The two actions on the main window, their handlers ManuOpeClick and CAMCameraExecute,
// with their items in the machine menu.
void AddCalibrationActions(TForm1& window, TCalibrationDialogs dialogs);

} // namespace tarsis
