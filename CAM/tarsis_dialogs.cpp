/*
 * Builds two callbacks that each run a modal dialog; both hold the window by reference, so it must
 * outlive them, and read its caption file name at opening.
 */
#include "CAM/tarsis_dialogs.h"

#include "CAM/calibration_dialog.h"
#include "CAM/camera_offset_dialog.h"
#include "app/main_window.h"

namespace tarsis {

TCalibrationDialogs TarsisDialogs(TForm1& window) {
    TCalibrationDialogs dialogs;
    dialogs.Calibration = [&window] {
        TJqCalibrationDlg dialog(window.Handle(), 1, window.CamCaptionFileName);
        dialog.exec();
    };
    dialogs.CameraOffset = [&window] {
        TJqCameraSetDlg dialog(window.Handle(), 1, window.CamCaptionFileName);
        dialog.exec();
    };
    return dialogs;
}

} // namespace tarsis
