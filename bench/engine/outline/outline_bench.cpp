// Outline and offset of the copper layers named on the command line:
//
//   outline_bench [--offset mm] [--grid mm] [--raster-offset] [--command-only] file.gbr ...
//
// Each file is loaded through the engine's Gerber reader into a layer and outlined: the bench
// prints the seconds of each step (load; painting and tracing of the artwork; painting and
// tracing grown by the offset, which the command folds into its trace; with --raster-offset the
// raster offset of the artwork's loops; the whole command with its store), the number of
// traced and offset loops and their area. The grown painting is also timed with regions and custom
// apertures stroked element by element instead of grown once, and with the edges tagged by a
// second pass instead of carrying their tags, the slower ways it replaced. With --command-only
// only the load and the whole command run (for a profiler). Without files it outlines a
// synthetic board of pads and tracks.

#include "bench/engine/outline/outline_host.h"
#include "engine/base/messages.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_area.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/item_paint.h"
#include "engine/outline/offset_step.h"
#include "engine/raster/run_tracer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Processor seconds of this process: the engine runs on one core, and on a shared machine the
// wall clock mostly measures the neighbours.
struct clock_type {
    using time_point = double;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

double seconds_since(clock_type::time_point start) {
    return clock_type::now() - start;
}

double loops_area(loops_t* loops) {
    double area = 0;
    loops_area_signed(loops, 1e-5, &area);
    return area;
}

// A board of n x n pads joined in rows by tracks.
std::string synthetic_board(int32_t n) {
    std::string text = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1.6*%\n%ADD11C,0.25*%\nD10*\n";
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j)
            text +=
                "X" + std::to_string(i * 2540000) + "Y" + std::to_string(j * 2540000) + "D03*\n";
    text += "D11*\n";
    for (int32_t j = 0; j < n; ++j)
        text += "X0Y" + std::to_string(j * 2540000) + "D02*\nX" +
                std::to_string((n - 1) * 2540000) + "Y" + std::to_string(j * 2540000) + "D01*\n";
    return text + "M02*\n";
}

struct step_totals_t {
    double paint_s = 0, trace_s = 0, offset_s = 0, area = 0, offset_area = 0;
    int32_t rows = 0, loops = 0, offset_loops = 0;
};

// Paints and traces one item, grown by `grow` when it is positive (the outward offset folded
// into the trace, as the outline command does), and with `raster_offset` offsets the traced
// loops on a raster.
void time_item(layer_t* layer, arr_form_t* form, double grid, double grow, int32_t stroke_grown,
               int32_t tag_after, double raster_offset, step_totals_t* t) {
    otr_params_t params{};
    otr_params_init(&params);
    params.layer = layer;
    params.cell = grid;
    params.item = form;
    params.progress_share = 0;
    params.tag_after = tag_after;
    if (grow > 0) {
        params.no_grow = 0;
        params.grow = grow;
        params.stroke_grown = stroke_grown;
    }
    rpaint_t ctx{};
    rast_t raster{};
    (void)rpaint_init(&ctx);  // a local context is never null
    (void)rast_init(&raster); // a local grid is never null
    rast_clear_rule_off(&raster);
    auto t0 = clock_type::now();
    if (rpaint_item(&params, &ctx, &raster) != 0)
        std::abort(); // a paint cut short would measure part of the board
    t->paint_s += seconds_since(t0);
    t->rows += rast_rows(&raster);
    loops_t traced{};
    (void)loops_init(&traced); // a local list is never null
    rtov_ctx_t tracer;
    (void)rtov_ctx_init(&tracer); // a local tracer is never null
    rtov_mode_path(&tracer);
    t0 = clock_type::now();
    if (rtov_trace(&tracer, &raster, &traced, 0) != 0)
        std::abort(); // a trace cut short would measure part of the board
    t->trace_s += seconds_since(t0);
    (void)rtov_ctx_term(&tracer); // a local tracer is never null
    t->loops += traced.count;
    t->area += loops_area(&traced);
    if (raster_offset > 0) {
        offp_t off{};
        offp_init(&off);
        off.raster = 0;
        off.cell = grid;
        off.distance = raster_offset;
        loops_t out{};
        (void)loops_init(&out); // a local list is never null
        t0 = clock_type::now();
        if (ofs_loops(&off, &traced, &out) != 0)
            std::abort(); // an offset cut short would measure part of the loops
        t->offset_s += seconds_since(t0);
        t->offset_loops += out.count;
        t->offset_area += loops_area(&out);
        (void)loops_clear(&out); // a local list is never null
    }
    (void)loops_clear(&traced); // a local list is never null
    (void)rpaint_term(&ctx);    // a local context is never null
    rast_term(&raster);
}

