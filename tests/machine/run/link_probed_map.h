#pragma once

// A height map over an area probed point by point through the current machine's surface probe
// (machine_run::TLinkSurfaceProbe), as Machining > "Probe height map..." probes it: what the
// levelling tests of every kind of machine start from. A failure is added to the test.

#include "machine/run/link_surface_probe.h"
#include "mware/height_map_probe.h"
#include "mware/height_map_problem.h"
#include "platform/system_info.h"

#include <gtest/gtest.h>

namespace run_test {

inline mware::height_map LinkProbedMap(const mware::height_map_area& area, double spacing) {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map(area, spacing, map));
    machine_run::TLinkSurfaceProbe probe;
    EXPECT_EQ(probe.Open(), 0);
    const mware::height_map_problem problem =
        mware::height_map_probe(map,
                                [&](double x, double y) {
                                    int code = 0;
                                    return probe.ProbeAt(x, y, code);
                                },
                                {});
    EXPECT_FALSE(problem) << mware::describe(problem, platform::LANG_ENGLISH);
    probe.Close();
    return map;
}

} // namespace run_test
