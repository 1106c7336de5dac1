#include "app/commands/dryrun_tracks.h"

#include <algorithm>
#include <utility>

#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "mware/layer_of_type.h"
#include "mware/open_loop_switch.h"
#include "mware/tool_paths.h"
#include "mware/undo_transaction.h"
#include "platform/vcl/menus.h"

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

void DryrunTracks::BuildMenu(TComponent& owner, TMenuItem& view_menu) {
    for (auto [name, action] :
         {std::pair{"MenuViewDryRun", &actions_.Get("ViewDryrunTracks")},
          std::pair{"MenuViewUnDryRun", &actions_.Get("ViewDisableDryrun")}}) {
        auto* item = new TMenuItem(&owner);
        item->SetName(name);
        item->SetAction(action);
        view_menu.Add(item);
    }
}

void DryrunTracks::ViewDryrunTracksExecute() {
    mware::mware_basis& db = context_.database;
    actions_.Get("ViewDisableDryrun").Enabled = true;
    actions_.Get("ViewDryrunTracks").Enabled = false;
    // The tracks follow the machine's settings files as they are on disk now. The files are
    // read again as the machine line they belong to: a line of another type would otherwise
    // have that type written into its PROC.SYS.
    const int current_type = machine::MachineState().Proc.Type;
    const bool chosen = current_type != 0 && !db.cam_mode_name.empty();
    Mach_LoadSettings(chosen ? current_type : kDryrunMachineType, 1);
    Mach_SaveSettings();
    mware::ReadChangeOpenloopToCloseloop();
    if (!chosen)
        db.cam_mode_name = kDryrunCamMode;

    const int board = context_.view.CurrentBoardHandle();
    const int layer = context_.view.CurrentLayerHandle();
    std::vector<cutils::TGeomStructure1> patterns;
    int elements = 0;
    db.GetLayerPatterns(board, layer, patterns, elements);
    std::vector<mware::TToolPInfo> records;
    tool_paths_.Compute(board, layer, false, records);

    // The tools in the order the layer first uses them, each with its moves.
    std::vector<int> tools;
    for (const cutils::TGeomStructure1& pattern : patterns)
        if (std::find(tools.begin(), tools.end(), pattern.first) == tools.end())
            tools.push_back(pattern.first);
    std::vector<track_list> tracks(tools.size());
    // The moves are drawn with the board's first pen; a board without apertures draws them
    // without pen, so that they are not lost.
    bool has_pen = false;
    for (const mware::Prop_Board& b : db.Props().boards)
        if (b.handle == board)
            has_pen = !b.apertures.empty();
    const int pen = has_pen ? 0 : -1;
    for (const mware::TToolPInfo& record : records) {
        const auto t = std::find(tools.begin(), tools.end(), record.tool);
        if (t != tools.end())
            append_tracks(record, pen, tracks[static_cast<std::size_t>(t - tools.begin())]);
    }

    int added = 0;
    mware::UndoTransaction undo_step(db);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        int track_layer = 0;
        if (!db.AddNewLayer(board, kDryrunLayerPrefix + std::to_string(tools[i]), kDryrunColour,
                            kDryrunLayerType, track_layer))
            continue;
        ++added;
        if (!tracks[i].empty())
            db.AddPathsToLayer(tracks[i], board, track_layer);
    }
    undo_step.Commit();
    if (added == 0)
        return;
    editing_.UpdateUndoRedoActions();
    context_.view.RedrawView();
    editing_.RebuildLayerTree();
}

void DryrunTracks::ViewDisableDryrunExecute() {
    actions_.Get("ViewDisableDryrun").Enabled = false;
    actions_.Get("ViewDryrunTracks").Enabled = true;
    DeleteDryrunLayers();
    editing_.UpdateUndoRedoActions();
    context_.view.RedrawView();
    editing_.RebuildLayerTree();
}

void DryrunTracks::DeleteDryrunLayers() {
    mware::mware_basis& db = context_.database;
    mware::UndoTransaction undo_step(db);
    int board = 0, layer = 0;
    // A layer the database refuses to delete would be found again: the loop ends there.
    while (mware::FindLayerOfType(db.Props(), kDryrunLayerType, board, layer) &&
           db.DeleteLayer(board, layer)) {
    }
    undo_step.Commit();
}
