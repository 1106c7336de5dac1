#pragma once

// What the run's tests share: the tool tables of their jobs and a layer's job as the process
// model gives it.

#include "machine/run/run_engine.h"
#include "mware/machine_tool_tables.h"
#include "mware/mware_basis.h"

#include <gtest/gtest.h>

namespace run_test {

// Feed speeds, pockets and spindle speeds of the contour tools 0 to 2, and drill 0.
inline mware::TMachineToolTables tool_tables() {
    mware::TMachineToolTables tables;
    for (int t = 0; t < 3; ++t) {
        tables.RinkTool[static_cast<std::size_t>(t)].FeedSpeed = 200 + 100 * t;
        tables.RinkTool[static_cast<std::size_t>(t)].AtcNo = static_cast<std::int16_t>(t + 1);
        tables.RinkTool[static_cast<std::size_t>(t)].SpindleSpeed = 30000;
    }
    tables.HoleTool[0].AtcNo = 7;
    tables.HoleTool[0].Depth = 1;
    tables.HoleTool[0].DescentSpeed2 = 60;
    return tables;
}

// The layer's job with the database's tool values.
inline machine_run::TRunJob LayerJob(mware::mware_basis& db, int board, int layer_handle,
                                     int layer_type) {
    machine_run::TRunJob job;
    job.board_handle = board;
    job.layer_handle = layer_handle;
    job.layer_type = layer_type;
    job.params = db.tool_params;
    EXPECT_TRUE(db.ComputeProcessModel(board, layer_handle, false, job.records, 0));
    return job;
}

} // namespace run_test
