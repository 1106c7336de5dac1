#include "mware/board_outline_run.h"
#include "mware/undo_transaction.h"

#include "Utils/public_messages.h"
#include "mware/contora_contoure.h"
#include "mware/engine_gerber_export.h"
#include "mware/layer_appending.h"
#include "mware/layer_walk.h"
#include "mware/loop_correction_driver.h"
#include "mware/mware_basis.h"
#include "mware/outline_gap_splitting.h"
#include "mware/result_gerber_loading.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <unordered_set>

namespace mware {

namespace {

constexpr int message_too_large = 1072;
constexpr int message_no_outline = 1073;

void show_numbered(int number) {
    if (const TPublicMessages* table = public_messages())
        table->ShowMessage(number, platform::MB_OK);
    else
        platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                              platform::MB_OK);
}

// Sets the type of every layer of kind `from` to `to` in the snapshot and writes it into the
// document; the saved layer types stay.
void retype_layers(mware_basis& db, TProp_Cad& props, TCadLayerType from, TCadLayerType to) {
    for (Prop_Board& board : props.boards)
        for (Prop_Layer& layer : board.layer_props)
            if (layer.layer_type == from)
                layer.layer_type = to;
    db.ApplyProps(props);
}

// The closed and filled loops of the entry: only they go to the engine.
std::vector<cutils::TGeomStructure1> entry_loops(const patterns_type& patterns) {
    std::vector<cutils::TGeomStructure1> loops;
    for (cutils::TGeomStructure1& path : EnginePathList(patterns))
        if (path.third.closed && path.third.filled)
            loops.push_back(std::move(path));
    return loops;
}

cutils::TGerber274Param entry_param(const cutils::TGerber274Param& param) {
    cutils::TGerber274Param p = EngineGerberParam(param, 4, 4);
    return p;
}

// A piece of a routing line as an open pattern with its line's pen and story, running the way
// the gap cutting gave it.
void append_piece(const cutils::TutilsPath& piece, int pen, int story, patterns_type& out) {
    using chain = db_cad2::figure_type::polyarc_type;
    chain::arcs_type vertices;
    vertices.reserve(piece.vertices.size());
    for (const cutils::TutilsVertex& v : piece.vertices)
        vertices.push_back(v.arc ? usrcl::geometric::darc2(usrcl::geometric::dpoint2(v.x, v.y),
                                                           v.radius, v.start_angle, v.end_angle)
                                 : usrcl::geometric::corner(usrcl::geometric::dpoint2(v.x, v.y)));
    Prop_Pattern prop;
    prop.SetKind(psKindChain);
    const db_cad2::figure_type figure(chain(vertices, false, false, false));
    if (pen < 0)
        out.push_back(db_cad2::pattern_type(figure, prop));
    else
        out.push_back(db_cad2::pattern_type(story, figure, static_cast<std::uint32_t>(pen), prop));
}

std::unordered_set<long> live_ids(const mware_basis& db, int board, int layer) {
    std::unordered_set<long> ids;
    if (const auto found = find_layer(db.main_model, board, layer))
        for (const db_cad2::pattern_type& pattern : found.layer->patterns())
            if (is_live(pattern.prop()))
                ids.insert(static_cast<long>(pattern.prop().Id()));
    return ids;
}

bool cancelled() {
    return platform::user_services().progress_cancelled();
}

struct entry_progress {
    entry_progress(ContoraContoure& bridge, const std::string& caption) : bridge(bridge) {
        platform::user_services().progress_begin(caption, 100);
        bridge.progress_window = &platform::user_services();
    }
    ~entry_progress() {
        bridge.progress_window = nullptr;
        platform::user_services().progress_end();
    }
    void label(const std::string& text) { platform::user_services().progress_step(0, text); }
    ContoraContoure& bridge;
};

// One entry from its temporary file to its lines in the routing layer.
OutlineStatus run_entry(mware_basis& db, TProp_Cad& props, ContoraContoure& bridge,
                        std::ostream& log, std::vector<std::string>& log_lines,
                        const TOutlineSources& sources, std::size_t i, const TOutlineJob& job) {
    const bool first_pass = sources.entries[i].first == 1;
    const std::string& in = first_pass ? job.gerber_in_1 : job.gerber_in_2;
    const std::string& out = first_pass ? job.gerber_out_1 : job.gerber_out_2;
    const std::pair<double, double>& shift = sources.shifts[i / 2];
    const std::string phase = i == 0 ? "Phase 1-" : "Phase 2-";

    const std::string grid = OutlineGrid(sources.element_counts[i]);
    for (contora_cont_params& set : bridge.params)
        set.outline_grid = grid;
    const std::vector<cutils::TGeomStructure1> loops = entry_loops(sources.entries[i].second);
    TEngineGerberSource source;
    source.paths = &loops;
    source.apertures = &sources.apertures[i];
    source.macros = &sources.macros[i];
    source.param = entry_param(sources.params[i]);
    source.shift_x = shift.first;
    source.shift_y = shift.second;

    entry_progress progress(bridge, job.caption);
    std::string error;
    if (!WriteEngineGerber(in, source, error)) {
        platform::user_services().show_message(error, "Error", platform::MessageStyle::Error);
        return OutlineStatus::WriteFailed;
    }
    contora_cont_params& set1 = bridge.params[0];
    set1.gerber_in = in;
    set1.gerber_out = out;

    bridge.DeleteEngineLayer(1);
    const int loaded = bridge.LoadGerber();
    if (cancelled())
        return OutlineStatus::Cancelled;
    if (loaded != 0)
        return OutlineStatus::LoadFailed;

    contora_cont_params& set2 = bridge.params[1];
    if (set2.offset)
        set2.offset_value = FloatToStr(job.pass_radius[i % 2]);
    set2.layer_in = "1";
    set2.layer_out = "2";
    set2.smooth = true;
    set2.smooth_line = "0.001";
    set2.smooth_arc = "0.0001";
    progress.label(phase + "2");
    bridge.DeleteEngineLayer(2);
    const int outlined = bridge.OutlineExec2(log, log_lines);
    if (cancelled())
        return OutlineStatus::Cancelled;
    if (outlined != 0)
        return OutlineStatus::StepFailed;

    progress.label(phase + "3");
    set1.format_int_digits_less_one = 5;
    set1.format_dec_digits = 5;
    set1.format_inch = 0;
    const int saved = bridge.SaveGerber(2);
    if (cancelled())
        return OutlineStatus::Cancelled;
    if (saved != 0)
        return OutlineStatus::StepFailed;

    TResultGerberLoad load;
    load.path = out;
    load.pen_index = sources.tools[i];
    load.shift_x = shift.first;
    load.shift_y = shift.second;
    load.target_kind = result_routing;
    load.story = static_cast<int>(i % 2);
    load.reverse_clear = job.reverse_clear;
    LoadResultGerber(db, props, load);
    return OutlineStatus::Done;
}

} // namespace

