// The dry-run tracks of the main window (View menu): the moves of the tool between the
// machining paths of the current layer, where it travels up without cutting, shown as layers
// of their own (one per tool, layer type 19, white) and taken away again. The two actions work
// as a pair: while the tracks are shown only the hiding action is enabled.

#include <algorithm>

#include "app/main_window.h"
#include "machine/machine_settings_files.h"
#include "machine/run/link_run_machine.h"
#include "mware/layer_of_type.h"
#include "mware/open_loop_switch.h"
#include "mware/process_time.h"
#include "mware/program_ini.h"
#include "mware/tool_paths.h"
#include "mware/undo_transaction.h"

namespace {

constexpr int kDryrunLayerType = 19;
constexpr TColor kDryrunColour = 0xFFFFFF;
const char* const kDryrunLayerPrefix = "dryrun_index_";
// The machine line whose process settings the path computation takes for the tracks.
const char* const kDryrunCamMode = "ModeCAMMosaic2";
constexpr int kDryrunMachineType = 6;

// The straight moves of one tool: from the end of each path to the start of the next.
using track_list = std::vector<std::pair<int, cutils::TutilsPath>>;

void append_tracks(const mware::TToolPInfo& record, int pen, track_list& tracks) {
    for (std::size_t i = 1; i < record.paths.size(); ++i) {
        const mware::TPInfor& from = record.paths[i - 1];
        const mware::TPInfor& to = record.paths[i];
        const std::vector<cutils::TutilsVertex> ends{{from.end_x, from.end_y},
                                                     {to.start_x, to.start_y}};
        tracks.emplace_back(pen, cutils::TutilsPath(true, ends));
    }
}

} // namespace

void TForm1::CreateDryrunMenu() {
    for (auto [name, action] : {std::pair{"MenuViewDryRun", Action("ViewDryrunTracks")},
                                std::pair{"MenuViewUnDryRun", Action("ViewDisableDryrun")}}) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetAction(action);
        MenuView->Add(item);
    }
}

void TForm1::ViewDryrunTracksExecute(TObject*) {
    Action("ViewDisableDryrun")->Enabled = true;
    Action("ViewDryrunTracks")->Enabled = false;
    // The tracks follow the machine's settings files as they are on disk now.
    Mach_LoadSettings(kDryrunMachineType, 1);
    Mach_SaveSettings();
    int open_to_closed = 1;
    mware::GetIniValueInteger("Study", "CHANGE_OPENLOOP_TO_CLOSELOOP", open_to_closed);
    mware::ChangeOpenloopToCloseloop() = open_to_closed;
    CadBasis.cam_mode_name = kDryrunCamMode;

    const int board = currentBoardHandle;
    std::vector<cutils::TGeomStructure1> patterns;
    int elements = 0;
    CadBasis.GetLayerPatterns(board, currentLayerHandle, patterns, elements);
    std::vector<mware::TToolPInfo> records;
    ComputeToolPathsOf(board, currentLayerHandle, false, records);

    // The tools in the order the layer first uses them, each with its moves.
    std::vector<int> tools;
    for (const cutils::TGeomStructure1& pattern : patterns)
        if (std::find(tools.begin(), tools.end(), pattern.first) == tools.end())
            tools.push_back(pattern.first);
    std::vector<track_list> tracks(tools.size());
    // The moves are drawn with the board's first pen; a board without apertures draws them
    // without pen, so that they are not lost.
    bool has_pen = false;
    for (const mware::Prop_Board& b : PropCad.boards)
        if (b.handle == board)
            has_pen = !b.apertures.empty();
    const int pen = has_pen ? 0 : -1;
    for (const mware::TToolPInfo& record : records) {
        const auto t = std::find(tools.begin(), tools.end(), record.tool);
        if (t != tools.end())
            append_tracks(record, pen, tracks[static_cast<std::size_t>(t - tools.begin())]);
    }

    int added = 0;
    mware::UndoTransaction undo_step(CadBasis);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        int layer = 0;
        if (!CadBasis.AddNewLayer(board, kDryrunLayerPrefix + std::to_string(tools[i]),
                                  kDryrunColour, kDryrunLayerType, layer, PropCad))
            continue;
        ++added;
        if (!tracks[i].empty())
            CadBasis.AddPathsToLayer(tracks[i], board, layer, PropCad);
    }
    undo_step.Commit();
    if (added == 0)
        return;
    UpdateUndoRedoActions();
    ForceRedraw();
    RebuildLayerTree();
}

void TForm1::ViewDisableDryrunExecute(TObject*) {
    Action("ViewDisableDryrun")->Enabled = false;
    Action("ViewDryrunTracks")->Enabled = true;
    DeleteDryrunLayers();
    UpdateUndoRedoActions();
    ForceRedraw();
    RebuildLayerTree();
}

void TForm1::DeleteDryrunLayers() {
    mware::UndoTransaction undo_step(CadBasis);
    int board = 0, layer = 0;
    // A layer the database refuses to delete would be found again: the loop ends there.
    while (mware::FindLayerOfType(PropCad, kDryrunLayerType, board, layer) &&
           CadBasis.DeleteLayer(board, layer, PropCad)) {
    }
    undo_step.Commit();
}

void TForm1::ComputeToolPathsOf(int board_handle, int layer_handle, bool bottom_side,
                                std::vector<mware::TToolPInfo>& records) {
    if (ToolPathComputation) {
        ToolPathComputation(board_handle, layer_handle, bottom_side, records);
        return;
    }
    // The times follow the machine line's tool tables and process settings as they are now.
    CadBasis.tool_params = machine_run::MachineTiming(machine::MachineState().Proc);
    mware::FillToolParamSet(Machine.Tools, CadBasis.tool_params);
    mware::ComputeToolPaths(CadBasis, board_handle, layer_handle, bottom_side, records);
}
