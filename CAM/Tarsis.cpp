// The entry of Tarsis, the calibration program: Lumora's shell under Tarsis's program policy
// (its own lock, process log and settings names, the machine layer in its calibration build,
// its own process-time view and distance form),
// with the main-window actions that open the calibration and camera offset dialogs.

#include "CAM/calibration_launchers.h"
#include "CAM/tarsis_dialogs.h"
#include "CAM/tarsis_policy.h"
#include "app/program_shell.h"
#include "platform/command_line_help.h"

namespace {

const platform::ProgramHelp kTarsisHelp{
    "tarsis",
    {"[FILE]", "[ファイル]"},
    {"Tarsis, the calibration program of QX Path: measures and calibrates a PCB prototyping "
     "machine.",
     "Tarsis は QX Path の校正プログラムです。基板加工機を測定し、校正します。"},
    {},
    {"Tarsis runs beside Lumora with its own lock, process log and settings. A document named "
     "on the command line is opened as in Lumora.",
     "Tarsis は独自のロック、プロセスログ、設定で Lumora と並んで動きます。コマンドラインで"
     "指定したドキュメントは Lumora と同じように開きます。"}};

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kTarsisHelp))
        return *answered;
    ChooseProgram(tarsis::TarsisPolicy());
    TProgramStart start;
    start.ApplicationName = [] { return ProgramPolicy().Program; };
    start.WindowCreated = [](TForm1& window) {
        tarsis::AddCalibrationActions(window, tarsis::TarsisDialogs(window));
    };
    return RunProgram(argc, argv, start);
}
