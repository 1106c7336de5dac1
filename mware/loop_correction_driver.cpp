/*
 * Corrects the marked layers in two stages: every board is first computed into a list of runs
 * while the layers are only read, and the document is written only when all of them are done.
 * RunBoardCorrections holds the frame around this: number check, progress display, cancel, writing
 * and refilled props. The computing itself comes in as a callback, which CorrectLoopErrors fills
 * with correct_loop_boards. Progress travels the other way, from the phases of one layer through
 * the callback to a percentage, and a cancel returns along the same path as false.
 */
#include "mware/loop_correction_driver.h"

#include "mware/diagnosis_layers.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"

#include "platform/user_services.h"
#include "usrcl/math/pi.h"

#include <boost/variant.hpp>

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = contour_figure::polyarc_type;

constexpr double pi = usrcl::math::kPi;
// Progress units of one layer.
constexpr int layer_units = 100;

// The tests here must stay the same as those in correct_loop_boards. If they differ, the layers
// done no longer add up to the total and the display ends short of 100 or passes it.
int correctable_layers(const db_cad2& model) {
    int count = 0;
    for (const db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (const db_cad2::layer_type& layer : board.layers())
            count += is_live(layer.prop()) && layer.prop().layer_type == tcLoopCorrection;
    }
    return count;
}

} // namespace

bool close_arc_circle(const contour_figure& figure, contour_figure& out) {
    const chain_type* chain = boost::get<chain_type>(&figure.variant);
    if (chain == nullptr || chain->closed || chain->arcs.size() != 1)
        return false;
    const geo::arc2<double>& a = chain->arcs[0];
    // The sweep test keeps out tiny arcs whose ends are close without going round: radius 0.01 and
    // sweep 0.05 leave a gap of about 0.0005, below the limit, yet the arc is no circle. Both
    // tests are written negated so that a NaN is refused too.
    if (!(std::fabs(a.angle1() - a.angle0()) > pi))
        return false;
    if (!(geo::norm(a.point1() - a.point0()) < 0.001))
        return false;
    out.push_back(contour_figure(chain_type(a, true, chain->filled, chain->negative)));
    return true;
}

void collect_layer_figures(const db_cad2::layer_type& layer, bool selected_only,
                           correction_input& input) {
    input.layer_handle = layer.prop().handle;
    for (const db_cad2::pattern_type& pattern : layer.patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        const int tag = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        // Unpicked patterns leave before the circle test, so they reach `extra` with the figure as
        // drawn.
        if (selected_only && (pattern.prop().state & psPicked) == 0) {
            input.extra.emplace_back(pattern.figure(), tag);
            continue;
        }
        // A fresh group for each pattern: close_arc_circle appends, so in a reused one front()
        // below would still be the first circle found. The circle test also has to precede
        // closed(), because such an arc is stored as an open chain.
        contour_figure closed;
        if (close_arc_circle(pattern.figure(), closed)) {
            std::vector<contour_figure> one;
            closed.decompose(one);
            input.loops.emplace_back(one.front(), tag);
        } else if (pattern.figure().closed()) {
            input.loops.emplace_back(pattern.figure(), tag);
        } else {
            input.open.emplace_back(pattern.figure(), tag);
        }
    }
}

bool correct_loop_boards(const correction_switches& switches, const correction_study& study,
                         db_cad2& model, std::vector<board_correction>& runs,
                         const board_progress& progress) {
    const int total = correctable_layers(model) * layer_units;
    int done = 0;
    std::vector<board_correction> made;
    made.reserve(model.boards().size());
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        // A live board gets its entry even without a marked layer, so write_board_correction still
        // drops its user layers.
        made.emplace_back();
        board_correction& run = made.back();
        run.board = &board;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()) || layer.prop().layer_type != tcLoopCorrection)
                continue;
            correction_input input;
            collect_layer_figures(layer, false, input);
            // Phases are scaled into the units of one layer: with one layer done, phase 2 of 4
            // gives 100 + 2 * 100 / 4 = 150. Without a progress function the run cannot be
            // stopped.
            const auto phases = [&](int phase, int phases) {
                return !progress || progress(done + phase * layer_units / phases, total);
            };
            // A layer without figures skips the correction but still counts its units below, as it
            // is part of the total.
            if ((!input.open.empty() || !input.loops.empty()) &&
                !correct_loop_layer(switches, study, input, run.results, run.diagnosis, phases))
                return false;
            done += layer_units;
        }
    }
    // The caller's list changes only here, so a stopped run leaves it as it was.
    runs.swap(made);
    return true;
}

