#include "app/commands/tool_path_source.h"

#include "machine/run/link_run_machine.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"

void ToolPathSource::Compute(int board_handle, int layer_handle, bool bottom_side,
                             std::vector<mware::TToolPInfo>& records) {
    if (Computation) {
        Computation(board_handle, layer_handle, bottom_side, records);
        return;
    }
    // The times follow the machine line's tool tables and process settings as they are now.
    mware::mware_basis& db = context_.database;
    db.tool_params = machine_run::CurrentLineTiming();
    mware::FillToolParamSet(context_.files.MachineSettings().Tools, db.tool_params);
    mware::ComputeToolPaths(db, board_handle, layer_handle, bottom_side, records);
}
