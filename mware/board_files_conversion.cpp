#include "mware/board_files_conversion.h"

#include "mware/auto_drills.h"
#include "mware/board_outline_run.h"
#include "mware/contora_contoure.h"
#include "mware/contora_run_folder.h"
#include "mware/contour_completion.h"
#include "mware/contour_pass_plan.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/layer_file_loading.h"
#include "mware/loaded_layer_type.h"
#include "mware/mware_basis.h"
#include "mware/process_tool_pens.h"
#include "mware/result_gerber_loading.h"
#include "mware/undo_transaction.h"

#include <algorithm>

namespace mware {

namespace {

using Status = TBoardConversionStatus;

// Progress captions of the conversions, as the status line shows them.
const std::string kSideCaptions[2] = {"Top", "Bottom"};
constexpr const char* kOutlineCaption = "Board outline";

TBoardConversionResult failure(Status status, const std::string& subject,
                               const std::string& message) {
    return {status, subject, message};
}

// The layer kind a loaded file's layers take for its conversion; only machined kinds come here.
TCadLayerType conversion_kind(TLayerFileKind kind) {
    return kind == TLayerFileKind::Drill ? tcDrillSource : LayerTypeOfFileKind(kind);
}

bool machined(TLayerFileKind kind) {
    return kind == TLayerFileKind::CopperTop || kind == TLayerFileKind::CopperBottom ||
           kind == TLayerFileKind::Outline || kind == TLayerFileKind::Drill;
}

void set_board_layer_kinds(mware_basis& db, TProp_Cad& props, int board, TCadLayerType kind) {
    for (Prop_Board& entry : props.boards)
        if (entry.handle == board)
            for (Prop_Layer& layer : entry.layer_props)
                layer.SetLayerType(kind);
    db.ApplyProps(props);
    db.CollectProps(props);
}

// The tool's diameter from its table; 0 when the number names no entry.
double tool_diameter(const std::vector<double>& table, int tool) {
    return tool >= 0 && static_cast<std::size_t>(tool) < table.size()
               ? table[static_cast<std::size_t>(tool)]
               : 0.0;
}

std::string tool_refused(const char* table, int tool) {
    return "Tool " + std::to_string(tool) + " of the " + table +
           " tools has no diameter in the conditions.";
}

// Loads every file of a machined kind; Gerber data first, as a drill file that states only its
// unit finds its digits against the pads already loaded.
TBoardConversionResult load_files(mware_basis& db, TProp_Cad& props,
                                  const std::vector<TBoardFile>& files,
                                  const TBoardConversionConditions& conditions) {
    TArtworkLoadDefaults defaults;
    defaults.format = conditions.formats.Params[0];
    defaults.apertures = conditions.conditions.ArtWorkApertures;
    for (const bool drill_data : {false, true}) {
        for (const TBoardFile& file : files) {
            if (!machined(file.kind.kind) ||
                (file.kind.format == cutils::kFileKindDrill) != drill_data)
                continue;
            const TCadBoardType board_type =
                file.kind.kind == TLayerFileKind::Drill ? tbDrillArtwork : tbGerberArtwork;
            const int board = drill_data
                                  ? LoadDrillFileBoard(db, props, file.path)
                                  : LoadGerberFileBoard(db, props, file.path, defaults, board_type);
            if (board == 0)
                return failure(Status::LoadFailed, file.path, "The file could not be loaded.");
            set_board_layer_kinds(db, props, board, conversion_kind(file.kind.kind));
        }
    }
    return {};
}

bool any_of_kind(const std::vector<TBoardFile>& files,
                 std::initializer_list<TLayerFileKind> kinds) {
    return std::any_of(files.begin(), files.end(), [&](const TBoardFile& file) {
        return std::find(kinds.begin(), kinds.end(), file.kind.kind) != kinds.end();
    });
}

TBoardConversionResult convert_copper(mware_basis& db, TProp_Cad& props,
                                      const TBoardConversionConditions& conditions,
                                      std::ostream& log) {
    const TContourSettings& settings = conditions.contour;
    const std::vector<double>& diameters = conditions.conditions.Outlines;
    const TContourPassTools tools = {settings.tool_indexes[0], settings.tool_indexes[1],
                                     settings.tool_indexes[2]};
    for (int p = 1; p <= settings.repeat_number; ++p) {
        const int tool = ContourPassTool(tools, p);
        if (tool_diameter(diameters, tool) <= 0.0)
            return failure(Status::ToolMissing, "isolation contours",
                           tool_refused("contour", tool));
    }
    ProvideProcessToolPens(db, props, ContourBoardHandles(props),
                           conditions.conditions.OutlineApertures);
    TContourSides sides;
    if (PrepareContourSides(db, props, false, sides) != ContourSourceStatus::Ready)
        return failure(Status::ContourFailed, "isolation contours",
                       "The copper does not fit the engine's work area.");
    if (sides.layers_with_patterns == 0)
        return {};

    TIsolationContourJob job;
    job.plan =
        PlanContourPasses(diameters, tools, settings.repeat_number, false, settings.overlap_percent)
            .plan;
    job.options.offset_only = settings.offset_only;
    job.options.smoothing_size = settings.smoothing_size;
    job.engine = conditions.engine;
    job.outer_only = settings.outer_only;
    job.top_caption = kSideCaptions[0];
    job.bottom_caption = kSideCaptions[1];
    ContoraContoure bridge;
    if (!bridge.Ready())
        return failure(Status::ContourFailed, "isolation contours", bridge.LoadError());
    PrepareContourBridge(bridge, job.plan.pass_radii.front(), settings.offset_only,
                         settings.smooth_process);
    if (RunIsolationContours(db, props, bridge, log, sides, job) != IsolationContourStatus::Done)
        return failure(Status::ContourFailed, "isolation contours",
                       "The isolation contours were not completed.");
    ClipConvertedSides(db, props, sides, job.options, kSideCaptions);
    db.RefreshSnapshot(props);
    return {};
}

TBoardConversionResult convert_outline(mware_basis& db, TProp_Cad& props,
                                       const TBoardConversionConditions& conditions,
                                       std::ostream& log) {
    // The routing tools' own diameters give the offsets, so the cut lies a tool's radius off
    // the board edge for the tool the routing layer names.
    const std::vector<double>& diameters = conditions.conditions.OutwardForms;
    const int tools[2] = {conditions.outline.tool_indexes[0], conditions.outline.tool_indexes[1]};
    for (const int tool : tools)
        if (tool_diameter(diameters, tool) <= 0.0)
            return failure(Status::ToolMissing, "board outline",
                           tool_refused("board-outline", tool));
    RestoreCorrectionMarks(db, props);
    TOutlineSources sources;
    if (PrepareOutlineSources(db, props, RepairOutlineLoops, conditions.formats.Params[0], tools[0],
                              tools[1], sources) != OutlineStatus::Done)
        return failure(Status::OutlineFailed, "board outline",
                       "The board outline could not be prepared.");
    ContoraRunFolder folder;
    if (!folder.Valid())
        return failure(Status::OutlineFailed, "board outline", folder.Error());
    ContoraContoure bridge;
    if (!bridge.Ready())
        return failure(Status::OutlineFailed, "board outline", bridge.LoadError());
    for (contora_cont_params& set : bridge.params)
        set.loop = false;
    bridge.params[1].offset = true;
    TOutlineJob job;
    for (int row = 0; row < 2; ++row)
        job.pass_radius[row] =
            OutlinePassRadius(tool_diameter(diameters, tools[row]), conditions.outline_tool_adjust);
    job.gerber_in_1 = folder.GerberIn(1);
    job.gerber_out_1 = folder.GerberOut(1);
    job.gerber_in_2 = folder.GerberIn(2);
    job.gerber_out_2 = folder.GerberOut(2);
    job.caption = kOutlineCaption;
    const OutlineStatus status = RunOutlineEntries(db, props, bridge, log, sources, job);
    RestoreCorrectionMarks(db, props);
    if (status != OutlineStatus::Done)
        return failure(Status::OutlineFailed, "board outline",
                       "The board outline was not completed.");
    if (conditions.outline_gaps &&
        CutRoutingGaps(db, props, conditions.outline.gap_length, conditions.outline.gap_width) ==
            OutlineStatus::GapFailed)
        return failure(Status::OutlineFailed, "board outline",
                       "A holding gap does not fit its outline line.");
    return {};
}

TBoardConversionResult convert_drills(mware_basis& db, TProp_Cad& props,
                                      const TBoardConversionConditions& conditions) {
    const TAutoDrillParams& params = conditions.drills;
    int result = 0;
    {
        UndoTransaction step(db);
        result = MakeAutoDrills(db, params.tolerance_minus, params.tolerance_plus,
                                params.max_diameter, false, props);
    }
    if (result == static_cast<int>(auto_drill_result::no_tools))
        return failure(Status::DrillFailed, "drill holes",
                       "The conditions have no drill to assign the holes to.");
    return {};
}

} // namespace

TBoardConversionResult ConvertBoardFiles(mware_basis& db, TProp_Cad& props,
                                         const std::vector<TBoardFile>& files,
                                         const TBoardConversionConditions& conditions,
                                         std::ostream& log) {
    TBoardConversionResult result = load_files(db, props, files, conditions);
    if (result.status == Status::Done &&
        any_of_kind(files, {TLayerFileKind::CopperTop, TLayerFileKind::CopperBottom}))
        result = convert_copper(db, props, conditions, log);
    if (result.status == Status::Done && any_of_kind(files, {TLayerFileKind::Outline}))
        result = convert_outline(db, props, conditions, log);
    if (result.status == Status::Done && any_of_kind(files, {TLayerFileKind::Drill}))
        result = convert_drills(db, props, conditions);
    db.RefreshSnapshot(props);
    return result;
}

} // namespace mware
