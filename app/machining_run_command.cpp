// The machining command of the CAM modes (CAMProcessing, handler ProcStartClick): the current
// machining layer's process model is computed for its side and machined on the machine line
// through the run engine over the machine link, with the remaining time in the progress, the
// element being machined highlighted, Esc or the progress's cancel as the stop request, the
// tool-change form where the machine has no tool changer, the end-of-run form and the manual
// dialog of the run (mode 2) after a tool change and at the end. A layer of the other board
// side first asks for the board to be turned and opens the manual dialog (mode 0) to align it.
// A run that stopped or lost the machine offers the rest at the next start.

#include "app/machining_run_command.h"
#include "Usrvcl/modal_runner.h"
#include "app/dialog_position.h"
#include "app/machine_busy.h"
#include "app/machine_line.h"
#include "app/manual_operation_dialog.h"
#include "app/process_end_dialog.h"
#include "app/process_time_window.h"
#include "app/run_outcome_text.h"
#include "app/run_resume_file.h"
#include "app/tool_change_dialog.h"
#include "machine/comm_link.h"
#include "machine/machine.h"
#include "machine/machine_geometry.h"
#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/run/link_run_machine.h"
#include "machine/run/run_engine.h"
#include "mware/cad_kinds.h"
#include "mware/machine_settings.h"
#include "mware/process_time.h"
#include "platform/user_services.h"
#include "platform/vcl/action.h"
#include "platform/vcl/application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSettingsNotRead = 29000;
// The machining layers besides the top milling and the drill layer: bottom milling, routing.
constexpr int kMillBottom = 7;
constexpr int kRouting = 11;
constexpr std::chrono::milliseconds kHighlightRedrawInterval{250};

bool is_machining_layer(int type) {
    return type == mware::tcProcsTop || type == kMillBottom || type == mware::tcDrill ||
           type == kRouting;
}

std::string clock_text(double seconds) {
    const long long s = std::llround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

// The cut distances of the run go to the posts' cut-length management (post n is entry n - 1).
void count_cut_distances(const std::map<int, double>& by_post, mware::TPostInfoTable& table) {
    for (const auto& [post, distance] : by_post)
        if (post >= 1 && post <= static_cast<int>(table.size()))
            table[static_cast<std::size_t>(post - 1)].CutDistance += distance;
}

} // namespace

MachiningRunCommand::MachiningRunCommand(const CommandContext& context,
                                         std::unique_ptr<MachiningRunWindow> window)
    : context_(context), window_(std::move(window)) {}

MachiningRunCommand::~MachiningRunCommand() = default;

QWidget* MachiningRunCommand::Owner() const {
    return context_.user.Window().Handle();
}

void MachiningRunCommand::SavePostInfo() const {
    const mware::TMachineSettings& settings = context_.files.MachineSettings();
    const std::string path = mware::PostInfoFilePath(settings);
    if (path.empty())
        return;
    try {
        mware::WritePostInfoFile(path, mware::PostInfoCount(settings), settings.PostInfo);
    } catch (const Exception& error) {
        platform::user_services().show_message(error.what(), window_->ProductName(),
                                               platform::MessageStyle::Error);
    }
}

void MachiningRunCommand::KeepRun(const std::map<int, double>& uncounted) const {
    TRunResumeState kept = RunResume;
    kept.uncounted = uncounted;
    WriteRunResume(context_.files.MachineSettings().Folder, kept);
}

void MachiningRunCommand::TakeKeptRun() {
    const TRunResumeState kept = ReadRunResume(context_.files.MachineSettings().Folder);
    if (!kept.uncounted.empty()) {
        count_cut_distances(kept.uncounted, context_.files.MachineSettings().PostInfo);
        SavePostInfo();
    }
    if (!RunResume.valid && kept.valid) {
        RunResume = kept;
        RunResume.uncounted.clear();
    }
    KeepRun({});
}

int MachiningRunCommand::LayerTypeOf(int board_handle, int layer_handle) const {
    for (const mware::Prop_Board& board : context_.database.Props().boards)
        if (board.handle == board_handle)
            for (const mware::Prop_Layer& layer : board.layer_props)
                if (layer.handle == layer_handle)
                    return layer.layer_type;
    return -1;
}

void MachiningRunCommand::RunManualDialog(int mode) {
    for (;;) {
        TJqMLManualDlg dialog(Owner(), mode);
        dialog.LoadCaptions(context_.user.MachineCaptionFile());
        Usrvcl::ShowModalResult(dialog);
        if (dialog.ExitRequest != 2)
            return;
        // The camera's request: the dialog once more without a modal loop, the window usable,
        // then the run's modal dialog again.
        TJqMLManualDlg modeless(Owner(), 0);
        modeless.LoadCaptions(context_.user.MachineCaptionFile());
        modeless.setModal(false);
        modeless.show();
        while (modeless.isVisible())
            Application->ProcessMessages();
    }
}

