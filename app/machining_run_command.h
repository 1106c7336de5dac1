#pragma once

// The machining command of the CAM modes (CAMProcessing, handler ProcStartClick): the current
// machining layer's process model computed for its side and machined on the machine line
// through the run engine over the machine link. The window owns one; it keeps the paths of the
// last process model and where a run that did not finish may go on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/command_context.h"
#include "app/machining_run_window.h"
#include "app/run_resume_file.h"
#include "machine/run/run_engine.h"
#include "mware/tool_paths.h"

class QWidget;

class MachiningRunCommand {
public:
    // The command behind the window's CAMProcessing action, which runs ProcStartClick.
    MachiningRunCommand(const CommandContext& context, std::unique_ptr<MachiningRunWindow> window);
    ~MachiningRunCommand();

    void ProcStartClick();
    void MachineRun(const machine_run::TRunJob& job, machine_run::TRunPosition from);
    // The run's highlight and drawn elements emptied; its paths forgotten; back to the main
    // model with the view redrawn; all of these before a new process model.
    void RunClearHighlights();
    void RunClearPaths();
    void EraseProcessDisplay();
    void ResetProcessPaths();

    // Set by Esc while a run polls it: the run stops before its next element.
    bool RunStopRequested = false;
    // The paths of the last process model, and where a run that did not finish may go on.
    std::vector<mware::TToolPInfo> RunPaths;
    // Its uncounted distances stay empty: the run's end counts them.
    TRunResumeState RunResume;
    // How the last run ended: its status (machine_run::TRunStatus) and message.
    int LastRunStatus = 0;
    std::string LastRunResult;

private:
    // The window the run's dialogs open over.
    QWidget* Owner() const;
    // A run that ended with the program (kept on disk, app/run_resume_file.h): its cut
    // distances counted, and its rest offered like that of a run this program stopped.
    void TakeKeptRun();
    // The run's state on disk: where to go on (none when `RunResume` is not valid) and the
    // cut distances not yet counted.
    void KeepRun(const std::map<int, double>& uncounted) const;
    // The post-information table written to its file.
    void SavePostInfo() const;
    // The layer type of a layer of the properties; -1 when there is none.
    int LayerTypeOf(int board_handle, int layer_handle) const;
    // The manual dialog of the run, modal in the mode (2 after a tool change and at the end);
    // its ExitRequest 2 shows it once modelessly in mode 0 and then opens it again.
    void RunManualDialog(int mode);
    // Before the first move of a run: the board turned to the layer's side (0 top, 1 bottom)
    // when the machine stands on the other, then aligned in the manual dialog (mode 0); false
    // when the user declines.
    bool TurnBoardForRun(int side);

    CommandContext context_;
    std::unique_ptr<MachiningRunWindow> window_;
};
