#include "mware/alternate_loops.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"

#include "usrcl/io/trace_file.h"

namespace mware {

namespace {

// Progress lines of the fill in the trace file, when ALTERNATE_LOOPS_DIAGNOSIS of section Study
// is above 0.
class fill_trace {
public:
    fill_trace() { GetIniValueInteger("Study", "ALTERNATE_LOOPS_DIAGNOSIS", level_); }
    void line(const char* text) const {
        if (level_ > 0)
            usrcl::io::trace_stream()
                << text << usrcl::io::trace_date() << " " << usrcl::io::trace_time() << "\n";
    }
    void end() const {
        line("alternate_loops_1() end ");
        if (level_ > 0)
            usrcl::io::trace_stream().flush();
    }

private:
    int level_ = 0;
};

int live_layer_count(const db_cad2& model) {
    int count = 0;
    for (const db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (const db_cad2::layer_type& layer : board.layers())
            count += is_live(layer.prop());
    }
    return count;
}

} // namespace

correction_switches alternate_loop_switches(double threshold) {
    correction_switches s;
    s.breakings = s.overlyings = s.collisions = s.collisions2 = s.floatings = false;
    s.autofix = s.fillloops = true;
    s.arc_poly = false;
    s.showend = true;
    s.reduce2 = false;
    s.arc_reduce_method = 0;
    s.threshold = threshold;
    s.arcdelta = 0.1;
    s.line_reduce_threshold = 0.1;
    s.arc_reduce_threshold = 0.1;
    s.unfent_threshold = 1.0;
    return s;
}

bool alternate_loops_1(double threshold, db_cad2::board_type& board, board_correction& run,
                       const correction_progress& progress) {
    const fill_trace trace;
    trace.line("alternate_loops_1() start ");
    const correction_switches switches = alternate_loop_switches(threshold);
    const correction_study study = read_correction_study();
    run.board = &board;
    trace.line("alternate_loops_1() p1 ");
    for (const db_cad2::layer_type& layer : board.layers()) {
        if (!is_live(layer.prop()))
            continue;
        correction_input input;
        collect_layer_figures(layer, true, input);
        trace.line("alternate_loops_1() p2 ");
        if ((!input.open.empty() || !input.loops.empty()) &&
            !correct_loop_layer(switches, study, input, run.results, run.diagnosis, progress))
            return false;
    }
    trace.line("alternate_loops_1() p3 ");
    trace.end();
    return true;
}

bool alternate_loops_all(double threshold, db_cad2& model, std::vector<board_correction>& runs,
                         const board_progress& progress) {
    const int total = live_layer_count(model);
    int done = 0;
    std::vector<board_correction> made;
    made.reserve(model.boards().size());
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        made.emplace_back();
        const auto phases = [&](int, int) { return !progress || progress(done, total); };
        if (!alternate_loops_1(threshold, board, made.back(), phases))
            return false;
        for (const db_cad2::layer_type& layer : board.layers())
            done += is_live(layer.prop());
    }
    runs.swap(made);
    return true;
}

bool mware_basis::FillAlternateLoops(double threshold, TProp_Cad& props) {
    return RunBoardCorrections(
        "loop fill", alternate_loop_switches(threshold),
        [&](std::vector<board_correction>& runs, const board_progress& progress) {
            return alternate_loops_all(threshold, CurrentModel(), runs, progress);
        },
        props);
}

} // namespace mware
