// The command loop: the queue of accepted actions, run from the application's idle event, the
// process log's command lines, and the emergency stop after a command that threw.

#include "app/command_loop.h"

#include <QDateTime>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/exception_report.h"
#include "app/process_log.h"
#include "app/program_policy.h"
#include "app/program_settings.h"
#include "app/view_interaction.h"
#include "mware/prop_cad_queries.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

// Date and time as the log lines carry them: short date, a blank, long time.
std::string log_time_stamp() {
    // The system locale decides the format, so stamps differ between machines. The clock is read
    // once, so date and time belong to the same moment.
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + " " +
            locale.toString(now.time(), QLocale::LongFormat))
        .toStdString();
}

// The text in what brings its own leading blank, giving stamp:Caption command start.
std::string command_line(const std::string& caption, const char* what) {
    return log_time_stamp() + ":" + caption + what;
}

std::string real_text(double value) {
    // The longest %.15g result is sign, 15 digits, point and an exponent such as e+308, 22
    // characters, so 32 is enough.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

// window must not be null: window_ refers to the object window_holder_ owns, which is declared and
// so initialised first. The settings are held by reference and must outlive the loop; a changed
// log level counts from the next line written.
CommandLoop::CommandLoop(TObject& sender, std::unique_ptr<CommandLoopWindow> window,
                         const ProgramSettings& settings)
    : sender_(sender), window_holder_(std::move(window)), window_(*window_holder_),
      settings_(settings) {}

CommandLoop::~CommandLoop() = default;

void CommandLoop::WriteProcessLog(int level, const std::string& text) const {
    // A threshold of 0 turns the log off. With threshold 1 a level 1 line is written and a level 2
    // line is not.
    const int threshold = settings_.ProcessLogLevel;
    if (threshold != 0 && threshold >= level)
        AppendProcessLog(text);
}

void CommandLoop::Accept(TAction* action, bool& handled) {
    // Set before the zoom test, so an action dropped during a window zoom still counts as handled.
    handled = true;
    if (window_.ZoomRectangleWaiting())
        return;
    PendingActions.push_back(action);
    const int tag = action->Tag();
    if (!window_.Prompt().empty()) {
        // Tags 1 and 2 interrupt the command in progress, tag 3 only while CommandOrderTest is
        // off. An action with another tag just waits in the queue.
        const bool interrupts = tag == 1 || tag == 2 || (tag == 3 && !settings_.CommandOrderTest);
        if (interrupts) {
            // Twice, because the first escape may only end a candidate choice and leave the pick
            // that opened it waiting; the second then ends that pick.
            EscapeKeyProcess();
            EscapeKeyProcess();
        }
    } else if (window_.Interaction().candidateWait) {
        EscapeKeyProcess();
    }
}

void CommandLoop::EscapeKeyProcess() {
    // The request stays set until RunCommand clears it, so the running command can see it after
    // its wait has ended.
    if (window_.Interaction().EscapeKeyProcess())
        StopRequest = true;
    WriteProcessLog(1, log_time_stamp() + ":" + " escape key processed.");
}

void CommandLoop::RunPending() {
    // The queue is tested again after each command, so actions accepted while one runs are started
    // in the same pass.
    while (!PendingActions.empty()) {
        if (!StatusBarModeOn) {
            window_.ShowCommandPanels();
            StatusBarModeOn = true;
        }
        TAction* action = PendingActions.front();
        // Taken off before it runs, so a nested call of RunPending cannot start the same action
        // again.
        PendingActions.pop_front();
        RunCommand(action);
    }
}

void CommandLoop::RunAction(TAction* action) {
    // A null or disabled action is ignored without a log line. RunPending makes no such test for
    // queued actions.
    if (action && action->Enabled)
        RunCommand(action);
}

void CommandLoop::RunCommand(TAction* action) {
    // Commands can nest through RunAction, so the outer action is kept here and put back at the
    // end. CurrentActionName is not put back.
    TAction* const previous = CurrentAction;
    CurrentAction = action;
    CurrentActionName = action->Name();
    // Copied, so the start and end lines carry the same caption even if the handler changes the
    // action's.
    const std::string caption = action->Caption;
    const int tag = action->Tag();
    if (tag == 3)
        KeepFocus = true;
    const std::string saved_prompt = window_.Prompt();
    // Accept takes a non-empty prompt as a command in progress, so this text also decides whether
    // a newly accepted action may interrupt this one.
    window_.SetPrompt(action->HelpKeyword);
    // Drops a request left by escapes that were meant for the command before.
    StopRequest = false;
    NumericEntryMode = false;
    // Points typed in the numeric bar for one command are not typed for the next.
    window_.Interaction().numericRepeat = false;
    WriteProcessLog(1, command_line(caption, " command start"));

    bool failed = false;
    // Nothing thrown by the handler leaves this function, so the resets below also run after a
    // failure.
    try {
        if (action->OnExecute)
            action->OnExecute(&sender_);
    } catch (...) {
        failed = true;
        DumpInteractionState(0);
        // The calibration program logs the abnormal end alone.
        if (!ProgramPolicy().CalibrationBuild())
            WriteProcessLog(1, CurrentExceptionReport());
    }
    // The message comes first, since EmergencyStop ends the process and terminates the
    // application.
    if (failed) {
        window_.ShowTableMessage(1011);
        EmergencyStop(caption);
    }
    // Written for a failed command too, after its abnormal end line.
    WriteProcessLog(1, command_line(caption, " command end"));

    window_.Interaction().pickFilter = 0;
    PointEntered = false;
    KeepFocus = false;
    window_.SetPrompt(saved_prompt);
    StopRequest = false;
    CurrentAction = previous;
    // Called last, so the handler finds the flags reset and the previous action restored.
    if (failed && OnAbnormalEnd)
        OnAbnormalEnd(&sender_);
}

void CommandLoop::EmergencyStop(const std::string& caption) {
    try {
        // Undone before the backup, so that the backup holds the document without the failed
        // command's last step.
        window_.UndoLastStep();
    } catch (...) {
        // The document as it is goes into the backup all the same.
        WriteProcessLog(1, CurrentExceptionReport());
    }
    window_.BackUpDocument();
    window_.MarkAbnormalEnd();
    // Logged before the copy below, so the copied log includes this line.
    WriteProcessLog(1, command_line(caption, " command abnormal end"));
    window_.EndProcess();
    // The process log goes beside the document, named like it with ".log".
    const std::string document_path = window_.DocumentPath();
    // A document without a path has nothing to put the log beside, so no copy is made.
    if (!document_path.empty()) {
        std::error_code error;
        const std::filesystem::path copy =
            std::filesystem::path(document_path).replace_extension(".log");
        // An earlier log of that name is replaced. With the error code argument a failed copy is
        // reported through it instead of thrown, so Terminate is still reached.
        std::filesystem::copy_file(ProcessLogPath(), copy,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            platform::user_services().show_message("The process log could not be copied to " +
                                                       copy.string() + ": " + error.message(),
                                                   "Error", platform::MessageStyle::Error);
    }
    Application->Terminate();
}

void CommandLoop::DumpInteractionState(int error_code) {
    // In this mode the code's text is shown in a box and no state is logged.
    if (settings_.ExceptionProcessType != 0) {
        platform::user_services().message_box(std::strerror(error_code), "", platform::MB_OK);
        return;
    }
    const ViewInteraction& view = window_.Interaction();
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
    double bar_x = 0, bar_y = 0;
    // Filled by NumericBarEntry through its reference parameters.
    std::string bar_text;
    window_.NumericBarEntry(bar_x, bar_y, bar_text);
    WriteProcessLog(1, "numbarx=" + real_text(bar_x) + "/numbary=" + real_text(bar_y) +
                           "/numbar=" + bar_text + "\n");
    std::string board_name, layer_name;
    mware::FindLayerNames(window_.Props(), view.elementBoard, view.elementLayer, board_name,
                          layer_name);
    WriteProcessLog(1, "curbn=" + board_name + "/curln=" + layer_name + "\n");
}

void CommandLoop::ReportException(const std::exception& error) {
    if (settings_.ExceptionProcessType != 0) {
        DumpInteractionState(errno);
        return;
    }
    const std::string text = std::string("Exception catch : ") + error.what();
    // While the program ends no box is opened, and the text goes to the log at level 1.
    if (window_.Ending())
        WriteProcessLog(1, text);
    else
        platform::user_services().message_box(text, "", platform::MB_OK);
}
