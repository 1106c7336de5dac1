/*
 * Gathers the repaired loops of the selected figures and the report marks made on the way. Each
 * live board gets its own results and report layers; collect_layer_figures reads a live layer,
 * draw_alternate_loops is handed both collections, and they are flattened board by board into
 * plain figure lists. The model is only read.
 */
#include "mware/selected_loops.h"

#include "mware/alternate_loop_drawing.h"
#include "mware/layer_walk.h"
#include "mware/loop_correction_driver.h"

namespace mware {

correction_switches selected_loop_switches(double threshold) {
    correction_switches s;
    s.breakings = s.overlyings = s.collisions = s.collisions2 = s.floatings = false;
    s.fillloops = s.arc_poly = s.reduce2 = false;
    s.autofix = s.showend = true;
    s.threshold = threshold;
    s.arcdelta = 0.1;
    return s;
}

void collect_selected_loops(double threshold, const db_cad2& model,
                            std::vector<contour_figure>& loops,
                            std::vector<contour_figure>& diagnosis) {
    const correction_switches switches = selected_loop_switches(threshold);
    std::vector<contour_figure> found, reports;
    for (const db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        layer_results results;
        TDiagLayers layers;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()))
                continue;
            correction_input input;
            collect_layer_figures(layer, true, input);
            if (!input.open.empty() || !input.loops.empty())
                draw_alternate_loops(switches, input, results, layers);
        }
        for (const layer_result& result : results)
            for (const tagged_figure& loop : result.second)
                found.push_back(loop.first);
        for (const TDiagLayer& layer : layers)
            reports.push_back(layer.figure);
    }
    // The caller's lists are touched only here, so their old contents survive until the whole
    // model has been walked.
    loops.swap(found);
    diagnosis.swap(reports);
}

} // namespace mware