void MachiningRunCommand::RunClearHighlights() {
    context_.database.selected_geoms.clear();
    context_.database.unselected_geoms.clear();
    context_.database.ClearDrawnElements();
}

void MachiningRunCommand::RunClearPaths() {
    RunPaths.clear();
}

void MachiningRunCommand::EraseProcessDisplay() {
    RunClearHighlights();
    if (context_.database.IsProcessModelCurrent())
        context_.database.CloseProcessModel();
    context_.view.RedrawView();
}

void MachiningRunCommand::ResetProcessPaths() {
    EraseProcessDisplay();
    RunClearPaths();
}

bool MachiningRunCommand::TurnBoardForRun(int side) {
    if (machine::MachineState().Proc.CurTB == side)
        return true;
    const std::string ask =
        side == 1 ? (window_->JapaneseUi() ? "基板を裏返して裏面を上にしてください。"
                                           : "Turn the board over, its bottom side up.")
                  : (window_->JapaneseUi() ? "基板を裏返して表面を上にしてください。"
                                           : "Turn the board over, its top side up.");
    if (platform::user_services().message_box(ask, window_->ProductName(),
                                              platform::MB_OKCANCEL | platform::MB_ICONQUESTION) !=
        platform::IDOK)
        return false;
    // A machine that refuses the origin the turn moved has told the user: no run on it.
    if (Mach_ChangeSide(side) != 0)
        return false;
    // The alignment of the turned board before anything moves.
    RunManualDialog(0);
    return true;
}

