#pragma once

// The job the run's tests machine: the isolation contours of a small corpus KiCad board (or of
// another top copper file: three passes, contour tools 0 to 2 in pockets 1 to 3) on the CAM
// board's top milling layer, and its process model with the estimate at the timing given.

#include "machine/run/run_engine.h"
#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/machine_tool_tables.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"
#include "platform/user_services.h"
#include "run_job.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tests/mware/database_fixture.h"
#include "tests/support/gerber_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace run_test {

class CorpusBoardJob {
protected:
    // Converts the board and computes the job; skips when the corpus is missing.
    void Build(const mware::TToolParamSet& timing) {
        const std::string copper =
            std::string(QX_CORPUS_DIR) + "/kicad/ecc83-pp/rs274x/ecc83-pp-F_Cu.gbr";
        if (!std::filesystem::exists(copper))
            GTEST_SKIP() << "corpus board missing: " << copper;
        BuildFrom(copper, timing);
    }

    // The job of the isolation contours of another top copper file.
    void BuildFrom(const std::string& copper, const mware::TToolParamSet& timing) {
        platform::ScopedUserServices installed(user_);
        std::vector<mware::TCadFolder> templates;
        db_.InitDatabase(props_, templates, platform::LANG_ENGLISH);
        cam_ = testing_support::add_cam_board(db_, props_, {0.2, 0.3, 0.4});
        const int board = testing_support::add_gerber_board(db_, props_, copper);
        ASSERT_NE(board, 0);
        testing_support::set_board_layer_kinds(db_, props_, board, mware::tcEtchTop);
        mware::TIsolationContourJob job;
        job.plan.repeat_number = 3;
        job.plan.pass_tools = {0, 1, 2};
        job.plan.pass_radii = {0.1, 0.15, 0.2};
        mware::TContourSides sides;
        mware::PrepareContourSides(db_, props_, false, sides);
        mware::ContoraContoure bridge;
        mware::PrepareContourBridge(bridge, 0.1, true, true);
        std::ostringstream log;
        ASSERT_EQ(mware::RunIsolationContours(db_, props_, bridge, log, sides, job),
                  mware::IsolationContourStatus::Done)
            << log.str();
        db_.tool_params = timing;
        mware::FillToolParamSet(tool_tables(), db_.tool_params);
        job_.board_handle = cam_.board;
        job_.layer_handle = cam_.top_layer;
        job_.layer_type = mware::tcProcsTop;
        job_.params = db_.tool_params;
        ASSERT_TRUE(db_.ComputeProcessModel(cam_.board, cam_.top_layer, false, job_.records, 0));
        ASSERT_GE(job_.records.size(), 3u) << "one record per pass";
        patterns_before_ = live_patterns();
    }

    std::size_t live_patterns() const {
        std::size_t n = 0;
        for (const auto& b : db_.main_model.boards())
            for (const auto& l : b.layers())
                for (const auto& p : l.patterns())
                    n += mware::is_live(p.prop()) ? 1 : 0;
        return n;
    }

    // The pocket of each tool change the job needs, in order.
    std::vector<int> changed_pockets() const {
        std::vector<int> pockets;
        int last = -1;
        for (const mware::TToolPInfo& record : job_.records)
            if (record.tool != last && !record.paths.empty()) {
                pockets.push_back(record.tool + 1);
                last = record.tool;
            }
        return pockets;
    }

    double cut_length() const {
        double length = 0;
        for (const mware::TToolPInfo& record : job_.records)
            for (const mware::TPInfor& path : record.paths)
                length += path.cut_length;
        return length;
    }

    testing_support::TempDir documents_;
    testing_support::ScopedEnv documents_env_{"QXPATH_COMMON_DOCUMENTS", documents_.path()};
    platform::ScriptedUserServices user_;
    mware::mware_basis db_;
    mware::TProp_Cad props_;
    testing_support::cam_board cam_;
    machine_run::TRunJob job_;
    std::size_t patterns_before_ = 0;
};

} // namespace run_test