// Paint and trace each item of layer 1 on its own, timed by step: the artwork as it is, then
// grown by the offset; with `raster_offset` also the raster offset of the artwork's loops.
void timed_steps(double grid, double offset, bool raster_offset) {
    layer_t* layer = nullptr;
    (void)layer_find(1, &layer); // a missing layer leaves it null
    if (!layer)
        return;
    arr_form_list_t forms{};
    // Out of memory is recorded; the forms found are timed.
    (void)layer_forms(layer, nullptr, 0, 0, &forms);
    step_totals_t plain, grown, stroked, tagged;
    for (arr_form_t* form = forms.head; form; form = form->next) {
        time_item(layer, form, grid, 0, 0, 0, raster_offset ? offset : 0, &plain);
        if (offset > 0) {
            time_item(layer, form, grid, offset, 0, 0, 0, &grown);
            time_item(layer, form, grid, offset, 1, 0, 0, &stroked);
            time_item(layer, form, grid, offset, 0, 1, 0, &tagged);
        }
    }
    int32_t items = forms.count;
    (void)arr_form_list_clear(&forms); // cannot fail: the list is not null
    std::printf("  paint    %8.3f s  (%d items, %d rows)\n", plain.paint_s, items, plain.rows);
    std::printf("  trace    %8.3f s  %6d loops  area %.4f mm2\n", plain.trace_s, plain.loops,
                plain.area);
    if (offset > 0) {
        std::printf("  paint+   %8.3f s  (grown by the offset, %d rows)\n", grown.paint_s,
                    grown.rows);
        std::printf("  trace+   %8.3f s  %6d loops  area %.4f mm2\n", grown.trace_s, grown.loops,
                    grown.area);
        std::printf("  paint+s  %8.3f s  (regions and custom apertures stroked instead)\n",
                    stroked.paint_s);
        std::printf("  trace+s  %8.3f s  %6d loops  area %.4f mm2\n", stroked.trace_s,
                    stroked.loops, stroked.area);
        std::printf("  paint+t  %8.3f s  (edges tagged by a second pass instead of carried)\n",
                    tagged.paint_s);
        std::printf("  trace+t  %8.3f s  %6d loops  area %.4f mm2\n", tagged.trace_s, tagged.loops,
                    tagged.area);
    }
    if (raster_offset && offset > 0)
        std::printf("  offset   %8.3f s  %6d loops  area %.4f mm2 (raster offset of the traced "
                    "loops)\n",
                    plain.offset_s, plain.offset_loops, plain.offset_area);
}

void outline_file(const std::string& path, double grid, double offset, bool raster_offset,
                  bool command_only) {
    if (engine_init() != 0)
        std::abort(); // nothing can be measured without the engine
    msg_list_t messages{};
    msg_list_init(&messages);
    auto t0 = clock_type::now();
    outline_bench_support::load_layer(path, &messages);
    std::printf("%s\n  load     %8.3f s\n", path.c_str(), seconds_since(t0));
    if (!command_only)
        timed_steps(grid, offset, raster_offset);
    plexam_outline_t outline{};
    plexam_offset_t off{};
    outline_bench_support::outline_records(grid, offset, &outline, &off);
    int32_t target = 2;
    t0 = clock_type::now();
    int32_t status = cmd_outline(1, &target, &off, &outline, &messages);
    double command_s = seconds_since(t0);
    layer_t* layer = nullptr;
    (void)layer_find(target, &layer); // a missing layer leaves it null
    std::printf("  command  %8.3f s  status %d (outline%s, store into layer %d)\n", command_s,
                status, offset > 0 ? " and offset" : "", target);
    msg_list_clear(&messages);
    engine_term();
}

} // namespace

int main(int argc, char** argv) {
    double grid = 0.001, offset = 0.1;
    bool raster_offset = false, command_only = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offset") == 0 && i + 1 < argc)
            offset = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--grid") == 0 && i + 1 < argc)
            grid = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--raster-offset") == 0)
            raster_offset = true;
        else if (std::strcmp(argv[i], "--command-only") == 0)
            command_only = true;
        else
            files.push_back(argv[i]);
    }
    if (grid < 1e-6) {
        std::fprintf(stderr, "outline_bench: the grid must be at least 1e-6 mm\n");
        return 2;
    }
    if (files.empty()) {
        const std::string path = "/tmp/outline_bench_board.gbr";
        std::ofstream(path) << synthetic_board(40);
        files.push_back(path);
    }
    std::printf("grid %.4f mm, offset %.4f mm\n", grid, offset);
    for (const std::string& f : files)
        outline_file(f, grid, offset, raster_offset, command_only);
    return 0;
}