void write_board_correction(board_correction& run, mware_basis& database) {
    // The old user layers go before the diagnosis layers are added, so the drop never meets the
    // layers of this run.
    drop_user_layers(*run.board, database);
    write_layer_results(*run.board, database, run.results);
    add_diagnosis_layers(*run.board, database, run.diagnosis);
}

bool mware_basis::RunBoardCorrections(const std::string& title, const correction_switches& switches,
                                      const board_corrector& compute, TProp_Cad& props) {
    // Checked before the progress display opens; an empty text means that the numbers can be used.
    const std::string unusable = unusable_correction_numbers(switches);
    platform::UserServices& services = platform::user_services();
    if (!unusable.empty()) {
        services.message_box("The " + title + " cannot run: " + unusable +
                                 " is not a usable length.",
                             title, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    services.progress_begin(title, 100);
    std::vector<board_correction> runs;
    const bool finished = compute(runs, [&](int done, int total) {
        // A total of 0, when no layer is marked, would divide by zero and is shown as 100 percent.
        services.progress_step(total > 0 ? done * 100 / total : 100, title);
        return !services.progress_cancelled();
    });
    // Closed before the result is looked at, so that a cancelled run ends its display as well.
    services.progress_end();
    if (!finished)
        return false;
    // The lists point into layer and pattern containers that the writing may move.
    ForgetModelReferences();
    for (board_correction& run : runs)
        write_board_correction(run, *this);
    // These steps follow the last write, so that the pick index is not kept from the old figures
    // and the props describe the corrected document.
    InvalidatePickIndex();
    CollectProps(props);
    GetUndoRedoPositions(props.undo_position, props.redo_position);
    return true;
}

bool mware_basis::CorrectLoopErrors(const correction_switches& switches, TProp_Cad& props) {
    // Read once for the run, so all layers are corrected with the same study values. The lambda
    // may hold it by reference because RunBoardCorrections calls it before returning.
    const correction_study study = read_correction_study();
    return RunBoardCorrections(
        "loop correction", switches,
        [&](std::vector<board_correction>& runs, const board_progress& progress) {
            return correct_loop_boards(switches, study, CurrentModel(), runs, progress);
        },
        props);
}

namespace {

// The reduction and unfent thresholds of the ContourInfo section, read at each call so that an
// edited program file counts at once.
correction_switches with_contour_keys(correction_switches switches) {
    // The switches are a copy, so the caller's keep their values. The keys are read before
    // CorrectLoopErrors starts, which puts the numbers from the program file through its check
    // too.
    GetIniValueDouble("ContourInfo", "CONTOUR_LINE_REDUCE_THRESHOLD",
                      switches.line_reduce_threshold);
    GetIniValueInteger("ContourInfo", "CONTOUR_ARC_REDUCE_METHOD", switches.arc_reduce_method);
    GetIniValueDouble("ContourInfo", "CONTOUR_ARC_REDUCE_THRESHOLD", switches.arc_reduce_threshold);
    GetIniValueDouble("ContourInfo", "CONTOUR_UNFENT_THRESHOLD", switches.unfent_threshold);
    return switches;
}

} // namespace

int core_get_correct_dxf_errors(mware_basis& database, correction_switches switches,
                                TProp_Cad& props) {
    return database.CorrectLoopErrors(with_contour_keys(switches), props) ? 0 : 1;
}

int core_get_correct_dxf_errors(mware_basis& database, correction_switches switches) {
    return database.CorrectLoopErrors(with_contour_keys(switches)) ? 0 : 1;
}

} // namespace mware