void RepairOutlineLoops(mware_basis& db, TProp_Cad& props) {
    correction_switches switches;
    switches.breakings = switches.overlyings = switches.collisions = false;
    switches.collisions2 = switches.floatings = false;
    switches.autofix = switches.fillloops = switches.showend = true;
    switches.arc_poly = switches.reduce2 = false;
    switches.threshold = 0.05;
    switches.arcdelta = 1.0;
    core_get_correct_dxf_errors(db, switches, props);
}

namespace {

// Layers marked for the correction back to their saved type; true when one was marked.
bool restore_correction_marks(TProp_Cad& props) {
    bool changed = false;
    for (Prop_Board& board : props.boards)
        for (Prop_Layer& layer : board.layer_props)
            if (layer.layer_type == tcLoopCorrection) {
                layer.layer_type = layer.layer_type2;
                changed = true;
            }
    return changed;
}

bool has_correction_marks(const TProp_Cad& props) {
    for (const Prop_Board& board : props.boards)
        for (const Prop_Layer& layer : board.layer_props)
            if (layer.layer_type == tcLoopCorrection)
                return true;
    return false;
}

} // namespace

void RestoreCorrectionMarks(mware_basis& db, TProp_Cad& props) {
    if (restore_correction_marks(props))
        db.ApplyProps(props);
}

void RestoreCorrectionMarks(mware_basis& db) {
    if (has_correction_marks(db.Props()))
        db.EditProps([](TProp_Cad& props) { restore_correction_marks(props); });
}

