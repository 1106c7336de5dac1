#pragma once

// The command loop of the main window: every action is queued when it is accepted and run from
// the application's idle event, one after the other, bracketed in the process log. It holds
// the interaction flags a command sets and the loop resets between commands. A command that
// throws is reported and ends the program in an orderly emergency stop that keeps the
// document in the backup file.

#include <deque>
#include <exception>
#include <memory>
#include <string>

#include "app/command_loop_window.h"
#include "platform/vcl/action.h"

struct ProgramSettings;

class CommandLoop {
public:
    // `sender` is handed to every command's handler (the main window), `window` answers what
    // the loop needs of it; `settings` give the log level, the command order test and the
    // exception handling.
    CommandLoop(TObject& sender, std::unique_ptr<CommandLoopWindow> window,
                const ProgramSettings& settings);
    ~CommandLoop();
    CommandLoop(const CommandLoop&) = delete;
    CommandLoop& operator=(const CommandLoop&) = delete;

    // Accepts an action (the action manager's execute hook): queued, and the command in
    // progress interrupted by its tag.
    void Accept(TAction* action, bool& handled);
    // Runs every queued command, one after the other (the application's idle event).
    void RunPending();
    // Runs one action at once as the loop does: logged, reported when it throws.
    void RunAction(TAction* action);
    // An error that reached the message loop outside a command.
    void ReportException(const std::exception& error);
    // Writes a process-log line of the level when PROCESS_LOG_LEVEL lets it through.
    void WriteProcessLog(int level, const std::string& text) const;
    // The interaction state in the process log (or the system's text of the code, when so set).
    void DumpInteractionState(int error_code);
    // Ends a candidate choice (the pick that opened it goes on), or a waiting pick with the
    // selection given back its layer colours and cleared, and asks the command to stop.
    void EscapeKeyProcess();

    // The queue of accepted, not yet started commands.
    std::deque<TAction*> PendingActions;
    // The action running, and its name (the mode commands keep the mode's action name here).
    TAction* CurrentAction = nullptr;
    std::string CurrentActionName;
    bool StatusBarModeOn = true;
    // Interaction state the loop resets or interrupts (the rest is the view's).
    bool StopRequest = false;
    bool PointEntered = false;
    bool KeepFocus = false;
    bool NumericEntryMode = false;
    // Runs after a command threw and the emergency stop ran (tests watch the end through it).
    TNotifyEvent OnAbnormalEnd;

private:
    void RunCommand(TAction* action);
    // The failed command's end: undo, backup, the end of the process, the log copied.
    void EmergencyStop(const std::string& caption);

    TObject& sender_;
    std::unique_ptr<CommandLoopWindow> window_holder_;
    CommandLoopWindow& window_;
    const ProgramSettings& settings_;
};
