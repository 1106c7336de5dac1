#pragma once

// The closed-loop correction over the document: every drawing layer marked for it
// (tcLoopCorrection) on every board is repaired, then each board's user layers are replaced by
// the run's diagnosis layers and the corrected layers get their new figures. All boards are
// computed before anything is written, so a cancelled run leaves the document as it was.

#include "mware/db_cad2.h"
#include "mware/loop_correction.h"
#include "mware/prop_cad.h"

namespace mware {

class mware_basis;

// A drawn circle exported as one arc: a one-vertex open chain of a sweep above pi whose ends lie
// within 0.001 becomes a closed one-arc chain with the figure's filled and negative flags,
// appended to `out`. False, nothing appended, for every other figure.
bool close_arc_circle(const contour_figure& figure, contour_figure& out);

// Sorts the live patterns of a layer into the correction's lists: arc circles (closed) and
// closed figures to `loops`, the rest to `open`; a pattern without pen has tag -1, else its pen
// index. With `selected_only`, patterns without the selection mark go to `extra` instead.
void collect_layer_figures(const db_cad2::layer_type& layer, bool selected_only,
                           correction_input& input);

// What the correction of one board found: the layers' results and the diagnosis layers.
struct board_correction {
    db_cad2::board_type* board = nullptr;
    layer_results results;
    TDiagLayers diagnosis;
};

// Told the layers done and the layers to do; answers false to stop the run.
using board_progress = std::function<bool(int done, int total)>;

// Corrects every marked layer of every board of the model into `runs` (one entry per board,
// in model order). False when `progress` stopped it.
bool correct_loop_boards(const correction_switches& switches, const correction_study& study,
                         db_cad2& model, std::vector<board_correction>& runs,
                         const board_progress& progress = {});

// Writes one board's run: user layers dropped, results written, diagnosis layers appended.
void write_board_correction(board_correction& run, mware_basis& database);

// Computes the corrections of the boards into the runs, reporting progress; false when the
// progress stopped it.
using board_corrector =
    std::function<bool(std::vector<board_correction>& runs, const board_progress& progress)>;

// The host call: the ContourInfo keys CONTOUR_LINE_REDUCE_THRESHOLD, CONTOUR_ARC_REDUCE_METHOD,
// CONTOUR_ARC_REDUCE_THRESHOLD and CONTOUR_UNFENT_THRESHOLD read now into the switches, then the
// database's correction bracket on the document. 0 when the correction ran, 1 when it was
// refused or cancelled (the document unchanged).
int core_get_correct_dxf_errors(mware_basis& database, correction_switches switches,
                                TProp_Cad& props);
// The same, refilling the database's own snapshot.
int core_get_correct_dxf_errors(mware_basis& database, correction_switches switches);

} // namespace mware
