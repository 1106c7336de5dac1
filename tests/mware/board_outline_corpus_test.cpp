// Real board outlines through the outline preparation: the Edge_Cuts layer of every KiCad board
// of the corpus, loaded from its RS-274X export as the outline source layer, is repaired by the
// closed-loop correction inside the preparation's undo step and copied as one closed filled loop
// of the outline's area into a pass 1 and a pass 2 entry; the drawing is the user's again after.

#include "mware/board_outline_run.h"
#include "mware/layer_walk.h"

#include "contora_fixture.h"
#include "contour_figures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The Edge_Cuts exports of the corpus boards, by board name.
std::vector<std::pair<std::string, fs::path>> edge_cuts_files() {
    std::vector<std::pair<std::string, fs::path>> out;
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        return out;
    for (const auto& board : fs::directory_iterator(root)) {
        const fs::path folder = board.path() / "rs274x";
        if (!fs::is_directory(folder))
            continue;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string file = e.path().filename().string();
            if (file.size() > 13 && file.compare(file.size() - 13, 13, "Edge_Cuts.gbr") == 0)
                out.emplace_back(board.path().filename().string(), e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

class OutlineCorpus : public contora_testing::ContoraFixture {
protected:
    mware::mware_basis db;
    mware::TProp_Cad props;

    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    // Live patterns of the board's first layer, as the user sees them.
    std::size_t LivePatterns(int board) const {
        std::size_t count = 0;
        for (const auto& b : db.main_model.boards())
            if (b.prop().handle == board)
                for (const auto& p : b.layers()[0].patterns())
                    count += mware::is_live(p.prop());
        return count;
    }
};

TEST_F(OutlineCorpus, EveryEdgeCutsLayerGivesOneClosedFilledLoopPerPass) {
    const auto files = edge_cuts_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        db.ResetDocument(props);
        const int board = testing_support::add_gerber_board(db, props, file.string());
        ASSERT_NE(board, 0);
        testing_support::set_board_layer_kinds(db, props, board, mware::tcOutlineSource);
        const std::size_t drawn = LivePatterns(board);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(db.GetLayerExtents(x0, y0, x1, y1, board,
                                       props.boards.back().layer_props[0].handle, false));
        int undo = 0, redo = 0;
        db.GetUndoRedoPositions(undo, redo);

        mware::TOutlineSources sources;
        ASSERT_EQ(mware::PrepareOutlineSources(db, props, mware::RepairOutlineLoops,
                                               cutils::TGerber274Param(), 3, 4, sources),
                  mware::OutlineStatus::Done);
        EXPECT_TRUE(user.messages().empty());
        ASSERT_EQ(sources.size(), 2u);
        EXPECT_EQ(sources.tools, (std::vector<int>{3, 4}));
        for (const auto& [pass, copy] : sources.entries) {
            std::vector<contour_test::chain> loops;
            for (const auto& p : copy) {
                const auto* c = contour_test::chain_of(p.figure());
                if (c != nullptr && c->closed && c->filled)
                    loops.push_back(*c);
            }
            ASSERT_EQ(loops.size(), 1u) << "pass " << pass;
            // The loop runs along the drawn lines' centres: it spans what they span, less the
            // half pen width the layer's extents include.
            double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
            for (const auto& v : loops[0].arcs) {
                bx0 = std::min(bx0, v.point0().x());
                by0 = std::min(by0, v.point0().y());
                bx1 = std::max(bx1, v.point0().x());
                by1 = std::max(by1, v.point0().y());
            }
            EXPECT_NEAR(bx0, x0, 0.2) << "pass " << pass;
            EXPECT_NEAR(by0, y0, 0.2) << "pass " << pass;
            EXPECT_NEAR(bx1, x1, 0.2) << "pass " << pass;
            EXPECT_NEAR(by1, y1, 0.2) << "pass " << pass;
            EXPECT_GT(contour_test::abs_area(loops[0]), 0.9 * (x1 - x0) * (y1 - y0))
                << "pass " << pass;
        }
        // The repair is taken back: the layer shows the drawn lines again.
        EXPECT_EQ(LivePatterns(board), drawn);
        int undo_after = 0, redo_after = 0;
        db.GetUndoRedoPositions(undo_after, redo_after);
        EXPECT_EQ(undo_after, undo);
        EXPECT_EQ(redo_after, -1) << "the repair is not left as a step to redo";
        EXPECT_FALSE(db.DoRedo(props));
        EXPECT_EQ(LivePatterns(board), drawn);
        for (const auto& b : props.boards)
            for (const auto& l : b.layer_props)
                EXPECT_NE(l.layer_type, mware::tcLoopCorrection) << "no correction mark left";
    }
}

} // namespace
