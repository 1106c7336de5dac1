/*
 * Applies two passes to the layers a selection text names: the loop command first, then the
 * outline command, each layer through its own command record filled from the run's record. Both
 * records start from the same utility settings, which a caller may override before the run. The
 * selection is read again for the second pass, so outlining follows the layer table as the loop
 * pass left it. orun_init comes before a run and orun_term after it.
 */
#include "engine/outline/outline_run.h"

#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/switches.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/run_params_utils.h"
#include "engine/outline/outline_command.h"

#include <vector>

namespace {

void orun_loop_layer(orun_t* run, int32_t number) {
    lcmd_t local = run->loop; // shares the D-code text, which the run's record owns
    local.layer = number;
    local.progress_share = 10;
    // A layer whose loops fail keeps its items; the run goes on with the next layer.
    (void)lcmd_exec(&local);
    run->loop_outputs += local.outputs;
}

int32_t orun_outline_layer(int32_t number, const orun_t* run) {
    ocmd_t cmd{};
    (void)ocmd_init(&cmd); // a local record is never null
    cmd.layer = number;
    // With a positive target, the contours of each selected layer go into that one layer;
    // otherwise they take the place of the layer's own painted items.
    cmd.target = run->target > 0 ? run->target : number;
    cmd.cell = run->cell;
    cmd.no_fit = run->no_fit;
    cmd.tol = run->tol;
    cmd.no_offset = run->no_offset;
    cmd.offset = run->offset;
    return ocmd_exec(&cmd);
}

// The numbers of the selected layers, taken before a pass changes the table.
std::vector<int32_t> selected_layers(const orun_t* run) {
    std::vector<int32_t> numbers;
    for (layer_t* layer = layer_first(); layer; layer = layer_next(layer)) {
        if (sel_contains(run->sel, layer->number))
            numbers.push_back(layer->number);
    }
    return numbers;
}

} // namespace

void offp_init(offp_t* offset) {
    if (!offset)
        return;
    *offset = offp_t{1, 0.001, -1, 0.01, 0, 1, 0, 0, 0, 0.0};
}

// Leaves layer and target untouched, so the caller passes a zeroed record and sets both
// afterwards.
int32_t ocmd_init(ocmd_t* cmd) {
    if (!cmd)
        return err_raise(ST_BAD_ARG);
    const setup_utils_t* s = setup_utils();
    cmd->no_fit = s->switch_310;
    cmd->tol = s->tolerances;
    cmd->no_offset = s->switch_320;
    offp_init(&cmd->offset);
    cmd->offset.side = s->layer;
    cmd->offset.distance = s->distance;
    cmd->cell = s->value_330;
    return 0;
}

void orun_init(orun_t* run) {
    if (!run)
        return;
    const setup_utils_t* s = setup_utils();
    *run = orun_t{};
    run->skip_loops = s->switch_300;
    (void)lcmd_init(&run->loop); // the run's own record is never null
    run->no_fit = s->switch_310;
    run->tol = s->tolerances;
    run->no_offset = s->switch_320;
    offp_init(&run->offset);
    run->offset.side = s->layer;
    run->offset.distance = s->distance;
    run->cell = s->value_330;
}

void orun_term(orun_t* run) {
    if (run)
        lcmd_term(&run->loop);
}

int32_t orun_exec_if_enabled(orun_t* run, int32_t flag) {
    if (!run || flag != 1 || sw_get("loop") != 0 || sw_get("outline") != 0)
        return 0;
    if (!run->skip_loops) {
        for (int32_t number : selected_layers(run))
            orun_loop_layer(run, number);
    }
    int32_t result = 0;
    for (int32_t number : selected_layers(run)) {
        int32_t st = orun_outline_layer(number, run);
        // A cancel ends the run at once; layers outlined before it keep their new contours.
        if (st == -3)
            return -3;
        // Other failures let the remaining layers run, and the last one is returned: statuses 5,
        // 0, 7 give 7.
        if (st != 0)
            result = st;
    }
    return result;
}

int32_t orun_exec(orun_t* run) {
    return orun_exec_if_enabled(run, 1);
}
