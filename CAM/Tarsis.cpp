// The entry of Tarsis, the calibration program: Lumora's shell under Tarsis's program policy
// (its own lock, process log and settings names, the machine layer in its calibration build,
// its own process-time view and distance form),
// with the main-window actions that open the calibration and camera offset dialogs.

#include "CAM/calibration_launchers.h"
#include "CAM/tarsis_dialogs.h"
#include "CAM/tarsis_policy.h"
#include "app/program_shell.h"

int main(int argc, char** argv) {
    ChooseProgram(tarsis::TarsisPolicy());
    TProgramStart start;
    start.ApplicationName = [] { return ProgramPolicy().Program; };
    start.WindowCreated = [](TForm1& window) {
        tarsis::AddCalibrationActions(window, tarsis::TarsisDialogs(window));
    };
    return RunProgram(argc, argv, start);
}
