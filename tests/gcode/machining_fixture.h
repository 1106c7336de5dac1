#pragma once

// A document with the machining boards of a CAM mode, each with its tools as pens: the process
// board's top and bottom contour layers (contour tools 0.2 and 0.3 mm), the drill board's drill
// layer (drills 0.8 and 1 mm), the routing board's routing layer (routers 1 and 2 mm); and the
// machine's tool tables for them. The tests fill the layers with lines, arcs, circles and hits.

#include "tests/mware/database_fixture.h"

#include "gcode/machining_plan.h"
#include "mware/machine_tool_tables.h"
#include "tests/support/circle_apertures.h"

#include <string>
#include <vector>

namespace gcode_test {

namespace geo = usrcl::geometric;
using db_test::chain;
using db_test::figure;
using db_test::point;

// Board handles in template order, each board's layers numbered from 1.
constexpr int kProcessBoard = 1, kMillTop = 1, kMillBottom = 2;
constexpr int kDrillBoard = 2, kDrill = 1;
constexpr int kRoutingBoard = 3, kRouting = 1;

class MachiningFixture : public db_test::database_fixture {
public:
    static std::vector<mware::TCadFolder> machining_templates() {
        mware::TCadFolder process(mware::tbProcsCont, "Process");
        process.apertures = testing_support::circle_apertures({0.2, 0.3});
        process.layers = {mware::TCadLayer(gcode::kMillTopLayer, "Mill_Top"),
                          mware::TCadLayer(gcode::kMillBottomLayer, "Mill_Bottom")};
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.apertures = testing_support::circle_apertures({0.8, 1.0});
        drill.layers = {mware::TCadLayer(gcode::kDrillLayer, "Drill")};
        mware::TCadFolder routing(3, "Routing");
        routing.apertures = testing_support::circle_apertures({1.0, 2.0});
        routing.layers = {mware::TCadLayer(gcode::kRoutingLayer, "Routing")};
        return {process, drill, routing};
    }

    // Feeds, spindle speeds and depths of the tools the boards name; router 1 and drill 1 work
    // in steps.
    static mware::TMachineToolTables tool_tables() {
        mware::TMachineToolTables tables;
        tables.RinkTool[0] = {180, 40000, 0.1, 0, 0, 0, 0, "End mill 0.2 mm"};
        tables.RinkTool[1] = {220, 35000, 0.15, 0, 0, 90, 0, "End mill 0.3 mm"};
        tables.GaiTool[0] = {150, 30000, 1.8, 0, 0, 0, 1, "Router 1 mm"};
        tables.GaiTool[1] = {300, 25000, 1.7, 0, 0, 60, 1, "Router 2 mm"};
        tables.HoleTool[0] = {50000, 1.8, 0, 0, 0, 0, "Drill 0.8 mm"};
        tables.HoleTool[1] = {30000, 1.6, 0, 0, 100, 1, "Drill 1 mm"};
        tables.LoadedMarks = 1;
        return tables;
    }

    void SetUp() override {
        std::vector<mware::TCadFolder> templates = machining_templates();
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    // A chain through corners, with an arc vertex (centre, radius, angles) where given.
    static figure path(const std::vector<geo::arc2<double>>& vertices, bool closed) {
        return figure(
            chain(chain::arcs_type(vertices.begin(), vertices.end()), closed, false, false));
    }
    static geo::arc2<double> corner(double x, double y) {
        return geo::arc2<double>(point(x, y), 0.0, 0.0, 0.0);
    }

    // The layers of the document that hold paths, as the programs take them.
    std::vector<gcode::TProgramLayer> layers() {
        db.CollectProps(props);
        return gcode::MachiningLayers(props);
    }
};

} // namespace gcode_test