OutlineStatus PrepareOutlineSources(mware_basis& db, TProp_Cad& props, const outline_repair& repair,
                                    const cutils::TGerber274Param& conversion_param, int tool1,
                                    int tool2, TOutlineSources& sources) {
    sources = TOutlineSources();
    UndoTransaction undo_step(db, UndoTransaction::Purpose::taken_back);
    retype_layers(db, props, tcOutlineSource, tcLoopCorrection);
    if (repair)
        repair(db, props);
    undo_step.Commit();
    retype_layers(db, props, tcLoopCorrection, tcOutlineSource);

    OutlineStatus status = OutlineStatus::Done;
    const TProp_Cad snapshot = props;
    for (const Prop_Board& board : snapshot.boards) {
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.layer_type != tcOutlineSource || status != OutlineStatus::Done)
                continue;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0, dx = 0, dy = 0;
            db.GetLayerExtents(x0, y0, x1, y1, board.handle, layer.handle, false);
            if (ContoraContoure::CheckExtents(x0, y0, x1, y1, dx, dy) == 2) {
                show_numbered(message_too_large);
                status = OutlineStatus::TooLarge;
                continue;
            }
            patterns_type copy;
            int elements = 0;
            if (!db.CopyLayerPatterns(board.handle, layer.handle, copy, elements)) {
                show_numbered(message_no_outline);
                status = OutlineStatus::EmptyLayer;
                continue;
            }
            sources.shifts.emplace_back(dx, dy);
            for (int pass : {1, 2}) {
                sources.entries.emplace_back(pass, copy);
                sources.element_counts.push_back(elements);
                sources.apertures.push_back(board.apertures);
                sources.macros.push_back(board.macro_apertures);
                sources.params.push_back(conversion_param);
                sources.tools.push_back(pass == 1 ? tool1 : tool2);
            }
        }
    }
    // The document keeps the outline as the user drew it; the copies keep the repaired loops.
    // The repair is not left behind as a step to redo.
    db.DoUndo(props);
    db.DropRedoSteps();
    if (status != OutlineStatus::Done)
        sources = TOutlineSources();
    return status;
}

std::string OutlineGrid(long element_count) {
    if (element_count < 10000)
        return "0.001";
    return element_count < 100000 ? "0.003" : "0.005";
}

OutlineStatus RunOutlineEntries(mware_basis& db, TProp_Cad& props, ContoraContoure& bridge,
                                std::ostream& log, const TOutlineSources& sources,
                                const TOutlineJob& job) {
    int board = 0, layer = 0;
    const bool has_target = FindResultTargetLayer(props, result_routing, board, layer);
    const std::unordered_set<long> before =
        has_target ? live_ids(db, board, layer) : std::unordered_set<long>();
    std::vector<std::string> log_lines;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const OutlineStatus status = run_entry(db, props, bridge, log, log_lines, sources, i, job);
        if (status == OutlineStatus::Done)
            continue;
        // Half an outline cuts the board wrongly: the lines of the entries before go again.
        if (has_target) {
            std::list<long> added;
            for (long id : live_ids(db, board, layer))
                if (before.count(id) == 0)
                    added.push_back(id);
            DeleteLayerPatternsById(db, board, layer, added, props);
        }
        return status;
    }
    return OutlineStatus::Done;
}

OutlineStatus CutRoutingGaps(mware_basis& db, TProp_Cad& props, double gap_length,
                             double gap_width) {
    int board = 0, layer = 0;
    if (!FindResultTargetLayer(props, result_routing, board, layer))
        return OutlineStatus::NothingToGap;
    mware_basis::object_list lines;
    int elements = 0;
    if (!db.GetLayerPolygonSegments(board, layer, lines, elements) || lines.empty())
        return OutlineStatus::NothingToGap;
    std::vector<cutils::TAperture> apertures;
    for (const Prop_Board& b : props.boards)
        if (b.handle == board)
            apertures = b.apertures;

    patterns_type pieces;
    std::vector<cutils::TutilsPath> cut;
    for (const auto& [pen, path] : lines) {
        // A line whose pen is not in the table has no known width: it is kept without gaps.
        const bool known = pen >= 0 && static_cast<std::size_t>(pen) < apertures.size();
        cut.clear();
        if (!known)
            cut.push_back(path);
        else if (!SplitOutlineForGaps(path, gap_length, gap_width,
                                      apertures[static_cast<std::size_t>(pen)].size1, cut))
            return OutlineStatus::GapFailed;
        for (const cutils::TutilsPath& piece : cut)
            append_piece(piece, pen, path.story, pieces);
    }
    std::list<long> old_ids;
    for (const auto& [pen, path] : lines)
        old_ids.push_back(path.pattern_handle);
    DeleteLayerPatternsById(db, board, layer, old_ids, props);
    AppendLayerPatterns(db, board, layer, pieces, props);
    return OutlineStatus::Done;
}

} // namespace mware
