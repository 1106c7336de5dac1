// The command loop: every action of the main window is queued when it is accepted and run from
// the application's idle event, one after the other, bracketed in the process log. A command
// that throws is reported and ends the program in an orderly emergency stop that keeps the
// document in the backup file.

#include <QDateTime>
#include <QLocale>
#include <cstring>
#include <filesystem>

#include "app/exception_report.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/process_log.h"
#include "app/program_policy.h"
#include "app/view_interaction.h"
#include "mware/prop_cad_queries.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

// Date and time as the log lines carry them: short date, a blank, long time.
std::string log_time_stamp() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + " " +
            locale.toString(now.time(), QLocale::LongFormat))
        .toStdString();
}

std::string command_line(const std::string& caption, const char* what) {
    return log_time_stamp() + ":" + caption + what;
}

std::string real_text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

void TForm1::WriteProcessLog(int level, const std::string& text) {
    const int threshold = Settings.ProcessLogLevel;
    if (threshold != 0 && threshold >= level)
        AppendProcessLog(text);
}

void TForm1::ActionManager1Execute(TAction* action, bool& handled) {
    handled = true;
    // A window zoom waiting for its rectangle swallows every other command.
    if (Action("ViewZoomInRect")->Checked)
        return;
    PendingActions.push_back(action);
    const int tag = action->Tag();
    if (!StaticText1->Caption().empty()) {
        const bool interrupts = tag == 1 || tag == 2 || (tag == 3 && !Settings.CommandOrderTest);
        if (interrupts) {
            EscapeKeyProcess();
            EscapeKeyProcess();
        }
    } else if (Interaction().candidateWait) {
        EscapeKeyProcess();
    }
}

void TForm1::EscapeKeyProcess() {
    if (Interaction().EscapeKeyProcess())
        StopRequest = true;
    WriteProcessLog(1, log_time_stamp() + ":" + " escape key processed.");
}

void TForm1::ApplicationEvents1Idle(TObject*, bool&) {
    while (!PendingActions.empty()) {
        if (!StatusBarModeOn) {
            StatusBar1->SimplePanel = false;
            StatusBar1->Invalidate();
            StaticText1->SetVisible(true);
            StatusBarModeOn = true;
        }
        TAction* action = PendingActions.front();
        PendingActions.pop_front();
        RunCommand(action);
    }
}

void TForm1::RunAction(TAction* action) {
    if (action && action->Enabled)
        RunCommand(action);
}

void TForm1::RunCommand(TAction* action) {
    TAction* const previous = CurrentAction;
    CurrentAction = action;
    CurrentActionName = action->Name();
    const std::string caption = action->Caption;
    const int tag = action->Tag();
    if (tag == 3)
        KeepFocus = true;
    const std::string saved_prompt = StaticText1->Caption();
    StaticText1->SetCaption(action->HelpKeyword);
    StopRequest = false;
    NumericEntryMode = false;
    // Points typed in the numeric bar for one command are not typed for the next.
    Interaction().numericRepeat = false;
    WriteProcessLog(1, command_line(caption, " command start"));

    bool failed = false;
    try {
        if (action->OnExecute)
            action->OnExecute(this);
    } catch (...) {
        failed = true;
        DumpInteractionState(0);
        // The calibration program logs the abnormal end alone.
        if (!ProgramPolicy().CalibrationBuild())
            WriteProcessLog(1, CurrentExceptionReport());
    }
    if (failed) {
        if (Messages)
            Messages->ShowMessage(1011, platform::MB_OK);
        EmergencyStop(caption);
    }
    WriteProcessLog(1, command_line(caption, " command end"));

    Interaction().pickFilter = 0;
    PointEntered = false;
    KeepFocus = false;
    StaticText1->SetCaption(saved_prompt);
    StopRequest = false;
    CurrentAction = previous;
    if (failed && OnAbnormalEnd)
        OnAbnormalEnd(this);
}

void TForm1::EmergencyStop(const std::string& caption) {
    try {
        EditUndoExecute(this);
    } catch (...) {
        // The document as it is goes into the backup all the same.
        WriteProcessLog(1, CurrentExceptionReport());
    }
    DataSaveToBackUp2(3);
    CadBasis.SuppressDrawing();
    Ending = true;
    AbnormalEnd = true;
    WriteProcessLog(1, command_line(caption, " command abnormal end"));
    EndProcess();
    // The process log goes beside the document, named like it with ".log".
    if (!DocumentPath.empty()) {
        std::error_code error;
        const std::filesystem::path copy =
            std::filesystem::path(DocumentPath).replace_extension(".log");
        std::filesystem::copy_file(ProcessLogPath(), copy,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            platform::user_services().show_message("The process log could not be copied to " +
                                                       copy.string() + ": " + error.message(),
                                                   "Error", platform::MessageStyle::Error);
    }
    Application->Terminate();
}

void TForm1::DumpInteractionState(int error_code) {
    if (Settings.ExceptionProcessType != 0) {
        platform::user_services().message_box(std::strerror(error_code), "", platform::MB_OK);
        return;
    }
    const ViewInteraction& view = Interaction();
    // The arc rubber band runs counter-clockwise while arcDirection holds.
    WriteProcessLog(1, "rubtype=" + std::to_string(view.rubberKind) +
                           "/arubcw=" + (view.arcDirection ? "0" : "1") +
                           "\nrubfx=" + real_text(view.rubberFirst.x()) +
                           "/rubfy=" + real_text(view.rubberFirst.y()) +
                           "\nrubsx=" + real_text(view.rubberSecond.x()) +
                           "/rubsy=" + real_text(view.rubberSecond.y()) + "\n");
    WriteProcessLog(1, "bfrupntx=" + std::to_string(view.releasePixel.X) +
                           "/bfrupnty=" + std::to_string(view.releasePixel.Y) +
                           "\nbfrdpntx=" + std::to_string(view.pressPixel.X) +
                           "/bfrdpnty=" + std::to_string(view.pressPixel.Y) +
                           "\ncurbh=" + std::to_string(view.elementBoard) +
                           "/curlh=" + std::to_string(view.elementLayer) +
                           "/curph=" + std::to_string(view.elementPattern) +
                           "/curpi=" + std::to_string(view.elementIndex) + "\n");
    // The numeric bar's point and entry, and the names of the board and layer of the object
    // last found under the mouse.
    const double bar_x = Form14 ? Form14->FResultX : 0, bar_y = Form14 ? Form14->FResultY : 0;
    WriteProcessLog(1, "numbarx=" + real_text(bar_x) + "/numbary=" + real_text(bar_y) +
                           "/numbar=" + (Form14 ? Form14->EntryText() : std::string()) + "\n");
    std::string board_name, layer_name;
    mware::FindLayerNames(CadBasis.Props(), view.elementBoard, view.elementLayer, board_name,
                          layer_name);
    WriteProcessLog(1, "curbn=" + board_name + "/curln=" + layer_name + "\n");
}

void TForm1::ApplicationEvents1Exception(TObject*, const std::exception& error) {
    if (Settings.ExceptionProcessType != 0) {
        DumpInteractionState(errno);
        return;
    }
    const std::string text = std::string("Exception catch : ") + error.what();
    if (Ending)
        WriteProcessLog(1, text);
    else
        platform::user_services().message_box(text, "", platform::MB_OK);
}