void MachiningRunCommand::ProcStartClick() {
    if (window_->RunActive() || !window_->CamModeActive())
        return;
    if (window_->MachineType() == machine::kNoMachineType ||
        context_.files.MachineSettings().Tools.LoadedMarks == 0) {
        context_.user.ShowTableMessage(kSettingsNotRead);
        return;
    }
    const int board = context_.view.CurrentBoardHandle();
    const int layer = context_.view.CurrentLayerHandle();
    const int layer_type = LayerTypeOf(board, layer);
    if (!is_machining_layer(layer_type)) {
        platform::user_services().show_message(
            // Where to choose it: the layer list of the tool bar, which shows the current layer.
            window_->JapaneseUi()
                ? "ツールバーのレイヤー一覧で加工レイヤー（Mill_Top、Mill_"
                  "Bottom、Drill、Routing）を"
                  "選んでから、もう一度加工を開始してください。"
                : "Choose the layer to machine (Mill_Top, Mill_Bottom, Drill or Routing) in the "
                  "tool bar's layer list, then start machining again.",
            window_->ProductName(), platform::MessageStyle::Warning);
        return;
    }
    // The estimate's working is shown while the command lasts when the study switch asks.
    const TProcessTimeWindowScope process_time(Owner(), DialogLeftPosition, DialogTopPosition);
    // The estimate and the run take the machine line's values as they are now.
    context_.database.tool_params = machine_run::CurrentLineTiming();
    mware::FillToolParamSet(context_.files.MachineSettings().Tools, context_.database.tool_params);
    ResetProcessPaths();
    if (!context_.database.ComputeProcessModel(board, layer, layer_type == kMillBottom, RunPaths,
                                               0)) {
        platform::user_services().show_message(
            window_->JapaneseUi() ? "加工レイヤーがありません。"
                                  : "The machining layer was not found.",
            window_->ProductName(), platform::MessageStyle::Warning);
        return;
    }
    machine_run::TRunJob job;
    job.board_handle = board;
    job.layer_handle = layer;
    job.layer_type = layer_type;
    job.records = RunPaths;
    job.params = context_.database.tool_params;
    // The cuts follow the board's height map where the document has one. The map lies in the
    // top side's coordinates, which the bottom side's mirrored paths do not share: that side
    // is cut at the line's own level, and the user is told so.
    if (layer_type != kMillBottom)
        job.height_map = context_.database.board_height_map;
    else if (context_.database.board_height_map)
        platform::user_services().show_message(
            window_->JapaneseUi()
                ? "高さマップは部品面で測ったものなので、半田面はマップなしで加工します。"
                : "The height map was probed on the top side: the bottom side is machined "
                  "without it.",
            window_->ProductName(), platform::MessageStyle::Warning);
    machine_run::TRunPosition from;
    TakeKeptRun();
    if (RunResume.valid && RunResume.board == board && RunResume.layer == layer) {
        const std::string ask = window_->JapaneseUi() ? "前回停止した位置から再開しますか?"
                                                      : "Go on from where the last run stopped?";
        if (platform::user_services().message_box(ask, window_->ProductName(),
                                                  platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES)
            from = {RunResume.record, RunResume.path, RunResume.element};
    }
    RunResume.valid = false;
    KeepRun({});
    MachineRun(job, from);
    EraseProcessDisplay();
}

void MachiningRunCommand::MachineRun(const machine_run::TRunJob& job,
                                     machine_run::TRunPosition from) {
    platform::UserServices& user = platform::user_services();
    const auto stop_requested = [&] {
        Application->ProcessMessages();
        return RunStopRequested || user.progress_cancelled();
    };
    // A run that starts anywhere but at the job's beginning goes on from the last stop.
    const bool going_on = from.record != 0 || from.path != 0 || from.element != 0;
    const std::unique_ptr<machine_run::TRunMachine> link =
        MakeRunMachine(machine::CurrentMachine(), window_->MachineType(), stop_requested, going_on);
    if (!link) {
        context_.user.ShowTableMessage(kSettingsNotRead);
        return;
    }
    TMachineBusyScope busy;
    window_->RunActive() = true;
    RunStopRequested = false;
    window_->RunAction().Checked = true;
    const double estimate = mware::TotalProcessTime(job.records);
    int paths = 0;
    for (const mware::TToolPInfo& record : job.records)
        paths += static_cast<int>(record.paths.size());
    user.progress_begin(window_->JapaneseUi() ? "加工中 (Esc で停止)" : "Machining (Esc stops)",
                        paths);

    machine_run::TRunEngine engine(*link, context_.database, job);
    machine_run::TRunCallbacks callbacks;
    callbacks.stop_requested = stop_requested;
    callbacks.prepare = [&] { return TurnBoardForRun(job.layer_type == kMillBottom ? 1 : 0); };
    callbacks.manual_tool_change = [&](int tool, int pocket) {
        TIDD_TOOL_CHG change(tool, pocket, Owner());
        change.LoadCaptions(context_.user.MachineCaptionFile());
        if (change.ShowModal() != 1)
            return false;
        RunManualDialog(2);
        return true;
    };
    int done_paths = 0;
    callbacks.progress = [&](const machine_run::TRunProgress& progress) {
        // Where to go on and the tools' wear so far, on disk at each path's end: a program
        // that ends now still knows both at its next start.
        RunResume = {true,
                     job.board_handle,
                     job.layer_handle,
                     progress.position.record,
                     progress.position.path,
                     progress.position.element,
                     {}};
        KeepRun(engine.CutDistanceByPost());
        user.progress_step(++done_paths, (window_->JapaneseUi() ? "残り時間 " : "Remaining ") +
                                             clock_text(progress.remaining_seconds));
    };
    // The view shows the highlight of what is being machined; a whole redraw per element would
    // cost more than the machining on a large board, so it follows at most a few times a second.
    auto last_redraw = std::chrono::steady_clock::time_point{};
    callbacks.element_started = [&](int, int) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_redraw < kHighlightRedrawInterval)
            return;
        last_redraw = now;
        window_->RepaintView();
    };
    // Whether the run reached the machine: its end is then shown by the end-of-run form.
    bool ended = false;
    callbacks.ended = [&](const machine_run::TRunResult& result) {
        ended = true;
        user.progress_end();
        // The machine's own time for what it did of the run (the connection began with the
        // run), not the wall clock with the user's time at the dialogs.
        const double seconds = machine::LinkClock().Account().Seconds;
        TProcEnd end(RunOutcomeText(result, job, window_->JapaneseUi()), seconds, estimate,
                     Owner());
        end.LoadCaptions(context_.user.MachineCaptionFile());
        end.ShowModal();
        // A machine that stopped answering cannot be jogged: no manual dialog then.
        if (result.status != machine_run::TRunStatus::MachineFault)
            RunManualDialog(2);
    };
    const machine_run::TRunResult result = engine.Run(from, callbacks);
    RunResume.valid = false;
    if (result.status == machine_run::TRunStatus::Stopped ||
        result.status == machine_run::TRunStatus::MachineFault ||
        result.status == machine_run::TRunStatus::ToolChangeCancelled)
        RunResume = {true,
                     job.board_handle,
                     job.layer_handle,
                     result.resume.record,
                     result.resume.path,
                     result.resume.element,
                     {}};
    if (!ended)
        user.progress_end();
    // The tools wore whatever ended the run; the table and the rest are kept on disk.
    count_cut_distances(engine.CutDistanceByPost(), context_.files.MachineSettings().PostInfo);
    SavePostInfo();
    KeepRun({});
    LastRunResult = RunOutcomeText(result, job, window_->JapaneseUi());
    LastRunStatus = static_cast<int>(result.status);
    window_->RunAction().Checked = false;
    window_->RunActive() = false;
    RunStopRequested = false;
    // A job refused before the first move, or a machine that could not be connected.
    if (!ended)
        user.show_message(LastRunResult, window_->ProductName(), platform::MessageStyle::Warning);
}
