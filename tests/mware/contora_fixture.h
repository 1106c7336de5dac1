#pragma once

// A private shared data folder and a scripted user for tests of the engine bridge, and a
// document with a CAM board for the conversions through it.

#include "mware/mware_basis.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/gerber_document.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "loop_geometry.h"

#include <gtest/gtest.h>

namespace contora_testing {

class ContoraFixture : public ::testing::Test {
protected:
    testing_support::TempDir documents;
    testing_support::ScopedEnv documents_env{"QXPATH_COMMON_DOCUMENTS", documents.path()};
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed{user};
};

// An empty document with the CAM board of three tools (0.2, 0.3 and 0.4 mm).
class ContourDocumentFixture : public ContoraFixture {
protected:
    mware::mware_basis db;
    mware::TProp_Cad props;
    testing_support::cam_board cam;

    static const std::vector<double>& Tools() {
        static const std::vector<double> tools = {0.2, 0.3, 0.4};
        return tools;
    }

    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        cam = testing_support::add_cam_board(db, props, Tools());
    }

    // The outlines of the copper on the board's first layer, arcs flattened in steps of `step`.
    std::vector<loop_geometry::Loop> CopperLoops(int board, double step) const {
        std::vector<mware::mware_basis::chain_type> loops;
        std::vector<cutils::TutilsLine> segments;
        std::vector<std::pair<long, int>> sources;
        std::vector<unsigned> parts;
        std::vector<long> groups;
        std::vector<int> codes;
        for (const auto& entry : props.boards)
            if (entry.handle == board)
                db.GetLayerPolygonOutlineSegments(board, entry.layer_props.front().handle, loops,
                                                  segments, sources, parts, groups, codes);
        std::vector<loop_geometry::Loop> out;
        for (const auto& chain : loops)
            out.push_back(loop_geometry::chain_loop(chain, step));
        return out;
    }
};

} // namespace contora_testing
